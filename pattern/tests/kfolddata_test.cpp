/*
 * Tests the fold annotations: the turned angle that KFoldData::TurnedLineAngle gives, and
 * KPleateData's hatch, outline, leg points, record and property group. It also covers KPlyData's
 * fold counts, fold points and drawing. The Dart fixture is a three-point kind-0 pleat over points
 * made through AnnotatedPiece. Hatch direction is checked by reducing stroke angles to line
 * directions modulo pi, so a stroke and its reverse compare equal. Some tests change one fixture
 * step by step (kind, fold direction), so each later check sees the settings the earlier steps
 * left.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/model/geometry/kangles.h"
#include "core/model/geometry/kmath.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/kpropertygroup.h"
#include "core/model/registry/kpropertytable.h"
#include "core/testing/pixel_canvas.h"
#include "pattern/model/kpleatedata.h"
#include "pattern/model/kplydata.h"
#include "pattern/tests/annotation_fixture.h"

namespace {

// Angle of the first stroke, as a line direction in [0, pi).
double StrokeAngle(const KComline& shape, size_t pair) {
    // Stroke n is the point pair at indexes 2n and 2n+1 of m_x and m_y; the segment's angle is
    // folded by pi so the direction of travel along it does not matter.
    const double a = KMath::Angle(shape.m_x[2 * pair], shape.m_y[2 * pair],
                                  shape.m_x[2 * pair + 1], shape.m_y[2 * pair + 1]);
    return std::fmod(a, kPi);
}

double LineAngle(double radians) {
    // fmod keeps the sign of its argument, so a negative angle stays negative and is shifted up by
    // pi: -pi/4 becomes 3pi/4, and every result lies in [0, pi).
    double a = std::fmod(radians, kPi);
    return a < 0 ? a + kPi : a;
}

// A kind-0 dart: legs from (0, 0) and (20, 0) to the tip (10, 40).
struct Dart : AnnotatedPiece {
    // The elements go in as leg start, tip, leg end; GetPleatePoint later returns e1 as the second
    // and fourth point, so the middle element is the tip.
    Dart() {
        e0 = Make<KPoint>(0, 0);
        e1 = Make<KPoint>(10, 40);
        e2 = Make<KPoint>(20, 0);
        dart.AddElement(e0);
        dart.AddElement(e1);
        dart.AddElement(e2);
    }
    KPoint* e0;
    KPoint* e1;
    KPoint* e2;
    KPleateData dart;
};

}  // namespace

// For the horizontal line (0,0)-(10,0), direction 0 keeps angle 0, 1 turns it to pi/4, and -1
// gives 7pi/4, which is -pi/4 expressed in [0, 2pi).
TEST(KFoldData, TurnedLineAngle) {
    EXPECT_NEAR(KFoldData::TurnedLineAngle(0, 0, 10, 0, 0), 0, 1e-12);
    EXPECT_NEAR(KFoldData::TurnedLineAngle(0, 0, 10, 0, 1), kPi / 4, 1e-9);
    EXPECT_NEAR(KFoldData::TurnedLineAngle(0, 0, 10, 0, -1), 7 * kPi / 4, 1e-9);
}

TEST(KPleateData, HatchFollowsTheFoldDirection) {
    Dart fixture;
    // The expected hatch directions come from the dart's centre line, from the base midpoint
    // (10,0) to the tip (10,40), turned one way or the other and reduced to [0, pi).
    const double plus = LineAngle(KFoldData::TurnedLineAngle(10, 0, 10, 40, 1));
    const double minus = LineAngle(KFoldData::TurnedLineAngle(10, 0, 10, 40, -1));
    struct Case {
        int fold;
        double first;
        double last;  // of the last hatch stroke, before the edges
    };
    // Fold 0 hatches at plus throughout and fold 1 at minus throughout; fold 2 starts at plus on
    // the first stroke and ends at minus on the last hatch stroke, which tells the three apart.
    for (const Case c : {Case{0, plus, plus}, Case{1, minus, minus}, Case{2, plus, minus}}) {
        fixture.dart.SetFoldDirection(c.fold);
        std::unique_ptr<KComline> shape = fixture.dart.GetShape();
        ASSERT_NE(shape, nullptr);
        // Each stroke uses two coordinates, so the pair count is half the vector length; the last
        // three pairs are the outline's edges, which is why the last hatch stroke is pairs - 4 and
        // more than three pairs are required.
        const size_t pairs = shape->m_x.size() / 2;
        ASSERT_GT(pairs, 3u);
        EXPECT_NEAR(LineAngle(StrokeAngle(*shape, 0)), c.first, 1e-9) << c.fold;
        EXPECT_NEAR(LineAngle(StrokeAngle(*shape, pairs - 4)), c.last, 1e-9) << c.fold;
        // The outline's three edges close the shape.
        EXPECT_EQ(shape->m_x[2 * pairs - 1], 0);
    }
}

// An unknown kind, a pleat with no elements, and a kind whose point count is not met all give a
// null shape and leave the canvas unmarked.
TEST(KPleateData, NoShapeForUnknownKindsEmptyOutlinesOrWrongElements) {
    Dart fixture;
    fixture.dart.SetKind(5);
    EXPECT_EQ(fixture.dart.GetShape(), nullptr);
    KPleateData empty;
    EXPECT_EQ(empty.GetShape(), nullptr);
    // Kind 1 wants five points: three are not enough, and nothing is drawn.
    fixture.dart.SetKind(1);
    EXPECT_EQ(fixture.dart.GetShape(), nullptr);
    PixelCanvas canvas(60, 60);
    fixture.dart.Draw(&canvas.dc);
    EXPECT_EQ(canvas.Inked(), 0);
    // p starts all null; after the failed lookup p[0] is still null.
    KPoint* p[4] = {};
    EXPECT_FALSE(fixture.dart.GetPleatePoint(&p[0], &p[1], &p[2], &p[3]));
    EXPECT_EQ(p[0], nullptr);
}

// Create builds the destination outline from the element list in order. A curve added before any
// point contributes nothing. The curve after point a adds its vertices in stored order, because
// its first and last vertex are both 10 from (0,0). The result is (0,0), (10,0), (5,5), (0,10).
TEST(KPleateData, OutlineJoinsCurvesInOrder) {
    AnnotatedPiece fixture;
    auto* a = fixture.Make<KPoint>(0, 0);
    auto* curve = fixture.Make<KPolyline>();
    // Last vertex exactly as far from a as the first: kept in order.
    curve->m_x = {10, 5, 0};
    curve->m_y = {0, 5, 10};
    KPleateData dart;
    dart.AddElement(curve);  // before any vertex: adds nothing
    dart.AddElement(a);
    dart.AddElement(curve);
    dart.Create();
    ExpectPoints(PointsOf(dart.GetDest()), {{0, 0}, {10, 0}, {5, 5}, {0, 10}});
}

TEST(KPleateData, LegPairsAndRecordKeepTheTip) {
    Dart fixture;
    KPoint* p[4] = {};
    // The two legs come back as (p0, p1) and (p2, p3), and both end at the tip e1.
    ASSERT_TRUE(fixture.dart.GetPleatePoint(&p[0], &p[1], &p[2], &p[3]));
    EXPECT_EQ(p[1], fixture.e1);
    EXPECT_EQ(p[3], fixture.e1);

    // The fold direction is set to 1 before saving, yet the loaded pleat reports 0, so this record
    // does not carry the fold direction.
    fixture.dart.SetFoldDirection(1);
    KReadData context;
    // List registers the fixture's elements in context, so the record stores them as indexes and
    // Load resolves them back to the same pointers, as GetAtElement(2) == e2 shows.
    fixture.List(context);
    const std::string record = RecordOf(fixture.dart, context);
    KFile in(record);
    KPleateData loaded;
    ASSERT_TRUE(loaded.Load(&in, &context));
    EXPECT_EQ(loaded.GetFoldDirection(), 0);
    EXPECT_EQ(loaded.GetAtElement(2), fixture.e2);

    // An element that names nothing keeps its place; the record stays
    // aligned and the dart draws nothing.
    KReadData fewer;
    // fewer knows only e0, so the later indexes resolve to nothing; 36 zero bytes after the record
    // must stay unread, which shows Load takes exactly its own record even when elements fail.
    fewer.AddObject(fixture.e0);
    KFile again(record + std::string(36, '\0'));
    KPleateData partial;
    ASSERT_TRUE(partial.Load(&again, &fewer));
    EXPECT_EQ(again.Remaining(), 36u);
    ASSERT_EQ(partial.GetElementCount(), 3);
    EXPECT_EQ(partial.GetAtElement(1), nullptr);
    EXPECT_EQ(partial.GetShape(), nullptr);
}

TEST(KPleateData, PropertyGroup) {
    // The property table is process-wide; emptying it before and after makes group 0 the one this
    // dart fills and keeps it from other tests.
    KPropertyTable* table = KGlobalData::GetSysPropertyTable();
    table->Empty();
    Dart fixture;
    // Selected(-1) fills the table: property 0 shows the kind's name and property 1 the fold
    // direction's name.
    ASSERT_EQ(fixture.dart.Selected(-1), 1);
    KPropertyGroup* group = table->GetAtPropertyGroup(0);
    EXPECT_EQ(group->GetAtPoperty(0)->GetValue(), "省");
    EXPECT_EQ(group->GetAtPoperty(1)->GetValue(), "阳褶");
    // Setting property 1 to 2 in group 0 changes the fold direction and refreshes its shown name;
    // an unknown property index such as 7 returns 0.
    EXPECT_EQ(fixture.dart.PropertyChanged(0, 1, 2), 1);
    EXPECT_EQ(fixture.dart.GetFoldDirection(), 2);
    EXPECT_EQ(group->GetAtPoperty(1)->GetValue(), "阴阳褶");
    EXPECT_EQ(fixture.dart.PropertyChanged(0, 7, 0), 0);
    table->Empty();
}

// Four corners (0,0), (0,10), (20,10), (20,0) serve every kind; only the kind and the fold
// direction change between checks.
TEST(KPlyData, FoldsAndTheirPoints) {
    AnnotatedPiece fixture;
    KPoint* e[4] = {fixture.Make<KPoint>(0, 0), fixture.Make<KPoint>(0, 10),
                    fixture.Make<KPoint>(20, 10), fixture.Make<KPoint>(20, 0)};
    KPlyData ply;
    for (KPoint* p : e) {
        ply.AddElement(p);
    }
    struct CountCase {
        int kind;
        int folds;
    };
    // Kinds 0 and 1 have one fold, kind 2 has two, and kind 3 has none.
    for (const CountCase c : {CountCase{0, 1}, CountCase{1, 1}, CountCase{2, 2}, CountCase{3, 0}}) {
        ply.SetKind(c.kind);
        EXPECT_EQ(ply.GetPlyCount(), c.folds);
    }
    ply.SetKind(2);
    struct Case {
        int side;
        int fold;
        bool ok;
        std::array<KPoint*, 4> points;
    };
    // With kind 2, side 0 of fold 1 gives (e1, e0, e2, e3) and side 1 gives (e2, e3, e1, e0); fold
    // 2 on side 0 fails.
    const Case cases[] = {
        {0, 1, true, {e[1], e[0], e[2], e[3]}},
        {1, 1, true, {e[2], e[3], e[1], e[0]}},
        {0, 2, false, {nullptr, nullptr, nullptr, nullptr}},
    };
    for (const Case& c : cases) {
        ply.SetFoldDirection(c.side);
        // The outputs start at e0 rather than null, so the failing case shows that every output is
        // overwritten with null.
        KPoint* p[4] = {e[0], e[0], e[0], e[0]};
        EXPECT_EQ(ply.GetPlyPoint(&p[0], &p[1], &p[2], &p[3], c.fold), c.ok);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(p[i], c.points[static_cast<size_t>(i)]) << c.side << c.fold << i;
        }
    }
}

// Kind 1 reads start point, curve, end point; with fold direction 2 the first stroke must point
// from the end point (40,0) towards the point that KMath::Displacement gives for base (0,0)-(40,0)
// and offset (0,-40).
TEST(KPlyData, KindOneReferenceOnACurveAndDrawing) {
    AnnotatedPiece fixture;
    auto* e0 = fixture.Make<KPoint>(0, 0);
    auto* e2 = fixture.Make<KPoint>(40, 0);
    auto* curve = fixture.Make<KPolyline>();
    curve->m_x = {0, 10, 20, 30, 40};
    curve->m_y = {0, 10, 20, 10, 0};
    KPlyData ply;
    ply.SetKind(1);
    ply.AddElement(e0);
    ply.AddElement(curve);
    ply.AddElement(e2);
    ply.SetFoldDirection(2);
    std::unique_ptr<KComline> shape = ply.GetShape();
    ASSERT_NE(shape, nullptr);
    // One region at the backward angle, towards the curve's middle vertex.
    double bx = 0, by = 0;
    KMath::Displacement(bx, by, 0, 0, 40, 0, 0, -40);
    EXPECT_NEAR(LineAngle(StrokeAngle(*shape, 0)), LineAngle(KMath::Angle(40, 0, bx, by)), 1e-9);

    // With the curve emptied, kind 1 has no reference vertex and GetShape returns null.
    curve->m_x.clear();
    curve->m_y.clear();
    EXPECT_EQ(ply.GetShape(), nullptr);
}

TEST(KPlyData, DrawingLeavesTheDepthEdgeOut) {
    AnnotatedPiece fixture;
    KPlyData ply;
    // A 40 by 30 rectangle of points at the default kind; Create must run before Draw so there is
    // a shape to paint.
    for (auto [x, y] : {std::pair{10.0, 10.0}, {10.0, 40.0}, {50.0, 40.0}, {50.0, 10.0}}) {
        ply.AddElement(fixture.Make<KPoint>(x, y));
    }
    ply.Create();
    PixelCanvas canvas(80, 80);
    ply.Draw(&canvas.dc);
    EXPECT_GT(canvas.Inked(), 0);
    // Nothing on the line between the depth points, away from the hatch.
    EXPECT_EQ(canvas.Count(kColorWhite, 20, 42, 40, 44), 21 * 3);
}
