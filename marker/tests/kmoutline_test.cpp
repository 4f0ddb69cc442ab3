/*
 * Tests KMOutline geometry: overlap and equality under an offset, contact distances along x, y and
 * an angle, area, growth and shrinking, and which transforms refresh the cached bounds and area.
 * Each test is parameterised on whether the sample outline repeats its first vertex, so every
 * routine is checked against both vertex lists. Shapes come from the sample builders Rect and
 * Outline, with coordinates in thousandths of a millimetre. Expected values follow from rectangle
 * edges: a piece spanning 0..100 mm meets one starting at 150 mm after 50 mm, written as 50000.
 */
#include "marker/model/geometry/kmoutline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "core/model/geometry/kmath.h"
#include "marker/testing/kmsampleoutlines.h"

using kmsample::Outline;
using kmsample::Rect;

namespace {

// One millimetre in model units, so a single unit is the 1 um the case names speak of.
constexpr int32_t kMm = 1000;

// The distinct vertices, whatever the start and the running direction.
std::set<std::pair<int32_t, int32_t>> Corners(const KMOutline& o) {
    std::set<std::pair<int32_t, int32_t>> corners;
    // Collecting into a set folds a closing repeat into the first vertex, so the open and the
    // repeated list of one polygon give the same corners.
    for (int i = 0; i < o.GetPointCount(); ++i) corners.insert({o.x[i], o.y[i]});
    return corners;
}

// Every routine answers the same whether the outline repeats its first
// vertex at the end or not: each test runs both ways.
class KMOutlineTest : public ::testing::TestWithParam<bool> {
protected:
    bool Closed() const { return GetParam(); }
    // An axis-aligned rectangle from left, top, right and bottom, built in the closing mode of the
    // current run.
    KMOutline R(int32_t l, int32_t t, int32_t r, int32_t b) const {
        return Rect(l, t, r, b, Closed());
    }
};

TEST_P(KMOutlineTest, OverlapTable) {
    const KMOutline unit = R(0, 0, kMm, kMm);
    const KMOutline wide = R(0, 0, 100 * kMm, 50 * kMm);
    const KMOutline big = R(0, 0, 100 * kMm, 100 * kMm);
    const KMOutline small = R(20 * kMm, 20 * kMm, 30 * kMm, 30 * kMm);
    struct Case {
        std::string name;
        const KMOutline* self;
        const KMOutline* other;
        int32_t dx, dy;
        bool overlap;
    };
    // Touching edges or corners is not an overlap; only shared interior counts. With dx = kMm the
    // copy's left edge sits at 1000, on the unit square's right edge, so false; with dx = kMm - 1
    // the interiors share a strip one unit wide, so true. Containment counts in both directions.
    const std::vector<Case> cases = {
        {"unit squares sharing an edge", &unit, &unit, kMm, 0, false},
        {"moved 1 um into each other", &unit, &unit, kMm - 1, 0, true},
        {"sharing only a corner", &unit, &unit, kMm, kMm, false},
        {"apart", &unit, &unit, 3 * kMm, 0, false},
        {"an identical copy", &unit, &unit, 0, 0, true},
        {"a piece inside another", &big, &small, 0, 0, true},
        {"another inside this", &small, &big, 0, 0, true},
        {"side by side, half the length along", &wide, &wide, 50 * kMm, 0, true},
        {"on top, half the height along", &wide, &wide, 0, 25 * kMm, true},
        {"stacked, sharing the long edge", &wide, &wide, 0, 50 * kMm, false},
    };
    for (const Case& c : cases) {
        // The copy shows that _IsOverlap applies dx and dy without moving the argument's vertices.
        const KMOutline before = *c.other;
        EXPECT_EQ(c.self->_IsOverlap(c.other, c.dx, c.dy), c.overlap) << c.name;
        EXPECT_EQ(c.other->x, before.x) << c.name << ": the argument stays as it was";
    }
    // A different start vertex of the same square is not "equal", yet it
    // covers the same area.
    const KMOutline rotatedList =
        Outline({{kMm, 0}, {kMm, kMm}, {0, kMm}, {0, 0}}, Closed());
    // _IsEqual compares vertex by vertex, so a list that starts at another corner differs even
    // though it covers the same area.
    EXPECT_FALSE(unit._IsEqual(&rotatedList, 0, 0));
    EXPECT_TRUE(unit._IsOverlap(&rotatedList, 0, 0));
    // A vertex of one on the edge of the other, interiors apart.
    const KMOutline triangle = Outline({{kMm, kMm / 2}, {2 * kMm, 0}, {2 * kMm, kMm}}, Closed());
    // The triangle's vertex (kMm, kMm/2) lies on the square's right edge; a shift of -1 puts it
    // one unit inside.
    EXPECT_FALSE(unit._IsOverlap(&triangle, 0, 0));
    EXPECT_TRUE(unit._IsOverlap(&triangle, -1, 0));
}

TEST_P(KMOutlineTest, IsEqualComparesVerticesAndTheCachedCorner) {
    const KMOutline a = R(0, 0, kMm, kMm);
    const KMOutline b = R(5 * kMm, 7 * kMm, 6 * kMm, 8 * kMm);
    // b is a shifted by (5 mm, 7 mm), so the offset back lines every vertex up; one unit off in y
    // breaks equality.
    EXPECT_TRUE(a._IsEqual(&b, -5 * kMm, -7 * kMm));
    EXPECT_FALSE(a._IsEqual(&b, -5 * kMm, -7 * kMm + 1));
    KMOutline stale = b;
    // Only the cached left bound changes; the vertices still match, so the comparison must read
    // the cache too.
    stale.m_left = 0;  // a stale cache makes them differ
    EXPECT_FALSE(a._IsEqual(&stale, -5 * kMm, -7 * kMm));
}

TEST_P(KMOutlineTest, ConstDistanceAlongX) {
    const KMOutline moving = R(0, 0, 100 * kMm, 50 * kMm);
    const KMOutline fixed = R(150 * kMm, 0, 250 * kMm, 50 * kMm);
    struct Case {
        int type;
        bool found;
        int32_t d;
    } const cases[] = {{1, true, 50000}, {0, true, 50000}, {2, false, 0}, {3, false, 0}};
    for (const Case& c : cases) {
        // Seeded with -7 so the test sees that a failed search still sets d to 0.
        int32_t d = -7;
        EXPECT_EQ(moving._ConstDistanceX(d, &fixed, c.type), c.found) << c.type;
        EXPECT_EQ(d, c.d) << c.type;
    }
    // Cross spans that only touch find nothing.
    const KMOutline below = R(150 * kMm, 50 * kMm, 250 * kMm, 90 * kMm);
    int32_t d = 0;
    EXPECT_FALSE(moving._ConstDistanceX(d, &below, 0));
    EXPECT_FALSE(moving._DistanceX(d, &below, 1));
}

// The block under the opening, at x 40..50 mm, slides up (negative y) through the 30..60 mm
// opening until its top meets the opening's roof at 30 mm: 30 - 60 = -30 mm. The piece under the
// left leg touches that leg's bottom at once, so d is 0.
TEST_P(KMOutlineTest, ConstDistanceYSlidesUpIntoAConcavity) {
    // An arch open downward: 0..90 mm wide, legs 30 mm wide, 60 mm high,
    // the opening 30 mm high.
    const KMOutline arch =
        Outline({{0, 0}, {90 * kMm, 0}, {90 * kMm, 60 * kMm}, {60 * kMm, 60 * kMm},
                 {60 * kMm, 30 * kMm}, {30 * kMm, 30 * kMm}, {30 * kMm, 60 * kMm},
                 {0, 60 * kMm}},
                Closed());
    // A block under the opening, its top at the arch's bottom.
    const KMOutline block = R(40 * kMm, 60 * kMm, 50 * kMm, 80 * kMm);
    int32_t d = 0;
    ASSERT_TRUE(block._ConstDistanceY(d, &arch, 1));
    EXPECT_EQ(d, -30 * kMm);
    // From the side it meets a leg's bottom straight away.
    const KMOutline under = R(10 * kMm, 60 * kMm, 20 * kMm, 80 * kMm);
    ASSERT_TRUE(under._ConstDistanceY(d, &arch, 1));
    EXPECT_EQ(d, 0);
}

TEST_P(KMOutlineTest, DistanceXRestartsBeyondTheFixedOutline) {
    const KMOutline fixed = R(200 * kMm, 0, 300 * kMm, 50 * kMm);
    const KMOutline farLeft = R(0, 10 * kMm, 20 * kMm, 40 * kMm);
    const KMOutline farRight = R(900 * kMm, 10 * kMm, 920 * kMm, 40 * kMm);
    int32_t fromLeft = 0;
    int32_t fromRight = 0;
    // farLeft's right edge is at 20 mm, so fromLeft is 180 mm; farRight's is at 920 mm, so
    // fromRight is -720 mm. Both land on the left side of the fixed outline even though one starts
    // beyond it.
    ASSERT_TRUE(farLeft._DistanceX(fromLeft, &fixed, 1));
    ASSERT_TRUE(farRight._DistanceX(fromRight, &fixed, 1));
    // Both end with their right edge on the fixed one's left edge.
    EXPECT_EQ(farLeft.m_right + fromLeft, 200 * kMm);
    EXPECT_EQ(farRight.m_right + fromRight, 200 * kMm);
    int32_t fromAbove = 0;
    const KMOutline above = R(210 * kMm, -500 * kMm, 220 * kMm, -480 * kMm);
    // Type 2 along y brings the piece from above: its bottom at -480 mm reaches the fixed top at
    // 0, so fromAbove is 480 mm.
    ASSERT_TRUE(above._DistanceY(fromAbove, &fixed, 2));
    EXPECT_EQ(above.m_bottom + fromAbove, 0);
}

TEST_P(KMOutlineTest, DirectionsMapOntoTheAxes) {
    const KMOutline moving = R(0, 0, 100 * kMm, 50 * kMm);
    const KMOutline right = R(150 * kMm, 0, 250 * kMm, 50 * kMm);
    const KMOutline left = R(-150 * kMm, 0, -50 * kMm, 50 * kMm);
    const KMOutline above = R(0, -90 * kMm, 100 * kMm, -70 * kMm);
    const KMOutline below = R(0, 80 * kMm, 100 * kMm, 95 * kMm);
    struct Case {
        const KMOutline* fixed;
        int angle;
        int32_t d;
    } const cases[] = {{&right, 0, 50 * kMm},
                       {&left, 180, -50 * kMm},
                       {&above, 90, -70 * kMm},
                       {&below, 270, 30 * kMm}};
    for (const Case& c : cases) {
        int32_t d = 0;
        ASSERT_TRUE(moving._ConstDistance(d, c.fixed, 1, c.angle)) << c.angle;
        EXPECT_EQ(d, c.d) << c.angle;
    }
    // Against an empty outline both forms return false and leave d as it was.
    KMOutline empty;
    int32_t untouched = 42;
    EXPECT_FALSE(moving._ConstDistance(untouched, &empty, 1, 45));
    EXPECT_FALSE(moving._Distance(untouched, &empty, 1, 0));
    EXPECT_EQ(untouched, 42);
}

TEST_P(KMOutlineTest, ConstDistanceAtAnAngleRejectsAContactAtTheStart) {
    // Look for a placement at 45 degrees where the turned copies find a
    // contact of 0 with the moving copy's left edge inside the fixed one's
    // span: the direction form rejects it, and accepts what it finds
    // elsewhere.
    const KMOutline fixed = R(0, 0, 40 * kMm, 40 * kMm);
    bool rejected = false;
    bool accepted = false;
    // Steps in 1 mm from -60 mm to 60 mm and stops once both outcomes have been seen.
    for (int32_t shift = -60 * kMm; shift <= 60 * kMm && !(rejected && accepted);
         shift += kMm) {
        const KMOutline moving = R(shift, 10 * kMm, shift + 20 * kMm, 30 * kMm);
        KMOutline turnedSelf = moving;
        KMOutline turnedFixed = fixed;
        // Both copies are turned by -45 degrees about the moving copy's first vertex, so the 45
        // degree direction becomes +x. _ConstDistanceX on the turned pair then serves as the
        // reference result.
        const double turn = -KMath::Radian(45);
        turnedSelf._Rotate(moving.x[0], moving.y[0], turn);
        turnedFixed._Rotate(moving.x[0], moving.y[0], turn);
        int32_t plain = 0;
        const bool found = turnedSelf._ConstDistanceX(plain, &turnedFixed, 1);
        int32_t d = 0;
        const bool result = moving._ConstDistance(d, &fixed, 1, 45);
        // A zero contact with the turned left edge strictly inside the fixed span must be refused
        // by the direction form. A positive one must be returned unchanged.
        if (found && plain == 0 && turnedFixed.m_left < turnedSelf.m_left &&
            turnedSelf.m_left < turnedFixed.m_right) {
            EXPECT_FALSE(result) << shift;
            rejected = true;
        } else if (found && plain > 0) {
            EXPECT_TRUE(result) << shift;
            EXPECT_EQ(d, plain) << shift;
            accepted = true;
        }
    }
    // Both branches must have occurred in the sweep, otherwise the expectations above never ran.
    EXPECT_TRUE(rejected);
    EXPECT_TRUE(accepted);
}

TEST_P(KMOutlineTest, Area) {
    KMOutline square = R(0, 0, 100 * kMm, 100 * kMm);
    // Area is in square millimetres: 100 mm by 100 mm gives 10000. Reversing with Swap leaves it
    // positive, and an empty outline gives 0.
    EXPECT_DOUBLE_EQ(square.m_area, 10000.0);
    square.Swap();
    square._InitArea();
    EXPECT_DOUBLE_EQ(square.m_area, 10000.0);
    KMOutline empty;
    empty._InitArea();
    EXPECT_EQ(empty.m_area, 0);
}

TEST_P(KMOutlineTest, Expand) {
    const KMOutline square = R(0, 0, 100 * kMm, 100 * kMm);
    KMOutline same = square;
    same._Expand(0);
    EXPECT_EQ(same.x, square.x);
    EXPECT_EQ(same.y, square.y);

    // An outline of zero or one vertex grows into an empty one.
    for (const KMOutline& tiny : {Outline({}, Closed()), Outline({{5, 5}}, Closed())}) {
        KMOutline grown = tiny;
        grown._Expand(2.5);
        EXPECT_EQ(grown.GetPointCount(), 0);
    }

    KMOutline grown = square;
    // _Expand takes millimetres. Moving each edge 5 mm outward gives bounds -5..105 mm and an area
    // of 110 x 110 = 12100 mm², so the corners stay square. The result repeats its first vertex
    // even when the input was open.
    grown._Expand(5);
    EXPECT_EQ(grown.m_left, -5 * kMm);
    EXPECT_EQ(grown.m_top, -5 * kMm);
    EXPECT_EQ(grown.m_right, 105 * kMm);
    EXPECT_EQ(grown.m_bottom, 105 * kMm);
    EXPECT_NEAR(grown.m_area, 110.0 * 110.0, 0.01);
    ASSERT_GT(grown.GetPointCount(), 1);
    EXPECT_EQ(grown.x.front(), grown.x.back());
    EXPECT_EQ(grown.y.front(), grown.y.back());

    // The other running direction grows the same way.
    KMOutline reversed = square;
    reversed.Swap();
    reversed._Expand(5);
    // Compared as sets because the reversed result may start at another vertex and run the other
    // way.
    EXPECT_EQ(Corners(reversed), Corners(grown));

    // Grown then shrunk gives the outline back within truncation.
    const KMOutline hexagon =
        Outline({{0, 0}, {40 * kMm, -10 * kMm}, {80 * kMm, 0}, {80 * kMm, 50 * kMm},
                 {40 * kMm, 60 * kMm}, {0, 50 * kMm}},
                Closed());
    KMOutline back = hexagon;
    // Growing and shrinking by 7.25 mm truncates coordinates to whole units, so the bounds come
    // back within 3 units and the area within 0.5 mm².
    back._Expand(7.25);
    back._Expand(-7.25);
    EXPECT_NEAR(back.m_left, hexagon.m_left, 3);
    EXPECT_NEAR(back.m_top, hexagon.m_top, 3);
    EXPECT_NEAR(back.m_right, hexagon.m_right, 3);
    EXPECT_NEAR(back.m_bottom, hexagon.m_bottom, 3);
    EXPECT_NEAR(back.m_area, hexagon.m_area, 0.5);
}

TEST_P(KMOutlineTest, TransformsKeepOrRefreshTheCaches) {
    KMOutline r = R(0, 0, 10 * kMm, 20 * kMm);
    // _Move shifts the vertices and the cached bounds: left 0 + 3, bottom 20 mm - 4.
    r._Move(3, -4);
    EXPECT_EQ(r.m_left, 3);
    EXPECT_EQ(r.m_bottom, 20 * kMm - 4);
    r._RevLR(0);  // caches not refreshed
    EXPECT_EQ(r.m_left, 3);
    r._InitRect();
    // Mirroring about x = 0 sends the left edge at 3 to -3, which becomes the right bound only
    // after _InitRect.
    EXPECT_EQ(r.m_right, -3);
    const double area = r.m_area;
    r._Rotate(0, 0, M_PI / 2);  // the rectangle follows, the area is not recomputed
    // After a quarter turn the width is the old 20 mm height, within two units of rounding.
    EXPECT_NEAR(r.m_right - r.m_left, 20 * kMm, 2);
    EXPECT_EQ(r.m_area, area);
}

// Runs every test twice, named Repeated and Open after the parameter.
INSTANTIATE_TEST_SUITE_P(WithAndWithoutTheClosingRepeat, KMOutlineTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Repeated") : std::string("Open");
                         });

}  // namespace
