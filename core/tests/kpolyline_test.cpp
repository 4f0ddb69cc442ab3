#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/draw/kdc.h"
#include "platform/file/kfile.h"
#include "core/model/base/kreaddata.h"
#include "core/model/geometry/kangles.h"
#include "core/model/geometry/kcomline.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpointlist.h"
#include "core/model/geometry/kpolyline.h"
#include "platform/surface/ksurface.h"

#include "core/testing/pixel_canvas.h"
#include "core/testing/saved_record.h"

namespace {


using Coords = std::vector<double>;

KPolyline Chain(const Coords& xs, const Coords& ys) {
    KPolyline chain;
    chain.m_x = xs;
    chain.m_y = ys;
    return chain;
}

KPolygon Outline(const Coords& xs, const Coords& ys, const std::vector<int32_t>& flags = {}) {
    KPolygon outline;
    outline.m_x = xs;
    outline.m_y = ys;
    outline.m_flags = flags;
    return outline;
}

// The unit square listed counter-clockwise in a y-up frame (clockwise as
// displayed, where y grows downward).
KPolygon UnitSquare() {
    return Outline({0, 1, 1, 0}, {0, 0, 1, 1});
}

}  // namespace

TEST(KPolyline, SelectionAndPickTests) {
    // Only the closing edge (the left side) meets the small rectangle.
    const KPolygon square = Outline({0, 10, 10, 0}, {0, 0, 10, 10});
    const KPolyline open = Chain(square.m_x, square.m_y);
    EXPECT_TRUE(square.PtInRect(-2, 4, 1, 6));
    EXPECT_TRUE(square.IsOnBox(-2, 4, 1, 6));
    EXPECT_FALSE(open.PtInRect(-2, 4, 1, 6));
    EXPECT_FALSE(open.IsOnBox(-2, 4, 1, 6));

    // The pick test with a double tolerance is false for all three; the
    // integer form finds them.
    PixelCanvas c;
    KComline strokes;
    strokes.AddSegment(0, 5, 10, 5);
    const KObject& asObject = square;
    EXPECT_FALSE(asObject.PtIsOn(&c.dc, 0, 5, 4.0));
    EXPECT_TRUE(square.PtIsOn(&c.dc, 0, 5, 4));
    EXPECT_FALSE(open.PtIsOn(&c.dc, 0, 5, 4));
    EXPECT_TRUE(open.PtIsOn(&c.dc, 10, 5, 4));
    EXPECT_TRUE(strokes.PtIsOn(&c.dc, 5, 7, 4));
    EXPECT_FALSE(static_cast<const KObject&>(strokes).PtIsOn(&c.dc, 5, 5, 4.0));
    EXPECT_FALSE(strokes.PtIsOn(&c.dc, 5, 9, 4));
    EXPECT_FALSE(Chain({1}, {1}).PtIsOn(&c.dc, 1, 1, 4));
}

TEST(KPolyline, PickFindsTheChainWithinTheToleranceOfItsJoints) {
    // An L with its joint at (100, 0), one pixel a millimetre, tolerance 4.
    PixelCanvas c;
    const KPolyline chain = Chain({0, 100, 100}, {0, 0, 100});
    const KPolygon outline = Outline({0, 100, 100}, {0, 0, 100});
    struct Case {
        double x, y;
        bool hit;
    };
    const Case cases[] = {
        {100.35, -0.35, true},  // half a millimetre off the joint, beside both feet
        {102, -2, true},
        {103, -3, false},       // 4.2 pixels from the joint
        {50, 3.5, true},        // beside a segment, as a line would be
        {50, 4, false},
        {-0.5, 0, false},       // beyond the chain's end: no foot, like a line's end
    };
    for (const Case& k : cases) {
        EXPECT_EQ(chain.PtIsOn(&c.dc, k.x, k.y, 4), k.hit) << k.x << "," << k.y;
    }
    // A closed outline joins at every vertex, its first one too.
    EXPECT_TRUE(outline.PtIsOn(&c.dc, 100.35, -0.35, 4));
    EXPECT_TRUE(outline.PtIsOn(&c.dc, -0.5, 0, 4));
}

