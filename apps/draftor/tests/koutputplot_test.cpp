/*
 * Tests plotting the output layout. It checks how polygons, paired lines, polylines and grain
 * lines become plot objects under a placement, and the rules for label angles, text sizes and name
 * lines. It also reads whole print files and PLT output back through a test plot module.
 * OutputPlot registers that module and creates the print manager before each test, then frees
 * unused libraries after it. OutputNoPlotter frees them first and checks that no plotter is
 * loaded, so its plotting calls make nothing.
 */
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <regex>

#include "apps/draftor/output/koutputlabels.h"
#include "apps/draftor/output/koutputlayout.h"
#include "apps/draftor/output/koutputplot.h"
#include "apps/draftor/tests/outputfixture.h"
#include "core/model/plot/kprinting.h"
#include "core/testing/kplotmodule.h"
#include "platform/text/knumbertext.h"
#include "platform/component/kcomruntime.h"
#include "core/model/geometry/kpolyline.h"

// No plotting server: the registry of the test names none and no earlier
// test keeps one loaded.
class OutputNoPlotter : public OutputWorld {
protected:
    void SetUp() override {
        // Frees libraries before setup, so a plot module an earlier test left loaded cannot make
        // the print manager valid.
        CoFreeUnusedLibraries();
        OutputWorld::SetUp();
        ASSERT_FALSE(m_doc->GetOutputLayout().GetPrintManage().IsValid());
    }
};

class OutputPlot : public OutputWorld {
protected:
    void SetUp() override {
        OutputWorld::SetUp();
        // The module is registered before Create, and the test stops if either step fails.
        ASSERT_TRUE(kplotmodule::Register(VZ_DRAFTOR_BUILD_DIR));
        ASSERT_TRUE(Layout().GetPrintManage().Create());
    }
    void TearDown() override {
        OutputWorld::TearDown();
        // Unloaded again, so that later tests find no plotter unless they ask.
        CoFreeUnusedLibraries();
    }
    void Build() { BuildLayout(true); }
    // Reads each plot object back as a line with its points, type and data, in list order.
    std::vector<kplotmodule::Line> Lines(KPlotObjects& list) {
        std::vector<kplotmodule::Line> lines;
        for (int i = 0; i < list.GetCount(); ++i) {
            lines.push_back(kplotmodule::ReadPolyline(list.GetAt(i)));
        }
        return lines;
    }
    // Creates a print file for page 0 over the layout's width and length, cut to whole numbers,
    // reads its lines and releases it. A null file fails the test and gives no lines; size,
    // minSize and fixed are passed through unchanged.
    std::vector<kplotmodule::Line> PrintFileLines(long size = 10, long minSize = 4, long fixed = 1) {
        IIPrintFile* file = CreatePrintFile(Layout(), 0, static_cast<long>(Layout().GetWidth()),
                                            static_cast<long>(Layout().GetLength()), size, minSize, fixed);
        EXPECT_NE(file, nullptr);
        if (!file) {
            return {};
        }
        std::vector<kplotmodule::Line> lines = kplotmodule::ReadPrintFile(file);
        ReleasePrintFile(file);
        return lines;
    }
};

