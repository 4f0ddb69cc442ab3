/*
 * Drives KMBed's hit tests against a bed built by HitBed: range and border checks for a lone
 * outline or a group of outlines, overlap lists against placed pieces, slide distances to the
 * nearest piece, and point and box lookups. Coordinates are thousandths of a millimetre, so a bed
 * of L by W mm spans 0..L*1000 along x and 0..W*1000 along y. Each outline is tried at an offset
 * dx, dy. Each placed piece sits alone in its own group, and pieces keeps them in placement order,
 * which is the order the expected hit lists follow.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "marker/model/bed/kmbed.h"
#include "marker/model/geometry/kmoutline.h"
#include "marker/testing/kmsampleoutlines.h"
#include "marker/testing/kmsamplepieces.h"

namespace {

using kmsample::Outline;
using kmsample::Rect;

// A bed of length mm by width mm with pieces placed as groups.
struct HitBed {
    // Length goes to the bed info and width to the material, both in millimetres, so the range
    // checked below runs 0..length*1000 by 0..width*1000.
    HitBed(double length, double width) {
        bed.GetBedInfo().SetLength(length);
        bed.GetMaterial().SetMatWidth(width);
    }
    // Wraps one sample piece in a group of its own and hands the group to the bed, so each
    // placement is a separate group. The piece is recorded in pieces in call order.
    KMMarkEnding* Place(int32_t x, int32_t y, int32_t w, int32_t h) {
        auto group = std::make_unique<KMArrange>();
        group->Add(kmsample::Piece("片", x, y, w, h));
        // The piece pointer is taken before the move, because afterwards group is empty; the bed
        // owns the piece from then on.
        KMMarkEnding* piece = group->GetAt(0);
        bed.AddArrange(std::move(group));
        pieces.push_back(piece);
        return piece;
    }
    KMBed bed;
    KMBed::Pieces pieces;
};

TEST(KMBedHit, RangeTestsAtTheBorders) {
    HitBed b(1000, 500);  // range 0..1000000 x 0..500000
    const KMOutline touching = Rect(0, 0, 1000000, 500000);
    // An outline that exactly covers the range, with its edges on the borders, is expected to give
    // true here and a code other than the 256 an inside outline gets.
    EXPECT_TRUE(b.bed.IsInvalidate(&touching, 0, 0));
    EXPECT_NE(b.bed.HitOverlapType(&touching, 0, 0), 256);
    const KMOutline inside = Rect(1000, 1000, 2000, 2000);
    EXPECT_EQ(b.bed.HitOverlapType(&inside, 0, 0), 256);
    // Shifted by -1001, the inside rectangle's left edge lands at -1, one unit past the left
    // border, and the test still expects false.
    EXPECT_FALSE(b.bed.IsInvalidate(&inside, -1001, 0));
    const KMOutline outside = Rect(-5000, -5000, -1000, -1000);
    EXPECT_EQ(b.bed.HitOverlapType(&outside, 0, 0), 0);
    EXPECT_FALSE(b.bed.IsInvalidate(&outside, 0, 0));
    // A corner of the range inside the outline: (L, B) comes before (R, ...).
    const KMOutline cornerLB = Rect(-1000, 490000, 1000, 510000);
    EXPECT_EQ(b.bed.HitOverlapType(&cornerLB, 0, 0), 32);
    // Straddles the left border with edges crossing it; its rectangle also
    // straddles the bottom line, while the bottom-left corner of the range
    // is outside it: the last edge through the rectangle gives the code.
    const KMOutline wedge = Outline({{-2000, 480000}, {4000, 480000}, {4000, 510000}});
    EXPECT_EQ(b.bed.HitOverlapType(&wedge, 0, 0), 2);
    // Moved wholly inside by the offset.
    EXPECT_EQ(b.bed.HitOverlapType(&wedge, 10000, -20000), 256);

    int32_t dx = 0, dy = 7;
    // dx becomes the gap from the right edge to the end of the range, 1000000 - 2000 = 998000, and
    // dy is left as it was.
    b.bed.MoveRight(&inside, dx, dy);
    EXPECT_EQ(dx, 998000);
    EXPECT_EQ(dy, 7);
    // Likewise dy becomes 500000 - 2000 = 498000, from the bottom edge to the fabric width.
    b.bed.MoveDown(&inside, dx, dy);
    EXPECT_EQ(dy, 498000);
}

TEST(KMBedHit, BorderDistanceTakesTheNearestInOrder) {
    HitBed b(100, 100);
    const KMOutline piece = Rect(3000, 40000, 95000, 60000);  // 3 mm from left, 5 from right
    int32_t flags = KMBed::kBorderLeft | KMBed::kBorderRight;
    // A gap toward the left or top comes back negative and one toward the right or bottom
    // positive. Here left at 3000 beats right at 100000 - 95000 = 5000, and flags is cut down to
    // the border chosen.
    EXPECT_EQ(b.bed.HitDistanceBoder(&piece, 0, 0, flags), -3000);
    EXPECT_EQ(flags, KMBed::kBorderLeft);
    flags = KMBed::kBorderRight | KMBed::kBorderBottom;
    // Bottom lies 100000 - 60000 = 40000 away, so right wins with 5000.
    EXPECT_EQ(b.bed.HitDistanceBoder(&piece, 0, 0, flags), 5000);
    EXPECT_EQ(flags, KMBed::kBorderRight);
    flags = 0;
    // With no border asked for, the distance is 0 and flags comes back as -1.
    EXPECT_EQ(b.bed.HitDistanceBoder(&piece, 0, 0, flags), 0);
    EXPECT_EQ(flags, -1);
    // Equal distances keep the first in the order left, top, bottom, right.
    const KMOutline centred = Rect(40000, 40000, 60000, 60000);
    flags = KMBed::kBorderRight | KMBed::kBorderTop;
    // Top and right are both 40000 away; top comes first in the order, so its negative distance is
    // returned.
    EXPECT_EQ(b.bed.HitDistanceBoder(&centred, 0, 0, flags), -40000);
    EXPECT_EQ(flags, KMBed::kBorderTop);

    const KMOutline far = Rect(97000, 10000, 98000, 20000);
    flags = KMBed::kBorderLeft | KMBed::kBorderRight;
    // Over a group, the nearest border of any outline counts. piece is 5000 from the right, but
    // far is only 100000 - 98000 = 2000 from it, so the result is 2000 with kBorderRight.
    EXPECT_EQ(b.bed.HitDistanceGRBoder({&piece, &far}, 0, 0, flags), 2000);
    EXPECT_EQ(flags, KMBed::kBorderRight);
    flags = KMBed::kBorderLeft;
    // An empty group gives 0 and sets flags to 0, not the -1 a single outline gets when no border
    // is asked for.
    EXPECT_EQ(b.bed.HitDistanceGRBoder({}, 0, 0, flags), 0);
    EXPECT_EQ(flags, 0);
}

TEST(KMBedHit, GroupRangeTests) {
    HitBed b(100, 100);
    const KMOutline a = Rect(1000, 1000, 20000, 20000);
    const KMOutline beyond = Rect(90000, 90000, 120000, 99000);  // past the right end
    // This call and the next differ only in the last argument, and that alone flips the result for
    // a group with one outline past the right end.
    EXPECT_FALSE(b.bed.IsGRInvalidate({&a, &beyond}, 0, 0, true));
    EXPECT_TRUE(b.bed.IsGRInvalidate({&a, &beyond}, 0, 0, false));
    // Moving by -2000 puts a's left edge at -1000, while beyond still runs to 118000; the test
    // expects false.
    EXPECT_FALSE(b.bed.IsGRInvalidate({&a, &beyond}, -2000, 0, false));
    // A repeated inside outline gives the same 256 as a single one. With beyond, which crosses the
    // right end, the group code is expected to be 256 | 8.
    EXPECT_EQ(b.bed.HitOverlapGRType({&a, &a}, 0, 0), 256);
    EXPECT_EQ(b.bed.HitOverlapGRType({&a, &beyond}, 0, 0), 256 | 8);
}

TEST(KMBedHit, OverlapWithPlacedPieces) {
    HitBed b(1000, 500);
    KMBed::Pieces hits;
    const KMOutline probe = Rect(0, 0, 10000, 10000);
    // With no pieces the call is expected to return true and list nothing.
    EXPECT_TRUE(b.bed.HitOutline(hits, {}, &probe, 0, 0, 1, 100));
    EXPECT_TRUE(hits.empty());

    KMMarkEnding* p1 = b.Place(5000, 0, 10000, 10000);
    KMMarkEnding* p2 = b.Place(0, 5000, 10000, 10000);
    b.Place(300000, 0, 10000, 10000);
    // The probe overlaps p1 (x 5000..15000) and p2 (y 5000..15000) but not the piece at x 300000.
    // The hits follow the order of the piece list.
    EXPECT_TRUE(b.bed.HitOutline(hits, b.pieces, &probe, 0, 0, 1, 100));
    EXPECT_EQ(hits, (KMBed::Pieces{p1, p2}));
    hits.clear();
    // With 1 as the last argument, the list stops after the first hit, p1.
    EXPECT_TRUE(b.bed.HitOutline(hits, b.pieces, &probe, 0, 0, 1, 1));
    EXPECT_EQ(hits, KMBed::Pieces{p1});
    hits.clear();
    // The outline itself is skipped; far away nothing overlaps.
    EXPECT_FALSE(b.bed.HitOutline(hits, b.pieces, &p1->GetCoarseOutline(), 0, 100000, 0, 100));
    EXPECT_FALSE(b.bed.HitOutline(hits, b.pieces, &probe, 100000, 100000, 1, 100));

    // Two outlines of a group on one piece list it once.
    const KMOutline second = Rect(6000, 1000, 8000, 3000);
    EXPECT_TRUE(b.bed.HitOutlineGR(hits, b.pieces, {&probe, &second}, 0, 0, 1, 100));
    EXPECT_EQ(hits, (KMBed::Pieces{p1, p2}));
}

TEST(KMBedHit, SlideDistancesToPieces) {
    HitBed b(1000, 500);
    KMMarkEnding* right = b.Place(50000, 0, 10000, 10000);    // 40 mm to the right
    KMMarkEnding* below = b.Place(0, 30000, 10000, 10000);    // 20 mm below
    const KMOutline probe = Rect(0, 0, 10000, 10000);
    KMOutline* nearest = nullptr;
    int32_t index = 7;
    // Toward +x, the right piece is 50000 - 10000 = 40000 away. nearest gets its coarse outline,
    // and index becomes 0; index was set to 7 beforehand so that a stale value would show.
    EXPECT_EQ(b.bed.HitDistanceX(&nearest, b.pieces, &probe, 1, &index), 40000);
    EXPECT_EQ(nearest, &right->GetCoarseOutline());
    EXPECT_EQ(index, 0);
    // From where it stands nothing lies toward -x.
    EXPECT_EQ(b.bed.HitConstDistanceX(&nearest, b.pieces, &probe, 2, &index), 0);
    EXPECT_EQ(nearest, nullptr);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(b.bed.HitDistanceA(&nearest, b.pieces, &probe, 0, &index), 40000);

    struct Case {
        int32_t flags, d, chosen;
        KMMarkEnding* touched;
    };
    const Case cases[] = {
        {KMBed::kSlideRight | KMBed::kSlideDown, 20000, KMBed::kSlideDown, below},
        {KMBed::kSlideRight, 40000, KMBed::kSlideRight, right},
    };
    for (const Case& c : cases) {
        int32_t flags = c.flags;
        nearest = nullptr;
        // When two directions are allowed the nearer one wins: below at 30000 - 10000 = 20000
        // beats right at 40000, and flags is cut down to the direction chosen.
        EXPECT_EQ(b.bed.HitDistanceXY(&nearest, b.pieces, &probe, 0, 0, flags), c.d) << c.flags;
        EXPECT_EQ(flags, c.chosen);
        EXPECT_EQ(nearest, c.touched ? &c.touched->GetCoarseOutline() : nullptr);
    }
    int32_t none = KMBed::kSlideLeft | KMBed::kSlideUp;
    // No piece lies to the left or above, so the distance, flags and nearest all come back empty.
    EXPECT_EQ(b.bed.HitConstDistanceXY(&nearest, b.pieces, &probe, 0, 0, none), 0);
    EXPECT_EQ(none, 0);
    EXPECT_EQ(nearest, nullptr);
    // Equal distances keep the first in the order 1, 4, 2, 8.
    HitBed tie(1000, 500);
    tie.Place(30000, 0, 10000, 10000);
    tie.Place(0, 30000, 10000, 10000);
    int32_t flags = KMBed::kSlideDown | KMBed::kSlideRight;
    // Both pieces are 20000 away, one to the right and one below, and right is kept.
    EXPECT_EQ(tie.bed.HitDistanceXY(&nearest, tie.pieces, &probe, 0, 0, flags), 20000);
    EXPECT_EQ(flags, KMBed::kSlideRight);
    // The caller's outline stays where it was.
    EXPECT_EQ(probe.m_left, 0);

    // A group: the nearest over its outlines.
    const KMOutline lower = Rect(0, 15000, 5000, 20000);
    flags = KMBed::kSlideDown;
    // lower ends at y 20000, only 10000 above the piece at 30000, which beats the probe's 20000.
    EXPECT_EQ(b.bed.HitDistanceGRXY(&nearest, b.pieces, {&probe, &lower}, 0, 0, flags), 10000);
    EXPECT_EQ(b.bed.HitDistanceGRY(&nearest, b.pieces, {&probe, &lower}, 1, &index), 10000);
    // index comes back as 1, the position of lower in the outline list.
    EXPECT_EQ(index, 1);
}

TEST(KMBedHit, AlongYDirectionOneIsTowardPlusY) {
    HitBed b(1000, 500);
    KMMarkEnding* above = b.Place(0, 0, 10000, 10000);      // 30 mm above the probe
    KMMarkEnding* below = b.Place(0, 70000, 10000, 10000);  // 20 mm below it
    const KMOutline probe = Rect(0, 40000, 10000, 50000);
    using Form = int32_t (*)(const HitBed&, KMOutline**, const KMOutline*, int32_t);
    // Lambdas without captures convert to plain function pointers. That lets the single and group
    // forms, moving and const, of the y search share one table, so each case runs on all four.
    const Form forms[] = {
        [](const HitBed& h, KMOutline** n, const KMOutline* o, int32_t dir) {
            return h.bed.HitDistanceY(n, h.pieces, o, dir, nullptr);
        },
        [](const HitBed& h, KMOutline** n, const KMOutline* o, int32_t dir) {
            return h.bed.HitConstDistanceY(n, h.pieces, o, dir, nullptr);
        },
        [](const HitBed& h, KMOutline** n, const KMOutline* o, int32_t dir) {
            return h.bed.HitDistanceGRY(n, h.pieces, {o}, dir, nullptr);
        },
        [](const HitBed& h, KMOutline** n, const KMOutline* o, int32_t dir) {
            return h.bed.HitConstDistanceGRY(n, h.pieces, {o}, dir, nullptr);
        },
    };
    struct Case {
        int32_t dir, d;
        KMMarkEnding* touched;
    };
    // Direction 1 finds below at 70000 - 50000 = 20000; direction 2 gives -(40000 - 10000) =
    // -30000 for above.
    const Case cases[] = {{1, 20000, below}, {2, -30000, above}};
    for (size_t f = 0; f < std::size(forms); ++f) {
        for (const Case& c : cases) {
            KMOutline* nearest = nullptr;
            EXPECT_EQ(forms[f](b, &nearest, &probe, c.dir), c.d) << f << " dir " << c.dir;
            EXPECT_EQ(nearest, &c.touched->GetCoarseOutline()) << f << " dir " << c.dir;
        }
    }
    // Only a piece above: nothing lies toward +y.
    HitBed one(1000, 500);
    one.Place(0, 0, 10000, 10000);
    KMOutline* nearest = nullptr;
    EXPECT_EQ(one.bed.HitConstDistanceY(&nearest, one.pieces, &probe, 1, nullptr), 0);
    EXPECT_EQ(nearest, nullptr);
}

TEST(KMBedHit, BothAxesListsPiecesFacingOnBoth) {
    HitBed b(1000, 500);
    // The rectangles overlap at the corner, the outlines do not.
    KMMarkEnding* diagonal = b.Place(8000, 8000, 10000, 10000);
    b.Place(50000, 0, 10000, 10000);  // faces only along x
    const KMOutline probe = Outline({{0, 0}, {10000, 0}, {0, 10000}});
    KMBed::Pieces hits;
    std::vector<int32_t> xs, ys;
    // The triangle's slanted side x + y = 10000 stays clear of diagonal's corner at (8000, 8000),
    // yet diagonal is listed with one x and one y value. The piece at x 50000 is left out.
    b.bed.HitDistanceAXY(hits, xs, ys, b.pieces, &probe, 0, 0);
    ASSERT_EQ(hits, KMBed::Pieces{diagonal});
    EXPECT_EQ(xs.size(), 1u);
    EXPECT_EQ(ys.size(), 1u);
}

TEST(KMBedHit, PointLookups) {
    HitBed b(1000, 500);
    KMMarkEnding* first = b.Place(0, 0, 10000, 10000);
    b.Place(20000, 0, 10000, 10000);
    // (5000, 5000) falls inside the first piece; no drawing context is passed.
    EXPECT_EQ(b.bed.FindMMarkEnding(nullptr, 5000, 5000), first);
    EXPECT_EQ(b.bed.FindMArrange(nullptr, 5000, 5000), b.bed.GetArrange()[0].get());
    // x 15000 lies in the gap between the pieces at 0..10000 and 20000..30000, so no group is
    // found.
    EXPECT_EQ(b.bed.FindMArrange(nullptr, 15000, 5000), nullptr);
    std::vector<KMArrange*> groups;
    // The box meets both groups, and the return value counts them.
    EXPECT_EQ(b.bed.FindMArrangeRect(groups, nullptr, 5000, 1000, 25000, 2000), 2);
}

}  // namespace