TEST(KPolygon, InsideTestCountsCrossingsOfARay) {
    const KPolygon square = UnitSquare();
    const KPolygon triangle = Outline({0, 10, 0}, {0, 0, 10});
    // A step: the ray at y = 0 runs along the edge (0,0)-(10,0), where the
    // outline crosses from above to below.
    const KPolygon step = Outline({0, 0, 10, 10, 20, 20}, {-10, 0, 0, 10, 10, -10});
    const KPolygon stepReversed = Outline({20, 20, 10, 10, 0, 0}, {-10, 10, 10, 0, 0, -10});
    struct Case {
        const char* name;
        const KPolygon* outline;
        double x, y;
        int result;
    };
    const Case cases[] = {
        {"a vertex", &square, 1, 1, 2},
        {"the centre", &square, 0.5, 0.5, 1},
        {"right of the square at a vertex's height", &square, 2, 1, 0},
        {"left of the square at a vertex's height", &square, -1, 1, 0},
        {"left of the square at mid height", &square, -1, 0.5, 0},
        {"exactly on the sloped edge", &triangle, 5, 5, 2},
        {"inside the triangle", &triangle, 2, 2, 1},
        {"outside past the slope", &triangle, 6, 6, 0},
        {"left of a step, level with its horizontal edge", &step, -5, 0, 0},
        {"the same, outline reversed", &stepReversed, -5, 0, 0},
        {"inside the step, level with its horizontal edge", &step, 15, 0, 1},
        {"inside the step below its edge", &step, 5, -5, 1},
        {"outside the step above its edge", &step, 5, 5, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.outline->PtIsIn(c.x, c.y), c.result) << c.name;
    }
    EXPECT_EQ(Chain({0, 1}, {0, 1}).PtIsIn(0, 0), -1);
}

TEST(KPolygon, AreaLengthTrimAndSwap) {
    KPolygon square = UnitSquare();
    EXPECT_EQ(square.GetArea(), -1);
    square.Swap();
    EXPECT_EQ(square.GetArea(), 1);
    EXPECT_EQ(square.GetLength(), 4);
    EXPECT_EQ(Chain({0, 1, 1, 0}, {0, 0, 1, 1}).GetLength(), 3);
    EXPECT_FALSE(KPolyline().IsAreaUsable());
    EXPECT_TRUE(square.IsAreaUsable());

    // Vertices 2 and 3 equal, flags 1 and 0: one vertex stays, a corner.
    KPolygon outline = Outline({0, 5, 10, 10, 0}, {0, 0, 0, 0, 10}, {0, 1, 1, 0, 0});
    outline.Trim();
    EXPECT_EQ(outline.m_x, (Coords{0, 5, 10, 0}));
    EXPECT_EQ(outline.m_flags, (std::vector<int32_t>{0, 1, 0, 0}));
    outline.Swap();
    EXPECT_EQ(outline.m_x, (Coords{0, 10, 5, 0}));
    EXPECT_EQ(outline.m_flags, (std::vector<int32_t>{0, 0, 1, 0}));

    KPolyline chain = Chain({0, 0, 1, 1, 1}, {0, 0, 2, 2, 3});
    chain.Trim();
    EXPECT_EQ(chain.m_x, (Coords{0, 1, 1}));
    EXPECT_EQ(chain.m_y, (Coords{0, 2, 3}));
}