TEST_F(OutputPlot, ConversionsOfLinesOutlinesPairsAndGrain) {
    const KPlotPlace none;
    KPlotObjects list;
    KPolygon outline;
    outline.m_x = {0, 10, 10};
    outline.m_y = {0, 0, 5};
    // The polygon is closed on output: three points come back as four, ending at the first.
    PlotAddPolygon(list, &outline, none, 0, 0);
    KComline pairs;
    pairs.m_x = {0, 1, 2, 3, 4};
    pairs.m_y = {0, 0, 0, 0, 0};
    // Pairs become separate segments, 0 to 1 and 2 to 3, while the fifth, unpaired point is
    // dropped; 3 and 1 come back as type and data.
    PlotAddComline(list, &pairs, none, 3, 1);
    KPolyline single;
    single.m_x = {1};
    single.m_y = {1};
    PlotAddPolyline(list, &single, none, 0, 0);
    // A one-point polyline and a null one add nothing, so these six calls yield five lines.
    PlotAddPolyline(list, nullptr, none, 0, 0);
    KComline grain;
    grain.m_x = {0, 100};
    grain.m_y = {0, 0};
    // false gives a grain barbed at both ends, four points; true gives one barbed only after the
    // second point, three points.
    PlotAddGrainLine(list, &grain, none, 0, 0, false);
    PlotAddGrainLine(list, &grain, none, 0, 0, true);

    const auto lines = Lines(list);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].x, (std::vector<double>{0, 10, 10, 0}));
    EXPECT_EQ(lines[0].y, (std::vector<double>{0, 0, 5, 0}));
    EXPECT_EQ(lines[1].x, (std::vector<double>{0, 1}));
    EXPECT_EQ(lines[2].x, (std::vector<double>{2, 3}));
    EXPECT_EQ(lines[1].type, 3);
    EXPECT_EQ(lines[1].data, 1);
    // Two-way: barb, P1, P2, barb.
    ASSERT_EQ(lines[3].x.size(), 4u);
    EXPECT_NEAR(lines[3].x[0], 8.660254, 1e-6);
    EXPECT_NEAR(lines[3].y[0], 5, 1e-9);
    EXPECT_NEAR(lines[3].x[3], 91.339746, 1e-6);
    EXPECT_NEAR(lines[3].y[3], -5, 1e-9);
    // One-way: P1, P2, barb.
    ASSERT_EQ(lines[4].x.size(), 3u);
    EXPECT_EQ(lines[4].x[0], 0);
    EXPECT_NEAR(lines[4].x[2], 91.339746, 1e-6);

    // The placement: turned a quarter about (5, 0), then moved.
    KPlotObjects moved;
    KPlotPlace place;
    place.centerX = 5;
    place.angle = 1.5707963267948966;
    place.dx = 100;
    place.dy = 50;
    PlotAddComline(moved, &pairs, place, 0, 0);
    const auto turned = Lines(moved);
    // The first point (0, 0) is 5 left of the centre; after the turn it lies at (5, 5), and the
    // move of 100, 50 gives (105, 55).
    EXPECT_NEAR(turned[0].x[0], 105, 1e-9);
    EXPECT_NEAR(turned[0].y[0], 55, 1e-9);
}

TEST(OutputPlotRules, LabelAnglesTextSizesAndNames) {
    // 2 and 4 are turned half a turn, 2 forward and 4 back, while 1 and 5 are kept as they are.
    EXPECT_DOUBLE_EQ(PlotLabelAngle(2.0), 2.0 + 3.14159265358);
    EXPECT_DOUBLE_EQ(PlotLabelAngle(4.0), 4.0 - 3.14159265358);
    EXPECT_DOUBLE_EQ(PlotLabelAngle(1.0), 1.0);
    EXPECT_DOUBLE_EQ(PlotLabelAngle(5.0), 5.0);

    struct Case {
        double grain, longest;
        long size, minSize, fixed;
        double expected;
    };
    // Unless fixed is 1, these cases fit size scaled by grain over longest and raised to minSize.
    // 300 of 600 gives 5; 100 of 600 gives about 1.67 and so 4; 240 of 600 gives exactly 4. fixed
    // 1, or a longest of 0, gives the full 10.
    const Case cases[] = {{300, 600, 10, 4, 0, 5}, {600, 600, 10, 4, 0, 10}, {100, 600, 10, 4, 0, 4},
                          {100, 600, 10, 4, 1, 10}, {0, 0, 10, 4, 0, 10}, {240, 600, 10, 4, 0, 4}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(PlotTextSize(c.grain, c.longest, c.size, c.minSize, c.fixed), c.expected)
            << c.grain << "/" << c.longest;
    }

    // Names are joined by two spaces; empty names after the first still add their separators,
    // while empty names before a lone last one add nothing.
    EXPECT_EQ(KOutputLabels::NamesLine("L", "", ""), "L    ");
    EXPECT_EQ(KOutputLabels::NamesLine("", "", "M"), "M");
    EXPECT_EQ(KOutputLabels::NamesLine("L", "G", "M"), "L  G  M");
    // Both rates 0 give no line; with one rate set, both are written, the 0 included.
    EXPECT_EQ(KOutputLabels::ShrinkLine(0, 0), "");
    EXPECT_EQ(KOutputLabels::ShrinkLine(1.5, 0), "缩水率:经向1.5%纬向0%");
}

