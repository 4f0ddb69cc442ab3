/*
 * Tests for KLineSource rules. The rules are saved as records of indexes into a KReadData table
 * and loaded back by resolving those indexes against a table. The tests also cover cloning through
 * a Drawing, editing the rule's lists, matching runtime class names, and showing and editing
 * values through the global property table. The last tests check that a rule and the objects it
 * lists unhook from each other whichever is destroyed first. The KSourceProperties fixture shares
 * global state and empties it around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/testing/installed_factory.h"
#include "core/testing/pixel_canvas.h"
#include "core/testing/rules_test_support.h"

#include "core/model/registry/kpropertytable.h"
#include "core/model/values/ksimpledata.h"

using rules_test::Drawing;

namespace {

// Turns each byte into two lowercase hex digits, high half first, so saved records can be compared
// as readable text. For example, byte 65 gives digits[65 >> 4] = '4' and digits[65 & 15] = '1', so
// "41".
std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    // Taking each byte as unsigned char keeps bytes above 127 from shifting as negative values and
    // indexing outside digits.
    for (unsigned char c : bytes) {
        text += digits[c >> 4];
        text += digits[c & 15];
    }
    return text;
}

// A rule whose lists hold what the test puts there.
struct Lists {
    // stranger goes into the source list but is never collected into the table, so saving it has
    // no index to write.
    KPoint a{1, 2}, b{3, 4}, stranger{5, 6};
    KLine line;
    KData first{"第一", kDataLength}, second{"second", kDataNumber};
    KLineSource rule;

    // Fills every list with one item, except the sources, which get a and stranger, so one source
    // entry cannot be resolved.
    Lists() {
        rule.SetSourceName("AB");
        rule.AddDest(&line);
        rule.AddSrc(&a);
        rule.AddSrc(&stranger);
        rule.AddExtraSrc(&b);
        rule.AddData(&first);
        rule.AddExtraData(&second);
    }
    // The order of registration fixes the indexes: line, a and b become objects 0, 1 and 2, and
    // first and second become data 0 and 1.
    void Collect(KReadData& data) {
        data.AddObject(&line);
        data.AddObject(&a);
        data.AddObject(&b);
        data.AddData(&first);
        data.AddData(&second);
    }
};

// The record holds the name, then each list as a count followed by table indexes, in the order of
// the fields. The constants come last, as a count followed by each constant's own saved record.
TEST(KSource, RecordWritesIndexesInFieldOrder) {
    Lists lists;
    KData constant("c", kDataNumber);
    constant.InitValue(2.5, 1);
    lists.rule.AddConstData(constant);
    KReadData data;
    lists.Collect(data);
    KFile file;
    ASSERT_TRUE(lists.rule.Save(&file, &data));

    KFile valueRecord;
    constant.Save(&valueRecord);
    // Counts and indexes are four-byte words, low byte first, as the count "02000000" before the
    // two name bytes shows. The stranger source is saved as "ffffffff", so it keeps its place in
    // the list.
    const std::string expected =
        "02000000" "4142"             // name "AB"
        "01000000" "00000000"         // destinations: the line
        "02000000" "01000000" "ffffffff"  // sources: a, and one not collected
        "01000000" "02000000"         // extra sources: b
        "01000000" "00000000"         // values: first
        "01000000" "01000000"         // extra values: second
        "01000000";                   // one constant, then its value record
    EXPECT_EQ(Hex(file.Bytes()), expected + Hex(valueRecord.Bytes()));
}

// Loading looks each index up in the same table. An index the table cannot resolve becomes a null
// entry that still counts, and each destination is pointed back at the loaded rule.
TEST(KSource, LoadResolvesIndexesAndAppends) {
    Lists lists;
    KData constant("c", kDataNumber);
    constant.InitValue(2.5, 1);
    lists.rule.AddConstData(constant);
    lists.rule.AddConstData(constant);
    KReadData data;
    lists.Collect(data);
    KFile file;
    lists.rule.Save(&file, &data);

    KLineSource loaded;
    KFile in(file.Bytes());
    ASSERT_TRUE(loaded.Load(&in, &data));
    // Nothing is left over, so the load read the two constant records as well.
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(loaded.GetSourceName(), "AB");
    EXPECT_EQ(loaded.GetAtDest(0), &lists.line);
    EXPECT_EQ(lists.line.GetSource(), &loaded);
    EXPECT_EQ(loaded.GetAtSrc(0), &lists.a);
    EXPECT_EQ(loaded.GetSrcCount(), 2);
    EXPECT_EQ(loaded.GetAtSrc(1), nullptr);  // it was not in the table
    EXPECT_EQ(loaded.GetAtExtraSrc(0), &lists.b);
    EXPECT_EQ(loaded.GetAtData(0), &lists.first);
    EXPECT_EQ(loaded.GetAtExtraData(0), &lists.second);
    ASSERT_EQ(loaded.GetConstDataCount(), 2);
    EXPECT_EQ(loaded.GetAtConstData(1)->GetValue(), 2.5);
    EXPECT_EQ(loaded.GetAtConstData(1)->GetDataName(), "c");

    // Loading appends: a second load doubles every list.
    KFile again(file.Bytes());
    // Load does not clear the lists first. Loading the same record again takes the constants from
    // 2 to 4 and the sources from 2 to 4.
    ASSERT_TRUE(loaded.Load(&again, &data));
    EXPECT_EQ(loaded.GetConstDataCount(), 4);
    EXPECT_EQ(loaded.GetSrcCount(), 4);
}

// The typed lookups a load resolves its lists with answer an item of the
// class asked for or of a class derived from it, and null for anything else.
TEST(KSource, TypedTableLookupsTakeDerivedClassesOnly) {
    // Object index 2 is past the two appended objects, and data index -1 is negative. Both give
    // null rather than failing.
    KPoint point(1, 2);
    KLine line;
    KData value("v", kDataNumber);
    KSimpleData simple;
    KReadData data;
    data.AppendObject(&point);
    data.AppendObject(&line);
    data.AppendData(&value);
    data.AppendData(&simple);
    EXPECT_EQ(data.GetAtObjectAs<KPoint>(0), &point);
    EXPECT_EQ(data.GetAtObjectAs<KPoint>(1), nullptr);
    EXPECT_EQ(data.GetAtObjectAs<KObject>(1), &line);
    EXPECT_EQ(data.GetAtObjectAs<KPoint>(2), nullptr);
    EXPECT_EQ(data.GetAtDataAs<KData>(0), &value);
    EXPECT_EQ(data.GetAtDataAs<KData>(1), nullptr);
    EXPECT_EQ(data.GetAtDataAs<KDataObject>(1), &simple);
    EXPECT_EQ(data.GetAtDataAs<KData>(-1), nullptr);
}

// Each proper prefix of a valid record is fed to a fresh rule that already holds one source. A
// failed load must leave that source as the only entry, with no destination, no constant and an
// empty name, so the load changes nothing until the whole record has been read.
TEST(KSource, TruncatedOrCorruptRecordFailsAndChangesNothing) {
    Lists lists;
    KData constant("c", kDataNumber);
    lists.rule.AddConstData(constant);
    KReadData data;
    lists.Collect(data);
    KFile file;
    lists.rule.Save(&file, &data);
    const std::string bytes = file.Bytes();

    for (size_t length = 0; length < bytes.size(); ++length) {
        KLineSource loaded;
        KPoint keep;
        loaded.AddSrc(&keep);
        KFile in(bytes.substr(0, length));
        EXPECT_FALSE(loaded.Load(&in, &data)) << length;
        EXPECT_FALSE(in.ok());
        EXPECT_EQ(loaded.GetSrcCount(), 1) << length;
        EXPECT_EQ(loaded.GetDestCount(), 0) << length;
        EXPECT_EQ(loaded.GetConstDataCount(), 0) << length;
        EXPECT_EQ(loaded.GetSourceName(), "") << length;
    }
    // None of the failed loads pointed the listed line at its rule.
    EXPECT_EQ(lists.line.GetSource(), nullptr);

    // Counts that the rest of the file cannot hold: negative, or huge.
    for (int32_t count : {-1, 0x7fffffff}) {
        KFile corrupt;
        corrupt.WriteInt(0);      // empty name
        corrupt.WriteInt(count);  // destinations
        corrupt.WriteInt(0);
        KLineSource loaded;
        KFile in(corrupt.Bytes());
        EXPECT_FALSE(loaded.Load(&in, &data)) << count;
        EXPECT_EQ(loaded.GetDestCount(), 0);
    }
}

// The copy keeps each object at the index its original had, so every list entry maps through
// IndexOf. Null entries keep their places, which keeps b at source 2. The values map to
// copy->values in the order they were added.
TEST(KSource, CloneRemapsEveryListAndKeepsEmptyEntries) {
    InstalledFactory installed;
    Drawing drawing;
    auto* a = drawing.Add<KPoint>(0, 0);
    auto* b = drawing.Add<KPoint>(10, 0);
    auto* extra = drawing.Add<KPoint>(5, 5);
    auto* line = drawing.Add<KLine>();
    auto* length = drawing.Add<KData>("length", kDataLength);
    auto* spare = drawing.Add<KData>("spare", kDataNumber);
    auto* rule = drawing.Add<KLineSource>();
    rule->SetSourceName("rule");
    rule->AddDest(line);
    // The link is set from the line's side as well, so the clone has a destination whose source
    // can be checked against the cloned rule.
    line->SetSource(rule);
    // An entry emptied in the middle of the list: what follows it must
    // survive an undo snapshot.
    rule->AddSrc(a);
    rule->AddSrc(nullptr);
    rule->AddSrc(b);
    rule->AddExtraSrc(extra);
    rule->AddData(length);
    rule->AddExtraData(nullptr);
    rule->AddExtraData(spare);
    KData constant("k", kDataNumber);
    constant.InitValue(7, 1);
    rule->AddConstData(constant);

    auto copy = drawing.Clone();
    auto* cloned = dynamic_cast<KLineSource*>(copy->rules.at(0).get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->GetSourceName(), "rule");
    EXPECT_EQ(cloned->GetAtDest(0), copy->objects[drawing.IndexOf(line)].get());
    EXPECT_EQ(cloned->GetAtDest(0)->GetSource(), cloned);
    ASSERT_EQ(cloned->GetSrcCount(), 3);
    EXPECT_EQ(cloned->GetAtSrc(0), copy->objects[drawing.IndexOf(a)].get());
    EXPECT_EQ(cloned->GetAtSrc(1), nullptr);
    EXPECT_EQ(cloned->GetAtSrc(2), copy->objects[drawing.IndexOf(b)].get());
    EXPECT_EQ(cloned->GetAtExtraSrc(0), copy->objects[drawing.IndexOf(extra)].get());
    EXPECT_EQ(cloned->GetDataCount(), 1);
    EXPECT_EQ(cloned->GetAtData(0), copy->values[0].get());
    ASSERT_EQ(cloned->GetExtraDataCount(), 2);
    EXPECT_EQ(cloned->GetAtExtraData(0), nullptr);
    EXPECT_EQ(cloned->GetAtExtraData(1), copy->values[1].get());
    ASSERT_EQ(cloned->GetConstDataCount(), 1);
    // A constant is copied into the clone rather than shared, so the pointers differ while the
    // value 7 carries over.
    EXPECT_NE(cloned->GetAtConstData(0), rule->GetAtConstData(0));
    EXPECT_EQ(cloned->GetAtConstData(0)->GetValue(), 7);
}

// outsider is not in the copy's table, so it has no clone, and the rule's clone fails and returns
// null rather than keeping a partial list.
TEST(KSource, CloneFailsWithoutTheCloneOfAListedItem) {
    InstalledFactory installed;
    KPoint a, outsider;
    KLine line;
    KLineSource rule(&line, &a, &outsider);
    KReadCopyData copy(KGlobalData::GetNameSpace());
    copy.GetReadData().AddObject(&line);
    copy.GetReadData().AddObject(&a);
    copy.CreateClone();
    EXPECT_EQ(copy.GetCloneData().GetSourceSize(), 0);
    EXPECT_EQ(rule.Clone(&copy), nullptr);
}

// The find and replace calls look only at the source lists: a destination is neither a source nor
// replaced. ReplaceObject returns 1 when it changed any entry, and here it swaps every a at once,
// in sources 0 and 2 and in extra source 0.
TEST(KSource, ListsFindReplaceAndOwnership) {
    KPoint a, b, c;
    KData value, other;
    KLineSource rule;
    rule.AddSrc(&a);
    rule.AddSrc(&b);
    rule.AddSrc(&a);
    rule.AddExtraSrc(&a);
    KLine line;
    rule.AddDest(&line);
    rule.AddData(&value);
    rule.AddExtraData(&other);

    EXPECT_EQ(rule.IsMySrcObj(&a), 1);
    EXPECT_EQ(rule.IsMySrcObj(&line), 0);  // a destination is no source
    EXPECT_EQ(rule.IsMySrcData(&other), 1);
    EXPECT_EQ(rule.ReplaceObject(&line, &c), 0);
    EXPECT_EQ(rule.ReplaceObject(&a, &c), 1);
    EXPECT_EQ(rule.FindSrc(&a), -1);
    EXPECT_EQ(rule.FindSrc(&c), 0);
    EXPECT_EQ(rule.GetAtSrc(2), &c);
    EXPECT_EQ(rule.GetAtExtraSrc(0), &c);
    EXPECT_EQ(rule.GetAtDest(0), &line);

    // The destination "insert" replaces, like set; other lists insert.
    rule.InsertAtDest(0, &b);
    EXPECT_EQ(rule.GetDestCount(), 1);
    EXPECT_EQ(rule.GetAtDest(0), &b);
    rule.InsertAtSrc(1, &a);
    EXPECT_EQ(rule.GetSrcCount(), 4);
    EXPECT_EQ(rule.GetAtSrc(1), &a);
    // Removing at 1 undoes the insert. Index 99 is past the end and changes nothing.
    rule.RemoveAtSrc(1);
    rule.RemoveAtSrc(99);  // ignored
    EXPECT_EQ(rule.GetSrcCount(), 3);
    EXPECT_EQ(rule.GetAtSrc(-1), nullptr);

    // Constants are copies; a pointer stays good while others are inserted.
    KData first("first", kDataNumber);
    // The rule stores its own copy of the constant. After 20 insertions at the front, the same
    // pointer is the entry at index 20 and still names "first".
    rule.AddConstData(first);
    KData* held = rule.GetAtConstData(0);
    EXPECT_EQ(rule.IsMySrcData(held), 0);  // a constant is no value of the rule
    for (int i = 0; i < 20; ++i) {
        rule.InsertAtConstData(0, KData("x", kDataNumber));
    }
    EXPECT_EQ(held, rule.GetAtConstData(20));
    EXPECT_EQ(held->GetDataName(), "first");
    rule.RemoveAtConstData(0);
    EXPECT_EQ(rule.GetConstDataCount(), 20);
    rule.RemoveAllConstData();
    EXPECT_EQ(rule.GetConstDataCount(), 0);
}

// IsSource accepts the object's own class and any class above it on the chain. It compares classes
// by name, so a class record named "KCurveSource" with no base still matches. A null object gives
// 0.
TEST(KSource, RuntimeTypeByNameAlongTheChain) {
    KLineSource line;
    KCurveSource curve;
    EXPECT_EQ(KSource::IsSource(&line, K_RUNTIME_CLASS(KLineSource)), 1);
    EXPECT_EQ(KSource::IsSource(&line, K_RUNTIME_CLASS(KCurveSource)), 0);
    EXPECT_EQ(KSource::IsSource(&curve, &kRootObjectClass), 1);
    const KRuntimeClass sameName = {"KCurveSource", nullptr};
    EXPECT_EQ(KSource::IsSource(&curve, &sameName), 1);
    EXPECT_EQ(KSource::IsSource(nullptr, K_RUNTIME_CLASS(KLineSource)), 0);
}

// The fixture uses the global property table and simple data list. SetUp empties the table and
// installs one named simple value, 96, that formulas can refer to. TearDown removes the list and
// empties the table again, so no other test sees them. The rule has the line as its destination,
// no sources, and three values, of which only the width is set.
class KSourceProperties : public ::testing::Test {
protected:
    void SetUp() override {
        table = KGlobalData::GetSysPropertyTable();
        table->Empty();
        names.push_back(&chest);
        KGlobalData::SetSimpleDataList(&names);
        for (KData* value : {&width, &depth, &angle}) {
            rule.AddData(value);
        }
        width.InitValue(10, 1);
    }
    void TearDown() override {
        KGlobalData::SetSimpleDataList(nullptr);
        table->Empty();
    }

    KPropertyTable* table = nullptr;
    KSimpleData chest{"胸围", 96};
    std::vector<KSimpleData*> names;
    KData width{"宽", kDataLength}, depth{"深", kDataLength}, angle{"角", kDataAngle};
    KLine line;
    KLineSource rule{&line, nullptr, nullptr};
};

// Selected(-1) adds a new group. Its first property is the rule's name, which cannot be edited,
// and one property per value follows in list order, so there are 4 properties for three values.
TEST_F(KSourceProperties, SelectedShowsNameAndValues) {
    rule.SetSourceName("规则");
    ASSERT_EQ(rule.Selected(-1), 1);
    ASSERT_EQ(table->GetPropertyGroupCount(), 1);
    KPropertyGroup* group = table->GetAtPropertyGroup(0);
    EXPECT_EQ(group->GetPropertyGroupName(), "几何属性");
    EXPECT_EQ(group->GetOwner(), KPropertyGroup::OwnerEnum::Rule);
    EXPECT_EQ(group->GetSource(), &line);
    ASSERT_EQ(group->GetPopertyCount(), 4);
    EXPECT_EQ(group->GetAtPoperty(0)->GetName(), "名称");
    EXPECT_EQ(group->GetAtPoperty(0)->GetValue(), "规则");
    EXPECT_EQ(group->GetAtPoperty(0)->GetEditable(), 0);
    EXPECT_EQ(group->GetAtPoperty(1)->GetName(), "宽");
    EXPECT_EQ(group->GetAtPoperty(1)->GetValue(), "10");
    EXPECT_EQ(group->GetAtPoperty(1)->GetKind(), 2);
    EXPECT_EQ(group->GetAtPoperty(1)->GetValueType(), kDataLength);
    EXPECT_EQ(group->GetAtPoperty(3)->GetName(), "角");

    // Refilling an existing group replaces what it showed.
    group->SetPropertyGroupName("old");
    // Selected(0) refills the existing group in place, restoring its name and keeping 4 properties
    // rather than adding more. Group 5 does not exist, so the call returns 0.
    ASSERT_EQ(rule.Selected(0), 1);
    EXPECT_EQ(table->GetPropertyGroupCount(), 1);
    EXPECT_EQ(group->GetPopertyCount(), 4);
    EXPECT_EQ(group->GetPropertyGroupName(), "几何属性");
    EXPECT_EQ(rule.Selected(5), 0);
}

// PropertyChanged evaluates the edited text with the global names. Here 96/4+2 gives 26, and the
// formula text is kept as the value's data.
TEST_F(KSourceProperties, EditedFormulaAppliesOrIsRefused) {
    rule.Selected(-1);
    KPropertyGroup* group = table->GetAtPropertyGroup(0);

    group->GetAtPoperty(1)->SetValue("胸围/4+2");
    EXPECT_EQ(rule.PropertyChanged(0, 1, -1), 1);
    EXPECT_DOUBLE_EQ(width.GetValue(), 26);
    EXPECT_EQ(width.GetData(), "胸围/4+2");

    // The name in this formula is not in the list, so the change is refused, the value and text
    // stay, and the property shows the old formula again.
    group->GetAtPoperty(1)->SetValue("腰围/4");
    EXPECT_EQ(rule.PropertyChanged(0, 1, -1), 0);
    EXPECT_DOUBLE_EQ(width.GetValue(), 26);
    EXPECT_EQ(width.GetData(), "胸围/4+2");
    EXPECT_EQ(group->GetAtPoperty(1)->GetValue(), "胸围/4+2");  // shown again

    // Property 9 and group 3 are out of range and give 0.
    EXPECT_EQ(rule.PropertyChanged(0, 9, -1), 0);
    EXPECT_EQ(rule.PropertyChanged(3, 1, -1), 0);
}

// Destroying a rule clears the source only on destinations that still point to it. taken was taken
// over by next, so it keeps next as its source.
TEST(KSource, DestroyedRuleLeavesNoDestinationPointingAtIt) {
    KPoint a(0, 0), b(50, 20);
    KLine line, taken;
    auto rule = std::make_unique<KLineSource>(&line, &a, &b);
    rule->AddDest(&taken);
    KLineSource next(&taken, &a, &b);  // the later rule took the second line over
    rule.reset();
    EXPECT_EQ(line.GetSource(), nullptr);
    EXPECT_EQ(taken.GetSource(), &next);
    // Drawing reads the rule: it must not reach the destroyed one.
    PixelCanvas canvas(100, 60);
    line.Draw(&canvas.dc);
    taken.Draw(&canvas.dc);
    // At least one of the two lines still inks the canvas, so drawing went through the remaining
    // links without touching the freed rule.
    EXPECT_GT(canvas.Inked(), 0);
}

// Freeing the destination first turns the rule's entry into null, and Create then returns 0.
TEST(KSource, DestinationDestroyedFirstLeavesTheRulesList) {
    KPoint a(0, 0), b(50, 20);
    auto line = std::make_unique<KLine>();
    KLineSource rule(line.get(), &a, &b);
    ASSERT_EQ(rule.GetAtDest(0), line.get());
    line.reset();
    // The rule no longer reaches the freed line: it is not valid and makes nothing.
    EXPECT_EQ(rule.GetAtDest(0), nullptr);
    EXPECT_EQ(rule.Create(), 0);
}

// An object and the rules that refer to it unhook each other in either
// order of destruction, however the link was made: a rule destroyed after
// its destination reads nothing freed (the sanitizers watch), and an object
// outliving its rules keeps no pointer to them.
TEST(KSource, ObjectsAndRulesMayBeDestroyedInEitherOrder) {
    struct Case {
        const char* name;
        // Links the object to the two rules.
        void (*link)(KLine& object, KLineSource& first, KLineSource& second);
    };
    // The four links are a line listed by two rules, a line overwritten by a default KLine while
    // still listed, a source set without a listing, and a line listed twice with one entry nulled.
    const Case cases[] = {
        {"destination of two rules",
         [](KLine& object, KLineSource& first, KLineSource& second) {
             first.AddDest(&object);
             object.SetSource(&first);
             second.AddDest(&object);
             object.SetSource(&second);
         }},
        {"copied over: no rule of its own, still listed",
         [](KLine& object, KLineSource& first, KLineSource&) {
             first.AddDest(&object);
             object.SetSource(&first);
             object = KLine();
         }},
        {"rule set without a listing",
         [](KLine& object, KLineSource&, KLineSource& second) { object.SetSource(&second); }},
        {"listed twice, then replaced once",
         [](KLine& object, KLineSource& first, KLineSource&) {
             first.AddDest(&object);
             first.AddDest(&object);
             object.SetSource(&first);
             first.SetAtDest(0, nullptr);
         }},
    };
    for (const Case& c : cases) {
        for (bool objectFirst : {true, false}) {
            auto object = std::make_unique<KLine>();
            auto first = std::make_unique<KLineSource>();
            auto second = std::make_unique<KLineSource>();
            c.link(*object, *first, *second);
            // Each link is torn down in both orders. Object first: every destination entry left in
            // either rule must be null. Rules first: the object must keep no source.
            if (objectFirst) {
                object.reset();
                for (KLineSource* rule : {first.get(), second.get()}) {
                    for (int i = 0; i < rule->GetDestCount(); ++i) {
                        EXPECT_EQ(rule->GetAtDest(i), nullptr) << c.name;
                    }
                }
                first.reset();
                second.reset();
            } else {
                first.reset();
                second.reset();
                EXPECT_EQ(object->GetSource(), nullptr) << c.name;
                object.reset();
            }
        }
    }
}

// A clone's destinations and a loaded rule's are hooked as well.
TEST(KSource, ClonedAndLoadedRulesUnhookTheirDestinations) {
    // The clone's destination is hooked like the original's, so freeing the copied line nulls the
    // cloned rule's entry.
    InstalledFactory installed;
    Drawing drawing;
    auto* a = drawing.Add<KPoint>(0, 0);
    auto* b = drawing.Add<KPoint>(50, 20);
    auto* line = drawing.Add<KLine>();
    auto* rule = drawing.Add<KLineSource>(line, a, b);
    auto copy = drawing.Clone();
    auto* cloned = copy->rules.at(0).get();
    ASSERT_EQ(cloned->GetAtDest(0), copy->objects[drawing.IndexOf(line)].get());
    copy->objects[drawing.IndexOf(line)].reset();
    EXPECT_EQ(cloned->GetAtDest(0), nullptr);

    // The record is written with line at index 0 and read back with a different line at index 0,
    // so the reread rule lists and hooks that other line. Freeing it must null the entry.
    KReadData table;
    auto loaded = std::make_unique<KLine>();
    table.AddObject(loaded.get());
    table.AddObject(a);
    table.AddObject(b);
    KReadData written;
    written.AddObject(line);
    written.AddObject(a);
    written.AddObject(b);
    KFile file;
    ASSERT_TRUE(rule->Save(&file, &written));
    KLineSource reread;
    KFile in(file.Bytes());
    ASSERT_TRUE(reread.Load(&in, &table));
    EXPECT_EQ(loaded->GetSource(), &reread);
    loaded.reset();
    EXPECT_EQ(reread.GetAtDest(0), nullptr);
}

}  // namespace