TEST(KPolyline, SnappingFindsTheNearestPlace) {
    // Five vertices along a zigzag.
    const KPolyline chain = Chain({0, 10, 20, 30, 40}, {0, 10, 0, 10, 0});
    const KPolygon outline = Outline(chain.m_x, chain.m_y);
    double x = 20, y = -3;  // nearest to vertex 2, beside both its segments
    EXPECT_EQ(chain.MapPoint(&x, &y), 2);
    EXPECT_EQ(x, 20);
    EXPECT_EQ(y, 0);
    x = 20;
    y = -3;
    EXPECT_EQ(outline.MapPoint(&x, &y), 1);  // the edge that ends at vertex 2
    // Onto the foot inside a segment: its start index.
    x = 5;
    y = 3;
    EXPECT_EQ(chain.MapPoint(&x, &y), 0);
    EXPECT_DOUBLE_EQ(x, 4);
    EXPECT_DOUBLE_EQ(y, 4);
    // The closing edge of the outline runs from (40, 0) back to (0, 0).
    x = 25;
    y = -1;
    EXPECT_EQ(outline.MapPoint(&x, &y), 4);
    EXPECT_EQ(y, 0);
    // Too few vertices: -1, the point unchanged.
    x = 3;
    y = 4;
    EXPECT_EQ(Chain({1}, {1}).MapPoint(&x, &y), -1);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(KComline().MapPoint(&x, &y), -1);

    EXPECT_TRUE(chain.PtInLine(5, 5.05));
    EXPECT_FALSE(chain.PtInLine(5, 5.2));
    EXPECT_TRUE(outline.PtInLine(30, 0.05));  // on the closing edge only
    EXPECT_FALSE(chain.PtInLine(30, 0.05));
    EXPECT_FALSE(Chain({1}, {1}).PtInLine(1, 1));
}

TEST(KPolyline, StretchesOfTheChainBetweenTwoPoints) {
    const KPolyline chain = Chain({0, 10, 20, 30}, {0, 0, 0, 0});
    Coords xs, ys;
    // Both on one segment: exactly the two snapped points.
    EXPECT_EQ(chain.InterceptPolyline(12, 1, 17, -1, xs, ys), 1);
    EXPECT_EQ(xs, (Coords{12, 17}));
    EXPECT_EQ(ys, (Coords{0, 0}));
    EXPECT_EQ(chain.InterceptPolyline(5, 1, 25, 1, xs, ys), 1);
    EXPECT_EQ(xs, (Coords{5, 10, 20, 25}));
    // In reverse order: -1 and the vertices descending.
    EXPECT_EQ(chain.InterceptPolyline(25, 1, 5, 1, xs, ys), -1);
    EXPECT_EQ(xs, (Coords{25, 20, 10, 5}));
    // A failed snap leaves the lists alone.
    xs = {7};
    EXPECT_EQ(Chain({1}, {1}).InterceptPolyline(0, 0, 1, 1, xs, ys), 0);
    EXPECT_EQ(xs, (Coords{7}));

    // The other way round a square: first point, vertex 0, vertex 3, second.
    const KPolygon square = Outline({0, 10, 10, 0}, {0, 0, 10, 10});
    EXPECT_TRUE(square.RevrseInterceptPolyline(5, -1, 5, 11, xs, ys));
    EXPECT_EQ(xs, (Coords{5, 0, 0, 5}));
    EXPECT_EQ(ys, (Coords{0, 0, 10, 10}));
    EXPECT_TRUE(square.RevrseInterceptPolyline(5, 11, 5, -1, xs, ys));
    EXPECT_EQ(xs, (Coords{5, 0, 0, 5}));
    EXPECT_EQ(ys, (Coords{10, 10, 0, 0}));
    EXPECT_EQ(square.InterceptPolyline(5, -1, 5, 11, xs, ys), 1);
    EXPECT_EQ(xs, (Coords{5, 10, 10, 5}));
}

