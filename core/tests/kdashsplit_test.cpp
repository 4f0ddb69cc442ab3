#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/draw/kdashsplit.h"
#include "core/model/geometry/kcomline.h"

namespace {

struct Piece {
    double x1, y1, x2, y2;
    // Oblique steps divide by a square root; a billionth of a pixel is equal.
    friend bool operator==(const Piece& a, const Piece& b) {
        auto near = [](double u, double v) { return std::fabs(u - v) < 1e-9; };
        return near(a.x1, b.x1) && near(a.y1, b.y1) && near(a.x2, b.x2) && near(a.y2, b.y2);
    }
};

std::vector<Piece> PiecesOf(const KComline& list) {
    std::vector<Piece> pieces;
    for (int k = 0; k < list.GetSegmentCount(); ++k) {
        pieces.push_back(
            {list.m_x[2 * k], list.m_y[2 * k], list.m_x[2 * k + 1], list.m_y[2 * k + 1]});
    }
    return pieces;
}

void PrintTo(const Piece& p, std::ostream* os) {
    *os << "(" << p.x1 << "," << p.y1 << ")-(" << p.x2 << "," << p.y2 << ")";
}

}  // namespace

TEST(KDashSplit, LinesStartAfreshWithAFullOnPiece) {
    struct Case {
        const char* name;
        double x1, y1, x2, y2;
        int on, off, rule;
        std::vector<Piece> on_pieces;
        std::vector<Piece> off_pieces;
    };
    const Case cases[] = {
        {"rest goes to the list whose turn it is",
         0,
         0,
         20,
         0,
         8,
         8,
         0,
         {{0, 0, 8, 0}, {16, 0, 20, 0}},
         {{8, 0, 16, 0}}},
        {"rule 1 always on", 0, 0, 12, 0, 8, 8, 1, {{0, 0, 8, 0}, {8, 0, 12, 0}}, {}},
        {"rule 2 always off",
         0,
         0,
         20,
         0,
         8,
         8,
         2,
         {{0, 0, 8, 0}},
         {{8, 0, 16, 0}, {16, 0, 20, 0}}},
        {"other rules drop the rest", 0, 0, 20, 0, 8, 8, 5, {{0, 0, 8, 0}}, {{8, 0, 16, 0}}},
        {"an exact fit leaves a zero-length rest",
         0,
         0,
         16,
         0,
         8,
         8,
         0,
         {{0, 0, 8, 0}, {16, 0, 16, 0}},
         {{8, 0, 16, 0}}},
        {"right to left starts at the right end",
         20,
         0,
         0,
         0,
         8,
         8,
         0,
         {{20, 0, 12, 0}, {4, 0, 0, 0}},
         {{12, 0, 4, 0}}},
        {"shorter than on: the whole line", 0, 0, 5, 0, 8, 8, 0, {{0, 0, 5, 0}}, {}},
        {"vertical exact fit", 0, 0, 0, 5, 5, 5, 0, {{0, 0, 0, 5}}, {{0, 5, 0, 5}}},
        {"oblique steps along the line",
         0,
         0,
         6,
         8,
         5,
         3,
         0,
         {{0, 0, 3, 4}, {4.8, 6.4, 6, 8}},
         {{3, 4, 4.8, 6.4}}},
        {"equal ends cut nothing", 3, 3, 3, 3, 8, 8, 0, {}, {}},
    };
    for (const Case& c : cases) {
        KComline on, off;
        SplitDashLine(on, off, c.x1, c.y1, c.x2, c.y2, c.on, c.off, c.rule);
        EXPECT_EQ(PiecesOf(on), c.on_pieces) << c.name;
        EXPECT_EQ(PiecesOf(off), c.off_pieces) << c.name;
    }
}