TEST_F(OutputPlot, EmptyLayoutGivesTheFourFrameLines) {
    const auto lines = PrintFileLines();
    // With no items only the frame is plotted. The first line runs along x 0 from 0 to the width
    // 1440, and the other three have every x at 0, the largest x of an empty layout.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].x, (std::vector<double>{0, 0}));
    EXPECT_EQ(lines[0].y, (std::vector<double>{0, 1440}));
    for (size_t i = 1; i < 4; ++i) {
        for (double x : lines[i].x) {
            EXPECT_EQ(x, 0);
        }
    }
}

// The sample offered to a new user plots from the output layout: its two
// fabric pieces become items, and the plot holds more than the frame; one
// piece for each of its four sizes when they are laid apart.
TEST_F(OutputPlot, TheSampleFillsTheLayoutAndThePlot) {
    const char* source = std::getenv("VZ_SOURCE_DIR");
    // The sample file is found under the source folder named by VZ_SOURCE_DIR.
    ASSERT_NE(source, nullptr) << "ctest gives the tests the source folder";
    ASSERT_TRUE(m_doc->OpenPath((std::filesystem::path(source) / "samples" / "sample.kpd").string()));
    Build();
    ASSERT_EQ(Layout().GetItemCount(), 2);
    EXPECT_GT(PrintFileLines().size(), 4u);
    Layout().SetOverlay(false);
    Layout().CreateItems();
    std::vector<std::string> items;
    for (int i = 0; i < Layout().GetItemCount(); ++i) {
        items.push_back(Layout().GetAtItem(i)->GetPattern()->GetName() + Layout().GetAtItem(i)->GetSizeName());
    }
    EXPECT_EQ(items, (std::vector<std::string>{"矩形S", "矩形M", "矩形L", "矩形XL", "弧形S", "弧形M", "弧形L",
                                               "弧形XL"}));
}

TEST_F(OutputPlot, CoarseOutlineDataSingleTwoOverlayZero) {
    SetSizes({"S", "M"});
    AddPiece({"A", 0, 0, 100, 50});
    Layout().SetShowClean(false);
    Build();
    // The outlines are the lines of five points: both sizes stacked, data 0.
    const auto outlines = [](const std::vector<kplotmodule::Line>& lines) {
        std::vector<int32_t> data;
        for (const auto& line : lines) {
            if (line.x.size() == 5) {
                data.push_back(line.data);
            }
        }
        return data;
    };
    auto lines = PrintFileLines();
    // In overlay mode both sizes are stacked on one item and each outline carries data 0; in
    // single mode each size is its own item and each outline carries data 2.
    EXPECT_EQ(outlines(lines), (std::vector<int32_t>{0, 0}));
    Layout().SetOverlay(false);
    Layout().CreateItems();
    Layout().AutoArrange();
    lines = PrintFileLines();
    EXPECT_EQ(outlines(lines), (std::vector<int32_t>{2, 2}));
    // The frame ends at the largest x of everything.
    const kplotmodule::Line& right = lines.back();
    double maxX = 0;
    for (const auto& line : lines) {
        for (double x : line.x) {
            maxX = std::max(maxX, x);
        }
    }
    EXPECT_EQ(right.x, (std::vector<double>{maxX, maxX}));
    EXPECT_EQ(right.y, (std::vector<double>{0, 1440}));
}