TEST(KPolyline, OffsetsGrowAlongTheChain) {
    Coords xs, ys;
    // Three collinear vertices: parallel at the middle, so four points.
    Chain({0, 10, 20}, {0, 0, 0}).ParallelPolyline(xs, ys, 5, 5);
    EXPECT_EQ(xs, (Coords{0, 10, 10, 20}));
    EXPECT_EQ(ys, (Coords{-5, -5, -5, -5}));
    // A right angle at a constant distance is mitred at the corner.
    Chain({0, 10, 10}, {0, 0, 10}).ParallelPolyline(xs, ys, 2, 2);
    EXPECT_EQ(xs, (Coords{0, 12, 12}));
    EXPECT_EQ(ys, (Coords{-2, -2, 10}));
    // From 0 to 4 over the same corner: 2 there, the segments' offset lines
    // meeting at their crossing.
    Chain({0, 10, 10}, {0, 0, 10}).ParallelPolyline(xs, ys, 0, 4);
    ASSERT_EQ(xs.size(), 3u);
    EXPECT_NEAR(xs[0], 0, 1e-12);
    EXPECT_NEAR(ys[0], 0, 1e-12);
    EXPECT_NEAR(xs[1], 150.0 / 13, 1e-12);
    EXPECT_NEAR(ys[1], -30.0 / 13, 1e-12);
    EXPECT_NEAR(xs[2], 14, 1e-12);
    EXPECT_NEAR(ys[2], 10, 1e-12);
    // Two vertices: each end moved by its own distance; zero copies.
    Chain({0, 10}, {0, 0}).ParallelPolyline(xs, ys, 1, 3);
    EXPECT_EQ(ys, (Coords{-1, -3}));
    Chain({0, 10}, {0, 0}).ParallelPolyline(xs, ys, 0, 0);
    EXPECT_EQ(ys, (Coords{0, 0}));
}

TEST(KPointList, ParallelPolicyChoosesJoinsSpreadAndSnapping) {
    Coords xs, ys;
    KPointList::ParallelPolicy policy;
    // Parallel neighbours: both ends, or the first segment's end only.
    const Coords straightX{0, 10, 20}, straightY{0, 0, 0};
    policy.join = KPointList::Join::FirstEnd;
    KPointList::Parallel(straightX, straightY, xs, ys, 5, 5, policy);
    EXPECT_EQ(xs, (Coords{0, 10, 20}));
    EXPECT_EQ(ys, (Coords{-5, -5, -5}));
    // Spread over 40 instead of the chain's 20: the last point moves by 10.
    policy = {};
    policy.spread = 40;
    KPointList::Parallel(straightX, straightY, xs, ys, 0, 20, policy);
    EXPECT_EQ(ys, (Coords{0, -5, -5, -10}));
    // Snapped, every point made (the mitre included) lands on whole units.
    const Coords bentX{0, 10, 13}, bentY{0, 0, 7};
    policy = {};
    policy.snap = [](double v) { return std::trunc(v); };
    KPointList::Parallel(bentX, bentY, xs, ys, 2.5, 2.5, policy);
    ASSERT_EQ(xs.size(), 3u);
    for (size_t i = 0; i < xs.size(); ++i) {
        EXPECT_EQ(xs[i], std::trunc(xs[i])) << i;
        EXPECT_EQ(ys[i], std::trunc(ys[i])) << i;
    }
    Coords freeX, freeY;
    KPointList::Parallel(bentX, bentY, freeX, freeY, 2.5, 2.5);
    EXPECT_NE(freeX[1], std::trunc(freeX[1]));
}

TEST(KPolyline, PointsAtLengthsAndRatios) {
    const KPolyline chain = Chain({0, 10, 10}, {0, 0, 10});  // length 20
    struct Case {
        const char* name;
        bool byRatio;
        double value;
        int clamp;
        double x, y;
    };
    const Case cases[] = {
        {"the whole length is the last vertex", false, 20, 0, 10, 10},
        {"clamped twice the length", false, 40, 1, 10, 10},
        {"unclamped beyond the end", false, 25, 0, 10, 15},
        {"before the start", false, -3, 0, -3, 0},
        {"clamped before the start", false, -3, 1, 0, 0},
        {"inside a segment", false, 13, 0, 10, 3},
        {"exactly at a vertex", false, 10, 0, 10, 0},
        {"ratio one half is the middle vertex", true, 0.5, 0, 10, 0},
        {"ratio zero", true, 0, 0, 0, 0},
        {"ratio above one", true, 1.25, 0, 10, 15},
        {"ratio above one clamped", true, 1.25, 1, 10, 10},
    };
    for (const Case& c : cases) {
        double x = -1, y = -1;
        const bool ok = c.byRatio ? chain.MapScalePoint(&x, &y, c.value, c.clamp)
                                  : chain.MapLengthPoint(&x, &y, c.value, c.clamp);
        EXPECT_TRUE(ok) << c.name;
        EXPECT_DOUBLE_EQ(x, c.x) << c.name;
        EXPECT_DOUBLE_EQ(y, c.y) << c.name;
    }
    double x = -1, y = -1;
    EXPECT_FALSE(Chain({1}, {1}).MapLengthPoint(&x, &y, 0, 0));
    EXPECT_EQ(x, 0);

    EXPECT_DOUBLE_EQ(chain.LengthMapPoint(10.5, 4), 14);
    EXPECT_DOUBLE_EQ(chain.ScaleMapPoint(10.5, 4), 0.7);
    EXPECT_EQ(chain.LengthMapPoint(12, 15), 0);  // beside no segment
    EXPECT_EQ(Chain({1, 1}, {1, 1}).ScaleMapPoint(1, 1), 0);
}