TEST(KDashSplit, DashDotLineDividesEachCellSevenThreeThree) {
    KComline dashes, dots, gaps;
    // Period 16: dash 7, gap 3, dot 3, gap 3; the last cell is cut short at
    // 40 and keeps the proportions within its 8 pixels.
    SplitDashDotLine(dashes, dots, gaps, 0, 0, 40, 0, 7, 3, 3, 0);
    EXPECT_EQ(PiecesOf(dashes),
              (std::vector<Piece>{{0, 0, 7, 0}, {16, 0, 23, 0}, {32, 0, 32 + 8 * 7 / 13.0, 0}}));
    EXPECT_EQ(PiecesOf(dots),
              (std::vector<Piece>{{10, 0, 13, 0}, {26, 0, 29, 0}, {32 + 8 * 10 / 13.0, 0, 40, 0}}));
    EXPECT_EQ(PiecesOf(gaps), (std::vector<Piece>{{13, 0, 16, 0}, {29, 0, 32, 0}}));
}

TEST(KDashSplit, PolylinePatternRunsOnAcrossVerticesInWholePixels) {
    KComline on, off;
    const double xs[] = {0, 5, 5, 5};
    const double ys[] = {0, 0, 0, 10};  // the repeated vertex changes nothing
    SplitDashPolyline(on, off, xs, ys, 4, 6, 6);
    EXPECT_EQ(PiecesOf(on), (std::vector<Piece>{{0, 0, 5, 0}, {5, 0, 5, 1}, {5, 7, 5, 10}}));
    EXPECT_EQ(PiecesOf(off), (std::vector<Piece>{{5, 1, 5, 7}}));

    // The fraction of a segment's last partial piece is dropped: 2.5 pixels
    // count as 2, so the next segment still owes 4 pixels of the dash.
    KComline on2, off2;
    const double hx[] = {0, 2.5, 2.5};
    const double hy[] = {0, 0, 10};
    SplitDashPolyline(on2, off2, hx, hy, 3, 6, 6);
    EXPECT_EQ(PiecesOf(on2),
              (std::vector<Piece>{{0, 0, 2.5, 0}, {2.5, 0, 2.5, 4}, {2.5, 10, 2.5, 10}}));
    EXPECT_EQ(PiecesOf(off2), (std::vector<Piece>{{2.5, 4, 2.5, 10}}));

    KComline none, noneOff;
    SplitDashPolyline(none, noneOff, xs, ys, 1, 6, 6);
    EXPECT_EQ(none.GetSegmentCount() + noneOff.GetSegmentCount(), 0);
}

TEST(KDashSplit, DashDotPolylineGivesEachCellPieceItsDashAndDot) {
    KComline dashes, dots, gaps;
    // The corner at x = 20 cuts the second cell (16..29) into 4 + 9 pixels.
    const double xs[] = {0, 20, 20};
    const double ys[] = {0, 0, 20};
    SplitDashDotPolyline(dashes, dots, gaps, xs, ys, 3, 7, 3, 3);
    const std::vector<Piece> dash = PiecesOf(dashes);
    const std::vector<Piece> dot = PiecesOf(dots);
    ASSERT_GE(dash.size(), 3u);
    EXPECT_EQ(dash[0], (Piece{0, 0, 7, 0}));
    EXPECT_EQ(dash[1], (Piece{16, 0, 16 + 4 * 7 / 13.0, 0}));
    EXPECT_EQ(dot[1], (Piece{16 + 4 * 10 / 13.0, 0, 20, 0}));
    EXPECT_EQ(dash.size(), dot.size());
    EXPECT_EQ(PiecesOf(gaps)[0], (Piece{13, 0, 16, 0}));
}

TEST(KDashSplit, UnusablePatternsAndPointsCutNothing) {
    KComline on, off;
    SplitDashLine(on, off, 0, 0, 100, 0, 0, 0, 0);
    SplitDashLine(on, off, 0, 0, std::nan(""), 0, 8, 8, 0);
    const double xs[] = {0, std::numeric_limits<double>::infinity()};
    const double ys[] = {0, 0};
    SplitDashPolyline(on, off, xs, ys, 2, 6, 6);
    EXPECT_EQ(on.GetSegmentCount() + off.GetSegmentCount(), 0);
}

