/*
 * Checks how KCleanLineCreate turns a piece's clean outline and a KSewData into inner lines: one
 * polyline per edge, each starting at its meeting point with the previous one. A case table covers
 * default amounts, per-edge records, the useDefault switch and an edge whose neighbours are
 * parallel. Another test feeds every kind of missing input into one vector. CreateSewOutline is
 * checked directly on a hand-built SewList. A last test writes the meeting points to a file and
 * has python3 with shapely compare them with a mitred inward buffer.
 */
#include <gtest/gtest.h>

#include <QProcess>

#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/model/values/knumbertext.h"
#include "pattern/grading/kcleanlinecreate.h"
#include "pattern/tests/annotation_fixture.h"
#include "pattern/tests/sew_fixture.h"
#include "platform/testing/ktestoutput.h"

namespace {

using Points = std::vector<std::pair<double, double>>;

// Turns each polyline into its point pairs so that ExpectLines can compare whole lines by index.
std::vector<Points> LinesOf(const std::vector<KPolyline>& lines) {
    std::vector<Points> out;
    for (const KPolyline& line : lines) {
        out.push_back(PointsOf(line));
    }
    return out;
}

// The number of lines and of points in each line must match exactly; coordinates match to 1e-6,
// and every failure names its line and point.
void ExpectLines(const std::vector<KPolyline>& got, const std::vector<Points>& want) {
    const auto lines = LinesOf(got);
    ASSERT_EQ(lines.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        ASSERT_EQ(lines[i].size(), want[i].size()) << "line " << i;
        for (size_t k = 0; k < want[i].size(); ++k) {
            EXPECT_NEAR(lines[i][k].first, want[i][k].first, 1e-6) << "line " << i << " point " << k;
            EXPECT_NEAR(lines[i][k].second, want[i][k].second, 1e-6)
                << "line " << i << " point " << k;
        }
    }
}

// Builds a polyline from point pairs. An empty list gives a polyline with no points, which the
// trimming test uses for a missing meeting point.
KPolyline Line(const Points& points) {
    KPolyline line;
    for (const auto& [x, y] : points) {
        line.m_x.push_back(x);
        line.m_y.push_back(y);
    }
    return line;
}

}  // namespace

