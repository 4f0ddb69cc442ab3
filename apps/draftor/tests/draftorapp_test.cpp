/*
 * Tests of the application process that the test world sets up: the name space that also builds
 * rule sources, the list of named values drawn from the size table and the layer's measurements,
 * the name index over that list, the globals installed when data files are missing, and the
 * numeric locale reset at startup. The value tests check an update of one entry against the full
 * rebuild that follows it, and check the index against a plain walk down the list.
 */
#include <array>
#include <clocale>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "apps/draftor/app/draftorstartup.h"
#include "core/model/geometry/kmeasuredata.h"
#include "core/model/rules/ksource.h"
#include "core/model/sizetable/ksizecol.h"
#include "core/model/sizetable/ksizerow.h"
#include "core/model/sizetable/ksizetable.h"
#include "core/model/values/kdatastringcomputer.h"
#include "platform/testing/klocaletest.h"
#include "apps/draftor/tests/draftortestworld.h"

using DraftorApp = DraftorTestWorld;

TEST_F(DraftorApp, NameSpaceAsksTheRuleLibraryToo) {
    KNameSpace* factory = KGlobalData::GetNameSpace();
    ASSERT_EQ(factory, &m_process->GetNameSpace());
    const int ruleOnly = 17;  // a rule the built-in factory does not know
    // A name space made fresh knows only the built-in kinds, so this null next to the non-null
    // below shows that the process's name space reaches past them.
    EXPECT_EQ(KNameSpace().CreateSource(ruleOnly), nullptr);
    auto rule = factory->CreateSource(ruleOnly);
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->GetSourceID(), ruleOnly);
    EXPECT_NE(factory->CreateObject(1), nullptr);
    // An id neither the built-in factory nor the rules know gives null for sources and objects
    // alike.
    EXPECT_EQ(factory->CreateSource(999999), nullptr);
    EXPECT_EQ(factory->CreateObject(999999), nullptr);
}

TEST_F(DraftorApp, SimpleDataHoldsSizeRowsFirstThenMeasurements) {
    KSizeGroup& group = m_process->GetSizeTable().GetSizeGroup();
    group.AddRow(KSizeRow("胸围"));
    group.AddRow(KSizeRow("腰围"));
    group.AddCol(KSizeCol("M"));
    group.SetCurrCol(0);
    group.SetData(0L, 0L, "96");
    group.SetData(1L, 0L, "80");
    auto* measure = new KMeasureData();
    measure->GetData().SetDataName("胸围");
    measure->GetData().SetUserValue(50);
    m_doc->GetLayer()->GetDataFrame()->AddMeasureData(measure);

    m_process->GetDataLib().CreateSimpleDataList();
    const KSimpleDataList& list = *KGlobalData::GetSimpleDataList();
    // Three entries: the two size rows first, then the measurement; its name repeats a row's name,
    // but it is still listed as its own entry.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->GetDataName(), "胸围");
    EXPECT_DOUBLE_EQ(list[0]->GetValue(), 96);
    EXPECT_EQ(list[1]->GetDataName(), "腰围");
    EXPECT_EQ(list[2]->GetDataName(), "胸围");
    EXPECT_DOUBLE_EQ(list[2]->GetValue(), 50);
}

// After a rule changed one measurement, updating its entry leaves the named
// values (and which entry a name finds) as the whole rebuild would.
TEST_F(DraftorApp, UpdatingOneMeasurementGivesWhatTheRebuildGives) {
    OneSizeRow("胸围", "96");
    KFrame* data = m_doc->GetLayer()->GetDataFrame();
    auto measure = [data](const std::string& name, double value) {
        auto* made = new KMeasureData(name, kDataLength);
        made->GetData().SetUserValue(value);
        data->AddMeasureData(made);
        return made;
    };
    KMeasureData* first = measure("袖长", 20);
    KMeasureData* second = measure("袖长", 30);
    KMeasureData* third = measure("背长", 40);
    DraftorDataLib& library = m_process->GetDataLib();
    library.CreateSimpleDataList();
    const KSimpleDataList& list = *KGlobalData::GetSimpleDataList();
    using Entries = std::vector<std::pair<std::string, double>>;
    auto entries = [&list] {
        Entries out;
        for (const KSimpleData* entry : list) {
            out.emplace_back(entry->GetDataName(), entry->GetValue());
        }
        return out;
    };
    auto found = [&list](const std::string& name) {
        // Every value the steps expect is positive, so -1 cannot pass for one of them.
        double value = -1;
        KDataStringComputer::SearchDataValue(name, &value, &list);
        return value;
    };
    struct Step {
        const char* what;
        KMeasureData* measure;
        std::string name;
        double value;
        // "袖长" finds the first entry of that name in list order, so this follows whichever sleeve
        // measure is listed first under that name.
        double sleeve;  // what "袖长" finds afterwards
    };
    const Step steps[] = {
        {"the second of a name", second, "袖长", 35, 20},
        {"the first of a name", first, "袖长", 25, 25},
        {"renamed: the second comes first", first, "领围", 25, 35},
        {"renamed back", first, "袖长", 21, 21},
        {"a size row's name: the row wins", third, "胸围", 41, 21},
    };
    // Steps run in order on the same measures, and each ends with a rebuild, so every update
    // starts from a freshly built list. In the third step the first measure leaves the name, so
    // the second's 35 is found; renamed back, the first wins again with 21.
    for (const Step& step : steps) {
        step.measure->GetData().SetDataName(step.name);
        step.measure->GetData().SetUserValue(step.value);
        library.UpdateSimpleData(*step.measure);
        const Entries updated = entries();
        EXPECT_EQ(found("袖长"), step.sleeve) << step.what;
        // The size row comes before the measurements, so 96 holds even after the last step names a
        // measurement "胸围".
        EXPECT_EQ(found("胸围"), 96) << step.what;
        library.CreateSimpleDataList();
        // The entries are taken before the rebuild, so the names and values left by the update
        // alone are compared with the rebuilt ones.
        EXPECT_EQ(updated, entries()) << step.what;
    }
    // A measurement the last rebuild did not list takes the whole rebuild.
    KMeasureData* added = measure("臀围", 90);
    library.UpdateSimpleData(*added);
    // Five entries: the size row plus the four measures, whose names are now 袖长, 袖长, 胸围 and 臀围.
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(found("臀围"), 90);
}