TEST(KPolyline, TangentsAndCrossings) {
    const KPolyline chain = Chain({0, 10, 10, 10, 20}, {0, 0, 0, 5, 5});
    double x1, y1, x2, y2;
    chain.GetTangent(1, &x1, &y1, &x2, &y2);  // skips the repeated vertex
    EXPECT_EQ((Coords{x1, y1, x2, y2}), (Coords{10, 0, 10, 5}));
    chain.GetTangent(4, &x1, &y1, &x2, &y2);  // the last looks backwards
    EXPECT_EQ((Coords{x1, y1, x2, y2}), (Coords{10, 5, 20, 5}));
    // One or two vertices give their direction whatever the index.
    Chain({3, 7}, {1, 2}).GetTangent(5, &x1, &y1, &x2, &y2);
    EXPECT_EQ((Coords{x1, y1, x2, y2}), (Coords{3, 1, 7, 2}));
    Outline({4}, {6}).GetTangent(1, &x1, &y1, &x2, &y2);
    EXPECT_EQ((Coords{x1, y1, x2, y2}), (Coords{4, 6, 4, 6}));
    // Near a place on segment 3 the pair is the segment that ends at its
    // start vertex, as every tangent of the suite's chains is taken.
    chain.GetTangent(&x1, &y1, &x2, &y2, 15, 6);
    EXPECT_EQ((Coords{x1, y1, x2, y2}), (Coords{10, 0, 10, 5}));
    chain.GetTangent(&x1, &y1, &x2, &y2, 21, 5);  // beyond the last vertex
    EXPECT_EQ((Coords{x1, y1, x2, y2}), (Coords{10, 5, 20, 5}));
    chain.GetTangent(&x1, &y1, &x2, &y2, 4, 1);
    EXPECT_EQ((Coords{x1, y1, x2, y2}), (Coords{0, 0, 10, 0}));

    const KPolygon square = Outline({0, 10, 10, 0}, {0, 0, 10, 10});
    square.GetTangent(&x1, &y1, &x2, &y2, -1, 5);  // the closing edge
    EXPECT_EQ((Coords{x1, y1, x2, y2}), (Coords{0, 10, 0, 0}));
    square.GetTangent(&x1, &y1, &x2, &y2, 11, 5);
    EXPECT_EQ((Coords{x1, y1, x2, y2}), (Coords{10, 0, 10, 10}));

    // A zigzag crossed by a vertical segment: the crossing nearest to the
    // segment's second point wins.
    const KPolyline zigzag = Chain({0, 10, 20, 30}, {0, 10, 0, 10});
    double x = 0, y = 0;
    EXPECT_TRUE(zigzag.IntersectPoint(&x, &y, 5, -10, 5, 20, 0));
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 5);
    EXPECT_FALSE(zigzag.IntersectPoint(&x, &y, 5, -10, 5, -5, 0));
    EXPECT_EQ(x, 5);  // the outputs start as the first point
    EXPECT_EQ(y, -10);
    EXPECT_TRUE(zigzag.IntersectPoint(&x, &y, 5, -10, 5, -5, 1));
    EXPECT_TRUE(zigzag.IntersectPoint(&x, &y, 5, 30, 5, 20, 2));
    // A horizontal line through the zigzag: nearest to (100, 5).
    EXPECT_TRUE(zigzag.IntersectPoint(&x, &y, -100, 5, 100, 5, 2));
    EXPECT_EQ(x, 25);
    // The outline treats the given points as a ray from the first.
    EXPECT_TRUE(square.IntersectPoint(&x, &y, 5, 5, 5, 20, 0));
    EXPECT_EQ(y, 10);
    EXPECT_FALSE(square.IntersectPoint(&x, &y, 5, 20, 5, 30, 0));
    EXPECT_EQ(x, 0);

    KComline strokes;
    strokes.AddSegment(0, 0, 10, 10);
    EXPECT_FALSE(strokes.IntersectPoint(&x, &y, 3, 4, 10, 0, 2));
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 4);
}