namespace {

bool Meets(const Piece& p, const KDashWindow& w) {
    return std::max(p.x1, p.x2) >= w.left && std::min(p.x1, p.x2) <= w.right &&
           std::max(p.y1, p.y2) >= w.top && std::min(p.y1, p.y2) <= w.bottom;
}

std::vector<Piece> Within(const KComline& list, const KDashWindow& w) {
    std::vector<Piece> pieces;
    for (const Piece& piece : PiecesOf(list)) {
        if (Meets(piece, w)) {
            pieces.push_back(piece);
        }
    }
    return pieces;
}

}  // namespace

TEST(KDashSplit, WindowCutsOnlyWhatShowsAndKeepsThePhase) {
    // Long segments leave the window and come back (or pass it); what is cut
    // inside equals what splitting everything gives, the phase after a long
    // stretch included, and the ends of the first and last pieces stay put.
    struct Case {
        const char* name;
        std::vector<double> xs, ys;
    };
    const Case cases[] = {
        {"out and back", {10, 20010, 20010, 5}, {10, 10, 50, 50}},
        {"through", {-30000.5, 30000.25}, {60, 60}},
        {"oblique through", {-9000, 9100}, {-8000, 8170}},
        {"along the edges", {3, 15003, 15003, 0, 0}, {3, 3, 90, 90, 3}},
    };
    const KDashWindow window{0, 0, 100, 100};
    for (const Case& c : cases) {
        const int n = static_cast<int>(c.xs.size());
        for (const auto& [on, off] : {std::pair{6, 6}, std::pair{13, 3}}) {
            KComline allOn, allOff, cutOn, cutOff;
            SplitDashPolyline(allOn, allOff, c.xs.data(), c.ys.data(), n, on, off);
            SplitDashPolyline(cutOn, cutOff, c.xs.data(), c.ys.data(), n, on, off, &window);
            EXPECT_EQ(Within(cutOn, window), Within(allOn, window)) << c.name << " " << on;
            EXPECT_EQ(Within(cutOff, window), Within(allOff, window)) << c.name << " " << on;
            EXPECT_LT(cutOn.GetSegmentCount(), 100) << c.name;
        }
    }
}

TEST(KDashSplit, WindowMakesFarSegmentsCheap) {
    // Billions of pixels off the window, or crossing it from far away: a few
    // pieces, no pass over the whole length.
    const double xs[] = {-4e12, 4e12, 4e12, 50};
    const double ys[] = {50, 50, -7e11, 3e9};
    const KDashWindow window{0, 0, 100, 100};
    KComline on, off, dashes, dots, gaps;
    SplitDashPolyline(on, off, xs, ys, 4, 6, 6, &window);
    SplitDashDotPolyline(dashes, dots, gaps, xs, ys, 4, 7, 3, 3, &window);
    EXPECT_GT(Within(on, window).size(), 5u);
    EXPECT_LT(on.GetSegmentCount() + off.GetSegmentCount(), 200);
    EXPECT_LT(dashes.GetSegmentCount() + gaps.GetSegmentCount(), 200);
    // A segment whose length overflows gets no pieces and leaves the phase.
    const double hugeX[] = {-1e308, 1e308, 50, 50};
    const double hugeY[] = {50, 50, 50, 0};
    KComline hugeOn, hugeOff;
    SplitDashPolyline(hugeOn, hugeOff, hugeX, hugeY, 4, 6, 6, &window);
    EXPECT_LT(hugeOn.GetSegmentCount() + hugeOff.GetSegmentCount(), 200);
    // So steep and long that stepping to the window loses its place: the
    // cut still ends a period past the window.
    const double steepX[] = {0.5, 1.3000005573034459};
    const double steepY[] = {1.5824045889992496e+252, 3.7};
    KComline steepOn, steepOff;
    SplitDashPolyline(steepOn, steepOff, steepX, steepY, 2, 6, 6, &window);
    EXPECT_LT(steepOn.GetSegmentCount() + steepOff.GetSegmentCount(), 200);
}
