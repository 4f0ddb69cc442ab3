/*
 * Tests a point-grading record: x and y step values, an optional list of per-column step pairs,
 * axis angles, a graded point and extra point and polyline references. The tests cover list edits
 * and column moves, and summing steps into an offset from the base column of an installed size
 * table. They also cover formula values evaluated per column through a substituted data library,
 * the per-component paste modes, and how the axes turn under mirror, rotate and symmetry. The rest
 * covers axis handles, copies and clones of references, and byte records across file versions.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/base/kreadcopydata.h"
#include "core/model/geometry/kangles.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/registry/kdatalib.h"
#include "core/model/registry/knamespace.h"
#include "core/model/values/ksimpledata.h"
#include "grading_test_support.h"
#include "pattern/grading/kmpointdata.h"

using namespace grading_test;

namespace {

// A record with a list of n entries: entry k holds (k + 1, 10 (k + 1)).
std::unique_ptr<KMPointData> WithSteps(int n) {
    auto record = std::make_unique<KMPointData>();
    record->CreateDataList();
    for (int k = 0; k < n; ++k) {
        record->AddDataList(k + 1, 10 * (k + 1));
    }
    return record;
}

// Firsts collects the first component of each list entry, so a test can check the order of entries
// after a move or paste.
std::vector<double> Firsts(const KMPointData& record) {
    std::vector<double> values;
    for (const auto& entry : *record.GetDataList()) {
        values.push_back(entry->GetValue(0));
    }
    return values;
}

TEST(KMPointData, NewRecord) {
    KMPointData record;
    EXPECT_EQ(record.GetDataX()->GetDataName(), "横向");
    EXPECT_EQ(record.GetDataY()->GetDataName(), "纵向");
    for (KData* value : {record.GetDataX(), record.GetDataY()}) {
        EXPECT_EQ(value->GetDataType(), kDataLength);
        EXPECT_EQ(value->GetValue(), 0.0);
    }
    // IsCorrelationTableCol follows the list: it is 0 with no list and 1 once a list exists, even
    // an empty one.
    EXPECT_EQ(record.GetDataList(), nullptr);
    EXPECT_EQ(record.IsCorrelationTableCol(), 0);
    EXPECT_EQ(record.GetType(), 0);
    EXPECT_EQ(record.GetPoint(), nullptr);
}

TEST(KMPointData, ListOperations) {
    // Without a list, adding an entry or inserting a column creates nothing, and IsEqualDataList
    // holds for any pair.
    KMPointData none;
    none.AddDataList(1, 2);
    none.InsertSizeTableCol(0);
    EXPECT_EQ(none.GetDataList(), nullptr);
    EXPECT_TRUE(none.IsEqualDataList(5, 5));

    auto record = WithSteps(5);
    EXPECT_EQ(record->IsCorrelationTableCol(), 1);
    // MoveSizeTableCol takes the entry at the first index and puts it at the second, shifting the
    // entries between. On 1..5, moving 0 to 3 gives 2,3,4,1,5 and moving 3 to 0 gives 4,1,2,3,5.
    record->MoveSizeTableCol(0, 3, 0);
    EXPECT_EQ(Firsts(*record), (std::vector<double>{2, 3, 4, 1, 5}));
    record = WithSteps(5);
    record->MoveSizeTableCol(3, 0, 0);
    EXPECT_EQ(Firsts(*record), (std::vector<double>{4, 1, 2, 3, 5}));
    record->MoveSizeTableCol(0, 9, 0);  // outside: ignored
    EXPECT_EQ(Firsts(*record), (std::vector<double>{4, 1, 2, 3, 5}));

    double dx = 7, dy = 7;
    // Reading past the end sets the x output to 0 instead of leaving 7.
    record->GetAtDataList(9, dx, dy);
    EXPECT_EQ(dx, 0.0);
    record->GetAtDataList(1, dx, dy);
    EXPECT_EQ(dx, 1.0);
    EXPECT_EQ(dy, 10.0);
    // SetAtDataList and RemoveAtDataList at index 7 are out of range and ignored, so only entry 1
    // changes, to (8, 9).
    record->SetAtDataList(1, 8, 9);
    record->SetAtDataList(7, 1, 1);
    record->RemoveAtDataList(7);
    EXPECT_EQ(Firsts(*record), (std::vector<double>{4, 8, 2, 3, 5}));
    // Deleting entry 0 leaves four entries, so the insert at column 6 has to pad up to it; the
    // inserted entry 6 reads 0 as well.
    record->DeleteSizeTableCol(0);
    record->InsertSizeTableCol(6);  // pads entries 4 and 5 with empty pairs
    ASSERT_EQ(record->GetDataList()->size(), 7u);
    EXPECT_EQ((*record->GetDataList())[4]->GetData(0), "");
    EXPECT_EQ((*record->GetDataList())[6]->GetValue(0), 0.0);
    // Index -1 writes every entry, so all pairs equal (3, 4) until entry 0 is set apart.
    record->SetAtDataList(-1, 3, 4);
    EXPECT_TRUE(record->IsEqualDataList(3, 4));
    record->SetAtDataList(0, 3, 5);
    EXPECT_FALSE(record->IsEqualDataList(3, 4));

    // The replaced list comes back to the caller.
    auto previous = record->SetDataList(std::make_unique<KSizeStepList>());
    ASSERT_NE(previous, nullptr);
    EXPECT_EQ(previous->size(), 7u);
    EXPECT_EQ(record->GetDataList()->size(), 0u);
}

// Going up from the base column adds entries base+1 through column; going down subtracts entries
// column through base-1. The entry at the base index itself never counts, so column 4 from base 2
// gives e3 + e4 = (9, 90).
TEST(KMPointData, OffsetsSumTheStepsTowardsTheBaseColumn) {
    struct Case {
        int steps, column;
        double dx, dy;
    };
    // Base column 2 of five; e_k = (k + 1, 10 (k + 1)).
    const Case cases[] = {
        {5, 4, 4 + 5, 40 + 50},      // e3 + e4
        {5, 0, -(1 + 2), -(10 + 20)},  // -(e0 + e1)
        {5, 3, 4, 40},
        {5, 2, 0, 0},
        {3, 4, 0, 0},                // missing entries count nothing
        {3, 0, -3, -30},
    };
    InstalledSizes sizes(5, 2);
    for (const Case& c : cases) {
        auto record = WithSteps(c.steps);
        double dx = 1, dy = 1;
        record->GetDataValue(dx, dy, c.column);
        EXPECT_EQ(dx, c.dx) << c.steps << " steps, column " << c.column;
        EXPECT_EQ(dy, c.dy) << c.steps << " steps, column " << c.column;
    }
    // The size table's current column is back at the base after every lookup.
    EXPECT_EQ(sizes.Group().GetCurrColIndex(), 2);
}

TEST(KMPointData, OffsetWithoutSizeTableIsZero) {
    auto record = WithSteps(5);
    double dx = 1, dy = 1;
    record->GetDataValue(dx, dy, 4);
    EXPECT_EQ(dx, 0.0);
    EXPECT_EQ(dy, 0.0);
}

// Rebuilds the named values for the current size: A is 10 times the
// current column's index plus one.
class ColumnDataLib : public KDataLib {
public:
    // CreateSimpleDataList publishes m_list through KGlobalData, so this object must outlive any
    // use of that global; the test clears it before the library goes out of scope.
    explicit ColumnDataLib(KSizeGroup& group) : m_group(group), m_a("A", 0) {
        m_list.push_back(&m_a);
    }
    void CreateSimpleDataList() override {
        m_a.SetValue(10.0 * (m_group.GetCurrColIndex() + 1));
        KGlobalData::SetSimpleDataList(&m_list);
    }

private:
    KSizeGroup& m_group;
    KSimpleData m_a;
    KSimpleDataList m_list;
};

// Without a list, each value is evaluated column by column, using the same ranges as list entries:
// columns base+1 through the target going up, and target through base-1 going down. The constant y
// of 2 is therefore added twice on the way from column 1 to column 3.
TEST(KMPointData, FormulaStepsWithoutListSeeTheirOwnColumn) {
    InstalledSizes sizes(5, 1);
    ColumnDataLib dataLib(sizes.Group());
    KGlobalData::SetSysDataLib(&dataLib);
    sizes.Group().SetCurrCol(1);

    KMPointData record;
    record.GetDataX()->SetData("A");
    record.GetDataY()->SetData("2");
    double dx = 0, dy = 0;
    record.GetDataValue(dx, dy, 3);  // A in column 2 plus A in column 3
    EXPECT_DOUBLE_EQ(dx, 30 + 40);
    EXPECT_DOUBLE_EQ(dy, 4);
    record.GetDataValue(dx, dy, 0);  // A in column 0, subtracted
    EXPECT_DOUBLE_EQ(dx, -10);
    EXPECT_EQ(sizes.Group().GetCurrColIndex(), 1);

    // Both globals are reset so that the local library and its list are not left installed after
    // they are destroyed.
    KGlobalData::SetSysDataLib(nullptr);
    KGlobalData::SetSimpleDataList(nullptr);
}

TEST(KMPointData, PasteByComponentModes) {
    // pasted packs the x mode into the low 16 bits and the y mode into the high bits; pasted(1, 4)
    // is 1 | 262144 = 262145. In these tests mode 1 copies, 2 negates, 4 keeps and 0 clears.
    auto pasted = [](unsigned x, unsigned y) { return static_cast<unsigned long>(x | (y << 16)); };

    // Reversed copy of single values: a number is negated, a formula wrapped.
    KMPointData src;
    *src.GetDataX() = Length("1.5", 1.5);
    *src.GetDataY() = Length("A+1", 3);
    KMPointData target;
    target.Paste(&src, pasted(2, 2), 0);
    EXPECT_EQ(target.GetDataX()->GetData(), "-1.5");
    EXPECT_DOUBLE_EQ(target.GetDataX()->GetValue(), -1.5);
    EXPECT_EQ(target.GetDataY()->GetData(), "-(A+1)");
    EXPECT_DOUBLE_EQ(target.GetDataY()->GetValue(), -3);

    // List entries of the default type show their negated value.
    auto withList = WithSteps(2);
    (*withList->GetDataList())[0]->SetValue(0, 1.5);
    KMPointData reversed;
    reversed.Paste(withList.get(), pasted(2, 0), 0);
    ASSERT_NE(reversed.GetDataList(), nullptr);
    EXPECT_EQ((*reversed.GetDataList())[0]->GetData(0), "-1.5");
    EXPECT_EQ((*reversed.GetDataList())[0]->GetValue(0), -1.5);
    // Cleared: the empty text is refilled by the zero stored after it.
    EXPECT_EQ((*reversed.GetDataList())[1]->GetData(1), "0");
    EXPECT_EQ((*reversed.GetDataList())[1]->GetValue(1), 0.0);
    EXPECT_EQ(reversed.GetDataY()->GetData(), "0");
    EXPECT_EQ(reversed.GetDataY()->GetValue(), 0.0);

    // Keeping both, or one component between lists of different lengths,
    // changes nothing.
    auto five = WithSteps(5);
    auto six = WithSteps(6);
    six->SetAtDataList(-1, 9, 9);
    // Every entry of six was set to (9, 9), so any of these pastes that took effect would show 9
    // in Firsts.
    five->Paste(six.get(), pasted(4, 4), 0);
    five->Paste(six.get(), pasted(1, 4), 0);
    five->Paste(five.get(), pasted(1, 1), 0);
    EXPECT_EQ(Firsts(*five), (std::vector<double>{1, 2, 3, 4, 5}));

    // One component from a record without list into one with a list.
    KMPointData single;
    *single.GetDataX() = Length("7", 7);
    // A source without a list gives its single x value to the x part of every entry. The y parts
    // keep their steps, which is why IsEqualDataList(7, 0) fails, and the record's own x text
    // becomes "7".
    five->Paste(&single, pasted(1, 4), 0);
    EXPECT_TRUE(five->IsEqualDataList(7, 0) == false);
    EXPECT_EQ(Firsts(*five), (std::vector<double>{7, 7, 7, 7, 7}));
    EXPECT_EQ((*five->GetDataList())[2]->GetValue(1), 30.0);  // kept
    EXPECT_EQ(five->GetDataX()->GetData(), "7");

    // One component from a list into a record without one.
    KMPointData own;
    *own.GetDataY() = Length("4", 4);
    // A list source pasted into a record without a list builds a six-entry list. The x parts come
    // from the source (9 after the -1 write), and each y part takes the record's single y value of
    // 4.
    own.Paste(six.get(), pasted(1, 4), 0);
    ASSERT_NE(own.GetDataList(), nullptr);
    EXPECT_EQ((*own.GetDataList())[5]->GetValue(0), 9.0);
    EXPECT_EQ((*own.GetDataList())[5]->GetValue(1), 4.0);
    EXPECT_EQ(own.GetDataY()->GetData(), "4");
}

// An x mirror maps an X angle a to pi - a, brought into range by adding 2pi, so 4.0 becomes 3pi -
// 4. A y mirror maps a to 2pi - a.
TEST(KMPointData, AxesTurnWithThePiece) {
    struct Case {
        bool flipX, flipY;
        double x, wantX;
    };
    const Case cases[] = {
        {true, false, 0.5, kPi - 0.5},
        {true, false, 4.0, 9.42477796074 - 4.0},
        {false, true, 0.5, kTwoPi - 0.5},
        {false, false, 0.5, 0.5},
    };
    for (const Case& c : cases) {
        KMPointData record;
        record.SetXAngle(c.x);
        record.SetYAngle(0);
        record.Mirror(c.flipX, c.flipY);
        EXPECT_DOUBLE_EQ(record.GetXAngle(), c.wantX) << c.x;
    }
    KMPointData mirrored;
    mirrored.Mirror(true, false);  // the Y axis points up either way
    EXPECT_NEAR(mirrored.GetYAngle(), 0, 1e-9);

    KPoint p(10, 10);
    KMPointData record;
    record.SetPoint(&p);
    // A quarter-turn rotation adds pi/2 to both axis angles, which start at 0.
    record.Rotate(0, 0, kHalfPi);
    EXPECT_NEAR(record.GetXAngle(), kHalfPi, 1e-9);
    EXPECT_NEAR(record.GetYAngle(), kHalfPi, 1e-9);
    EXPECT_EQ(p.x, 10.0);  // the piece moves the point, not the record
    KMPointData across;
    across.SetPoint(&p);
    across.Symmetry(50, 0, 50, 100);  // a vertical line: the X axis turns round
    EXPECT_NEAR(across.GetXAngle(), kPi, 1e-9);
}

// Handles are 16 device units long, in world units. A non-negative x step points the X handle to
// +x and a negative one to -x; a positive y step puts the Y handle at the smaller y and a negative
// one at the larger y. The label passed to Draw is placed at the end of the X handle.
TEST(KMPointData, AxisArrowsPointTheWayTheStepsGo) {
    KPoint p(50, 50);
    RecordingDC dc;
    const double length = 16 * RecordingDC::kWorldPerDevice;
    struct Case {
        double x, y;  // steps
        double hx, hy, vx, vy;  // X and Y handles
    };
    const Case cases[] = {
        {1, 1, 50 + length, 50, 50, 50 - length},
        {-1, 2, 50 - length, 50, 50, 50 - length},
        {0, -3, 50 + length, 50, 50, 50 + length},
    };
    for (const Case& c : cases) {
        KMPointData record;
        record.SetPoint(&p);
        record.GetDataX()->SetUserValue(c.x);
        record.GetDataY()->SetUserValue(c.y);
        dc.lines.clear();
        dc.texts.clear();
        record.Draw(&dc, 3);
        ASSERT_EQ(dc.lines.size(), 2u);
        EXPECT_NEAR(dc.lines[0].x2, c.hx, 1e-9);
        EXPECT_NEAR(dc.lines[0].y2, c.hy, 1e-9);
        EXPECT_NEAR(dc.lines[1].x2, c.vx, 1e-9);
        EXPECT_NEAR(dc.lines[1].y2, c.vy, 1e-9);
        EXPECT_EQ(dc.lines[0].cap1, KDC::kCapNone);
        EXPECT_EQ(dc.lines[0].cap2, KDC::kCapArrow);
        ASSERT_EQ(dc.texts.size(), 1u);
        EXPECT_EQ(dc.texts[0].text, "3");
        EXPECT_EQ(dc.texts[0].x, 50 + length);
    }
    // With a list the first entry with both steps non-zero gives the signs.
    auto listed = WithSteps(0);
    listed->AddDataList(0, -1);
    listed->AddDataList(-2, 3);
    listed->SetPoint(&p);
    double hx, hy, vx, vy;
    listed->GetAxisHandles(&dc, hx, hy, vx, vy);
    EXPECT_NEAR(hx, 50 - length, 1e-9);
    EXPECT_NEAR(vy, 50 - length, 1e-9);
    listed->RemoveAtDataList(1);
    listed->GetAxisHandles(&dc, hx, hy, vx, vy);
    EXPECT_NEAR(hx, 50 + length, 1e-9);
    EXPECT_NEAR(vy, 50 + length, 1e-9);

    // Without a graded point nothing is drawn and no axis can be hit.
    KMPointData unplaced;
    dc.lines.clear();
    unplaced.Draw(&dc, 0);
    EXPECT_TRUE(dc.lines.empty());
    EXPECT_FALSE(unplaced.PtIsOnXAxis(&dc, 50, 50, 4));
}

// The copy constructor keeps the type, the angles and a separate copy of the list, but drops every
// object reference. Clone maps each reference through the copy context and drops one whose object
// was never registered, such as PointEx4. It fails outright once the graded point itself has no
// counterpart.
TEST(KMPointData, CopiesDropReferencesAndClonesMapThem) {
    KNameSpace factory;
    KPoint graded(1, 1), ex1, ex3, lost;
    KPolyline curve;
    auto record = WithSteps(2);
    record->SetPoint(&graded);
    record->SetType(3);
    record->SetXAngle(0.25);
    record->SetPointEx1(&ex1);
    record->SetPointEx3(&ex3);
    record->SetPointEx4(&lost);
    record->SetPolylineEx2(&curve);

    KMPointData copied(*record);
    EXPECT_EQ(copied.GetPoint(), nullptr);
    EXPECT_EQ(copied.GetPointEx1(), nullptr);
    EXPECT_EQ(copied.GetType(), 3);
    EXPECT_EQ(copied.GetXAngle(), 0.25);
    EXPECT_EQ(Firsts(copied), Firsts(*record));
    EXPECT_NE(copied.GetDataList(), record->GetDataList());

    KReadCopyData copy(&factory);
    for (KObject* object : std::vector<KObject*>{&graded, &ex1, &ex3, &curve}) {
        copy.GetReadData().AddObject(object);
    }
    copy.CreateClone();
    std::unique_ptr<KMPointData> clone = record->Clone(&copy);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetPoint(), copy.FindCloneObject(&graded));
    EXPECT_EQ(clone->GetPointEx3(), copy.FindCloneObject(&ex3));
    EXPECT_EQ(clone->GetPolylineEx2(), copy.FindCloneObject(&curve));
    EXPECT_EQ(clone->GetPointEx4(), nullptr);
    EXPECT_EQ(clone->GetType(), 3);

    record->SetPoint(&lost);
    EXPECT_EQ(record->Clone(&copy), nullptr);

    EXPECT_TRUE(record->RefersTo(&curve));
    record->ReplaceObject(&curve, &ex1);  // not a curve: the reference goes
    EXPECT_EQ(record->GetPolylineEx2(), nullptr);
    // A point slot accepts a point, so PointEx1 is rebound to graded.
    record->ReplaceObject(&ex1, &graded);
    EXPECT_EQ(record->GetPointEx1(), &graded);
}

// A record with every field set over a context of points and curves.
struct PointFixture {
    // Objects are registered in the order graded, ex1 to ex4, curve1, curve2, giving save indices
    // 0 to 6; at version 11 every field is read and written.
    KPoint graded{1, 2}, ex1, ex2, ex3, ex4;
    KPolyline curve1, curve2;
    KMPointData record;
    KReadData data;
    PointFixture() {
        for (KObject* object : std::vector<KObject*>{&graded, &ex1, &ex2, &ex3, &ex4, &curve1, &curve2}) {
            data.AddObject(object);
        }
        data.SetVersion(11);
        record.SetPoint(&graded);
        record.SetXAngle(0.5);
        record.SetYAngle(-0.25);
        *record.GetDataX() = Length("2", 2);
        record.CreateDataList();
        record.AddDataList(1, -1);
        record.SetType(2);
        record.SetPointEx1(&ex1);
        record.SetPointEx2(&ex2);
        record.SetPointEx3(&ex3);
        record.SetPointEx4(&ex4);
        record.SetPolylineEx1(&curve1);
        record.SetPolylineEx2(&curve2);
    }
};

TEST(KMPointData, RecordBytesAndRoundTrip) {
    PointFixture f;
    const std::string bytes = Saved(f.record, &f.data);
    const std::string expected =
        std::string("00000000")                     // Point: object 0
        + "000000000000e03f"                         // XAngle 0.5
        + "000000000000d0bf"                         // YAngle -0.25
        + ValueHex(*f.record.GetDataX()) + ValueHex(*f.record.GetDataY())
        + "01000000" + ValueHex(*(*f.record.GetDataList())[0])  // one step
        + "02000000"                                 // Type
        + "01000000" "02000000"                      // PointEx1, PointEx2
        + "05000000" "06000000"                      // PolylineEx1, PolylineEx2
        + "03000000" "04000000";                     // PointEx3, PointEx4
    EXPECT_EQ(Hex(bytes), expected);

    KFile file(bytes);
    KMPointData loaded;
    // Loading must rebind each reference by its index and then save the same bytes again.
    ASSERT_TRUE(loaded.Load(&file, &f.data));
    EXPECT_EQ(loaded.GetPointEx4(), &f.ex4);
    EXPECT_EQ(loaded.GetPolylineEx1(), &f.curve1);
    EXPECT_EQ(Saved(loaded, &f.data), bytes);
    ExpectTruncationsFail<KMPointData>(bytes, &f.data);
}

TEST(KMPointData, OlderVersionsAndEmptyLists) {
    PointFixture f;
    // DestoryDataList followed by CreateDataList leaves a list that is present but empty.
    f.record.DestoryDataList();
    f.record.CreateDataList();  // empty, not absent
    EXPECT_EQ(f.record.IsCorrelationTableCol(), 1);
    const std::string full = Saved(f.record, &f.data);

    KFile reread(full);
    KMPointData emptied;
    ASSERT_TRUE(emptied.Load(&reread, &f.data));
    EXPECT_EQ(emptied.GetDataList(), nullptr);  // an empty list comes back as none
    EXPECT_EQ(emptied.IsCorrelationTableCol(), 0);

    // Older versions lack the trailing fields. Version 5 stops before the type and all six extra
    // references, 4 + 6 x 4 = 28 bytes; version 6 lacks only PointEx3 and PointEx4, 8 bytes.
    // Missing fields load as type 0 and null references, and each shortened record is read to its
    // end.
    struct Case {
        int version;
        size_t cut;  // trailing bytes an older file does not hold
        int type;
        bool refs, moreRefs;
    };
    const Case cases[] = {{5, 28, 0, false, false}, {6, 8, 2, true, false}, {7, 0, 2, true, true}};
    for (const Case& c : cases) {
        f.data.SetVersion(c.version);
        KFile file(full.substr(0, full.size() - c.cut));
        KMPointData loaded;
        ASSERT_TRUE(loaded.Load(&file, &f.data)) << c.version;
        EXPECT_EQ(file.Remaining(), 0u) << c.version;
        EXPECT_EQ(loaded.GetType(), c.type) << c.version;
        EXPECT_EQ(loaded.GetPointEx2(), c.refs ? &f.ex2 : nullptr) << c.version;
        EXPECT_EQ(loaded.GetPolylineEx2(), c.refs ? &f.curve2 : nullptr) << c.version;
        EXPECT_EQ(loaded.GetPointEx3(), c.moreRefs ? &f.ex3 : nullptr) << c.version;
        EXPECT_EQ(loaded.GetPoint(), &f.graded) << c.version;
    }
}

}  // namespace
