/*
 * Tests the seam builder KSewCreate on small pieces made by SewPiece. Each test edits seam records
 * on edges, builds the coarse outline with Sew or CreateSewDataPAT, and looks for expected corner
 * points with HasRun. Other tests cover fold unfolding through CreateHemOutline, default and
 * point-tied grain lines, removal of the cut with DestorySewStructPAT, and the helpers
 * IntersectSewLines and IsSamePoint. The last test writes its outlines to a file and has Python's
 * shapely compare them with a mitred buffer; it is skipped when shapely cannot be imported.
 */
#include <gtest/gtest.h>

#include <QProcess>

#include <algorithm>
#include <cmath>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/model/geometry/kmath.h"
#include "core/model/values/knumbertext.h"
#include "pattern/grading/ksewcreate.h"
#include "pattern/tests/annotation_fixture.h"
#include "pattern/tests/sew_fixture.h"
#include "platform/testing/ktestoutput.h"

namespace {

using Points = std::vector<std::pair<double, double>>;

// Whether `run` occurs in the closed outline as consecutive points.
bool HasRun(const KPolygon& outline, const Points& run, double tolerance = 1e-6) {
    // Every start index is tried and indices wrap modulo n, so a run may cross from the last point
    // to the first: with n = 4, start 3 and k = 1 reads points[0]. An empty outline never matches,
    // while an empty run matches any outline that has points.
    const Points points = PointsOf(outline);
    const size_t n = points.size();
    for (size_t start = 0; start < n; ++start) {
        bool all = true;
        // The loop stops at the first point of the run that misses the tolerance.
        for (size_t k = 0; k < run.size() && all; ++k) {
            const auto& p = points[(start + k) % n];
            all = std::fabs(p.first - run[k].first) < tolerance &&
                  std::fabs(p.second - run[k].second) < tolerance;
        }
        if (all) {
            return true;
        }
    }
    return false;
}

// Builds the failure message, listing each outline point to three decimals.
std::string Describe(const KPolygon& outline) {
    std::string text;
    for (const auto& [x, y] : PointsOf(outline)) {
        text += "(" + FormatFixed(x, 3) + ", " + FormatFixed(y, 3) + ") ";
    }
    return text;
}

}  // namespace

// The 100 x 50 rectangle with the default amount 10 moves each side 10 outward, so each mitred
// corner lies 10 out on both axes, e.g. (100, 0) becomes (110, -10).
TEST(KSewCreate, RectangleGrowsByTheDefaultAmountWithFourCorners) {
    SewPiece sewn(Rectangle100x50());
    const KPolygon& coarse = sewn.Sew();
    ASSERT_EQ(coarse.m_x.size(), 4u) << Describe(coarse);
    EXPECT_TRUE(HasRun(coarse, {{110, -10}, {110, 60}, {-10, 60}, {-10, -10}})) << Describe(coarse);
    // The copies hold the outlines as built; the clean copy is the clean outline.
    EXPECT_EQ(PointsOf(sewn.piece.GetCoarseOutlineCopy()), PointsOf(coarse));
    EXPECT_EQ(PointsOf(sewn.piece.GetCleanOutlineCopy()), PointsOf(*sewn.clean));
    // IsSewedPAT answers 1 once the piece holds a built cut.
    EXPECT_EQ(KSewCreate::IsSewedPAT(&sewn.piece), 1);
}

