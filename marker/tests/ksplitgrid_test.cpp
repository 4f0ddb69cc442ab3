/*
 * Exercises KSplitGrid, a set of X and Y split lines. The tests cover ordering when lines are
 * added, moved and removed, shrink scaling and its inverse, and finding a line near a point or a
 * rectangle. They also cover the binary record that Save writes and Load reads, in both the
 * current and the old form. Xs copies the X lines in index order so that a whole grid can be
 * compared in one check.
 */
#include "marker/model/split/ksplitgrid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/draw/kdc.h"
#include "platform/file/kfile.h"

namespace {

// Reads through GetXSplitCount and GetAtXSplit, so the vector shows the order the grid holds
// rather than a sorted copy.
std::vector<double> Xs(const KSplitGrid& grid) {
    std::vector<double> xs;
    for (int i = 0; i < grid.GetXSplitCount(); ++i) xs.push_back(grid.GetAtXSplit(i));
    return xs;
}

TEST(KSplitGridTest, KeepsLinesAscending) {
    KSplitGrid grid;
    // The values are added out of order, and AddXSplit places each one so that index order comes
    // out ascending.
    for (double x : {300.0, 100.0, 200.0}) grid.AddXSplit(x);
    EXPECT_EQ(Xs(grid), (std::vector<double>{100, 200, 300}));
    // SetAtXSplit replaces the value in place without re-sorting, so 500 now sits ahead of 200 and
    // 300.
    grid.SetAtXSplit(0, 500);
    EXPECT_EQ(Xs(grid), (std::vector<double>{500, 200, 300}));
    // Removing index 2 (300) would leave 500, 200, yet 200, 500 is expected, so removal puts the
    // remaining lines back in ascending order.
    grid.RemoveAtXSplit(2);
    EXPECT_EQ(Xs(grid), (std::vector<double>{200, 500}));
}

TEST(KSplitGridTest, ShrinkAndItsReverse) {
    KSplitGrid grid;
    grid.AddXSplit(100);
    grid.AddYSplit(200);
    // X grows by 5% (100 to 105), and the -1 leaves Y at 200.
    grid.Shrink(0.05, -1);
    EXPECT_DOUBLE_EQ(grid.GetAtXSplit(0), 105);
    EXPECT_DOUBLE_EQ(grid.GetAtYSplit(0), 200);
    // Zero factors change nothing.
    grid.ReverseShrink(0, 0);
    EXPECT_DOUBLE_EQ(grid.GetAtXSplit(0), 105);
    grid.ReverseShrink(0.2, 1);  // factors 0.25 and 1
    // With the factors above, X becomes 105 / 1.25 = 84 and Y becomes 200 / 2 = 100.
    EXPECT_DOUBLE_EQ(grid.GetAtXSplit(0), 84);
    EXPECT_DOUBLE_EQ(grid.GetAtYSplit(0), 100);
}

TEST(KSplitGridTest, FindingLines) {
    KSplitGrid grid;
    grid.AddXSplit(100);
    KDC dc;
    dc.SetParamer(0, 0, 8);  // 4 device units are 0.5 mm
    // 100.4 lies 0.4 mm from the line, inside the 0.5 mm reach. 100.5 lies exactly on the edge and
    // already misses, so the reach excludes its bound.
    EXPECT_EQ(grid.FindSplitX(&dc, 100.4, 0), 0);
    EXPECT_EQ(grid.FindSplitX(&dc, 100.5, 0), -1);
    EXPECT_EQ(grid.FindSplitY(&dc, 0, 100), -1);
    // A rectangle that touches the line with either edge counts as on it; one that ends at 99.9
    // does not.
    EXPECT_EQ(grid.RectOnSplitX(100, 0, 120, 0), 0);
    EXPECT_EQ(grid.RectOnSplitX(80, 0, 100, 0), 0);
    EXPECT_EQ(grid.RectOnSplitX(80, 0, 99.9, 0), -1);

    struct Case {
        double line;
        double d;
    } const cases[] = {{100, 10}, {110, -20}, {125, -5}};
    for (const Case& c : cases) {
        KSplitGrid one;
        one.AddXSplit(c.line);
        // Seeded with 99 so that the check proves NearestSplitX wrote d.
        double d = 99;
        EXPECT_EQ(one.NearestSplitX(d, 90, 0, 130, 0), 0) << c.line;
        EXPECT_DOUBLE_EQ(d, c.d) << c.line;
        double dx = 0, dy = 0;
        EXPECT_EQ(one.NearestSplit(dx, dy, 90, 0, 130, 0), 1);
        // No line is in reach of the span 0 to 10.
        EXPECT_EQ(one.NearestSplit(dx, dy, 0, 0, 10, 0), 0);
        EXPECT_EQ(dx, 0);
    }
}

TEST(KSplitGridTest, RecordsOldAndCurrent) {
    KSplitGrid grid;
    grid.AddXSplit(1.5);
    grid.AddXSplit(2.5);
    grid.AddYSplit(9);
    KFile out;
    ASSERT_TRUE(grid.Save(&out));
    KSplitGrid read;
    read.AddXSplit(77);  // emptied by the load
    KFile in(out.Bytes());
    // Load takes the file version: 7.0 reads the current record here, and 4.0 below reads the old
    // form.
    ASSERT_TRUE(read.Load(&in, 7.0));
    EXPECT_EQ(Xs(read), (std::vector<double>{1.5, 2.5}));
    KFile again;
    read.Save(&again);
    // Resaving the loaded grid reproduces the first record byte for byte, including its Y line.
    EXPECT_EQ(again.Bytes(), out.Bytes());

    // The old form: a count n then n - 1 values.
    struct Case {
        int32_t n;
        size_t values;
    } const cases[] = {{3, 2}, {1, 0}, {0, 0}};
    for (const Case& c : cases) {
        // The record is built raw in host byte order: the 4-byte count, then 8-byte doubles 10, 9
        // and so on, then a 4-byte zero that Load must consume too, since Remaining is checked to
        // be 0.
        std::string bytes(reinterpret_cast<const char*>(&c.n), 4);
        for (size_t i = 0; i < c.values; ++i) {
            const double v = 10.0 - i;
            bytes.append(reinterpret_cast<const char*>(&v), 8);
        }
        const int32_t none = 0;
        bytes.append(reinterpret_cast<const char*>(&none), 4);
        KSplitGrid old;
        KFile oldIn(bytes);
        ASSERT_TRUE(old.Load(&oldIn, 4.0)) << c.n;
        EXPECT_EQ(old.GetXSplitCount(), static_cast<int>(c.values)) << c.n;
        EXPECT_EQ(oldIn.Remaining(), 0u);
        if (c.values == 2) EXPECT_EQ(Xs(old), (std::vector<double>{10, 9}));  // not sorted
    }
    for (size_t cut = 0; cut < out.Bytes().size(); ++cut) {
        KSplitGrid kept;
        kept.AddXSplit(5);
        KFile shortFile(out.Bytes().substr(0, cut));
        EXPECT_FALSE(kept.Load(&shortFile, 7.0)) << cut;
        EXPECT_EQ(Xs(kept), (std::vector<double>{5})) << cut;
    }
}

}  // namespace