// A rebuild keeps the name index when the names stand as they were and
// makes it again otherwise: either way the index is in use afterwards and
// finds for every name the entry a walk down the list finds.
TEST_F(DraftorApp, RebuildingTheNamedValuesKeepsTheIndexTrue) {
    OneSizeRow("胸围", "96");
    KFrame* data = m_doc->GetLayer()->GetDataFrame();
    std::vector<KMeasureData*> measures;
    for (const char* name : {"袖长", "背长", "袖长", "领围"}) {
        measures.push_back(new KMeasureData(name, kDataLength));
        // Values follow the count so far: 1, 2, 3, 4.
        measures.back()->GetData().SetUserValue(static_cast<double>(measures.size()));
        data->AddMeasureData(measures.back());
    }
    DraftorDataLib& library = m_process->GetDataLib();
    // The reference is taken once, before any rebuild here, so the loop relies on each rebuild
    // refilling this same list.
    const KSimpleDataList& list = *KGlobalData::GetSimpleDataList();
    // "臀围" is listed only while the first measure bears it; otherwise the walk finds nothing, and
    // the index must then give null too.
    const std::vector<std::string> asked = {"胸围", "袖长", "背长", "领围", "臀围"};
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"first rebuild", [] {}},
        {"new values, same names", [&] { measures[1]->GetData().SetUserValue(7); }},
        {"the first of a name renamed", [&] { measures[0]->GetData().SetDataName("臀围"); }},
        {"renamed back", [&] { measures[0]->GetData().SetDataName("袖长"); }},
        {"the last left out", [&] { data->RemoveAtMeasureData(3); }},
        {"a name added at the end", [&] { data->AddMeasureData(measures[3]); }},
        {"the first moved last", [&] {
             data->RemoveAtMeasureData(0);
             data->AddMeasureData(measures[0]);
         }},
    };
    // Changes build on one another. After the last one the order is 背长, 袖长, 领围, 袖长, so "袖长" must
    // then find the entry with value 3.
    for (const Change& change : changes) {
        change.make();
        library.CreateSimpleDataList();
        const KSimpleDataIndex& index = m_process->GetSimpleData().GetIndex();
        // The index must be built over this very list before its lookups mean anything, so a
        // failure here ends the test.
        ASSERT_TRUE(index.Covers(&list)) << change.what;
        for (const std::string& name : asked) {
            const KSimpleData* walked = nullptr;
            for (const KSimpleData* entry : list) {
                if (entry->GetDataName() == name) {
                    walked = entry;
                    break;
                }
            }
            EXPECT_EQ(index.Find(name), walked) << change.what << ": " << name;
        }
    }
}

// The test world starts without the data files, so no shape table or background is installed,
// while the system data library is still the process's own.
TEST_F(DraftorApp, MissingDataFilesInstallNoShapesAndNoBackground) {
    EXPECT_EQ(KGlobalData::GetShapeTable(), nullptr);
    EXPECT_EQ(KGlobalData::GetSysBkBitmapFile(), nullptr);
    EXPECT_EQ(KGlobalData::GetSysDataLib(), &m_process->GetDataLib());
}

TEST(DraftorStartup, NumbersUseAPointAfterStartUpWhateverTheUserLocale) {
    KScopedLocale user(kCommaDecimalLocale);
    ASSERT_TRUE(user.ok()) << "locale not installed";
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "%.2f", 1.5);
    // This check shows that the comma locale really governs formatting, so the point after the
    // reset comes from ResetNumericLocale and not from a default.
    EXPECT_STREQ(text.data(), "1,50");
    DraftorStartup::ResetNumericLocale();
    std::snprintf(text.data(), text.size(), "%.2f", 1.5);
    EXPECT_STREQ(text.data(), "1.50");
}
