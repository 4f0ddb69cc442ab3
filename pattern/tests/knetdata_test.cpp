/*
 * Tests the KNetData grid builder. A base, given as two points or as a polyline, is copied at a
 * spacing to one side up to a count, and each copy is clipped to the attached piece's outline,
 * with its crossings paired into segments in GetDest. Each grid test sets the base, count and
 * spacing, then calls AttachPAT and Create, and reads the destination polyline. Other tests cover
 * the offset and loop helpers, loading the record at two versions, editing through the global
 * property table, and mirroring. The last test checks a straight grid against Shapely in a Python
 * subprocess and is skipped when Shapely is missing.
 */
#include <gtest/gtest.h>

#include <QProcess>

#include <climits>
#include <filesystem>
#include <fstream>

#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpointlist.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/kproperty.h"
#include "core/model/registry/kpropertygroup.h"
#include "core/model/registry/kpropertytable.h"
#include "core/model/values/knumbertext.h"
#include "pattern/model/knetdata.h"
#include "pattern/tests/annotation_fixture.h"
#include "platform/testing/ktestoutput.h"

namespace {

// A piece with a V cut into its top edge down to (50, 30).
struct NotchedPiece : AnnotatedPiece {
    NotchedPiece() {
        // The two lists pair by index, giving the vertices (0,0), (40,0), (50,30), (60,0),
        // (100,0), (100,60), (0,60), so the V's tip is at (50,30) and the base points lie on y =
        // 50 across the full width.
        SetOutlines(Outline({0, 40, 50, 60, 100, 100, 0}, {0, 0, 30, 0, 0, 60, 60}));
        p1 = Make<KPoint>(0, 50);
        p2 = Make<KPoint>(100, 50);
    }
    KPoint* p1;
    KPoint* p2;
};

}  // namespace

// No spacing or side is set, so the defaults decide the step; the expected points put the three
// copies at y = 40, 30 and 20. At y = 20 the left edge of the V, from (40,0) to (50,30), is
// crossed at x = 40 + 20/3.
TEST(KNetData, StraightLinesPairTheirCrossings) {
    NotchedPiece fixture;
    KNetData net;
    net.SetBasePoints(fixture.p1, fixture.p2);
    net.SetCount(3);
    net.AttachPAT(&fixture.piece);
    net.Create();
    // Base; y = 40: two crossings; y = 30 meets the V's tip (3 crossings):
    // nothing; y = 20: four crossings, two segments.
    ExpectPoints(PointsOf(net.GetDest()),
                 {{0, 50}, {100, 50}, {0, 40}, {100, 40}, {0, 20}, {40 + 20.0 / 3, 20},
                  {60 - 20.0 / 3, 20}, {100, 20}},
                 1e-9);

    // Spacing 0 builds nothing, not even the base.
    net.SetSpace(0);
    // A second Create on the same object rebuilds the destination rather than appending to it, so
    // the points from the first build are gone.
    net.Create();
    EXPECT_TRUE(net.GetDest().m_x.empty());
}

// The result under the default count is the reference. Setting INT_MAX gives the same points, so
// copying stops where the copies stop meeting the outline and does not run the count out.
TEST(KNetData, HugeCountsStopAtTheOutline) {
    NotchedPiece fixture;
    KNetData net;
    net.SetBasePoints(fixture.p1, fixture.p2);
    net.AttachPAT(&fixture.piece);
    net.SetSpace(-0.5);
    net.Create();
    const std::vector<double> unlimited = net.GetDest().m_x;
    net.SetCount(INT_MAX);
    net.Create();
    EXPECT_EQ(net.GetDest().m_x, unlimited);
}

// The base polyline runs (20,55), (50,50), (80,55), and one copy is offset by 5.
TEST(KNetData, CurvedLinesReachTheOutline) {
    NotchedPiece fixture;
    auto* curve = fixture.Make<KPolyline>();
    curve->m_x = {20, 50, 80};
    curve->m_y = {55, 50, 55};
    KNetData net;
    net.SetBaseCurve(curve);
    net.SetCount(1);
    net.SetSpace(5);
    net.AttachPAT(&fixture.piece);
    net.Create();
    const auto points = PointsOf(net.GetDest());
    // The base's two segments, then the offset lengthened to both sides:
    // S, three offset vertices, E.
    ASSERT_EQ(points.size(), 4u + 2u * 4u);
    // Index 4 is the first point after the base's two segments, which take four points. It is the
    // offset's start, lengthened to the left edge at x = 0.
    EXPECT_NEAR(points[4].first, 0, 1e-9);
    EXPECT_NEAR(points.back().first, 100, 1e-9);
}