// The corner at (100, 0) of the rectangle under each corner construction;
// edge 0 runs from (0, 0) to (100, 0), edge 1 from (100, 0) to (100, 50).
TEST(KSewCreate, CornerTable) {
    // name labels failures, set edits the fresh piece before sewing, and corner is the run
    // expected around (100, 0).
    struct Case {
        const char* name;
        std::function<void(SewPiece&)> set;
        Points corner;
    };
    // Each case edits the record Record returns for edge 0 (ending at the corner) or edge 1
    // (starting there), giving both amounts 10. For example, a bisector cut of 5 chamfers the
    // corner from (100, -10) to (110, 0), while a cut of 0 falls back to the amount and leaves the
    // mitre point (110, -10) twice; the 5 x 5 parallelogram steps from (105, -10) through (105,
    // -5) to (110, -5).
    const std::vector<Case> cases = {
        {"normal", [](SewPiece&) {}, {{-10, -10}, {110, -10}, {110, 60}}},
        {"outgoing clean cross cut",
         [](SewPiece& s) { s.Record(1, 10, 10).startType = kSewTypeCleanCrossCut; },
         {{-10, -10}, {100, -10}, {110, 0}, {110, 60}}},
        {"outgoing bisector cut 5",
         [](SewPiece& s) {
             KSewInfo& r = s.Record(1, 10, 10);
             r.startType = kSewTypeBisectorCut;
             r.startCut.SetValue(5);
         },
         {{100, -10}, {110, 0}}},
        {"outgoing bisector cut 0 cuts at the outgoing amount",
         [](SewPiece& s) { s.Record(1, 10, 10).startType = kSewTypeBisectorCut; },
         {{110, -10}, {110, -10}}},
        {"incoming bisector cut 0 cuts at the incoming amount",
         [](SewPiece& s) { s.Record(0, 10, 10).endType = kSewTypeBisectorCut; },
         {{110, -10}, {110, -10}}},
        {"incoming parallelogram 5 x 5",
         [](SewPiece& s) {
             KSewInfo& r = s.Record(0, 10, 10);
             r.endType = kSewTypeParallelogram;
             r.extend1.SetValue(5);
             r.extend2.SetValue(5);
         },
         {{105, -10}, {105, -5}, {110, -5}}},
        {"incoming natural joins the seam lines",
         [](SewPiece& s) { s.Record(0, 10, 10).endType = kSewTypeNatural; },
         {{-10, -10}, {100, -10}, {110, 0}, {110, 60}}},
        {"outgoing clean square",
         [](SewPiece& s) { s.Record(1, 10, 10).startType = kSewTypeCleanVert; },
         {{100, -10}, {110, -10}}},
        {"outgoing seam square",
         [](SewPiece& s) { s.Record(1, 10, 10).startType = kSewTypeCoarseVert; },
         {{100, -10}, {110, -10}, {110, 60}}},
        {"incoming clean square",
         [](SewPiece& s) { s.Record(0, 10, 10).endType = kSewTypeCleanVert; },
         {{110, -10}, {110, 0}}},
        {"outgoing fold mirrors the incoming seam line",
         [](SewPiece& s) { s.Record(1, 10, 10).startType = kSewTypeFold; },
         {{100, -10}, {100, -10}, {110, -10}, {110, -10}}},
    };
    // Every case sews a new rectangle, so no setting carries over into the next case.
    for (const Case& c : cases) {
        SewPiece sewn(Rectangle100x50());
        c.set(sewn);
        const KPolygon& coarse = sewn.Sew();
        EXPECT_TRUE(HasRun(coarse, c.corner)) << c.name << ": " << Describe(coarse);
    }
}

// The right edge gets 20 while the other edges keep 10, so the run shows x moving to 120 while the
// top stays at -10.
TEST(KSewCreate, RecordsApplyWhereTheOutlineEntersTheEdgeWhateverTheirOrder) {
    SewPiece sewn(Rectangle100x50());
    // The right edge stored from (100, 50) to (100, 0): start 20 still
    // applies at (100, 0), where the outline enters it.
    KSewInfo info;
    // The stored direction is the reverse of the outline's: from (100, 50) back to (100, 0).
    info.point1 = sewn.points[2];
    info.point2 = sewn.points[1];
    info.startValue.SetValue(20);
    info.endValue.SetValue(20);
    // The record is pushed straight into the list, not added through Add.
    sewn.piece.GetSewData().GetSewInfoA().push_back(info);
    EXPECT_TRUE(HasRun(sewn.Sew(), {{120, -10}, {120, 60}})) << Describe(*sewn.piece.GetCoarseOutline());

    // With useDefault every edge takes the default amount.
    sewn.piece.GetSewData().SetUseDefault(1);
    KSewCreate::CreateSewDataPAT(&sewn.piece);
    EXPECT_TRUE(HasRun(*sewn.piece.GetCoarseOutline(), {{110, -10}, {110, 60}}));
}