TEST(KPolygon, ExtremeCrossingsOfALine) {
    // A U shape crossed by y = 5 four times.
    const KPolygon u = Outline({0, 30, 30, 20, 20, 10, 10, 0}, {0, 0, 10, 10, 3, 3, 10, 10});
    double xa, ya, xb, yb;
    int ea, eb;
    ASSERT_TRUE(u.IntersectPoint(&xa, &ya, &ea, &xb, &yb, &eb, 100, 5, -100, 5));
    EXPECT_EQ((Coords{xa, ya, xb, yb}), (Coords{0, 5, 30, 5}));
    EXPECT_EQ(ea, 7);  // the closing edge
    EXPECT_EQ(eb, 1);
    // A vertical line orders by y.
    ASSERT_TRUE(u.IntersectPoint(&xa, &ya, &ea, &xb, &yb, &eb, 25, 0, 25, 1));
    EXPECT_EQ((Coords{ya, yb}), (Coords{0, 10}));
    EXPECT_FALSE(u.IntersectPoint(&xa, &ya, &ea, &xb, &yb, &eb, 100, -5, -100, -5));
    EXPECT_EQ(ea, -1);
    EXPECT_EQ(xb, 0);
}

TEST(KPolygon, HatchStrokesFillTheOutline) {
    // A 10 x 10 square, angle 0, spacing 3: strokes at t + 3, t + 6, t + 9.
    const KPolygon square = Outline({0, 10, 10, 0}, {0, 0, 10, 10});
    KComline hatch;
    square.GetHatch(hatch, 0, 3, 0);
    EXPECT_EQ(hatch.m_y, (Coords{3, 3, 6, 6, 9, 9}));
    EXPECT_EQ(hatch.m_x, (Coords{10, 0, 10, 0, 10, 0}));

    // Turned a quarter: vertical strokes; the strokes already there stay.
    square.GetHatch(hatch, kHalfPi, 3, 0);
    ASSERT_EQ(hatch.GetSegmentCount(), 6);
    EXPECT_EQ(hatch.m_y[0], 3);
    for (int k = 3; k < 6; ++k) {
        EXPECT_NEAR(hatch.m_x[2 * k], hatch.m_x[2 * k + 1], 1e-9);
        EXPECT_NEAR(std::fabs(hatch.m_y[2 * k] - hatch.m_y[2 * k + 1]), 10, 1e-9);
    }

    // A concave outline gives two strokes on a row that crosses it four times.
    const KPolygon u = Outline({0, 30, 30, 20, 20, 10, 10, 0}, {0, 0, 10, 10, 3, 3, 10, 10});
    KComline rows;
    u.GetHatch(rows, 0, 5, 0);
    EXPECT_EQ(rows.m_x, (Coords{30, 20, 10, 0, 30, 20, 10, 0}));

    KComline none;
    square.GetHatch(none, 0, 0, 0);
    square.GetHatch(none, 0, -1, 0);
    EXPECT_EQ(none.GetSegmentCount(), 0);
}