// A left-to-right polyline offset by 2 lands on y = -2, and an offset of 0 returns the same
// points. The second call's 2-element result shows that the output vectors are replaced, not
// appended to.
TEST(KNetData, OffsetAndLoopHelpers) {
    std::vector<double> ox, oy;
    KNetData::OffsetPolyline({0, 10, 20}, {0, 0, 0}, 2, ox, oy);
    EXPECT_EQ(ox, (std::vector<double>{0, 10, 20}));
    EXPECT_EQ(oy, (std::vector<double>{-2, -2, -2}));
    KNetData::OffsetPolyline({0, 10}, {0, 0}, 0, ox, oy);
    EXPECT_EQ(oy, (std::vector<double>{0, 0}));

    // The segment (5,5)-(5,-5) crosses the first segment at (5,0). RemoveFirstLoop drops the loop
    // between them and keeps the crossing point. A second call finds no loop and returns false.
    std::vector<double> xs{0, 10, 10, 5, 5, 20}, ys{0, 0, 5, 5, -5, -5};
    EXPECT_TRUE(KPointList::RemoveFirstLoop(xs, ys));
    EXPECT_EQ(xs, (std::vector<double>{0, 5, 5, 20}));
    EXPECT_EQ(ys, (std::vector<double>{0, 0, -5, -5}));
    EXPECT_FALSE(KPointList::RemoveFirstLoop(xs, ys));
}

// The context lists the fixture's objects, so a saved point reference loads back as the same
// KPoint pointer. Version 2 carries the per-size spacing list {8, 9}.
TEST(KNetData, RecordsPropertiesAndMirroring) {
    NotchedPiece fixture;
    KNetData net;
    net.SetBasePoints(fixture.p1, fixture.p2);
    net.GetSpaceA() = {8, 9};
    KReadData context;
    fixture.List(context);
    context.SetVersion(2);
    const std::string record = RecordOf(net, context);
    KFile in(record);
    KNetData loaded;
    ASSERT_TRUE(loaded.Load(&in, &context));
    EXPECT_EQ(loaded.GetSpaceA(), (std::vector<double>{8, 9}));
    EXPECT_EQ(loaded.GetSecondPoint(), fixture.p2);
    // Version 1 ends before the per-size list.
    context.SetVersion(1);
    // The 20 bytes cut off match a 4-byte count followed by two 8-byte values for {8, 9}.
    KFile old(record.substr(0, record.size() - 4 - 16));
    KNetData older;
    ASSERT_TRUE(older.Load(&old, &context));
    EXPECT_TRUE(older.GetSpaceA().empty());

    // The system property table is global. Selected fills it with one group for this grid.
    KPropertyTable* table = KGlobalData::GetSysPropertyTable();
    table->Empty();
    ASSERT_EQ(net.Selected(-1), 1);
    KPropertyGroup* group = table->GetAtPropertyGroup(0);
    EXPECT_EQ(group->GetAtPoperty(0)->GetValue(), "网格");
    // Property 1 takes the single spacing. Changing it clears the per-size list, so the new value
    // applies to every size.
    group->GetAtPoperty(1)->SetValue("12");
    EXPECT_EQ(net.PropertyChanged(0, 1, -1), 1);
    EXPECT_TRUE(net.GetSpaceA().empty());
    // Property 2 is the count.
    group->GetAtPoperty(2)->SetValue("7");
    EXPECT_EQ(net.PropertyChanged(0, 2, -1), 1);
    EXPECT_EQ(net.GetCount(), 7);
    // The table is emptied again so later tests start without this grid's group.
    table->Empty();

    // Each mirror across the line (0,0)-(1,1) flips the sign of the side, so two mirrors restore
    // it.
    net._Symmetry(0, 0, 1, 1);
    EXPECT_EQ(net.GetSide(), -1);
    net._Symmetry(0, 0, 1, 1);
    EXPECT_EQ(net.GetSide(), 1);
}