TEST(KSewCreate, FoldEdgeIsResetUnfoldedAndTakesNoSeam) {
    SewPiece sewn(Rectangle100x50());
    // Edge 3 runs from (0, 50) to (0, 0): the fold.
    KSewInfo& fold = sewn.Record(3, 7, 7);
    // hem = 1 makes edge 3 the fold, so its types and amounts are meant to be cleared by the
    // build.
    fold.hem = 1;
    fold.startType = kSewTypeBisectorCut;
    fold.endType = kSewTypeCleanCrossCut;
    sewn.piece.GetSewData().SetUseDefault(1);
    const KPolygon& coarse = sewn.Sew();

    // The stored record is checked after the build: both corner types are back to 0 and the end
    // amount text is "0".
    const KSewInfo& stored = sewn.piece.GetSewData().GetSewInfoA()[0];
    EXPECT_EQ(stored.startType, 0);
    EXPECT_EQ(stored.endType, 0);
    EXPECT_EQ(stored.startValue.GetValue(), 0);
    EXPECT_EQ(stored.endValue.GetData(), "0");

    // The half before unfolding: the fold edge got no seam.
    EXPECT_TRUE(HasRun(sewn.piece.GetCoarseOutlineCopy(), {{0, -10}, {110, -10}, {110, 60}, {0, 60}}))
        << Describe(sewn.piece.GetCoarseOutlineCopy());
    // Mirroring about x = 0 gives eight points spanning x from -110 to 110.
    ASSERT_EQ(coarse.m_x.size(), 8u) << Describe(coarse);
    EXPECT_EQ(*std::min_element(coarse.m_x.begin(), coarse.m_x.end()), -110);
    EXPECT_EQ(*std::max_element(coarse.m_x.begin(), coarse.m_x.end()), 110);
}

TEST(KSewCreate, CoarsePieceCopiesItsOutlineAndUnfoldsIt) {
    SewPiece sewn(Rectangle100x50());
    // Clean type 0 makes the coarse outline a plain copy of the clean one, with no seam.
    sewn.piece.GetPatternInfo().SetCleanType(0);
    EXPECT_EQ(PointsOf(sewn.Sew()), PointsOf(*sewn.clean));

    // A fold record with amounts 0 still unfolds the copy about x = 0, so x reaches -100 while the
    // coarse copy keeps the clean points.
    sewn.Record(3, 0, 0).hem = 1;
    KSewCreate::CreateSewDataPAT(&sewn.piece);
    const KPolygon& coarse = *sewn.piece.GetCoarseOutline();
    ASSERT_EQ(coarse.m_x.size(), 8u);
    EXPECT_EQ(*std::min_element(coarse.m_x.begin(), coarse.m_x.end()), -100);
    EXPECT_EQ(PointsOf(sewn.piece.GetCoarseOutlineCopy()), PointsOf(*sewn.clean));
}

TEST(KSewCreate, DegenerateOutlinesGiveAnEmptyCutWithoutFailing) {
    // No rule on the clean outline.
    SewPiece bare({});
    // A triangle whose source is removed gives Sew nothing to follow, and the cut comes out empty.
    bare.clean->m_x = {0, 10, 10};
    bare.clean->m_y = {0, 0, 10};
    bare.clean->SetSource(nullptr);
    EXPECT_TRUE(bare.Sew().m_x.empty());

    // A rule of one point.
    SewPiece single({{5, 5}});
    // Removing one point leaves a rule too short to build from, and again the cut is empty.
    single.clean->GetSource()->RemoveAtSrc(1);
    EXPECT_TRUE(single.Sew().m_x.empty());
}

TEST(KSewCreate, NearPointsMergeIntoOneRecord) {
    // (100, 0) and (100.5, 0.5) are one point to the builder.
    SewPiece sewn({{0, 0}, {100, 0}, {100.5, 0.5}, {100, 50}, {0, 50}});
    const KPolygon& coarse = sewn.Sew();
    EXPECT_EQ(coarse.m_x.size(), 4u) << Describe(coarse);
}

