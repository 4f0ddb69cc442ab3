/*
 * Tests cutting a placed group along a line into two halves, and the segment-crossing helper
 * behind it. GroupOf builds a one-piece group with a grain line, suit and part numbers and a
 * rotation. CutAtX cuts that group with a vertical line. Each test checks what the halves carry
 * over: outlines widened by the allowance, marks and lines given to a side, and an identifier
 * shared across recuts. One test writes the halves of several shapes to a file for a Python
 * shapely check, and the last covers RemovePtrFromArray.
 */
#include "marker/model/cut/kcutarrange.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "marker/model/arrange/kmarrange.h"
#include "marker/model/cut/kmsegmentcross.h"
#include "marker/testing/kmrunpython.h"
#include "marker/testing/kmsampleoutlines.h"
#include "marker/testing/kmsamplepieces.h"
#include "marker/testing/kmshapelycases.h"
#include "platform/testing/ktestoutput.h"

namespace {

using kmsample::Outline;
using kmsample::Rect;
using kmsample::TwoPointLine;

// A group of one piece whose outer and clean outlines are the given one.
std::unique_ptr<KMArrange> GroupOf(const KMOutline& outline) {
    // Every field set here is one the cut tests later expect to find copied into the halves.
    auto piece = std::make_unique<KMMarkEnding>();
    piece->SetName("后片");
    piece->GetOuterOutline() = outline;
    piece->GetCleanOutline() = outline;
    // A horizontal grain line at y = 25000 from x = 10000 to 90000; each half must get its own
    // grain line at the same height.
    piece->GetSiliuLine().AddPoint(10000, 25000);
    piece->GetSiliuLine().AddPoint(90000, 25000);
    piece->SetSuitNumber(3);
    piece->SetPartNumber(2);
    auto group = std::make_unique<KMArrange>();
    // A rotation of 0.5 lets the tests check that both halves keep the group's rotation.
    group->SetRotateA(0.5);
    group->Add(std::move(piece));
    return group;
}

// The vertical cut line x = at, running toward +y: the left is the first side.
bool CutAtX(std::unique_ptr<KMArrange>& h1, std::unique_ptr<KMArrange>& h2,
            const KMArrange& g, int32_t at, double e) {
    // The line runs from y = -10000 to 60000, past both edges of the 0..50000 rectangles used
    // here, so it cuts clean through; e is the allowance passed on to CutArrange.
    return CutArrange(h1, h2, &g, at, -10000, at, 60000, e);
}

TEST(KMSegmentCross, CodesAndPoint) {
    int32_t x = 1, y = 2;
    // Two horizontal segments never meet, so the code is 0 and x keeps the 1 it held before the
    // call.
    EXPECT_EQ(KMSegmentCross(x, y, 0, 0, 10000, 0, 0, 5000, 10000, 5000), 0);  // parallel
    EXPECT_EQ(x, 1);
    // The two diagonals of a 10000 square meet at their midpoints, 5000,5000, inside both
    // segments.
    EXPECT_EQ(KMSegmentCross(x, y, 0, 0, 10000, 10000, 0, 10000, 10000, 0),
              kCrossTInside | kCrossUInside);
    EXPECT_EQ(x, 5000);
    EXPECT_EQ(y, 5000);
    // The vertical at x = 0 meets the first segment at its start, while the first point lies
    // inside the vertical.
    EXPECT_EQ(KMSegmentCross(x, y, 0, 0, 10000, 0, 0, -5000, 0, 5000),
              kCrossTStart | kCrossUInside);
    // At x = 20000 the crossing lies beyond the first segment's end at 10000.
    EXPECT_EQ(KMSegmentCross(x, y, 0, 0, 10000, 0, 20000, -5000, 20000, 5000),
              kCrossTAfter | kCrossUInside);
    // The vertical spans y = 5000 to 15000, so it reaches y = 0 only if extended backward before
    // its start.
    EXPECT_EQ(KMSegmentCross(x, y, 0, 0, 10000, 0, 5000, 5000, 5000, 15000),
              kCrossTInside | kCrossUBefore);
    // A crossing off the millimetre grid keeps its thousandths.
    EXPECT_EQ(KMSegmentCross(x, y, 0, 0, 3000, 1000, 1234, -1000, 1234, 9000) &
                  kCrossTInside,
              kCrossTInside);
    EXPECT_EQ(x, 1234);
    EXPECT_EQ(y, 411);
}

TEST(KMCutArrange, RectangleCutWithAllowance) {
    const auto g = GroupOf(Rect(0, 0, 100000, 50000));
    std::unique_ptr<KMArrange> h1, h2;
    // An allowance of 10 shows up below as 10000 units: the clean halves split exactly at 40000,
    // but each outer outline reaches 10000 past the cut.
    ASSERT_TRUE(CutAtX(h1, h2, *g, 40000, 10));
    const KMMarkEnding& left = *h1->GetAt(0);
    const KMMarkEnding& right = *h2->GetAt(0);
    KMOutline c1 = left.GetCleanOutline(), c2 = right.GetCleanOutline();
    // The bounds of the clean copies are read only after _InitRect has run on them.
    c1._InitRect();
    c2._InitRect();
    EXPECT_EQ(c1.m_right - c1.m_left, 40000);
    EXPECT_EQ(c2.m_right - c2.m_left, 60000);
    EXPECT_EQ(left.GetOuterOutline().m_left, 0);
    EXPECT_EQ(left.GetOuterOutline().m_right, 50000);
    EXPECT_EQ(right.GetOuterOutline().m_left, 30000);
    EXPECT_EQ(right.GetOuterOutline().m_right, 100000);
    // Closed by the first point again.
    const KMOutline& o1 = left.GetOuterOutline();
    EXPECT_EQ(o1.x.front(), o1.x.back());
    EXPECT_EQ(o1.y.front(), o1.y.back());
    EXPECT_DOUBLE_EQ(h1->GetRotateA(), 0.5);
    // Both halves get one shared nonzero identifier that marks them as parts of one cut.
    EXPECT_NE(h1->GetUUID(), 0.0);
    EXPECT_EQ(h1->GetUUID(), h2->GetUUID());
    EXPECT_EQ(right.GetSuitNumber(), 3);
    EXPECT_EQ(right.GetPartNumber(), 2);
    EXPECT_EQ(right.GetName(), "后片");
    // A new grain line in the middle of each half, along the old one.
    const KMComline& grain = left.GetSiliuLine();
    ASSERT_EQ(grain.GetPointCount(), 2);
    EXPECT_EQ(grain.y[0], grain.y[1]);
    // The grain line is centred on the left half's outer outline, which spans 0..50000, so its
    // midpoint is 25000 rather than the clean half's 20000.
    EXPECT_EQ((grain.x[0] + grain.x[1]) / 2, 25000);

    // A recut keeps the split identifier.
    std::unique_ptr<KMArrange> r1, r2;
    // Recutting the right half at 70000 with no allowance gives both pieces h1's identifier, so
    // all three pieces share it.
    ASSERT_TRUE(CutAtX(r1, r2, *h2, 70000, 0));
    EXPECT_EQ(r1->GetUUID(), h1->GetUUID());
    EXPECT_EQ(r2->GetUUID(), h1->GetUUID());
}

// Each line meets the rectangle only at vertices, or at a vertex and one edge point, or not at
// all. The cut must fail and leave both outputs null.
TEST(KMCutArrange, LinesThatDoNotCutFail) {
    const auto g = GroupOf(Rect(0, 0, 100000, 50000));
    struct Case {
        const char* what;
        int32_t ax, ay, bx, by;
    };
    const Case cases[] = {
        {"through a vertex and one edge", 0, 0, 200000, 50000},
        {"touching one vertex", -10000, 10000, 10000, -10000},
        {"along a diagonal through two vertices", 0, 0, 100000, 50000},
        {"missing the piece", 200000, -10000, 200000, 60000},
    };
    for (const Case& c : cases) {
        // h1 starts out holding a group, so the null check below shows that a failed cut clears
        // it.
        std::unique_ptr<KMArrange> h1 = std::make_unique<KMArrange>(), h2;
        EXPECT_FALSE(CutArrange(h1, h2, g.get(), c.ax, c.ay, c.bx, c.by, 5)) << c.what;
        EXPECT_EQ(h1, nullptr) << c.what;
        EXPECT_EQ(h2, nullptr) << c.what;
    }
}

// Marks on each side of the cut at x = 40000: a flag line crossing it, a fill line and an outer
// notch on the left, an inner mark on the right, and one text.
TEST(KMCutArrange, MarksAndLinesAreDividedBySegment) {
    auto g = GroupOf(Rect(0, 0, 100000, 50000));
    KMMarkEnding& p = *g->GetAt(0);
    auto crossing = TwoPointLine<KMPolyline>(30000, 10000, 50000, 10000);
    crossing->m_lineType = 3;
    // The flag line runs from 30000 to 50000 at y = 10000, so the cut splits it into 30000..40000
    // and 40000..50000, and both parts keep line type 3.
    p.AddFlagLine(std::move(crossing));
    auto oneSided = std::make_unique<KMPolyline>();
    for (int32_t x : {5000, 10000, 15000}) oneSided->AddPoint(x, 20000);
    p.AddFillLine(std::move(oneSided));
    p.AddInnerFlag(TwoPointLine<KMComline>(60000, 5000, 60000, 8000));
    p.AddOuterFlag(TwoPointLine<KMComline>(0, 30000, 2000, 30000));
    p.AddText(std::make_unique<KMText>());

    std::unique_ptr<KMArrange> h1, h2;
    ASSERT_TRUE(CutAtX(h1, h2, *g, 40000, 0));
    const KMMarkEnding& left = *h1->GetAt(0);
    const KMMarkEnding& right = *h2->GetAt(0);
    // Marks come first: the outer notch, then the crossing mark line.
    ASSERT_EQ(left.GetFlagLineCount(), 2);
    // The outer notch at x = 0..2000 lies wholly on the left half.
    EXPECT_EQ(left.GetAtFlagLine(0)->x, (std::vector<int32_t>{0, 2000}));
    EXPECT_EQ(left.GetAtFlagLine(1)->x, (std::vector<int32_t>{30000, 40000}));
    EXPECT_EQ(left.GetAtFlagLine(1)->m_lineType, 3);
    // The inner mark first, then the second half of the crossing line.
    ASSERT_EQ(right.GetFlagLineCount(), 2);
    // The inner mark at x = 60000, y = 5000..8000, lies wholly on the right half.
    EXPECT_EQ(right.GetAtFlagLine(0)->y, (std::vector<int32_t>{5000, 8000}));
    EXPECT_EQ(right.GetAtFlagLine(1)->x, (std::vector<int32_t>{40000, 50000}));
    // The left half ends with two fill lines and the right with none; the text also stays on the
    // left.
    EXPECT_EQ(left.GetFillLineCount(), 2);
    EXPECT_EQ(right.GetFillLineCount(), 0);
    EXPECT_EQ(left.GetTextCount(), 1);
    EXPECT_EQ(right.GetTextCount(), 0);
}

TEST(KMCutArrange, HalvesAgreeWithShapely) {
    const std::filesystem::path file = TestOutputDir() / "vzlay-cut-cases.txt";
    std::ofstream out(file);
    // A rectangle, a five-sided convex outline and an outline whose top edge dips to a vertex at
    // 40000,10000.
    const KMOutline shapes[] = {
        Rect(0, 0, 100000, 50000),
        Outline({{0, 0}, {60000, -10000}, {90000, 20000}, {70000, 60000}, {10000, 45000}}),
        Outline({{0, 0}, {80000, 0}, {80000, 30000}, {50000, 30000}, {40000, 10000},
                 {30000, 30000}, {0, 30000}}),
    };
    // A vertical line, a shallow slanted one and a steep diagonal, each given as two end points.
    const int32_t lines[][4] = {
        {40000, -20000, 40000, 70000}, {-5000, 12345, 120000, 23456}, {95000, 0, 5000, 40000}};
    int cases = 0;
    for (const KMOutline& shape : shapes) {
        const auto g = GroupOf(shape);
        for (const auto& l : lines) {
            std::unique_ptr<KMArrange> h1, h2;
            // A line that fails to cut a shape is skipped; at least 6 of the 9 pairs must cut, as
            // checked below.
            if (!CutArrange(h1, h2, g.get(), l[0], l[1], l[2], l[3], 7.5)) continue;
            ++cases;
            kmsample::WriteCutCase(out, shape, h1->GetAt(0)->GetCleanOutline(),
                                   h2->GetAt(0)->GetCleanOutline(), h1->GetAt(0)->GetOuterOutline(),
                                   h2->GetAt(0)->GetOuterOutline());
        }
    }
    out.close();
    EXPECT_GE(cases, 6);
    // The file path is quoted for the Python script, and its verdict must begin with "OK ".
    const std::string verdict = kmsample::RunPython(VZ_LAY_CUT_CHECK, "'" + file.string() + "'");
    EXPECT_EQ(verdict.rfind("OK ", 0), 0u) << verdict;
}

TEST(KMCutArrange, RemovePtrFromArrayDropsTheFirstOnly) {
    int a = 0, b = 0;
    std::vector<int*> items{&a, &b, &a};
    // Only the first of the two &a entries goes, leaving &b then &a.
    RemovePtrFromArray(items, &a);
    EXPECT_EQ(items, (std::vector<int*>{&b, &a}));
    // Removing a pointer that is not in the vector leaves it unchanged.
    RemovePtrFromArray(items, static_cast<int*>(nullptr));
    EXPECT_EQ(items.size(), 2u);
}

}  // namespace
