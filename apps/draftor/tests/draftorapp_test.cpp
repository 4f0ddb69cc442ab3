#include <array>
#include <clocale>
#include <cstdio>

#include "apps/draftor/app/draftorstartup.h"
#include "core/model/geometry/kmeasuredata.h"
#include "core/model/rules/ksource.h"
#include "core/model/sizetable/ksizecol.h"
#include "core/model/sizetable/ksizerow.h"
#include "core/model/sizetable/ksizetable.h"
#include "platform/testing/klocaletest.h"
#include "apps/draftor/tests/draftortestworld.h"

using DraftorApp = DraftorTestWorld;

TEST_F(DraftorApp, NameSpaceAsksTheRuleLibraryToo) {
    KNameSpace* factory = KGlobalData::GetNameSpace();
    ASSERT_EQ(factory, &m_process->GetNameSpace());
    const int ruleOnly = 17;  // a rule the built-in factory does not know
    EXPECT_EQ(KNameSpace().CreateSource(ruleOnly), nullptr);
    auto rule = factory->CreateSource(ruleOnly);
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->GetSourceID(), ruleOnly);
    EXPECT_NE(factory->CreateObject(1), nullptr);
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
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->GetDataName(), "胸围");
    EXPECT_DOUBLE_EQ(list[0]->GetValue(), 96);
    EXPECT_EQ(list[1]->GetDataName(), "腰围");
    EXPECT_EQ(list[2]->GetDataName(), "胸围");
    EXPECT_DOUBLE_EQ(list[2]->GetValue(), 50);
}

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
    EXPECT_STREQ(text.data(), "1,50");
    DraftorStartup::ResetNumericLocale();
    std::snprintf(text.data(), text.size(), "%.2f", 1.5);
    EXPECT_STREQ(text.data(), "1.50");
}
