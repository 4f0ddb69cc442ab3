/*
 * Tests the plot job: how AddPolyline normalises a polyline, and how CutPages splits a plot into
 * page cells using the profile's page sizes, the scale and the offsets. It also covers seam marks
 * on cells, page range parsing and selection, page and job transforms, the geometry helpers and
 * spool file names. PlotJobFixture supplies a job, its profile and the profile list, and Add puts
 * a polyline into the job. The static PlotJob helpers are called directly on hand-built PlotPage
 * values. The expected borders at 500 and 1000 show that the default profile cuts every 500 along
 * x.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/krecordingprompt.h"
#include "plotserver/output/plotgeometry.h"
#include "plotserver/output/spoolfile.h"
#include "plotserver/settings/programfolder.h"
#include "plotserver/testing/plotjobfixture.h"

namespace {

using Points = std::vector<std::pair<double, double>>;

// Copies the X and Y vectors into pairs, so whole polylines compare in one EXPECT_EQ; both vectors
// are read up to the size of X.
Points PointsOf(const GPolyline& polyline) {
    Points points;
    for (size_t i = 0; i < polyline.X.size(); ++i) points.emplace_back(polyline.X[i], polyline.Y[i]);
    return points;
}

// Asserts the count first, so the loop never indexes past the polyline.
void ExpectNear(const GPolyline& polyline, const Points& expected) {
    ASSERT_EQ(polyline.X.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(polyline.X[i], expected[i].first, 1e-6) << i;
        EXPECT_NEAR(polyline.Y[i], expected[i].second, 1e-6) << i;
    }
}

TEST(PlotJobTest, AddPolylineNormalisesDirection) {
    struct Case {
        const char* what;
        Points in;
        Points stored;  // empty: not kept
    };
    // Closed polylines (first point equal to last) are rotated to start at the first point of
    // least x. In the square, (0,10) at index 2 comes before (0,0), which has the same x. Open
    // polylines whose first segment runs right to left are reversed. Consecutive duplicate points
    // are removed, and anything left with fewer than two points is not stored.
    const Case cases[] = {
        {"closed square from its right corner starts at the first leftmost",
         {{10, 0}, {10, 10}, {0, 10}, {0, 0}, {10, 0}},
         {{0, 10}, {0, 0}, {10, 0}, {10, 10}, {0, 10}}},
        {"only a strictly smaller x moves the start",
         {{5, 5}, {0, 0}, {0, 9}, {5, 5}},
         {{0, 0}, {0, 9}, {5, 5}, {0, 0}}},
        {"open, first segment right to left: reversed",
         {{5, 0}, {0, 1}, {50, 2}, {100, 3}},
         {{100, 3}, {50, 2}, {0, 1}, {5, 0}}},
        {"open, left to right at the start: kept",
         {{0, 0}, {5, 1}, {-50, 2}},
         {{0, 0}, {5, 1}, {-50, 2}}},
        {"repeated points removed", {{0, 0}, {0, 0}, {3, 3}, {3, 3}, {3, 3}}, {{0, 0}, {3, 3}}},
        {"collapses to one point", {{2, 2}, {2, 2}, {2, 2}}, {}},
        {"a single point", {{1, 1}}, {}},
    };
    // A fresh fixture per case keeps earlier polylines out of GetPolylines.
    for (const Case& c : cases) {
        PlotJobFixture fixture;
        auto polyline = std::make_unique<GPolyline>();
        for (const auto& [x, y] : c.in) polyline->AddPoint(x, y);
        fixture.Job().AddPolyline(std::move(polyline));
        if (c.stored.empty()) {
            EXPECT_TRUE(fixture.Job().GetPolylines().empty()) << c.what;
        } else {
            ASSERT_EQ(fixture.Job().GetPolylines().size(), 1u) << c.what;
            EXPECT_EQ(PointsOf(*fixture.Job().GetPolylines()[0]), c.stored) << c.what;
        }
    }
}

TEST(PlotJobTest, PageCountsAndBorders) {
    PlotJobFixture fixture;
    fixture.Add({{0, 0}, {1001, 30}});
    // With cuts every 500 along x, a length of 1001 needs three pages, while a length of exactly
    // 1000 needs two.
    EXPECT_EQ(fixture.Job().GetPageCountX(), 3);
    EXPECT_EQ(fixture.Job().GetPageCountY(), 1);
    fixture.Job().SetOffsets(0, 5000);  // the width count ignores the y offset
    EXPECT_EQ(fixture.Job().GetPageCountY(), 1);

    PlotJobFixture exact;
    exact.Add({{0, 0}, {1000, 30}});
    EXPECT_EQ(exact.Job().GetPageCountX(), 2);
    const PlotPages pages = exact.Job().CutPages(false, false);
    ASSERT_EQ(pages.size(), 2u);
    struct Case {
        double x;
        int page;
    };
    // x up to 500 goes to page 0 and anything above to page 1; values before the first page or
    // past the last clamp to the end pages.
    for (const Case& c : {Case{-5, 0}, Case{500, 0}, Case{500.01, 1}, Case{1000, 1}, Case{1e9, 1}}) {
        EXPECT_EQ(PlotJob::PageIndexX(pages, c.x), c.page) << c.x;
    }
    PlotPages three(3);
    for (int i = 0; i < 3; ++i) {
        three[static_cast<size_t>(i)].xmin = i * 10;
        three[static_cast<size_t>(i)].xmax = (i + 1) * 10;
    }
    EXPECT_EQ(PlotJob::PageIndexX(three, 20), 2);  // later borders go right
    EXPECT_EQ(PlotJob::PageIndexX(three, 10), 0);  // the first border goes left
    EXPECT_EQ(PlotJob::PageIndexX(three, 19.9), 1);
    // An empty page list gives -1.
    EXPECT_EQ(PlotJob::PageIndexX(PlotPages(), 1), -1);

    PlotJobFixture none;
    // With no current profile nothing can be cut: zero pages and an empty cut.
    none.List().SetCurrent(-1);
    none.Add({{0, 0}, {10, 10}});
    EXPECT_EQ(none.Job().GetPageCountX(), 0);
    EXPECT_TRUE(none.Job().CutPages(true, false).empty());
}

TEST(PlotJobTest, ProfileWithoutPositiveSizesCutsNothing) {
    // Each pass sets exactly one of the four sizes to zero or a negative value, and any one of
    // them stops cutting.
    for (int field = 0; field < 4; ++field) {
        PlotJobFixture fixture;
        fixture.Add({{0, 0}, {900, 30}});
        PoltObject& profile = fixture.Profile();
        if (field == 0) profile.PageLength = 0;
        if (field == 1) profile.PageWidth = -5;
        if (field == 2) profile.ResolutionX = 0;
        if (field == 3) profile.ResolutionY = -0.025;
        EXPECT_EQ(fixture.Job().GetPageCountX(), 0) << field;
        EXPECT_TRUE(fixture.Job().CutPages(true, false).empty()) << field;
    }
}

TEST(PlotJobTest, SegmentAcrossTwoBordersSplitsInThree) {
    PlotJobFixture fixture;
    // The segment from (0,0) to (1200,120) has slope 0.1, so it is split where it crosses x = 500
    // and x = 1000, at y = 50 and y = 100. Each piece keeps the name "2".
    fixture.Add({{0, 0}, {1200, 120}}, "2");
    const PlotPages pages = fixture.Job().CutPages(false, false);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(PointsOf(pages[0].polylines.at(0)), (Points{{0, 0}, {500, 50}}));
    EXPECT_EQ(PointsOf(pages[1].polylines.at(0)), (Points{{500, 50}, {1000, 100}}));
    EXPECT_EQ(PointsOf(pages[2].polylines.at(0)), (Points{{1000, 100}, {1200, 120}}));
    EXPECT_EQ(pages[1].polylines[0].GetName(), "2");
    // Going left crosses at the pages' starts.
    PlotPages back(pages.size());
    // Only the rectangles are copied, so ClipPagesX fills otherwise empty pages with the reversed
    // segment alone.
    for (size_t i = 0; i < pages.size(); ++i) {
        back[i].xmin = pages[i].xmin;
        back[i].xmax = pages[i].xmax;
    }
    PlotJob::ClipPagesX(back, *PlotJobFixture::Polyline({{1200, 0}, {0, 0}}));
    EXPECT_EQ(PointsOf(back[1].polylines.at(0)), (Points{{1000, 0}, {500, 0}}));
}

TEST(PlotJobTest, CutScalesOffsetsAndMirrors) {
    PlotJobFixture fixture;
    fixture.Add({{0, 0}, {300, 10}, {300, 20}});
    // Scale 2 turns (0,0),(300,10),(300,20) into (0,0),(600,20),(600,40), and the offsets give
    // (30,7),(630,27),(630,47). Mirroring y over 7..47 maps y to 54 - y, giving
    // (30,47),(630,27),(630,7). The border at 30 + 500 = 530 crosses the first segment at 5/6 of
    // its length, where y = 47 - 20 * 5/6 = 30.333.
    fixture.Job().SetScale(2);
    fixture.Job().SetOffsets(30, 7);
    const PlotPages pages = fixture.Job().CutPages(true, false);
    ASSERT_EQ(pages.size(), 2u);  // 600 mm scaled
    EXPECT_DOUBLE_EQ(pages[1].xmin, 530);
    EXPECT_DOUBLE_EQ(pages[1].xmax, 1030);
    EXPECT_DOUBLE_EQ(pages[0].ymax, 47);
    // Doubled about the origin, moved by the offsets, y mirrored over 7..47.
    ExpectNear(pages[0].polylines.at(0), {{30, 47}, {530, 30.333333333}});
    ExpectNear(pages[1].polylines.at(0), {{530, 30.333333333}, {630, 27}, {630, 7}});

    PlotJobFixture flat;
    flat.Add({{0, 5}, {800, 5}});
    // A horizontal polyline has zero height.
    EXPECT_TRUE(flat.Job().CutPages(true, false).empty());  // no height, no page
}

TEST(PlotJobTest, WidePlotIsCutIntoRowsAlongTheLength) {
    PlotJobFixture fixture;
    // Pages are 500 along x and 100 across, so the 800 by 150 plot fills two cells along and two
    // rows.
    fixture.Profile().SetPageSize(500, 100);
    fixture.Add({{0, 0}, {0, 150}, {800, 150}});
    const PlotPages pages = fixture.Job().CutPages(false, false);
    ASSERT_EQ(pages.size(), 4u);  // 2 along, 2 rows
    // Rectangles stay where the cells were.
    EXPECT_DOUBLE_EQ(pages[2].ymin, 100);
    EXPECT_DOUBLE_EQ(pages[3].xmin, 500);
    // Row 1 starts 100 mm after the plot's end (800), in row 0's band.
    EXPECT_EQ(PointsOf(pages[2].polylines.at(0)), (Points{{900, 0}, {900, 50}, {1400, 50}}));
    // Row 0 holds the vertical edge up to the row border at y = 100.
    EXPECT_EQ(PointsOf(pages[0].polylines.at(0)), (Points{{0, 0}, {0, 100}}));
}

TEST(PlotJobTest, SeamMarksOnAnEightyMillimetreCell) {
    OverrideProgramFolderForTesting(std::filesystem::temp_directory_path());  // no font: no text
    PlotPage cell;
    cell.xmin = 0;
    cell.xmax = 500;
    cell.ymin = 0;
    cell.ymax = 100;
    cell.polylines.push_back(*PlotJobFixture::Polyline({{20, 10}, {100, 90}}, "1"));
    // The content spans x 20..100, which is 80 long.
    PlotJob::AddSeamMarks(cell, true, 1);
    OverrideProgramFolderForTesting({});
    // The cell now holds the content polyline, two arrows and five dashes.
    ASSERT_EQ(cell.polylines.size(), 1u + 2 + 5);
    // Arrows at a third and two thirds, pointing down from the upper edge.
    const GPolyline& arrow = cell.polylines[1];
    // Each arrow has 8 points. Point 3 is its tip, at x = 20 + 80/3 and y = 80, which is 20 below
    // the upper edge at 100.
    EXPECT_EQ(arrow.GetCount(), 8);
    EXPECT_DOUBLE_EQ(arrow.X[3], 20 + 80.0 / 3);
    EXPECT_DOUBLE_EQ(arrow.Y[3], 80);
    EXPECT_DOUBLE_EQ(cell.polylines[2].X[3], 20 + 160.0 / 3);
    // The dashes lie on the upper edge y = 100 over the content's x range 20..100: 10 on, 10 off,
    // with the last one from 90 to 100.
    const double dashes[][2] = {{20, 30}, {40, 50}, {60, 70}, {80, 90}, {90, 100}};
    for (size_t k = 0; k < 5; ++k) {
        const GPolyline& dash = cell.polylines[3 + k];
        EXPECT_EQ(PointsOf(dash), (Points{{dashes[k][0], 100}, {dashes[k][1], 100}})) << k;
        EXPECT_EQ(dash.GetName(), "0");
    }
    PlotPage empty;
    // A cell without polylines gets no marks.
    PlotJob::AddSeamMarks(empty, false, 1);
    EXPECT_TRUE(empty.polylines.empty());
}

TEST(PlotJobTest, SeamMarksCarryTheRowNumberInTheFont) {
    // The built font lies beside the test program's server files.
    const std::filesystem::path font = std::filesystem::path(VZPLOT_BUILD_DIR) / "HxrCCvec.lib";
    ASSERT_TRUE(std::filesystem::exists(font));
    // Pointing the program folder at the build directory lets the seam marks find the font. The
    // folder is reset before the page assertions run.
    OverrideProgramFolderForTesting(VZPLOT_BUILD_DIR);
    PlotJobFixture fixture;
    fixture.Profile().SetPageSize(500, 100);
    fixture.Add({{0, 0}, {200, 150}});
    // With the second argument true, the cut adds seam marks.
    const PlotPages pages = fixture.Job().CutPages(false, true);
    OverrideProgramFolderForTesting({});
    ASSERT_EQ(pages.size(), 2u);
    // Row 0 holds the piece 133 mm long, then 3 arrows, the dashes and the
    // number's strokes on its upper edge, all named "0".
    size_t strokes = 0;
    // Index 0 is the content piece, so every later polyline is a mark.
    for (size_t k = 1; k < pages[0].polylines.size(); ++k) {
        EXPECT_EQ(pages[0].polylines[k].GetName(), "0");
        if (pages[0].polylines[k].GetCount() == 2) ++strokes;
    }
    // The 8-point arrows are the only marks that do not have two points.
    EXPECT_EQ(pages[0].polylines.size() - 1 - strokes, 3u);  // the arrows
    EXPECT_GT(strokes, 8u);                                  // dashes and the digit's strokes
}

TEST(PlotJobTest, ParseRange) {
    // Sets every page number in each inclusive run of the expected bitset.
    auto flags = [](std::initializer_list<std::pair<int, int>> runs) {
        PlotJob::RangeFlags f;
        for (auto [a, b] : runs) {
            for (int n = a; n <= b; ++n) f.set(static_cast<size_t>(n));
        }
        return f;
    };
    // Page numbers run 1..199, and a reversed run is swapped ("5-3"). A bound that is absent, 0,
    // above 199 or too large to parse counts as open, so the start becomes 1 and the end 199
    // ("7-0", "300-2", "99999999999999-1"). A lone "0", "250" or "-" selects nothing. Text after a
    // number is ignored ("2x"), and items without a number select nothing.
    const std::pair<const char*, PlotJob::RangeFlags> cases[] = {
        {"", flags({})},
        {"1,3-4", flags({{1, 1}, {3, 4}})},
        {"5-3", flags({{3, 5}})},
        {"-3", flags({{1, 3}})},
        {"197-", flags({{197, 199}})},
        {"0", flags({})},
        {"250", flags({})},
        {"0-4", flags({{1, 4}})},
        {"7-0", flags({{7, 199}})},
        {"300-2", flags({{1, 2}})},
        {"198-500", flags({{198, 199}})},
        {" 2x,,  6", flags({{2, 2}, {6, 6}})},
        {"a-b", flags({})},
        {"-", flags({})},
        {"99999999999999-1", flags({{1, 1}})},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(PlotJob::ParseRange(text), expected) << text;
}

TEST(PlotJobTest, SelectPagesLaysKeptPagesOut) {
    PlotJobFixture fixture;
    // A length of 2400 cuts into five pages of 500.
    fixture.Add({{0, 0}, {2400, 100}});
    const PlotPages all = fixture.Job().CutPages(true, false);
    ASSERT_EQ(all.size(), 5u);
    struct Case {
        const char* range;
        std::vector<double> starts;
    };
    // Kept pages are laid out again from 0, each still 500 long. "1,3-4" expects starts 0, 700 and
    // 1200: a 200 gap where page 2 was dropped, and none between pages 3 and 4. An empty range
    // keeps every page, while "0" and "250" keep none.
    const Case cases[] = {
        {"1,3-4", {0, 700, 1200}},
        {"", {0, 500, 1000, 1500, 2000}},
        {"1-5", {0, 500, 1000, 1500, 2000}},
        {"2", {0}},
        {"0", {}},
        {"250", {}},
    };
    for (const Case& c : cases) {
        // A fresh copy per case, since SelectPages changes its argument.
        PlotPages pages = all;
        PlotJob::SelectPages(pages, c.range);
        ASSERT_EQ(pages.size(), c.starts.size()) << c.range;
        for (size_t i = 0; i < pages.size(); ++i) {
            EXPECT_DOUBLE_EQ(pages[i].xmin, c.starts[i]) << c.range;
            EXPECT_DOUBLE_EQ(pages[i].xmax - pages[i].xmin, 500) << c.range;
        }
    }
    PlotPages pages = all;
    PlotJob::SelectPages(pages, "3");
    // The polylines move with their page.
    EXPECT_DOUBLE_EQ(pages[0].polylines.at(0).X[0], 0);
}

TEST(PlotJobTest, PageRotationComparesTheTurnsExactly) {
    PlotPage page;
    page.xmin = 0;
    page.xmax = 20;
    page.ymin = 0;
    page.ymax = 10;
    page.polylines.push_back(*PlotJobFixture::Polyline({{0, 0}, {20, 0}}));
    PlotPage turned = page;
    turned.Rotate(1.5707963267948966);  // a more precise quarter turn does nothing
    EXPECT_EQ(PointsOf(turned.polylines[0]), PointsOf(page.polylines[0]));
    // A quarter turn about the rectangle's centre (10,5) maps 0..20 by 0..10 to 5..15 by -5..15,
    // and maps the point (0,0) to (5,15).
    turned.Rotate(PlotGeometry::kQuarterTurn);
    EXPECT_NEAR(turned.xmin, 5, 1e-9);
    EXPECT_NEAR(turned.ymax, 15, 1e-9);
    EXPECT_NEAR(turned.polylines[0].X[0], 5, 1e-9);
    EXPECT_NEAR(turned.polylines[0].Y[0], 15, 1e-9);  // clockwise
    PlotPage half = page;
    // A half turn keeps the rectangle and maps (0,0) to (20,10).
    half.Rotate(-PlotGeometry::kHalfTurn);
    EXPECT_DOUBLE_EQ(half.xmax, 20);  // rectangle stays
    EXPECT_NEAR(half.polylines[0].X[0], 20, 1e-9);
    EXPECT_NEAR(half.polylines[0].Y[0], 10, 1e-9);
    // Mirroring within y 0..10 sends y = 10 back to 0.
    half.MirrorUToD();
    EXPECT_NEAR(half.polylines[0].Y[0], 0, 1e-9);
}

TEST(PlotJobTest, GeometryHelpers) {
    double x = -1, y = -1;
    // The output x and y come first, then the point, then the line's two ends: (3,4) drops onto
    // the x axis at (3,0).
    PlotGeometry::PerpendicularFoot(x, y, 3, 4, 0, 0, 10, 0);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(3.0, 0.0));
    // A line whose two ends coincide yields that end.
    PlotGeometry::PerpendicularFoot(x, y, 3, 4, 1, 1, 1, 1);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(1.0, 1.0));
    PlotGeometry::PerpendicularFoot(x, y, 3, 4, 1, 0, 1, 9);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(1.0, 4.0));
    // Projecting (2,0) onto the diagonal through (0,0) and (2,2) gives (1,1).
    PlotGeometry::PerpendicularFoot(x, y, 2, 0, 0, 0, 2, 2);
    EXPECT_DOUBLE_EQ(x, 1);
    EXPECT_DOUBLE_EQ(y, 1);
    // The expected (0,2) is the reflection of (2,0) across the line through (0,0) and (2,2).
    PlotGeometry::MirrorPoint(x, y, 0, 0, 2, 2, 2, 0);
    EXPECT_NEAR(x, 0, 1e-12);
    EXPECT_NEAR(y, 2, 1e-12);
    x = y = 7;
    // A degenerate line leaves x and y as they were.
    PlotGeometry::MirrorPoint(x, y, 1, 1, 1, 1, 2, 0);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(7.0, 7.0));  // untouched
    // Turning (10,0) a quarter turn about the origin gives (0,-10), which is clockwise.
    PlotGeometry::RotatePoint(x, y, 10, 0, 0, 0, PlotGeometry::kQuarterTurn);
    EXPECT_NEAR(x, 0, 1e-9);
    EXPECT_NEAR(y, -10, 1e-9);
    // On the line (0,0)-(10,5), x = 4 gives y = 2. A vertical line has no single y, so the call
    // returns false and sets y to 0; LineXAtY does the same with a horizontal line.
    EXPECT_TRUE(PlotGeometry::LineYAtX(y, 0, 0, 10, 5, 4));
    EXPECT_DOUBLE_EQ(y, 2);
    EXPECT_FALSE(PlotGeometry::LineYAtX(y, 3, 0, 3, 5, 3));
    EXPECT_EQ(y, 0);
    EXPECT_TRUE(PlotGeometry::LineXAtY(x, 7, 0, 7, 5, 2));
    EXPECT_EQ(x, 7);
    EXPECT_FALSE(PlotGeometry::LineXAtY(x, 0, 2, 9, 2, 2));
    EXPECT_EQ(x, 0);
}

TEST(PlotJobTest, JobTransforms) {
    PlotJobFixture fixture;
    fixture.Add({{10, 5}, {30, 25}});
    // Mirroring (10,5)-(30,25) yields (0,20),(20,0), placed against the axes.
    fixture.Job().MirrorUToD();
    EXPECT_EQ(PointsOf(*fixture.Job().GetPolylines()[0]), (Points{{0, 20}, {20, 0}}));
    fixture.Job().Move(1, 2);
    // After Move(1,2), the half turn swaps the ends of (1,22)-(21,2); the expected (20,0) puts the
    // result against the axes again.
    fixture.Job().Rotate(PlotGeometry::kHalfTurn);
    const GPolyline& turned = *fixture.Job().GetPolylines()[0];
    EXPECT_NEAR(turned.X[0], 20, 1e-9);
    EXPECT_NEAR(turned.Y[0], 0, 1e-9);
}

TEST(PlotJobTest, TimeStampNames) {
    EXPECT_EQ(SpoolFile::TimeStampName(9, 5, 7), "5937034");
    EXPECT_EQ(SpoolFile::TimeStampName(23, 59, 59), "3295953340");
    EXPECT_EQ(SpoolFile::TimeStampName(0, 0, 0), "0030034");
    // PageFileName appends "Page" and the page number to the spool path.
    EXPECT_EQ(SpoolFile::PageFileName("/s/5937034", 2), std::filesystem::path("/s/5937034Page2"));
}

}  // namespace