TEST(KSewCreate, SwitchingOffDeletesTheCutAndClearsTheGrainLine) {
    SewPiece sewn(Rectangle100x50());
    KPolygon* coarse = &sewn.Sew();
    // A built cut is registered in the piece's data and a grain line is set.
    EXPECT_GE(sewn.data.FindOutline(coarse), 0);
    EXPECT_FALSE(sewn.piece.GetSiLiuLineInfo().IsUnset());
    // Switching off removes the cut from both the data and the piece, unsets the grain line and
    // makes IsSewedPAT answer 0.
    KSewCreate::DestorySewStructPAT(&sewn.piece);
    EXPECT_EQ(sewn.piece.GetCoarseOutline(), nullptr);
    EXPECT_EQ(sewn.data.FindOutline(coarse), -1);
    EXPECT_EQ(sewn.piece.FindOutline(coarse), -1);
    EXPECT_TRUE(sewn.piece.GetSiLiuLineInfo().IsUnset());
    EXPECT_EQ(KSewCreate::IsSewedPAT(&sewn.piece), 0);
    // Rebuilding a piece without a cut leaves it alone.
    KSewCreate::CreateSewDataPAT(&sewn.piece);
    EXPECT_EQ(sewn.piece.GetCoarseOutline(), nullptr);
}

TEST(KSewCreate, IntersectSewLinesRestoresTheEnds) {
    KPolyline p;
    p.m_x = {0, 10};
    p.m_y = {0, 0};
    KPolyline q;
    q.m_x = {20, 20};
    q.m_y = {5, 30};
    double x = 0, y = 0;
    // The segments do not meet: p spans x 0 to 10 and q starts at y = 5, yet (20, 0) is found, so
    // both are taken as whole lines; afterwards both polylines hold their original ends.
    ASSERT_TRUE(KSewCreate::IntersectSewLines(p, q, &x, &y));
    EXPECT_DOUBLE_EQ(x, 20);
    EXPECT_DOUBLE_EQ(y, 0);
    EXPECT_EQ(p.m_x, (std::vector<double>{0, 10}));
    EXPECT_EQ(q.m_y, (std::vector<double>{5, 30}));
    KPolyline parallel;
    parallel.m_x = {0, 10};
    parallel.m_y = {5, 5};
    EXPECT_FALSE(KSewCreate::IntersectSewLines(p, parallel, &x, &y));

    // The tolerance is not a Euclidean radius of 1: (0.9, -0.9) lies about 1.27 away and counts as
    // the same, while (1, 0) at distance 1 does not.
    KPoint a(0, 0), b(0.9, -0.9), c(1, 0);
    EXPECT_TRUE(KSewCreate::IsSamePoint(&a, &b));
    EXPECT_FALSE(KSewCreate::IsSamePoint(&a, &c));
}