TEST(KPolyline, CommonOperationsOfTheThreeClasses) {
    KPolyline chain = Chain({0, 4, 8}, {0, 2, 0});
    double l = -1, t = -1, r = -1, b = -1;
    KPolyline().Rect(l, t, r, b);
    EXPECT_EQ(l, -1);  // no points: untouched
    chain.Rect(l, t, r, b);
    EXPECT_EQ((Coords{l, t, r, b}), (Coords{0, 0, 8, 2}));
    double cx = -1, cy = -1;
    chain.GetCenter(&cx, &cy);
    EXPECT_EQ(cx, 4);
    EXPECT_DOUBLE_EQ(cy, 2.0 / 3);
    EXPECT_EQ(chain.FindPoint(4, 2), 1);
    EXPECT_EQ(chain.FindPoint(4, 3), -1);
    chain.Move(1, 0);
    EXPECT_EQ(chain.m_x, (Coords{1, 5, 9}));
    EXPECT_EQ(chain.m_y, (Coords{0, 2, 0}));
    chain.Symmetry(0, 0, 0, 1);
    EXPECT_EQ(chain.m_x, (Coords{-1, -5, -9}));
    chain.Rotate(0, 0, kPi);
    EXPECT_NEAR(chain.m_x[1], 5, 1e-9);
    EXPECT_NEAR(chain.m_y[1], -2, 1e-9);
    chain.Swap();
    EXPECT_NEAR(chain.m_x[0], 9, 1e-9);

    KComline strokes;
    strokes.AddSegment(0, 0, 10, 0);
    strokes.AddSegment(0, 5, 10, 5);
    strokes.m_x.push_back(99);  // a trailing odd point
    strokes.m_y.push_back(99);
    EXPECT_EQ(strokes.GetSegmentCount(), 2);
    EXPECT_FALSE(strokes.IsLenUsable());
    EXPECT_EQ(strokes.GetLength(), 0);
    EXPECT_TRUE(strokes.PtInRect(-1, 4, 1, 6));
    EXPECT_FALSE(strokes.PtInRect(90, 90, 100, 100));
    EXPECT_EQ(strokes.PtIsIn(5, 3), -1);
    EXPECT_FALSE(strokes.PtInLine(5, 0));
    EXPECT_EQ(KPolyline().GetObjectID(), 3);
    EXPECT_EQ(KPolygon().GetObjectID(), 4);
    EXPECT_EQ(KComline().GetObjectID(), 5);
    EXPECT_EQ(KPolyline().GetName(), "");

    // Assignment takes the lists only; a copy is free and unnamed.
    KPolygon named = UnitSquare();
    named.SetName("outline");
    KPolygon target;
    target.SetName("kept");
    target = named;
    EXPECT_EQ(target.GetName(), "kept");
    EXPECT_EQ(target.m_x, named.m_x);
    const KPolygon copy(named);
    EXPECT_EQ(copy.GetName(), "");
    target.Copy(named);
    EXPECT_EQ(target.GetName(), "outline");
    EXPECT_EQ(target.IsObject(K_RUNTIME_CLASS(KPolyline)), 0);
    EXPECT_EQ(target.IsObject(K_RUNTIME_CLASS(KObject)), 1);
}

