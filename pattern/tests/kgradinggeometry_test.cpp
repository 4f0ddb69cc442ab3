/*
 * Checks the grading geometry against fixed numbers: point records of each type through
 * ApplyMPointData, line records through GetMLineMove and ApplyMLineData, group shrink through
 * KGroupShrink about its pivot, and one-sided shrink through KLocalShrink. Each test builds its
 * points on the stack, wires them into records or a fixture piece, runs one call and compares
 * coordinates. InstalledSizes sets up the size table first; the later cases read its second
 * argument as the base column. Tests that attach stack polylines or rules to a fixture piece
 * detach them again before they go out of scope.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "graded_piece_fixture.h"
#include "pattern/grading/kgradinggeometry.h"
#include "pattern/grading/kgroupshrink.h"
#include "core/model/geometry/kmath.h"
#include "pattern/grading/klocalshrink.h"
#include "pattern/grading/kmlinedata.h"
#include "pattern/model/kpatterngroup.h"
#include "pattern/model/kshrinkdata.h"

namespace {

using grading_test::InstalledSizes;

// Records the current position of every record's point, in record order, before the call that
// moves them. A record with no point gets a default KPoint so the indexes still line up with the
// records.
std::vector<KPoint> Snapshot(KMarkData& data) {
    std::vector<KPoint> positions;
    for (int i = 0; i < data.GetMPointDataCount(); ++i) {
        KPoint* point = data.GetAtMPointData(i)->GetPoint();
        positions.push_back(point ? *point : KPoint());
    }
    return positions;
}

// A record of the default type moves by dx along one axis and by dy along an axis near π/2.
// Because 1.57079632679 stops short of π/2 by about 4.9e-12, the cosine term is 5 × 4.9e-12 ≈
// 2.45e-11, which the second check pins down. The y change is negative for a positive dy.
TEST(GradingGeometryTest, TypeZeroMovesByTheAxisOffset) {
    InstalledSizes sizes(2, 0);
    KPoint point(0, 0);
    KMarkData data;
    auto record = std::make_unique<KMPointData>();
    record->SetPoint(&point);
    *record->GetDataX() = grading_test::Length("10", 10);
    *record->GetDataY() = grading_test::Length("5", 5);
    data.AddMPointData(std::move(record));
    ApplyMPointData(nullptr, &data, Snapshot(data), 1);
    EXPECT_DOUBLE_EQ(point.x, 10 + 5 * std::cos(1.57079632679));
    EXPECT_NEAR(point.x, 10.0000000000245, 1e-12);
    EXPECT_DOUBLE_EQ(point.y, -5 * std::sin(1.57079632679));
    // The base column moves nothing.
    point = KPoint(1, 2);
    ApplyMPointData(nullptr, &data, Snapshot(data), 0);
    EXPECT_DOUBLE_EQ(point.x, 1);
    EXPECT_DOUBLE_EQ(point.y, 2);
}

// Rows from grading_expected.py: type, curve references, dx, dy, x, y.
struct TypedCase {
    // The grading type given to the record under test.
    int type;
    // True when the record refers to the two curves, false when it refers to the four reference
    // points.
    bool curves;
    double dx, dy, x, y;
};
// Every type from 1 to 5 is run against both reference kinds and with dy 0 and 3. For types 1 and
// 2 the two dy rows give the same point, so dy plays no part there. For types 3 to 5 it does.
const TypedCase kTypedCases[] = {
    {1, false, 4.0, 0.0, 34.0, 20.0},
    {1, false, 4.0, 3.0, 34.0, 20.0},
    {1, true, 4.0, 0.0, 33.88057000058133, 20.970142500145332},
    {1, true, 4.0, 3.0, 33.88057000058133, 20.970142500145332},
    {2, false, 4.0, 0.0, 30.0, 16.0},
    {2, false, 4.0, 3.0, 30.0, 16.0},
    {2, true, 4.0, 0.0, 30.970142500145332, 16.11942999941867},
    {2, true, 4.0, 3.0, 30.970142500145332, 16.11942999941867},
    {3, false, 4.0, 0.0, 36.867087053890586, 18.32422331573262},
    {3, false, 4.0, 3.0, 36.405677828798034, 18.34519646232773},
    {3, true, 4.0, 0.0, 33.31842423514456, 20.82960605878614},
    {3, true, 4.0, 3.0, 32.065663834436364, 20.51641595860909},
    {4, false, 4.0, 0.0, 36.867087053890586, -1.6757766842673807},
    {4, false, 4.0, 3.0, 36.405677828798034, -1.6548035376722694},
    {4, true, 4.0, 0.0, 36.25960070573279, 9.064900176433197},
    {4, true, 4.0, 3.0, 35.006840305024596, 8.751710076256149},
    {5, false, 4.0, 0.0, -96.81952136834055, 20.954143589497836},
    {5, false, 4.0, 3.0, -98.17554697607336, 20.54733590717799},
    {5, true, 4.0, 0.0, 24.60089402997437, 64.92017880599488},
    {5, true, 4.0, 3.0, 23.462386396247332, 64.69247727924946},
};

// Writes the polyline's coordinate vectors directly, with no rule behind them.
void SetChain(KPolyline& chain, std::vector<double> x, std::vector<double> y) {
    chain.m_x = std::move(x);
    chain.m_y = std::move(y);
}

TEST(GradingGeometryTest, TypesOneToFiveAgainstLinesAndCurves) {
    InstalledSizes sizes(2, 0);
    for (const TypedCase& c : kTypedCases) {
        // The points are rebuilt on every case because ApplyMPointData moves them in place.
        // Without this, the previous case's result would leak into the next one.
        KPoint ex1(0, 0), ex2(100, 0), ex3(0, 50), ex4(100, 80), p(30, 20);
        KPolyline curve1, curve2;
        SetChain(curve1, {0, 40, 100}, {0, 10, 0});
        SetChain(curve2, {0, 50, 100}, {60, 70, 60});
        KMarkData data;
        // Ex2 moves first (type 0): the typed record sees it moved, while
        // its copy A keeps the old line.
        auto mover = std::make_unique<KMPointData>();
        mover->SetPoint(&ex2);
        *mover->GetDataX() = grading_test::Length("10", 10);
        *mover->GetDataY() = grading_test::Length("5", 5);
        data.AddMPointData(std::move(mover));
        auto record = std::make_unique<KMPointData>();
        record->SetPoint(&p);
        record->SetType(c.type);
        record->SetXAngle(0.3);
        record->SetYAngle(0.2);
        *record->GetDataX() = grading_test::Length(GradedPiece::Text(c.dx), c.dx);
        *record->GetDataY() = grading_test::Length(GradedPiece::Text(c.dy), c.dy);
        if (c.curves) {
            record->SetPolylineEx1(&curve1);
            record->SetPolylineEx2(&curve2);
        } else {
            record->SetPointEx1(&ex1);
            record->SetPointEx2(&ex2);
            record->SetPointEx3(&ex3);
            record->SetPointEx4(&ex4);
        }
        data.AddMPointData(std::move(record));
        // Column 1 is the first size above base column 0, so every record applies its values once.
        ApplyMPointData(nullptr, &data, Snapshot(data), 1);
        EXPECT_NEAR(p.x, c.x, 1e-9) << "type " << c.type << " curves " << c.curves << " dy " << c.dy;
        EXPECT_NEAR(p.y, c.y, 1e-9) << "type " << c.type << " curves " << c.curves << " dy " << c.dy;
    }
}

TEST(GradingGeometryTest, TypedRecordsWithoutReferencesStayAndTypeFourFindsTheFoot) {
    InstalledSizes sizes(2, 0);
    for (int type = 1; type <= 5; ++type) {
        KPoint p(3, 4);
        KMarkData data;
        auto record = std::make_unique<KMPointData>();
        record->SetPoint(&p);
        record->SetType(type);
        *record->GetDataX() = grading_test::Length("7", 7);
        data.AddMPointData(std::move(record));
        // A record with no point sits beside the typed one. Snapshot gives it a default position,
        // and the call must skip it without touching p.
        data.AddMPointData(std::make_unique<KMPointData>());  // no graded point at all
        ApplyMPointData(nullptr, &data, Snapshot(data), 1);
        EXPECT_DOUBLE_EQ(p.x, 3) << type;
        EXPECT_DOUBLE_EQ(p.y, 4) << type;
    }
    // Type 4 on a vertical line that does not move, values 0: the foot.
    KPoint a(10, 0), b(10, 50), p(3, 20);
    KMarkData data;
    auto record = std::make_unique<KMPointData>();
    record->SetPoint(&p);
    record->SetType(4);
    record->SetPointEx1(&a);
    record->SetPointEx2(&b);
    data.AddMPointData(std::move(record));
    ApplyMPointData(nullptr, &data, Snapshot(data), 1);
    EXPECT_DOUBLE_EQ(p.x, 10);
    EXPECT_DOUBLE_EQ(p.y, 20);
}

TEST(GradingGeometryTest, LineMovesBySideAndSign) {
    // Three sizes with base 1, so column 2 is above the base and column 0 below it.
    InstalledSizes sizes(3, 1);
    struct Case {
        double vh, vt;
        int column;
        int side;
        double n1y, n2y;  // P1 (0, 0), P2 (100, 0): n = (0, -1)
    } cases[] = {
        {0, 0, 2, 1, 0, 0},
        {3, -5, 2, 1, -3, -5},   // the tail takes the head's sign
        {-3, 5, 2, -1, 3, 5},
        {0, 4, 2, -1, 0, -4},
        {0, 4, 0, 1, 0, 4},      // below the base the step is subtracted: vt = -4
        {0, -4, 0, -1, 0, -4},
        {3, 0, 0, 1, 3, 0},
    };
    // Traced case {3, -5}: the head value 3 along n = (0, -1) gives N1.y = -3. The tail takes the
    // head's positive sign, so 5 along n gives N2.y = -5.
    for (const Case& c : cases) {
        KMLineData record;
        record.SetPoint1(KPoint(0, 0));
        record.SetPoint2(KPoint(100, 0));
        *record.GetData1() = grading_test::Length(GradedPiece::Text(c.vh), c.vh);
        *record.GetData2() = grading_test::Length(GradedPiece::Text(c.vt), c.vt);
        const KMLineMove move = GetMLineMove(record, 1, c.column);
        EXPECT_EQ(move.side, c.side) << c.vh << " " << c.vt << " col " << c.column;
        EXPECT_DOUBLE_EQ(move.N1.y, c.n1y) << c.vh << " " << c.vt << " col " << c.column;
        EXPECT_DOUBLE_EQ(move.N2.y, c.n2y) << c.vh << " " << c.vt << " col " << c.column;
        // The line is horizontal and n has no x part, so the tail end's x stays at 100 in every
        // case.
        EXPECT_DOUBLE_EQ(move.N2.x, 100);
    }
}

TEST(GradingGeometryTest, LineGradingMovesOneSideAndLeavesTheLine) {
    InstalledSizes sizes(2, 0);
    KMarkData data;
    auto record = std::make_unique<KMLineData>();
    record->SetPoint1(KPoint(0, 0));
    record->SetPoint2(KPoint(100, 0));
    *record->GetData1() = grading_test::Length("4", 4);
    *record->GetData2() = grading_test::Length("4", 4);
    data.AddMLineData(std::move(record));
    KPoint above(50, -10), below(50, 10), on(50, 0);
    // The point with Direct equal to 0 lies on the line and belongs to neither side, so it stays.
    // Below keeps y = 10 because it is on the other side.
    ApplyMLineData(&data, {&above, &below, &on}, 0, 1);
    // Side +1 moves the points with Direct < 0, here those above (smaller y).
    EXPECT_DOUBLE_EQ(above.y, -14);
    EXPECT_DOUBLE_EQ(below.y, 10);
    EXPECT_DOUBLE_EQ(on.y, 0);
}

// The scale factor per axis is 1 + s / (100 - s); for example, s = 2 gives 1 + 2/98. The pivot
// here is the base point D. Since B keeps y = 60 while H's y scales from 0, the pivot sits at y 60
// and x 0.
TEST(GradingGeometryTest, GroupShrinkScalesAboutThePivot) {
    InstalledSizes sizes(2, 0);
    struct Case {
        double sx, sy;
        bool done;
        double fx, fy;
    } cases[] = {
        {0, 0, false, 1, 1},
        {2, 0, true, 1 + 2.0 / 98, 1},
        {2, 4, true, 1 + 2.0 / 98, 1 + 4.0 / 96},
        {100, 5, true, 1, 1 + 5.0 / 95},  // 100 % would divide by 0: that axis stays
    };
    for (const Case& c : cases) {
        GradedPiece p;
        // Without a base point the pivot would come from the outline rule instead, as the next
        // test shows.
        p.piece.GetMarkData().SetBasePoint(p.D);
        KPatternGroup group;
        group.SetShrink(c.sx, c.sy);
        // A curve whose rule lists a point outside the frame moves that too.
        KPoint outside(50, 30);
        KPolyline loose;
        auto* rule = new KCurveSource(&loose);
        rule->Add(&outside, 0);
        p.piece.AddPolyline(&loose);
        KGroupShrink shrink(&group, &p.piece);
        // With both shrink values 0 ShrinkPoints reports false, and the factors of 1 leave every
        // point where it was.
        EXPECT_EQ(shrink.ShrinkPoints(), c.done);
        EXPECT_NEAR(p.B->x, 100 * c.fx, 1e-12);
        EXPECT_NEAR(p.B->y, 60, 1e-12);
        EXPECT_NEAR(p.H->y, 60 - 60 * c.fy, 1e-12);
        // The point outside the frame, at (50, 30), is reached only through the curve rule's list.
        // It still scales to (50·fx, 60 − 30·fy).
        EXPECT_NEAR(outside.x, 50 * c.fx, 1e-12);
        EXPECT_NEAR(outside.y, 60 - 30 * c.fy, 1e-12);
        // loose is a stack object. It is taken out of both the layer's and the piece's lists, and
        // the rule is freed by hand, before the loop iteration ends.
        p.layer.RemoveAtPolyline(p.layer.FindPolyline(&loose));
        p.piece.RemoveAtPolyline(p.piece.FindPolyline(&loose));
        delete rule;
    }
}

TEST(GradingGeometryTest, GroupShrinkPivotsOnTheOutlineWhenFileDataLacksBoth) {
    GradedPiece p;
    KPatternGroup group;
    group.SetShrink(10, 0);
    // Without a base point the outline rule's first member, H at (0, 0).
    KGroupShrink(&group, &p.piece).ShrinkPoints();
    // With the pivot at H (0, 0) and a factor of 1 + 10/90, T at x 100 goes to 100 times that
    // factor.
    EXPECT_NEAR(p.T->x, 100 * (1 + 10.0 / 90), 1e-12);
    // Without rule either: the clean outline's first vertex.
    GradedPiece q;
    // With the outline's rule removed and every x shifted by 10, the pivot becomes the first clean
    // vertex at x 10. H, still at 0, scales to 10 + (0 − 10)·f = 10 − 10f.
    q.clean->SetSource(nullptr);
    for (double& x : q.clean->m_x) {
        x += 10;
    }
    KGroupShrink(&group, &q.piece).ShrinkPoints();
    EXPECT_NEAR(q.H->x, 10 - 10 * (1 + 10.0 / 90), 1e-12);
}

TEST(GradingGeometryTest, GroupShrinkReadsOnlyCurveRulesAsPointLists) {
    GradedPiece p;
    KPatternGroup group;
    group.SetShrink(10, 10);
    KPolyline other;
    KPoint member(5, 5);
    // An outline rule carrying a point is not read as a point list, so member stays at (5, 5)
    // although both shrink values are 10.
    auto* foreign = new KOutlineSource(nullptr);  // not a curve rule
    foreign->Add(&member);
    other.SetSource(foreign);
    p.piece.AddPolyline(&other);
    KGroupShrink(&group, &p.piece).ShrinkPoints();
    EXPECT_DOUBLE_EQ(member.x, 5);
    // The source is cleared from the stack polyline before it leaves both lists and the rule is
    // freed.
    other.SetSource(nullptr);
    p.layer.RemoveAtPolyline(p.layer.FindPolyline(&other));
    p.piece.RemoveAtPolyline(p.piece.FindPolyline(&other));
    delete foreign;
}

TEST(GradingGeometryTest, LocalShrinkStretchesOneSide) {
    // The mark runs along the bottom edge (0, 60) -> (100, 60); the outline
    // reaches e = 60 above it. Vertex 1, (100, 0), lies at that distance.
    struct Case {
        double along, across;
        double x, y;
    } cases[] = {
        {0.5, 0, 200, 0},     // f1 = 1 at the distance e
        {1, 0, 100, 0},       // rate 1: nothing along
        {0, 0.2, 100, -15},   // across: uniform, 1 + 0.2 / 0.8
        {0.5, 0.2, 200, -15},
    };
    // Traced across case: the vertex at y 0 is 60 from the mark line. That distance times 1 +
    // 0.2/0.8 = 1.25 gives 75, so y = 60 − 75 = −15.
    for (const Case& c : cases) {
        KPolygon outline;
        outline.m_x = {0, 100, 100, 0};
        outline.m_y = {0, 0, 60, 60};
        KPoint a(0, 60), b(100, 60);
        KShrinkData mark;
        mark.SetPoints(&a, &b);
        mark.SetAlong(c.along);
        mark.SetAcross(c.across);
        // The side is taken from an interior point (50, 30), so the stretch acts on the part of
        // the outline that contains it.
        mark.SetSide(KMath::Direct(a.x, a.y, b.x, b.y, 50, 30));
        KLocalShrink::ShrinkOutline(outline, mark);
        EXPECT_NEAR(outline.m_x[1], c.x, 1e-9) << c.along << " " << c.across;
        EXPECT_NEAR(outline.m_y[1], c.y, 1e-9) << c.along << " " << c.across;
        // The vertices on the line stay.
        EXPECT_NEAR(outline.m_x[2], 100, 1e-9);
        EXPECT_NEAR(outline.m_y[2], 60, 1e-9);
    }
}

TEST(GradingGeometryTest, LocalShrinkWithTheMarkOnTheExtremeDoesNotDivideByZero) {
    KPolygon outline;
    outline.m_x = {0, 100, 100, 0};
    outline.m_y = {0, 0, 60, 60};
    KPoint a(0, 0), b(100, 0);
    KShrinkData mark;
    mark.SetPoints(&a, &b);
    mark.SetAlong(0.5);
    mark.SetAcross(0.2);
    // Here the mark lies on the y = 0 edge. The across-stretch still puts vertex 2, 60 away, at 60
    // × 1.25 = 75.
    mark.SetSide(KMath::Direct(0, 0, 100, 0, 50, 30));
    KLocalShrink::ShrinkOutline(outline, mark);
    for (double v : outline.m_x) {
        EXPECT_TRUE(std::isfinite(v));
    }
    EXPECT_DOUBLE_EQ(outline.m_x[2], 100);  // no along-stretch
    EXPECT_NEAR(outline.m_y[2], 75, 1e-9);  // the across-stretch still applies
}

}  // namespace