TEST_F(OutputPlot, PltOfTwoPiecesIsReadByHp2xxWithinTheFrame) {
    if (!std::filesystem::exists("/usr/bin/hp2xx")) GTEST_SKIP() << "hp2xx is not installed";
    SetSizes({"M"});
    AddPiece({"A", 0, 0, 300, 200});
    AddPiece({"B", 0, 0, 200, 100, true, 90});
    Build();
    const auto lines = PrintFileLines();
    double maxX = 0;
    for (const auto& line : lines) {
        for (size_t i = 0; i < line.x.size(); ++i) {
            maxX = std::max(maxX, line.x[i]);
            // Every plotted y stays within the width, 0 to 1440, up to a tiny tolerance.
            EXPECT_GE(line.y[i], -1e-9);
            EXPECT_LE(line.y[i], 1440 + 1e-9);
        }
    }
    ASSERT_TRUE(Layout().WritePLT(0, Path("two.plt").string()));
    std::string output;
    // RunHp2xx converts the PLT to an image and returns its exit status and text; the test needs
    // status 0 and no ignored command.
    EXPECT_EQ(kplotmodule::RunHp2xx(Path("two.plt"), Path("two.png"), output), 0) << output;
    EXPECT_NE(output.find("HPGL command(s) ignored: 0"), std::string::npos) << output;
    std::smatch range;
    const std::regex pattern(R"(Coordinate range: \((-?[0-9.]+), (-?[0-9.]+)\) \.\.\. \((-?[0-9.]+), (-?[0-9.]+)\))");
    ASSERT_TRUE(std::regex_search(output, range, pattern)) << output;
    // 40 plotter units a millimetre; the server may turn the plot.
    const auto number = [&range](int i) { return KNumberText::ParseDouble(range[i].str()); };
    // a and b are the extents of the range hp2xx reports. Taken without regard to which is longer,
    // they must match the plot's x extent, at least 1440, and the width, times 40, within 2 units.
    // For example maxX 700 expects 57600 and 28000.
    const double a = number(3) - number(1);
    const double b = number(4) - number(2);
    const double longer = std::max(a, b), shorter = std::min(a, b);
    EXPECT_NEAR(longer, std::max(maxX, 1440.0) * 40, 2) << output;
    EXPECT_NEAR(shorter, std::min(maxX, 1440.0) * 40, 2) << output;
}

TEST_F(OutputPlot, PltLabelsStandUprightInThePlot) {
    SetSizes({"7"});
    Layer().SetName("F");
    KPattern* piece = AddPiece({"T", 0, 0, 300, 200});
    KMarkEnding& graded = *piece->GetMarkData().GetAtMarkEnding(0);
    graded.SetGroupName("T");
    graded.SetDouble(7);
    Build();
    ASSERT_TRUE(Layout().WritePLT(0, Path("labels.plt").string()));
    // hp2xx, where present, must also accept the file; the stroke check below reads the PLT itself
    // and runs either way.
    if (std::filesystem::exists("/usr/bin/hp2xx")) {
        std::string output;
        EXPECT_EQ(kplotmodule::RunHp2xx(Path("labels.plt"), Path("labels.png"), output), 0) << output;
    }
    // "F  T  7" over "T * 7"; no stroke of a label is 25 mm long (40 units a mm).
    const auto glyphs = kplotmodule::CountBarGlyphs(kplotmodule::ReadHpglStrokes(Path("labels.plt")), 1000);
    EXPECT_GE(glyphs.barOnTop, 3);  // the bars that trace whole
    EXPECT_EQ(glyphs.barAtFoot, 0);
}

TEST_F(OutputNoPlotter, WithoutTheModuleNothingIsMade) {
    KOutputLayout& layout = m_doc->GetOutputLayout();
    SetSizes({"M"});
    AddPiece({"A"});
    layout.InitDefault();
    layout.CreateItems();
    // Without the module WritePLT fails and the page count is 0. Plot and PrintPage are only
    // called to show they return, and the check after them finds no file written.
    EXPECT_FALSE(layout.WritePLT(0, Path("none.plt").string()));
    EXPECT_EQ(layout.GetPrintPageCount(0, 210, 297), 0);
    layout.Plot(0);
    layout.PrintPage(0, 210, 297);
    EXPECT_FALSE(std::filesystem::exists(Path("none.plt")));
}