TEST(KPolyline, RecordsSaveReloadAndRejectTruncation) {
    KPolyline chain = Chain({1.5, 2.5}, {3.5, 4.5});
    chain.SetName("曲线");
    const KPolygon outline = Outline({0, 1, 2}, {3, 4, 5}, {0, 1, 0});
    KComline strokes;
    strokes.AddSegment(1, 2, 3, 4);
    strokes.m_x.push_back(5);  // an odd point is kept on file
    strokes.m_y.push_back(6);

    // The polygon record: n, the pairs, then m and the flags.
    const std::string bytes = SaveRecord(outline);
    const std::string tail = bytes.substr(24);
    ASSERT_EQ(tail.size(), 4u + 3 * 16 + 4 + 3 * 4);
    EXPECT_EQ(tail.substr(0, 4), std::string("\x03\x00\x00\x00", 4));
    EXPECT_EQ(tail.substr(52), std::string("\x03\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00"
                                           "\x00\x00\x00\x00",
                                           16));

    const KObject* objects[] = {&chain, &outline, &strokes};
    for (const KObject* original : objects) {
        const std::string saved = SaveRecord(*original);
        auto make = [original]() -> std::unique_ptr<KObject> {
            switch (original->GetObjectID()) {
                case KPolyline::kObjectID: return std::make_unique<KPolyline>();
                case KPolygon::kObjectID: return std::make_unique<KPolygon>();
                default: return std::make_unique<KComline>();
            }
        };
        std::unique_ptr<KObject> loaded = make();
        KFile in(saved);
        KReadData data;
        ASSERT_TRUE(loaded->Load(&in, &data)) << original->GetObjectID();
        EXPECT_EQ(in.Remaining(), 0u);
        EXPECT_EQ(SaveRecord(*loaded), saved);
        for (size_t size = 0; size < saved.size(); ++size) {
            KFile cut(saved.substr(0, size));
            EXPECT_FALSE(make()->Load(&cut, &data)) << original->GetObjectID() << " " << size;
        }
    }

    // A count larger than what is left fails before anything is allocated,
    // and a flag list that is neither empty nor one per vertex is corrupt.
    std::string base = SaveRecord(KPolyline());
    base.resize(base.size() - 4);  // the base record without its count
    for (const std::string& count :
         {std::string("\xff\xff\xff\x7f", 4), std::string("\xff\xff\xff\xff", 4),
          std::string("\x02\x00\x00\x00", 4)}) {
        KFile huge(base + count + std::string(16, '\0'));
        KReadData data;
        KPolyline target = Chain({7}, {7});
        EXPECT_FALSE(target.Load(&huge, &data));
        EXPECT_EQ(target.m_x, (Coords{7}));
    }
    std::string badFlags = SaveRecord(Outline({0, 1, 2}, {3, 4, 5}));
    badFlags.replace(badFlags.size() - 4, 4, std::string("\x02\x00\x00\x00", 4));
    badFlags += std::string(8, '\0');
    KFile flags(badFlags);
    KReadData data;
    KPolygon target;
    EXPECT_FALSE(target.Load(&flags, &data));
    EXPECT_TRUE(target.m_x.empty());
}

TEST(KPolyline, DrawsThroughTheContext) {
    PixelCanvas c;
    KPolyline chain = Chain({10, 100, 100}, {10, 10, 100});
    chain.SetLineColor(static_cast<int32_t>(KRgb(255, 0, 0)));
    chain.Draw(&c.dc);
    EXPECT_EQ(c.surface.GetPixel(50, 10), KRgb(255, 0, 0));
    EXPECT_EQ(c.surface.GetPixel(100, 50), KRgb(255, 0, 0));
    EXPECT_EQ(c.surface.GetPixel(40, 40), kColorWhite);

    // The polygon closes itself: its diagonal back to the start shows.
    KPolygon triangle = Outline({10, 100, 100}, {110, 110, 190});
    triangle.DrawUnActive(&c.dc);
    EXPECT_EQ(c.surface.GetPixel(55, 150), kColorBlack);

    KComline strokes;
    strokes.AddSegment(150, 20, 190, 20);
    strokes.AddSegment(150, 40, 190, 40);
    strokes.Draw(&c.dc);
    EXPECT_EQ(c.surface.GetPixel(170, 20), kColorBlack);
    EXPECT_EQ(c.surface.GetPixel(170, 30), kColorWhite);
    EXPECT_EQ(c.surface.GetPixel(170, 40), kColorBlack);

    // Delete marks: at point n / 2 of a chain, the box centre of an outline.
    PixelCanvas marks;
    chain.DrawDelete(&marks.dc);
    EXPECT_EQ(marks.surface.GetPixel(97, 7), kColorBlack);  // about (100, 10)
    triangle.DrawDelete(&marks.dc);
    EXPECT_EQ(marks.surface.GetPixel(52, 147), kColorBlack);  // about (55, 150)
    KPolyline().DrawDelete(&marks.dc);
    KPolygon().DrawDelete(&marks.dc);
}
