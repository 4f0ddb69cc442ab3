/*
 * Tests the base object record, the object tables, and the deep copy context, using small local
 * classes: Dot, the smallest drawable with coordinates and a length; Label, a Dot with another id;
 * Number, a double value; Follow, a rule that counts the calls it receives; and TestFactory, which
 * makes only those by id. Records are saved and loaded through KFile and must match exact bytes.
 * Tests that use the system property table empty it before and after, because that table is shared
 * by every test. The KReadCopyData tests list originals, call CreateClone, then read clones
 * through the finders or take them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/file/kfile.h"
#include "core/model/base/kobject.h"
#include "core/model/base/kreadcopydata.h"
#include "core/model/geometry/kformula.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/geometry/ktext.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/knamespace.h"
#include "core/model/registry/kpropertytable.h"
#include "core/model/rules/ksource.h"
#include "core/model/values/kdataobject.h"
#include "core/testing/installed_factory.h"
#include "core/testing/installed_factory.h"

namespace {

// The smallest drawable object: the base record plus two coordinates.
class Dot : public KObject {
public:
    // The record names Dot and links to KObject's record, so IsObject can walk from Dot to KObject
    // and on to the root.
    static const KRuntimeClass classRecord;
    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    int GetObjectID() const override { return 1; }
    // Base fields are copied first. Only x and y are then copied, and only when the other object
    // is also a Dot; otherwise the coordinates keep their values.
    KObject& Copy(const KObject& other) override {
        KObject::Copy(other);
        if (auto dot = dynamic_cast<const Dot*>(&other)) {
            x = dot->x;
            y = dot->y;
        }
        return *this;
    }
    // A zero length counts as not usable; any other value, negative included, is usable.
    bool IsLenUsable() const override { return length != 0; }
    double GetLength() const override { return length; }
    void Draw(KDC*) const override {}
    void DrawSelect(KDC*) const override {}
    void DrawUnActive(KDC*) const override {}
    void DrawDelete(KDC*) const override {}
    double x = 0, y = 0, length = 0;
};
const KRuntimeClass Dot::classRecord = {"Dot", &KObject::classRecord};

// An object with no record of its own reports the base record.
class Label : public Dot {
public:
    // Label overrides only the id, so it reports Dot's runtime record. TestFactory has no class
    // for id 5, which the alignment test relies on.
    int GetObjectID() const override { return 5; }
};

class Number : public KDataObject {
public:
    int GetDataID() const override { return 2; }
    // The value is stored as one double, and success is whatever state the file is left in after
    // the write.
    bool Save(KFile* file) const override { file->WriteDouble(value); return file->ok(); }
    bool Load(KFile* file) override { return file->ReadDouble(value); }
    KDataObject& Copy(const KDataObject& other) override {
        // The static_cast requires that other really is a Number.
        value = static_cast<const Number&>(other).value;
        return *this;
    }
    double value = 0;
};

// A rule that puts its destination where its source is.
class Follow : public KSource {
public:
    using KSource::KSource;
    // Id 1001 is the id TestFactory answers with a Follow.
    long GetSourceID() const override { return 1001; }
    int IsValidate() const override { return 1; }
    int Create() override { ++created; return 1; }
    int CreateData() override { return 1; }
    void Draw(KDC*) const override {}
    // The answers 7 and 9 differ from the object's own answer of 1, so tests can tell when a call
    // was forwarded to the rule.
    int PropertyChanged(int, int, int) override { ++edits; return 7; }
    int Selected(int group) override { selectedWith = group; return 9; }
    int created = 0;
    int edits = 0;
    int selectedWith = 0;
};

// Only Dot (object 1), Number (value 2) and Follow (rule 1001) can be made; any other id gives
// null. Properties and Create are inherited from KNameSpace.
class TestFactory : public KNameSpace {
public:
    std::unique_ptr<KObject> CreateObject(int id) override {
        return id == 1 ? std::make_unique<Dot>() : nullptr;
    }
    std::unique_ptr<KDataObject> CreateData(int id) override {
        return id == 2 ? std::make_unique<Number>() : nullptr;
    }
    std::unique_ptr<KSource> CreateSource(int id) override {
        return id == 1001 ? std::make_unique<Follow>() : nullptr;
    }
};

}  // namespace

TEST(KObject, EmptyNamedBaseRecordIs24BytesInFieldOrder) {
    Dot dot;
    dot.SetLineType(2);
    dot.SetCutType(3);
    dot.SetLineColor(0x0000FF);
    KFile file;
    ASSERT_TRUE(dot.Save(&file, nullptr));
    // Six 4-byte little-endian integers follow one another, so the colour 0x0000FF is written with
    // its low byte first. The visible field shows the default of 1 and the lock field the default
    // of 0.
    const std::string expected(
        "\x00\x00\x00\x00"   // name length 0
        "\x01\x00\x00\x00"   // visible
        "\x00\x00\x00\x00"   // lock
        "\x02\x00\x00\x00"   // line type
        "\x03\x00\x00\x00"   // cut type
        "\xff\x00\x00\x00",  // line colour
        24);
    EXPECT_EQ(file.Bytes(), expected);
}

TEST(KObject, ChineseNameRoundTripsAsGbk) {
    Dot dot;
    dot.SetName("点");
    dot.SetVisible(0);
    KFile file;
    ASSERT_TRUE(dot.Save(&file, nullptr));
    // The name is stored as a byte count and then its GBK bytes; this one character takes 2 bytes.
    EXPECT_EQ(file.Bytes().substr(0, 6), std::string("\x02\0\0\0\xB5\xE3", 6));

    Dot loaded;
    KFile in(file.Bytes());
    ASSERT_TRUE(loaded.Load(&in, nullptr));
    EXPECT_EQ(loaded.GetName(), "点");
    EXPECT_EQ(loaded.GetVisible(), 0);
    // Loading must read exactly the bytes the save wrote.
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST(KObject, EveryTruncationOfTheRecordFails) {
    Dot dot;
    dot.SetName("前片");
    KFile file;
    dot.Save(&file, nullptr);
    // Every prefix of the record, from 0 bytes up to one byte short, must fail to load and leave
    // the name and visibility set beforehand unchanged.
    for (size_t cut = 0; cut < file.Bytes().size(); ++cut) {
        KFile in(file.Bytes().substr(0, cut));
        Dot loaded;
        loaded.SetName("unchanged");
        loaded.SetVisible(0);
        EXPECT_FALSE(loaded.Load(&in, nullptr)) << cut;
        EXPECT_EQ(loaded.GetName(), "unchanged") << cut;  // a short record changes nothing
        EXPECT_EQ(loaded.GetVisible(), 0) << cut;
    }
}

// A hidden object reports itself as locked even when its lock flag is 0.
TEST(KObject, HiddenObjectReportsLocked) {
    Dot dot;
    EXPECT_EQ(dot.GetLock(), 0);
    dot.SetVisible(0);
    dot.SetLock(0);
    EXPECT_EQ(dot.GetLock(), 1);
}

// Copy construction and assignment carry the name and line fields but never the rule; assignment
// also drops a rule the target already had.
TEST(KObject, CopyNeverCarriesTheRule) {
    Dot dot;
    dot.SetName("A");
    dot.SetLineColor(5);
    // Building a rule with a destination makes that object's source point to the rule.
    Follow rule(&dot);
    EXPECT_EQ(dot.GetSource(), &rule);
    Dot copy(dot);
    EXPECT_EQ(copy.GetName(), "A");
    EXPECT_EQ(copy.GetSource(), nullptr);
    Dot assigned;
    assigned.SetSource(&rule);
    assigned = dot;
    EXPECT_EQ(assigned.GetLineColor(), 5);
    EXPECT_EQ(assigned.GetSource(), nullptr);
}

// Label overrides no geometry, so the KObject defaults answer. Rect leaves 1, 2, 3 and 4 as they
// were (their sum is 10), MapPoint, PtIsIn and FindPoint give -1, and GetCenter and IntersectPoint
// leave x and y at 7 and 8.
TEST(KObject, DefaultsLeaveOutputsUntouched) {
    Label label;
    double l = 1, t = 2, r = 3, b = 4;
    label.Rect(l, t, r, b);
    EXPECT_EQ(l + t + r + b, 10);
    double x = 7, y = 8;
    EXPECT_EQ(label.MapPoint(&x, &y), -1);
    label.GetCenter(&x, &y);
    EXPECT_FALSE(label.IntersectPoint(&x, &y, 0, 0, 1, 1, 0));
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
    EXPECT_EQ(label.PtIsIn(0, 0), -1);
    EXPECT_EQ(label.FindPoint(0, 0), -1);
}

TEST(KObject, RuntimeTypeTestFollowsBaseLinksByName) {
    Dot dot;
    Label label;
    EXPECT_EQ(dot.IsObject(K_RUNTIME_CLASS(Dot)), 1);
    EXPECT_EQ(dot.IsObject(K_RUNTIME_CLASS(KObject)), 1);
    EXPECT_EQ(dot.IsObject(&kRootObjectClass), 1);
    // Matching is by class name: a record named Dot with no base still matches, while a record
    // with another name matches even though its base is KObject.
    const KRuntimeClass sameName = {"Dot", nullptr};
    EXPECT_EQ(dot.IsObject(&sameName), 1);
    const KRuntimeClass other = {"KPolyline", &KObject::classRecord};
    EXPECT_EQ(dot.IsObject(&other), 0);
    // Label has no record of its own: it reports the one it inherits.
    EXPECT_STREQ(label.GetRuntimeClass()->className, "Dot");
}

TEST(KObject, GeometryRecordsLinkToTheObjectRecord) {
    KPolygon polygon;
    KPolyline polyline;
    KText text;
    KFormula formula;
    // The field is is the result IsObject is expected to give for that object and record.
    struct Case { const KObject* object; const KRuntimeClass* record; int is; };
    const Case cases[] = {
        {&polygon, K_RUNTIME_CLASS(KPolyline), 0}, {&polygon, K_RUNTIME_CLASS(KObject), 1},
        {&polygon, K_RUNTIME_CLASS(KPolygon), 1},  {&polyline, K_RUNTIME_CLASS(KPolygon), 0},
        {&text, K_RUNTIME_CLASS(KObject), 1},      {&formula, &kRootObjectClass, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.object->IsObject(c.record), c.is)
            << c.object->GetRuntimeClass()->className << " " << c.record->className;
    }
    // Texts and formula annotations report the record of KObject itself.
    EXPECT_EQ(text.GetRuntimeClass(), K_RUNTIME_CLASS(KObject));
    EXPECT_EQ(formula.GetRuntimeClass(), K_RUNTIME_CLASS(KObject));
}

// On an object without a rule, Selected(-1) appends one group to the system table. The name is
// read-only, and the length is editable and shown without its sign, so -12.5 appears as 12.5.
TEST(KObject, SelectedShowsNameAndAbsoluteLength) {
    KPropertyTable* table = KGlobalData::GetSysPropertyTable();
    // The system table is global, so it is emptied first so that leftover groups do not change the
    // count.
    table->Empty();
    Dot dot;
    dot.SetName("A");
    dot.length = -12.5;
    EXPECT_EQ(dot.Selected(-1), 1);
    ASSERT_EQ(table->GetPropertyGroupCount(), 1);
    KPropertyGroup* group = table->GetAtPropertyGroup(0);
    EXPECT_EQ(group->GetPropertyGroupName(), "对象属性");
    EXPECT_EQ(group->GetSource(), &dot);
    ASSERT_EQ(group->GetPopertyCount(), 2);
    EXPECT_EQ(group->GetAtPoperty(0)->GetName(), "名称");
    EXPECT_EQ(group->GetAtPoperty(0)->GetValue(), "A");
    EXPECT_EQ(group->GetAtPoperty(0)->GetEditable(), 0);
    EXPECT_EQ(group->GetAtPoperty(1)->GetName(), "长度");
    EXPECT_EQ(group->GetAtPoperty(1)->GetValue(), "12.5");
    EXPECT_EQ(group->GetAtPoperty(1)->GetEditable(), 1);
    table->Empty();

    // A produced object appends its group, then answers what its rule does.
    Follow rule(&dot);
    // With a rule, the object still appends its own group but returns the rule's answer. The rule
    // is called with -1, not with the 3 the caller passed, and Follow adds no group of its own.
    EXPECT_EQ(dot.Selected(3), 9);
    EXPECT_EQ(rule.selectedWith, -1);
    EXPECT_EQ(table->GetPropertyGroupCount(), 1);
    table->Empty();
}

TEST(KObject, EditsReachTheRuleOnlyThroughItsOwnGroups) {
    KPropertyTable* table = KGlobalData::GetSysPropertyTable();
    table->Empty();
    // Two selected objects: the first with a rule group after its own group.
    Dot first, second;
    Follow rule(&first);
    // The helper appends a group with the given source and owner, and the table takes ownership of
    // it.
    auto objectGroup = [&](void* source, KPropertyGroup::OwnerEnum owner) {
        auto group = std::make_unique<KPropertyGroup>();
        group->SetSource(source);
        group->SetOwner(owner);
        table->AddPropertyGroup(std::move(group));
    };
    objectGroup(&first, KPropertyGroup::OwnerEnum::Object);  // 0
    objectGroup(&first, KPropertyGroup::OwnerEnum::Rule);    // 1
    objectGroup(&second, KPropertyGroup::OwnerEnum::Object); // 2

    // Index 0 is first's object group, so the edit is answered by the object (1). Index 1 is its
    // rule group, so the edit goes to Follow, which answers 7 and counts it.
    EXPECT_EQ(first.PropertyChanged(0, 1, 0), 1);
    EXPECT_EQ(rule.edits, 0);
    EXPECT_EQ(first.PropertyChanged(1, 1, 0), 7);
    EXPECT_EQ(rule.edits, 1);
    // The parity of the index says nothing: odd index 3 does not exist, and
    // the object group at an even index never reaches the rule.
    EXPECT_EQ(first.PropertyChanged(3, 1, 0), 1);
    EXPECT_EQ(first.PropertyChanged(2, 1, 0), 1);
    EXPECT_EQ(rule.edits, 1);
    table->Empty();
}

TEST(KObject, CreateHandsOverToTheRule) {
    Dot free, produced;
    Follow rule(&produced);
    // free has no rule, so its Create reaches no rule; only produced's call is counted.
    free.Create();
    produced.Create();
    EXPECT_EQ(rule.created, 1);
}

// AddObject skips repeats and null. Lookups of null or of unlisted objects give -1, reads out of
// range give null, and a removal out of range is ignored. Removing index 0 moves b down to 0.
TEST(KReadData, TablesListOnceAndAnswerNoneOutOfRange) {
    KReadData data;
    Dot a, b;
    data.AddObject(&a);
    data.AddObject(&a);
    data.AddObject(nullptr);
    data.AddObject(&b);
    EXPECT_EQ(data.GetObjectSize(), 2);
    EXPECT_EQ(data.FindObject(&b), 1);
    EXPECT_EQ(data.FindObject(nullptr), -1);
    Dot stranger;
    EXPECT_EQ(data.FindObject(&stranger), -1);
    EXPECT_EQ(data.GetAtObject(-1), nullptr);
    EXPECT_EQ(data.GetAtObject(2), nullptr);
    data.RemoveAtObject(0);
    data.RemoveAtObject(5);
    EXPECT_EQ(data.GetAtObject(0), &b);
    EXPECT_EQ(data.FindObject(&a), -1);
    EXPECT_EQ(data.FindObject(&b), 0);
}

// Enough items to grow the index several times, reserved or not, with
// neighbouring addresses (one array), as a loaded document has them.
TEST(KReadData, IndexesThousandsOfItemsWhetherReservedOrNot) {
    // All 5000 dots live in one vector, so their addresses are neighbours. The reserve sizes cover
    // none, exactly enough, and far too few.
    std::vector<Dot> dots(5000);
    for (int reserved : {0, 5000, 10}) {
        KReadData data;
        data.Reserve(reserved, reserved, reserved);
        for (Dot& dot : dots) {
            data.AddObject(&dot);
        }
        for (Dot& dot : dots) {
            data.AddObject(&dot);  // listed once
        }
        ASSERT_EQ(data.GetObjectSize(), 5000) << reserved;
        // Every seventh item is checked both ways, by address and by index.
        for (int i = 0; i < 5000; i += 7) {
            ASSERT_EQ(data.FindObject(&dots[static_cast<size_t>(i)]), i) << reserved;
            ASSERT_EQ(data.GetAtObject(i), &dots[static_cast<size_t>(i)]) << reserved;
        }
        // Removing index 100 shifts every later item down by one, so item 4999 is found at 4998
        // while item 99 keeps its place.
        data.RemoveAtObject(100);
        EXPECT_EQ(data.FindObject(&dots[100]), -1) << reserved;
        EXPECT_EQ(data.FindObject(&dots[4999]), 4998) << reserved;
        EXPECT_EQ(data.FindObject(&dots[99]), 99) << reserved;
    }
}

// A numbering context answers as a hashed one, also while a second numbering
// context lists some of the same items (it then turns to an index of its own)
// and after that one is gone; a copy of a listed item is not listed.
TEST(KReadData, NumberingContextsAnswerAsHashedOnes) {
    Dot a, b, c;
    Number one, two;
    Follow first(&a), second(&b);
    Dot copyOfA;
    // a and second are each added twice, so the expected positions are those of each item's first
    // addition: three objects and two rules.
    auto fill = [&](KReadData& data) {
        for (Dot* dot : {&a, &b, &a, &c}) {
            data.AddObject(dot);
        }
        data.AddData(&one);
        data.AddData(&two);
        data.AddSource(&second);
        data.AddSource(&first);
        data.AddSource(&second);
    };
    auto expectListed = [&](const KReadData& data, const char* which) {
        EXPECT_EQ(data.GetObjectSize(), 3) << which;
        EXPECT_EQ(data.FindObject(&a), 0) << which;
        EXPECT_EQ(data.FindObject(&b), 1) << which;
        EXPECT_EQ(data.FindObject(&c), 2) << which;
        EXPECT_EQ(data.FindObject(&copyOfA), -1) << which;
        EXPECT_EQ(data.FindData(&two), 1) << which;
        EXPECT_EQ(data.FindSource(&first), 1) << which;
        EXPECT_EQ(data.GetSourceSize(), 2) << which;
    };
    KReadData hashed;
    fill(hashed);
    expectListed(hashed, "hashed");
    KReadData numbered(KReadData::Lookup::kNumbered);
    fill(numbered);
    // The copy is made after a is listed, and it must not inherit a's entry in the numbering
    // context: FindObject on copyOfA gives -1.
    copyOfA = a;  // while a is numbered
    expectListed(numbered, "numbered");
    {
        // The inner context lists c and a, which the outer context also lists. Both contexts must
        // keep their own positions, and the outer one must still answer after the inner one is
        // destroyed at the end of the block.
        KReadData other(KReadData::Lookup::kNumbered);
        other.AddObject(&c);
        other.AddObject(&a);  // listed by the first context too
        other.AddSource(&first);
        EXPECT_EQ(other.FindObject(&c), 0);
        EXPECT_EQ(other.FindObject(&a), 1);
        EXPECT_EQ(other.FindObject(&b), -1);
        EXPECT_EQ(other.FindSource(&first), 0);
        expectListed(numbered, "numbered beside another");
    }
    expectListed(numbered, "numbered after another");
    // Removing a moves c from position 2 to 1.
    numbered.RemoveAtObject(0);
    EXPECT_EQ(numbered.FindObject(&a), -1);
    EXPECT_EQ(numbered.FindObject(&c), 1);
}

// A reader appends without looking up; what it appended is found afterwards,
// a repeat at its first position, also after a removal and more appends.
TEST(KReadData, ReaderAppendsAreFoundLater) {
    // AppendObject adds a second entry for a at position 2, yet FindObject gives a's first
    // position. After index 0 is removed, that second entry is found at 1. AddObject of c then
    // adds nothing, so the size stays 3.
    KReadData data;
    Dot a, b, c;
    data.AppendObject(&a);
    data.AppendObject(&b);
    data.AppendObject(&a);
    EXPECT_EQ(data.FindObject(&a), 0);
    EXPECT_EQ(data.FindObject(&b), 1);
    data.AppendObject(&c);
    EXPECT_EQ(data.FindObject(&c), 3);
    data.RemoveAtObject(0);
    EXPECT_EQ(data.FindObject(&b), 0);
    EXPECT_EQ(data.FindObject(&a), 1);
    data.AddObject(&c);  // listed already
    EXPECT_EQ(data.GetObjectSize(), 3);
}

TEST(KReadCopyData, DeepCopiesThroughItsOwnFactoryAndRelinksReferences) {
    // The process factory makes other classes for the same ids: a clone made
    // by it would not be a Dot.
    KNameSpace processFactory;
    // The installed factory makes other classes for the same ids, so a clone made by it would fail
    // the dynamic_cast to Dot below.
    InstalledFactory installed(&processFactory);
    TestFactory factory;
    Dot p1, p2, stranger;
    p1.x = 10;
    p2.x = 20;
    Follow rule(&p1);
    // The rule has two destinations: p1 from its constructor and p2 added here.
    rule.AddDest(&p2);
    Number length;
    length.value = 3.5;

    KReadCopyData copy(&factory);
    copy.GetReadData().AddObject(&p1);
    copy.GetReadData().AddObject(&p2);
    copy.GetReadData().AddData(&length);
    copy.GetReadData().AddSource(&rule);
    // Each listed item is cloned through the copy's own factory, and references are then relinked:
    // a clone's source is the cloned rule, and the cloned rule's destinations are the cloned
    // objects, in the same order.
    copy.CreateClone();

    auto* c1 = dynamic_cast<Dot*>(copy.FindCloneObject(&p1));
    auto* c2 = dynamic_cast<Dot*>(copy.FindCloneObject(&p2));
    auto* cRule = dynamic_cast<Follow*>(copy.FindCloneSource(&rule));
    auto* cLength = dynamic_cast<Number*>(copy.FindCloneData(&length));
    ASSERT_TRUE(c1 && c2 && cRule && cLength);
    EXPECT_NE(c1, &p1);
    EXPECT_EQ(c1->x, 10);
    EXPECT_EQ(c2->x, 20);
    EXPECT_EQ(cLength->value, 3.5);
    // The cloned value reports a unique index of -1.
    EXPECT_EQ(cLength->GetUniqueIndex(), -1);
    EXPECT_EQ(c1->GetSource(), cRule);
    EXPECT_EQ(c2->GetSource(), cRule);
    EXPECT_EQ(cRule->GetAtDest(0), c1);
    EXPECT_EQ(cRule->GetAtDest(1), c2);
    EXPECT_EQ(copy.FindCloneObject(&stranger), nullptr);
    EXPECT_EQ(copy.FindCloneObject(nullptr), nullptr);

    // The clones come out owned, in table order; the finders still answer.
    KOwnedTables clones = copy.TakeClones();
    ASSERT_EQ(clones.objects.size(), 2u);
    EXPECT_EQ(clones.objects[0].get(), c1);
    EXPECT_EQ(clones.objects[1].get(), c2);
    ASSERT_EQ(clones.values.size(), 1u);
    EXPECT_EQ(clones.values[0].get(), cLength);
    ASSERT_EQ(clones.rules.size(), 1u);
    EXPECT_EQ(clones.rules[0].get(), cRule);
    EXPECT_EQ(copy.FindCloneObject(&p2), c2);
    EXPECT_TRUE(copy.TakeClones().objects.empty());
}

TEST(KReadCopyData, WithoutAFactoryMakesNoClones) {
    TestFactory processFactory;
    // A factory able to make Dot and Number is installed, yet a null copy factory still gives no
    // clones; Clone(nullptr) also gives null.
    InstalledFactory installed(&processFactory);
    Dot dot;
    Number number;
    KReadCopyData copy(nullptr);
    copy.GetReadData().AddObject(&dot);
    copy.GetReadData().AddData(&number);
    copy.CreateClone();
    EXPECT_EQ(copy.FindCloneObject(&dot), nullptr);
    EXPECT_EQ(copy.FindCloneData(&number), nullptr);
    EXPECT_EQ(dot.Clone(nullptr), nullptr);
}

TEST(KReadCopyData, ItemWithoutCloneKeepsLaterPositionsAligned) {
    TestFactory factory;
    Dot a, c;
    // Label has id 5, which TestFactory cannot make, so its clone is null.
    Label b;  // id 5: the factory cannot make it
    a.x = 1;
    c.x = 3;
    KReadCopyData copy(&factory);
    copy.GetReadData().AddObject(&a);
    copy.GetReadData().AddObject(&b);
    copy.GetReadData().AddObject(&c);
    copy.CreateClone();

    // The clone table keeps a slot for the item that has no clone, so c's clone stays at position
    // 2 and FindCloneObject still finds it.
    EXPECT_EQ(copy.GetCloneData().GetObjectSize(), 3);
    EXPECT_EQ(copy.FindCloneObject(&b), nullptr);
    auto* cloneOfC = static_cast<Dot*>(copy.FindCloneObject(&c));
    ASSERT_NE(cloneOfC, nullptr);
    EXPECT_EQ(cloneOfC->x, 3);
    // Clones not taken are deleted with the context.
}