TEST(KCleanLineCreate, InnerLinesOfPieces) {
    struct Case {
        const char* name;
        Points corners;
        std::function<void(SewPiece&, KSewData&)> setUp;
        std::vector<Points> want;
    };
    auto none = [](SewPiece&, KSewData&) {};
    // With the default amount of 10, the rectangle gives the frame (10,10), (90,10), (90,40),
    // (10,40). In the last case the edge (30,0)-(60,0) lies in line with both its neighbours and
    // gives no line, so six corners give five lines, and the lines beside it end at x 30 and x 60.
    const std::vector<Case> cases = {
        {"rectangle meets all round",
         Rectangle100x50(),
         none,
         {{{10, 10}, {90, 10}}, {{90, 10}, {90, 40}}, {{90, 40}, {10, 40}}, {{10, 40}, {10, 10}}}},
        {"a record gives its edge its own amounts",
         Rectangle100x50(),
         [](SewPiece& piece, KSewData& data) {
             // The record names its edge by the edge's two corner points. Start and end amounts of
             // 5 move only that edge's line to y 5, and the side lines are cut to meet it there.
             KSewInfo info;
             info.point1 = piece.points[0];
             info.point2 = piece.points[1];
             info.startValue.SetValue(5);
             info.endValue.SetValue(5);
             data.GetSewInfoA().push_back(info);
         },
         {{{10, 5}, {90, 5}}, {{90, 5}, {90, 40}}, {{90, 40}, {10, 40}}, {{10, 40}, {10, 5}}}},
        {"useDefault overrides the record",
         Rectangle100x50(),
         [](SewPiece& piece, KSewData& data) {
             KSewInfo info;
             info.point1 = piece.points[0];
             info.point2 = piece.points[1];
             info.startValue.SetValue(5);
             info.endValue.SetValue(5);
             data.GetSewInfoA().push_back(info);
             data.SetUseDefault(1);
         },
         {{{10, 10}, {90, 10}}, {{90, 10}, {90, 40}}, {{90, 40}, {10, 40}}, {{10, 40}, {10, 10}}}},
        {"an edge between parallel neighbours gives no line",
         {{0, 0}, {30, 0}, {60, 0}, {100, 0}, {100, 50}, {0, 50}},
         none,
         {{{10, 10}, {30, 10}},
          {{60, 10}, {90, 10}},
          {{90, 10}, {90, 40}},
          {{90, 40}, {10, 40}},
          {{10, 40}, {10, 10}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SewPiece piece(c.corners, 99);  // the piece's own seam data is not read
        KSewData data;
        // This amount holds for every edge without a record, and in the useDefault case for the
        // recorded edge too, which puts the top line back at y 10.
        data.SetDefaultValue(10);
        c.setUp(piece, data);
        std::vector<KPolyline> lines;
        KCleanLineCreate(&piece.piece, &data).CreateCleanData(lines);
        ExpectLines(lines, c.want);
    }
}

TEST(KCleanLineCreate, MissingInputGivesNoLines) {
    SewPiece piece(Rectangle100x50());
    KSewData data;
    std::vector<KPolyline> lines;
    // All five calls write into the same vector, so the one emptiness check at the end covers each
    // of them: no input at all, no seam data, no piece, a piece without clean outline, and a clean
    // outline whose rule is removed.
    KCleanLineCreate().CreateCleanData(lines);
    KCleanLineCreate(&piece.piece, nullptr).CreateCleanData(lines);
    KCleanLineCreate(nullptr, &data).CreateCleanData(lines);
    KPattern bare;  // no clean outline
    KCleanLineCreate(&bare, &data).CreateCleanData(lines);
    piece.clean->SetSource(nullptr);  // a clean outline without rule
    KCleanLineCreate(&piece.piece, &data).CreateCleanData(lines);
    EXPECT_TRUE(lines.empty());
}

// The seam line runs (0,0), (50,0), (100,0). The output must run from the start meeting point to
// the end one along it, keeping (50,0) only when the two points lie on either side of it. With no
// end point the line runs on to (100,0).
TEST(KCleanLineCreate, LongerLinesAreTrimmedBetweenTheMeetingPoints) {
    struct Case {
        const char* name;
        Points start, end;
        Points want;
    };
    // A three-point seam line (0,0) (50,0) (100,0).
    const std::vector<Case> cases = {
        {"across the middle point", {{10, 0}}, {{70, 0}}, {{10, 0}, {50, 0}, {70, 0}}},
        {"ends given backwards", {{70, 0}}, {{10, 0}}, {{10, 0}, {50, 0}, {70, 0}}},
        {"both on one segment keep S-E", {{10, 0}}, {{20, 0}}, {{10, 0}, {20, 0}}},
        {"no meeting at the end", {{10, 0}}, {}, {{10, 0}, {50, 0}, {100, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KCleanLineCreate::SewList list;
        // Two entries are needed because the end meeting point of the first line is taken from the
        // second entry's corner line.
        list.resize(2);
        list[0].sewLine = Line({{0, 0}, {50, 0}, {100, 0}});
        list[0].cornerLine = Line(c.start);
        list[1].sewLine = Line({{100, 0}, {100, 50}});
        list[1].cornerLine = Line(c.end);
        std::vector<KPolyline> lines;
        KCleanLineCreate().CreateSewOutline(list, lines);
        ASSERT_FALSE(lines.empty());
        // Only the first output line is checked; the line of the second entry is not part of these
        // cases.
        ExpectLines({lines.front()}, {c.want});
    }
}

// Four pieces, one of them turning the other way, go through the default-amount path. Each meeting
// point is compared with the vertices of shapely's buffer(-d) with mitre joins and a mitre limit
// of 1000, matched to the nearest vertex in any order.
TEST(KCleanLineCreate, MeetingPointsAgreeWithAnInwardMitredBuffer) {
    constexpr const char* kPython = "/usr/bin/python3";
    QProcess probe;
    probe.start(kPython, {"-c", "import shapely"});
    // Skips rather than fails when python3 is missing, cannot import shapely, or takes more than
    // 30 seconds to try.
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0) {
        GTEST_SKIP() << "no python3-shapely";
    }
    const std::vector<std::pair<Points, double>> pieces = {
        {Rectangle100x50(), 10},
        {{{0, 0}, {80, 10}, {60, 70}}, 7.5},
        {{{10, 0}, {70, 5}, {95, 40}, {60, 90}, {5, 60}}, 12},
        {{{0, 0}, {0, 40}, {50, 45}, {65, 5}}, 3},  // the other turning sense
    };
    const auto path = TestOutputDir() / "clean_lines_shapely.txt";
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::trunc);
    for (const auto& [corners, amount] : pieces) {
        SewPiece piece(corners);
        KSewData data;
        data.SetDefaultValue(amount);
        std::vector<KPolyline> lines;
        KCleanLineCreate(&piece.piece, &data).CreateCleanData(lines);
        // One line per corner is required because the script compares the point count with the
        // buffer's vertex count, and none of these pieces has parallel neighbours.
        ASSERT_EQ(lines.size(), corners.size());
        // Each piece writes two rows: the amount followed by the corner coordinates, then the
        // first point of every line. Nine decimals keep rounding far below the 1e-6 tolerance.
        out << FormatFixed(amount, 9);
        for (const auto& [x, y] : corners) {
            out << ' ' << FormatFixed(x, 9) << ' ' << FormatFixed(y, 9);
        }
        out << '\n';
        for (const KPolyline& line : lines) {
            // Each line starts at its meeting point with the previous one.
            out << FormatFixed(line.m_x.front(), 9) << ' ' << FormatFixed(line.m_y.front(), 9)
                << ' ';
        }
        out << '\n';
    }
    out.close();
    // The script reads the rows in pairs and drops the buffer's repeated closing vertex. It
    // asserts equal counts, and that each of our points lies within 1e-6, in summed x and y
    // distance, of some buffer vertex.
    constexpr const char* kScript = R"py(
import sys
from shapely.geometry import Polygon
rows = [[float(v) for v in l.split()] for l in open(sys.argv[1]).read().split("\n") if l]
for i in range(0, len(rows), 2):
    d = rows[i][0]
    clean = Polygon(list(zip(rows[i][1::2], rows[i][2::2])))
    ours = list(zip(rows[i + 1][0::2], rows[i + 1][1::2]))
    theirs = list(clean.buffer(-d, join_style=2, mitre_limit=1000).exterior.coords)[:-1]
    assert len(ours) == len(theirs), (i, ours, theirs)
    for x, y in ours:
        assert min(abs(x - a) + abs(y - b) for a, b in theirs) < 1e-6, (i, x, y, theirs)
print(len(rows) // 2)
)py";
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(kPython, {"-c", kScript, QString::fromStdString(path.string())});
    ASSERT_TRUE(process.waitForFinished(60000));
    // A failed assertion gives a nonzero exit code, and the merged output carries its message into
    // the test failure.
    EXPECT_EQ(process.exitCode(), 0) << process.readAll().toStdString();
}
