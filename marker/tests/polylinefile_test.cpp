/*
 * Tests polylinefile. Prepare turns a Polyline of x and y coordinates into the form that is
 * written, and Write stores a list of polylines that the Python script named by
 * VZ_LAY_POLYLINE_CHECK reads back. Curve supplies points whose counts depend only on repeats and
 * length.
 */
#include "marker/file/polylinefile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "marker/testing/kmrunpython.h"
#include "platform/testing/ktestoutput.h"

namespace {

using polylinefile::Polyline;

// Points on a parabola: none lies on the line through its neighbours.
Polyline Curve(int n) {
    Polyline line;
    for (int i = 0; i < n; ++i) {
        line.x.push_back(10.0 * i);
        line.y.push_back(i * i * 3.0);
    }
    return line;
}

TEST(PolylineFileTest, RepeatsGoAndLongLinesThinByHalves) {
    const Polyline repeats{{0, 0, 5, 5}, {1, 1, 2, 2}};
    // Prepare(line, 2, 3) drops the neighbour repeats of (0,1) and (5,2), then scales x by 2 and y
    // by 3, which turns them into (0,3) and (10,6).
    const Polyline clean = polylinefile::Prepare(repeats, 2, 3);
    EXPECT_EQ(clean.x, (std::vector<double>{0, 10}));
    EXPECT_EQ(clean.y, (std::vector<double>{3, 6}));
    // A point repeated twice: only the neighbour repeat goes.
    const Polyline three{{0, 0, 5, 0}, {1, 1, 2, 1}};
    // The final (0,1) is kept because it follows (5,2) rather than another (0,1).
    EXPECT_EQ(polylinefile::Prepare(three, 1, 1).x.size(), 3u);
    // 11 points: halves 0..5 and 5..10, six points each, joined.
    const Polyline eleven = polylinefile::Prepare(Curve(11), 1, 1);
    // Each half keeps the shared middle point, so indices 5 and 6 are equal; 10 points are left
    // whole.
    EXPECT_EQ(eleven.x.size(), 12u);
    EXPECT_EQ(eleven.x[5], eleven.x[6]);
    EXPECT_EQ(polylinefile::Prepare(Curve(10), 1, 1).x.size(), 10u);

    const auto folder = TestOutputDir() / "vzlay-polylines";
    std::filesystem::create_directories(folder);
    // The script reports the point count of each polyline in order: 3, then 12.
    ASSERT_TRUE(polylinefile::Write(folder / "~$bexcel2.dat", {three, Curve(11)}, 1, 1));
    EXPECT_EQ(kmsample::RunPython(VZ_LAY_POLYLINE_CHECK, "'" + (folder / "~$bexcel2.dat").string() + "'"),
              "polylines 3 12\n");
    ASSERT_TRUE(polylinefile::Write(folder / "none.dat", {}, 1, 1));
    // An empty list still writes a 4-byte file.
    EXPECT_EQ(std::filesystem::file_size(folder / "none.dat"), 4u);
    EXPECT_EQ(kmsample::RunPython(VZ_LAY_POLYLINE_CHECK, "'" + (folder / "none.dat").string() + "'"),
              "polylines \n");
    // Write fails when the folder does not exist.
    EXPECT_FALSE(polylinefile::Write(folder / "missing" / "x.dat", {three}, 1, 1));
}

}  // namespace