namespace {

// Shapely's line-polygon intersection of every grid line, compared with ours.
constexpr const char* kShapelyScript = R"py(
import sys, math
from shapely.geometry import Polygon, LineString
lines = open(sys.argv[1]).read().split("\n")
outline = [float(v) for v in lines[0].split()]
polygon = Polygon(list(zip(outline[0::2], outline[1::2])))
x1, y1, x2, y2, space, side, count = [float(v) for v in lines[1].split()]
ours = sorted(tuple(sorted([(round(a, 6), round(b, 6)), (round(c, 6), round(d, 6))]))
              for a, b, c, d in ([float(v) for v in l.split()] for l in lines[2:] if l))
length = math.hypot(x2 - x1, y2 - y1)
ux, uy = (x2 - x1) / length, (y2 - y1) / length
theirs = []
for k in range(1, int(count) + 1):
    d = k * space * side
    ax, ay = x1 + d * uy, y1 - d * ux
    far = 1000
    line = LineString([(ax - far * ux, ay - far * uy), (ax + far * ux, ay + far * uy)])
    cut = line.intersection(polygon)
    parts = getattr(cut, "geoms", [cut])
    for part in parts:
        if part.is_empty or part.geom_type != "LineString":
            continue
        (a, b), (c, dd) = part.coords[0], part.coords[-1]
        theirs.append(tuple(sorted([(round(a, 6), round(b, 6)), (round(c, 6), round(dd, 6))])))
theirs.sort()
assert len(ours) == len(theirs), (len(ours), len(theirs))
for o, t in zip(ours, theirs):
    for (p, q) in zip(o, t):
        assert abs(p[0] - q[0]) < 1e-4 and abs(p[1] - q[1]) < 1e-4, (o, t)
print(len(ours))
)py";

}  // namespace

TEST(KNetData, StraightGridAgreesWithShapely) {
    constexpr const char* kPython = "/usr/bin/python3";
    QProcess probe;
    probe.start(kPython, {"-c", "import shapely"});
    // The probe waits up to 30 seconds. A missing interpreter or a failed import skips the test
    // instead of failing it.
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0) {
        GTEST_SKIP() << "no python3-shapely";
    }
    AnnotatedPiece fixture;
    // A turned concave outline with a slanted base.
    const std::vector<double> xs{3, 91, 97, 60, 48, 37, 8};
    const std::vector<double> ys{4, 11, 71, 44, 77, 43, 66};
    fixture.SetOutlines(fixture.Outline(xs, ys));
    KPoint* p1 = fixture.Make<KPoint>(10, 30);
    KPoint* p2 = fixture.Make<KPoint>(80, 52);
    KNetData net;
    net.SetBasePoints(p1, p2);
    net.SetSpace(3.7);
    net.SetSide(-1);
    net.SetCount(30);
    net.AttachPAT(&fixture.piece);
    net.Create();
    const auto& shape = net.GetDest();
    ASSERT_GT(shape.m_x.size(), 10u);

    const auto path = TestOutputDir() / "grid_shapely.txt";
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::trunc);
    for (size_t i = 0; i < xs.size(); ++i) {
        out << FormatFixed(xs[i], 9) << ' ' << FormatFixed(ys[i], 9) << ' ';
    }
    out << "\n10 30 80 52 3.7 -1 30\n";
    // Starting at index 2 skips the base segment, because the script only builds the copies for k
    // = 1 to count.
    for (size_t i = 2; i + 1 < shape.m_x.size(); i += 2) {
        out << FormatFixed(shape.m_x[i], 9) << ' ' << FormatFixed(shape.m_y[i], 9) << ' '
            << FormatFixed(shape.m_x[i + 1], 9) << ' ' << FormatFixed(shape.m_y[i + 1], 9)
            << '\n';
    }
    out.close();
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The script offsets each copy by k * space * side along (uy, -ux), stretches it 1000 units
    // both ways, and intersects it with the polygon. It compares endpoints rounded to 6 places
    // within 1e-4 and exits non-zero on any mismatch, and the merged output is shown on failure.
    process.start(kPython, {"-c", kShapelyScript, QString::fromStdString(path.string())});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAll().toStdString();
}