TEST(KSewCreate, UnfoldingAboutALine) {
    struct Case {
        const char* name;
        std::vector<double> xs, ys;
        KPoint a, b;
        Points want;
    };
    // The mirror copy goes in between the fold's two ends, so both ends appear twice: mirroring
    // about x = 100 maps (0, 0) to (200, 0). A last point only 0.00005 from the first is taken as
    // a closing repeat and dropped before unfolding.
    const std::vector<Case> cases = {
        {"fold edge inside the list",
         {0, 100, 100, 0}, {0, 0, 50, 50}, KPoint(100, 0), KPoint(100, 50),
         {{0, 0}, {100, 0}, {100, 0}, {200, 0}, {200, 50}, {100, 50}, {100, 50}, {0, 50}}},
        {"fold edge from the last point to the first",
         {0, 100, 100, 0}, {0, 0, 50, 50}, KPoint(0, 0), KPoint(0, 50),
         {{0, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 50}, {-100, 50}, {-100, 0}, {0, 0}}},
        {"closing repeat ignored",
         {0, 100, 100, 0, 0}, {0, 0, 50, 50, 0.00005}, KPoint(0, 0), KPoint(0, 50),
         {{0, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 50}, {-100, 50}, {-100, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        KPolygon polygon;
        polygon.m_x = c.xs;
        polygon.m_y = c.ys;
        KSewCreate::CreateHemOutline(&polygon, c.a, c.b);
        SCOPED_TRACE(c.name);
        ExpectPoints(PointsOf(polygon), c.want, 1e-9);
    }
    // Corner and curve flags go with their vertices (a repeated vertex is
    // dropped with its flag first); without flags none are made.
    KPolygon flagged;
    // The repeated (100, 0) and its flag are dropped first, so the five input flags become eight
    // after unfolding.
    flagged.m_x = {0, 100, 100, 100, 0};
    flagged.m_y = {0, 0, 0, 50, 50};
    flagged.m_flags = {1, 0, 0, 1, 1};
    KSewCreate::CreateHemOutline(&flagged, KPoint(100, 0), KPoint(100, 50));
    ExpectPoints(PointsOf(flagged), cases[0].want, 1e-9);
    EXPECT_EQ(flagged.m_flags, (std::vector<int32_t>{1, 0, 0, 1, 1, 1, 1, 1}));
    KPolygon plain;
    plain.m_x = cases[0].xs;
    plain.m_y = cases[0].ys;
    KSewCreate::CreateHemOutline(&plain, cases[0].a, cases[0].b);
    EXPECT_TRUE(plain.m_flags.empty());

    // Two points are too few to unfold and stay unchanged; a null polygon is accepted without a
    // crash.
    KPolygon two;
    two.m_x = {0, 1};
    two.m_y = {0, 1};
    KSewCreate::CreateHemOutline(&two, KPoint(0, 0), KPoint(0, 1));
    EXPECT_EQ(two.m_x.size(), 2u);
    KSewCreate::CreateHemOutline(nullptr, KPoint(0, 0), KPoint(0, 1));
}

TEST(KSewCreate, DefaultGrainLines) {
    // On the 90 x 60 piece the default line is vertical through x = 45 and covers the middle third
    // of the height, from y = 20 to 40.
    SewPiece upright({{0, 0}, {90, 0}, {90, 60}, {0, 60}});
    upright.Sew();
    const tagKLINE& up = upright.piece.GetSiLiuLineInfo().GetLine();
    EXPECT_DOUBLE_EQ(up.x1, 45);
    EXPECT_DOUBLE_EQ(up.y1, 20);
    EXPECT_DOUBLE_EQ(up.x2, 45);
    EXPECT_DOUBLE_EQ(up.y2, 40);

    SewPiece level({{0, 0}, {90, 0}, {90, 60}, {0, 60}});
    // SetHorzZhiBan(true) lays the line level instead: at y = 30 across the middle third of the
    // width, from x = 30 to 60.
    level.piece.GetMarkData().SetHorzZhiBan(true);
    level.Sew();
    const tagKLINE& side = level.piece.GetSiLiuLineInfo().GetLine();
    EXPECT_DOUBLE_EQ(side.x1, 30);
    EXPECT_DOUBLE_EQ(side.y1, 30);
    EXPECT_DOUBLE_EQ(side.x2, 60);
    EXPECT_DOUBLE_EQ(side.y2, 30);

    // With no points the line falls at x = 0 with y ends at 33333 and -33333.
    SewPiece empty({});
    empty.Sew();
    const tagKLINE& none = empty.piece.GetSiLiuLineInfo().GetLine();
    EXPECT_DOUBLE_EQ(none.x1, 0);
    EXPECT_NEAR(none.y1, 33333, 1e-6);
    EXPECT_NEAR(none.y2, -33333, 1e-6);
}

TEST(KSewCreate, GrainLineTiedToPointsTurnsWithThem) {
    SewPiece sewn(Rectangle100x50());
    sewn.Sew();
    KSiLiuLineInfo& grain = sewn.piece.GetSiLiuLineInfo();
    // Angle 0.1 against points at angle 6.2: the raw difference exceeds a
    // quarter turn, so the line turns by 6.1 + pi and ends anti-parallel.
    grain.SetLine(0, 0, 10 * std::cos(0.1), -10 * std::sin(0.1));
    KPoint p1(0, 0), p2(std::cos(6.2), -std::sin(6.2));
    // ParaSiLiuLine turns the line and ties it to p1 and p2, which GetPLine then hands back as the
    // same objects.
    KSewCreate(&sewn.piece).ParaSiLiuLine(&p1, &p2, 0, 0);
    EXPECT_NEAR(KMath::Angle(grain.GetLine().x1, grain.GetLine().y1, grain.GetLine().x2,
                             grain.GetLine().y2),
                6.2 - 3.14159265358, 1e-9);
    KPoint* a = nullptr;
    KPoint* b = nullptr;
    grain.GetPLine(&a, &b);
    EXPECT_EQ(a, &p1);
    EXPECT_EQ(b, &p2);

    // A rebuild turns the line after its points: make them vertical.
    grain.SetPLine(sewn.points[1], sewn.points[2]);
    grain.SetLine(40, 25, 60, 25);
    KSewCreate::CreateSewDataPAT(&sewn.piece);
    EXPECT_NEAR(grain.GetLine().x1, 50, 1e-9);
    EXPECT_NEAR(grain.GetLine().x2, 50, 1e-9);
    EXPECT_NEAR(std::fabs(grain.GetLine().y2 - grain.GetLine().y1), 20, 1e-9);
}

namespace {

// Shapely's mitred buffer of the clean outline against our coarse outline.
constexpr const char* kBufferScript = R"py(
import sys
from shapely.geometry import Polygon
rows = [[float(v) for v in l.split()] for l in open(sys.argv[1]).read().split("\n") if l]
for i in range(0, len(rows), 2):
    d = rows[i][0]
    clean = Polygon(list(zip(rows[i][1::2], rows[i][2::2])))
    ours = Polygon(list(zip(rows[i + 1][0::2], rows[i + 1][1::2])))
    theirs = clean.buffer(d, join_style=2, mitre_limit=1000)
    assert ours.is_valid, i
    assert ours.symmetric_difference(theirs).area < 1e-6, (i, ours.wkt, theirs.wkt)
    assert len(ours.exterior.coords) == len(theirs.exterior.coords), (i, ours.wkt, theirs.wkt)
print(len(rows) // 2)
)py";

}  // namespace

TEST(KSewCreate, ConvexPiecesAgreeWithAMitredBuffer) {
    constexpr const char* kPython = "/usr/bin/python3";
    QProcess probe;
    probe.start(kPython, {"-c", "import shapely"});
    // Shapely is probed first so the test is skipped, not failed, where it cannot be imported
    // within 30 seconds.
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0) {
        GTEST_SKIP() << "no python3-shapely";
    }
    const std::vector<std::pair<Points, double>> pieces = {
        {Rectangle100x50(), 10},
        {{{0, 0}, {80, 10}, {60, 70}}, 7.5},
        {{{10, 0}, {70, 5}, {95, 40}, {60, 90}, {5, 60}}, 12},
        // The other turning sense.
        {{{0, 0}, {0, 40}, {50, 45}, {65, 5}}, 3},
    };
    const auto path = TestOutputDir() / "seam_shapely.txt";
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::trunc);
    for (const auto& [corners, amount] : pieces) {
        SewPiece sewn(corners, amount);
        const KPolygon& coarse = sewn.Sew();
        // A convex piece with mitred corners keeps one coarse point per corner.
        ASSERT_EQ(coarse.m_x.size(), corners.size());
        out << FormatFixed(amount, 9);
        for (const auto& [x, y] : corners) {
            out << ' ' << FormatFixed(x, 9) << ' ' << FormatFixed(y, 9);
        }
        out << '\n';
        for (const auto& [x, y] : PointsOf(coarse)) {
            out << FormatFixed(x, 9) << ' ' << FormatFixed(y, 9) << ' ';
        }
        out << '\n';
    }
    out.close();
    QProcess process;
    // Merged channels put the script's assertion text into the failure message.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(kPython, {"-c", kBufferScript, QString::fromStdString(path.string())});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAll().toStdString();
}
