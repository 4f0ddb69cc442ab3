/*
 * Tests the bed's print output: CreateBedPrintFile turns a bed and its output switches into a
 * print file of polylines, which kplotmodule reads back so each element can be checked against
 * golden coordinates. Coordinates come out at a thousandth of the bed's units, so a piece at 10000
 * by 20000 lands at 10 by 20. The header text, the size list and CutPrintText are checked as
 * strings. PLT files go through SavePLTFile and are checked with hp2xx when it is installed. A
 * fake print queue records what the maker plots, prints and counts, and a maker with no plot
 * module registered must answer zero to every output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "core/model/plot/kprinting.h"
#include "core/testing/kfakeprintqueue.h"
#include "core/testing/kplotmodule.h"
#include "marker/output/kbedprintfile.h"
#include "marker/output/kmprintelements.h"
#include "marker/testing/kmrunpython.h"
#include "marker/testing/kmsamplepieces.h"
#include "marker/testing/kmtestmaker.h"
#include "platform/component/kcomruntime.h"
#include "platform/text/knumbertext.h"

namespace {

using Line = kplotmodule::Line;

// Turns every switch off and then only the listed ones on; Switches({6, 17}) leaves just 6 and 17
// set.
KPutOutControl Switches(std::initializer_list<int> on) {
    KPutOutControl switches;
    for (int i = 0; i < KPutOutControl::kCount; ++i) switches.SetAt(i, 0);
    for (int i : on) switches.SetAt(i, 1);
    return switches;
}

// A placed copy of the piece, with the piece as a source of the bed.
void Place(KMBed& bed, std::unique_ptr<KMMarkEnding> piece) {
    auto group = std::make_unique<KMArrange>();
    group->Add(std::move(piece));
    // The group's rectangle is set before the bed takes it.
    group->_InitRect();
    bed.AddArrange(std::move(group));
}

class BedPrint : public ::testing::Test {
protected:
    void SetUp() override {
        // The plot module is registered while the maker is built, so printing is usable as soon as
        // it exists.
        m_world = std::make_unique<KMTestMaker>("bedprint", [](const std::filesystem::path&) {
            ASSERT_TRUE(kplotmodule::Register(VZ_LAY_PLOT_DIR));
        });
        ASSERT_TRUE(Maker().GetPrinting().IsUsable());
        // A 200 wide fabric is the height of every frame below.
        Bed().GetMaterial().SetMatWidth(200);
    }
    void TearDown() override {
        m_world.reset();
        // Unloading the module here means a later test gets no plotter unless its own setup
        // registers one.
        CoFreeUnusedLibraries();  // later tests find no plotter unless they ask
    }
    KMaker& Maker() { return *m_world->maker; }
    KMBed& Bed() { return m_world->Bed(); }
    std::filesystem::path Folder() const {
        return TestOutputDir() / "bedprint" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }

    // The plot file's polylines; empty (and flagged) when none was made.
    std::vector<Line> Plot(const KPutOutControl& switches, long fontSize = 10, long fontMin = 4,
                           long fixed = 1, bool* made = nullptr) {
        // A null file means no element was made; otherwise its lines are read and the file is
        // released before returning.
        IIPrintFile* file = CreateBedPrintFile(*Maker().GetLenUnitTable(), Bed(), switches, 0,
                                               fontSize, fontMin, fixed);
        if (made) *made = file != nullptr;
        if (!file) return {};
        std::vector<Line> lines = kplotmodule::ReadPrintFile(file);
        ReleasePrintFile(file);
        return lines;
    }

    // A 100 by 50 mm piece at (10, 20) mm with a notch of its own line type
    // and a flag line drawn right to left.
    void PlaceFixturePiece() {
        auto piece = kmsample::Piece("A", 10000, 20000, 100000, 50000);
        // Cut type -2 is expected to print as data 0 on this notch.
        piece->GetAtOuterFlag(0)->m_lineType = 3;
        piece->GetAtOuterFlag(0)->m_cutType = -2;
        KMPolyline& flag = *piece->GetAtFlagLine(0);
        // Reversing both coordinate lists makes the flag run right to left; the golden output has
        // it turned back to left to right.
        std::reverse(flag.x.begin(), flag.x.end());
        std::reverse(flag.y.begin(), flag.y.end());
        flag.m_lineType = 4;
        flag.m_cutType = 1;
        Place(Bed(), std::move(piece));
        // Only the X split at 50 lies inside the 110 long marker, so the other two are expected to
        // print nothing.
        Bed().GetSplitGrid().AddXSplit(50);
        Bed().GetSplitGrid().AddXSplit(500);  // beyond the marker
        Bed().GetSplitGrid().AddYSplit(300);  // beyond the fabric
    }

    std::unique_ptr<KMTestMaker> m_world;
};

// xy holds x and y in turn, so a line of n points needs 2n values; the ASSERT returns from this
// helper only.
void ExpectLine(const Line& line, int type, int data, const std::vector<double>& xy,
                const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(line.type, type);
    EXPECT_EQ(line.data, data);
    ASSERT_EQ(line.x.size() * 2, xy.size());
    for (size_t i = 0; i < line.x.size(); ++i) {
        EXPECT_NEAR(line.x[i], xy[2 * i], 1e-9) << i;
        EXPECT_NEAR(line.y[i], xy[2 * i + 1], 1e-9) << i;
    }
}

TEST_F(BedPrint, GoldenElementsOfAFixtureBedAtAThousandthOfItsUnits) {
    PlaceFixturePiece();
    // Eleven lines: four frame lines, the cut and clean outlines, the grain, two notches, the flag
    // line and one split.
    const auto lines = Plot(Switches({6, 7, 8, 9, 13, 17, 20}));
    ASSERT_EQ(lines.size(), 11u);
    // Each barb is 10 long at 30 degrees off the grain: 8.660 along it and 5 across.
    const double barb = 10 * std::cos(M_PI / 6), rise = 10 * std::sin(M_PI / 6);
    ExpectLine(lines[0], 0, 0, {0, 0, 0, 200}, "frame start");
    ExpectLine(lines[1], 0, 0, {0, 0, 110, 0}, "frame top");
    ExpectLine(lines[2], 0, 0, {0, 200, 110, 200}, "frame bottom");
    ExpectLine(lines[3], 0, 0, {110, 0, 110, 200}, "frame end");
    // The clean outline sits 1 inside the cut outline on every side.
    ExpectLine(lines[4], 0, 2, {10, 20, 110, 20, 110, 70, 10, 70, 10, 20}, "cut outline");
    ExpectLine(lines[5], 0, 0, {11, 21, 109, 21, 109, 69, 11, 69, 11, 21}, "clean outline");
    ExpectLine(lines[6], 0, 0,
               {35 + barb, 45 + rise, 35, 45, 85, 45, 85 - barb, 45 - rise}, "grain, two barbs");
    ExpectLine(lines[7], 0, 0, {10.5, 20.5, 10.9, 20.9}, "inner notch");
    ExpectLine(lines[8], 3, 0, {10, 45, 11.5, 45}, "outer notch, negative cut type as 0");
    ExpectLine(lines[9], 4, 1, {12, 22, 13, 22.5}, "flag line turned left to right");
    ExpectLine(lines[10], 1, 0, {50, 0, 50, 200}, "the one split inside the marker");
}

TEST_F(BedPrint, FabricShrinkEnlargesThePiecesNotTheFabric) {
    PlaceFixturePiece();
    // Ratios 0.5 and 0.2 give factors r / (1 - r) of 1 and 0.25, so x is scaled by 2 and y by
    // 1.25: the corner at 10, 20 moves to 20, 25 and the end at 110 to 220.
    Bed().GetMaterial().SetMatRatio(0.5, 0.2);  // factors 1 and 0.25
    const auto lines = Plot(Switches({6, 17}));
    ASSERT_EQ(lines.size(), 5u);
    // The frame runs to the enlarged end at 220 but keeps the fabric's width of 200.
    ExpectLine(lines[1], 0, 0, {0, 0, 220, 0}, "frame to the enlarged end");
    ExpectLine(lines[0], 0, 0, {0, 0, 0, 200}, "fabric width as it is");
    ExpectLine(lines[4], 0, 2, {20, 25, 220, 25, 220, 87.5, 20, 87.5, 20, 25}, "cut outline");
}

TEST_F(BedPrint, StripesWithTheirSubStripesUpToTheEnds) {
    PlaceFixturePiece();  // ends at 110 mm
    KMaterial& fabric = Bed().GetMaterial();
    // Stripes every 30 from x 5 each carry sub-stripes 10 and 20 after them: 5, 15, 25, then 35,
    // 45, 55, and so on, with 115 dropped past the end at 110.
    fabric.SetStrip(30, 90);
    fabric.SetOffset(5, 20);
    fabric.AddXSubStrip(10);
    fabric.AddXSubColor(0xFF);
    fabric.AddXSubStrip(20);  // 95 + 20 lies beyond the end
    fabric.AddXSubColor(0xFF00);
    const auto lines = Plot(Switches({14}));
    std::vector<double> xs, ys;
    for (const Line& line : lines) {
        ASSERT_EQ(line.x.size(), 2u);
        // Vertical lines run across the fabric to y 200, horizontal ones along the marker to x
        // 110.
        if (line.x[0] == line.x[1]) {
            xs.push_back(line.x[0]);
            EXPECT_EQ(line.y[1], 200);
        } else {
            ys.push_back(line.y[0]);
            EXPECT_EQ(line.x[1], 110);
        }
    }
    EXPECT_EQ(xs, (std::vector<double>{5, 15, 25, 35, 45, 55, 65, 75, 85, 95, 105}));
    // Horizontal stripes every 90 from y 20 give lines at 20, 110 and 200.
    EXPECT_EQ(ys, (std::vector<double>{20, 110, 200}));  // trunc(200 / 90 + 1) lines
}

TEST_F(BedPrint, NothingMadeGivesNoFile) {
    PlaceFixturePiece();
    bool made = true;
    // With every switch off no element is made and no file comes back.
    Plot(Switches({}), 10, 4, 1, &made);
    EXPECT_FALSE(made);
    // The size list belongs to the header: alone it makes nothing.
    Plot(Switches({19}), 10, 4, 1, &made);
    EXPECT_FALSE(made);
    Plot(Switches({18, 19}), 10, 4, 1, &made);
    EXPECT_TRUE(made);
}

TEST_F(BedPrint, GrainOfADirectedPieceHasOneBarb) {
    KMComline grain;
    grain.AddPoint(0, 0);
    grain.AddPoint(100000, 0);
    KMPrintElements list;
    // A directed grain gets three points, one barb; an undirected one gets four; a grain of a
    // single point adds no element, so the list holds two.
    AddPrintGrainLine(list, grain, 0, 0, 0, 0, 0, 0, true);
    AddPrintGrainLine(list, grain, 0, 0, 0, 0, 0, 0, false);
    KMComline single;
    single.AddPoint(0, 0);
    AddPrintGrainLine(list, single, 0, 0, 0, 0, 0, 0, false);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(kplotmodule::ReadPolyline(list.GetAt(0)).x.size(), 3u);
    EXPECT_EQ(kplotmodule::ReadPolyline(list.GetAt(1)).x.size(), 4u);
}

// The height of a group's label strokes.
double Height(const std::vector<Line>& lines, size_t from, size_t to) {
    // Spans from the lowest to the highest y over the strokes of lines from up to to.
    double low = 1e300, high = -1e300;
    for (size_t i = from; i < to; ++i) {
        for (double y : lines[i].y) low = std::min(low, y), high = std::max(high, y);
    }
    return high - low;
}

TEST_F(BedPrint, LabelSizeFollowsTheGrainDownToTheMinimum) {
    // Grains of 100, 50 and 10 mm (pieces 200, 100 and 20 mm long).
    int32_t x = 0;
    for (int32_t length : {200000, 100000, 20000}) {
        Place(Bed(), kmsample::Piece("H", x, 0, length, 40000));
        x += length + 10000;
    }
    // With fixed 0 the label follows the grain: 50 mm gives half of 100 mm, but 10 mm would give
    // 0.1 and stops at the minimum 4 of size 10, 0.4; with fixed 1 every label is full size.
    for (const auto& [fixed, expected] : {std::pair{0, std::vector<double>{1, 0.5, 0.4}},
                                          std::pair{1, std::vector<double>{1, 1, 1}}}) {
        SCOPED_TRACE(fixed);
        const auto lines = Plot(Switches({3}), 10, 4, fixed);
        ASSERT_FALSE(lines.empty());
        // All three labels read "H", so the lines split into three equal groups.
        ASSERT_EQ(lines.size() % 3, 0u);  // the same strokes for every group
        const size_t per = lines.size() / 3;
        const double full = Height(lines, 0, per);
        for (size_t g = 0; g < 3; ++g) {
            EXPECT_NEAR(Height(lines, g * per, (g + 1) * per) / full, expected[g], 1e-6) << g;
        }
    }
}

TEST_F(BedPrint, HeaderReportsTheBedAndWhatIsMissingOrSurplus) {
    KLenUnitTable& units = *Maker().GetLenUnitTable();
    units.SetCurrLenUnit(units.GetAt(0));
    const std::string mm = units.GetCurrLenUnit()->GetUintName();
    KMBed& bed = Bed();
    bed.GetBedInfo().SetName("床");
    bed.GetBedInfo().SetLayerCount(3);
    bed.GetMaterial().SetMatName("布");
    bed.GetMaterial().SetMatWidth(1500);
    bed.GetMaterial().SetMatRatio(0.025, 0);
    KArrangeInfo& info = bed.GetArrangeInfo();
    info.SetLenA(2000.26);
    info.SetWidthA(1500);
    info.SetLenS(1000);
    info.SetRatioA(0.8512);
    // The ratio 0.025 shows as 2.5%, the length 2000.26 as 2000.3 and the 0.8512 use as 85.1%.
    const std::string start = "床 :  布 层数3 缩水X2.5% 幅宽 1500" + mm + " 长度 2000.3" + mm +
                              " 利用率 85.1% 单耗 1000" + mm + ",";
    struct Case {
        int pieces, placed, suits, suited;
        double gram;
        std::string tail;
    };
    for (const Case& c : {
             // Fewer placed than needed reads as missing; more placed than needed reads as
             // surplus; a zero gram weight leaves out the weight part.
             Case{10, 8, 5, 4, 0, "共10片,已排8片, 漏排2片  共5件,已经排4件,漏排1件"},
             Case{10, 12, 5, 6, 0, "共10片,已排12片, 多排2片  共5件,已经排6件,多排1件"},
             Case{10, 10, 5, 5, 200, " 克重 600.08克,  共10片,已排10片, 漏排0片  共5件,已经排5件,漏排0件"},
         }) {
        info.SetPiece(c.pieces);
        info.SetPieceed(c.placed);
        info.SetSuit(c.suits);
        info.SetSuited(c.suited);
        bed.GetMaterial().SetGramWeight(c.gram);
        EXPECT_EQ(BedPrintHeader(units, bed), start + c.tail);
    }
}

TEST_F(BedPrint, SizeListNamesFilesOnlyWhenThereAreSeveral) {
    auto file = std::make_unique<KMFile>();
    file->SetName("衬衫");
    file->SetFileID(1);
    auto group = std::make_unique<KMPatternGroup>();
    auto pattern = std::make_unique<KMPattern>();
    for (const char* size : {"S", "M"}) {
        auto piece = kmsample::Piece("前片", 0, 0, 1000, 1000);
        piece->SetSizeName(size);
        pattern->Add(std::move(piece));
    }
    group->Add(std::move(pattern));
    file->Add(std::move(group));
    Bed().AddFile(std::move(file));
    // With a single file the list starts with the file name and gives each size with its count,
    // here 0.
    EXPECT_EQ(BedPrintSizeList(Bed()), "衬衫 S码0件 M码0件 ");
    auto second = std::make_unique<KMFile>();
    second->SetName("裤");
    second->SetFileID(2);
    Bed().AddFile(std::move(second));
    // With two files each one is headed by its number, and a file without pieces shows just its
    // name.
    EXPECT_EQ(BedPrintSizeList(Bed()), "第1个文件    衬衫 S码0件 M码0件 第2个文件    裤 ");
}

TEST(CutPrintText, CutsBetweenCharactersByStoredBytes) {
    struct Case {
        std::string text;
        long bytes;
        std::vector<std::string> pieces;
    };
    for (const Case& c : {
             // The expected cuts count two stored bytes for each Chinese character: with 3, "ab"
             // plus "中" would be 4, so "ab" ends a piece.
             Case{"ab中文c", 3, {"ab", "中", "文c"}},
             Case{"ab中文c", 4, {"ab中", "文c"}},
             Case{"中", 1, {"中"}},  // wider than a piece: a piece of its own
             Case{"abc", 0, {"abc"}},
             Case{"abc", -7, {"abc"}},
             Case{"", 5, {}},
         }) {
        EXPECT_EQ(CutPrintText(c.text, c.bytes), c.pieces) << c.text << " " << c.bytes;
    }
}

TEST_F(BedPrint, PltLabelsStandUprightInThePlot) {
    auto piece = kmsample::Piece("T F 7", 10000, 20000, 100000, 50000);
    piece->SetStyleName("T");
    piece->SetGroupName("F");
    piece->SetSizeName("7");
    Place(Bed(), std::move(piece));
    // Style, group, size and piece names: "T  F  7" over "T F 7".
    Bed().GetPutOutControl() = Switches({0, 1, 2, 3, 6, 7});
    const auto plt = Folder() / "labels.plt";
    ASSERT_EQ(Maker().SavePLTFile(plt.string(), 0), 1);
    // The picture is only drawn when hp2xx is there; the counts below read the PLT strokes
    // themselves.
    if (std::filesystem::exists("/usr/bin/hp2xx")) {
        std::string output;
        EXPECT_EQ(kplotmodule::RunHp2xx(plt, Folder() / "labels.png", output), 0) << output;
    }
    const auto glyphs = kplotmodule::CountBarGlyphs(kplotmodule::ReadHpglStrokes(plt), 1000);
    // The bars that trace whole (some glyphs' bars come in pieces).
    EXPECT_GE(glyphs.barOnTop, 4);
    EXPECT_EQ(glyphs.barAtFoot, 0);
}

TEST_F(BedPrint, PltFileRendersInHp2xxAtTheFrame) {
    if (!std::filesystem::exists("/usr/bin/hp2xx")) GTEST_SKIP() << "hp2xx is not installed";
    PlaceFixturePiece();
    Bed().GetPutOutControl() = Switches({6, 7, 13, 17});
    const auto plt = Folder() / "bed.plt";
    ASSERT_EQ(Maker().SavePLTFile(plt.string(), 0), 1);
    // A picture deep in folders: the run must not depend on the path's length.
    const auto deep = Folder() / std::string(60, 'd') / std::string(60, 'e');
    std::filesystem::create_directories(deep);
    std::string output;
    EXPECT_EQ(kplotmodule::RunHp2xx(plt, deep / "bed.png", output), 0) << output;
    EXPECT_TRUE(std::filesystem::is_regular_file(deep / "bed.png")) << output;
    std::smatch range;
    const std::regex pattern(
        R"(Coordinate range: \((-?[0-9.]+), (-?[0-9.]+)\) \.\.\. \((-?[0-9.]+), (-?[0-9.]+)\))");
    ASSERT_TRUE(std::regex_search(output, range, pattern)) << output;
    const auto number = [&range](int i) { return KNumberText::ParseDouble(range[i].str()); };
    // 40 plotter units a millimetre; the server may turn the plot.
    const double a = number(3) - number(1), b = number(4) - number(2);
    // The 200 mm fabric and the 110 mm marker give 8000 and 4400 plotter units; which axis is
    // which is not fixed.
    EXPECT_NEAR(std::max(a, b), 200 * 40, 2) << output;
    EXPECT_NEAR(std::min(a, b), 110 * 40, 2) << output;
    // Saving into a folder that does not exist fails with 0.
    EXPECT_EQ(Maker().SavePLTFile((Folder() / "missing" / "bed.plt").string(), 0), 0);
}

// The controller's output through a queue of the tests' own.
class BedPrintQueue : public ::testing::Test {
protected:
    void SetUp() override {
        // The fake queue is made while the maker is built, right after the plot module is
        // registered.
        m_world = std::make_unique<KMTestMaker>("bedprintqueue", [this](const std::filesystem::path&) {
            ASSERT_TRUE(kplotmodule::Register(VZ_LAY_PLOT_DIR));
            m_queue = std::make_unique<KFakePrintQueue>();
        });
        m_world->Bed().GetMaterial().SetMatWidth(200);
        Place(m_world->Bed(), kmsample::Piece("A", 0, 0, 100000, 50000));
        m_world->Bed().GetPutOutControl() = Switches({6, 17});
    }
    void TearDown() override {
        // The maker is released before the queue it plotted to.
        m_world.reset();
        m_queue.reset();
        CoFreeUnusedLibraries();
    }
    KMaker& Maker() { return *m_world->maker; }
    KFakePrintQueue::State& Queue() { return m_queue->Get(); }

    std::unique_ptr<KFakePrintQueue> m_queue;
    std::unique_ptr<KMTestMaker> m_world;
};

TEST_F(BedPrintQueue, PlotsPrintsAndCountsThroughTheQueue) {
    ASSERT_EQ(Maker().IsPrintingUsable(), 1);
    EXPECT_EQ(Maker().PrintPLTFile(7), 1);
    EXPECT_EQ(Maker().PrintPLTFile(7), 1);
    // Each plot adds the next job index, so two plots record 0 and 1.
    EXPECT_EQ(Queue().played, (std::vector<long>{0, 1}));
    EXPECT_EQ(Maker().PrintHPFile(9, 210, 297), 1);
    ASSERT_EQ(Queue().printed.size(), 1u);
    EXPECT_EQ(Queue().printed[0].hdc, 9);
    // The printed job is index 2, the third made, and is removed again, leaving the two plotted
    // jobs.
    EXPECT_EQ(Queue().printed[0].index, 2);
    EXPECT_EQ(Queue().printed[0].width, 210);
    EXPECT_EQ(Queue().printed[0].height, 297);
    EXPECT_EQ(Queue().jobs.size(), 2u);  // the printed one taken off again
    Queue().printerPages = 3;
    // The page count is whatever the fake printer reports.
    EXPECT_EQ(Maker().GetPrintHPFilePageNum(9, 200, 280), 3);
    ASSERT_EQ(Queue().counted.size(), 1u);
    EXPECT_EQ(Queue().counted[0].index, 1);  // asked with a plot file
    EXPECT_EQ(Queue().counted[0].width, 200);
    EXPECT_EQ(Queue().counted[0].height, 280);
    EXPECT_EQ(Maker().EditPLTSETTING(), 1);
    EXPECT_EQ(Queue().setups, 1);
    // A bed that gives no element plots nothing.
    m_world->Bed().GetPutOutControl() = Switches({});
    // With no switches no file is made, so nothing more is played.
    EXPECT_EQ(Maker().PrintPLTFile(7), 0);
    EXPECT_EQ(Queue().played.size(), 2u);
}

TEST_F(BedPrintQueue, PolylineFileOfThePlotForTheSpreadsheet) {
    const auto folder = TestOutputDir() / "bedprintqueue" /
                        ::testing::UnitTest::GetInstance()->current_test_info()->name();
    const auto path = folder / "~$bexcel2.dat";
    // The check script counts the points of each polyline: four frame lines of two points and an
    // outline of five.
    ASSERT_EQ(Maker().SaveTEMPFile(path.string(), 0, 2.0), 1);
    // Four frame lines and the outline (its closing point is no repeat of
    // the one before it).
    EXPECT_EQ(kmsample::RunPython(VZ_LAY_POLYLINE_CHECK, "'" + path.string() + "'"),
              "polylines 2 2 2 2 5\n");
    m_world->Bed().GetPutOutControl() = Switches({});
    ASSERT_EQ(Maker().SaveTEMPFile(path.string(), 0, 2.0), 1);
    // With no elements the file is still written, just with no polylines.
    EXPECT_EQ(kmsample::RunPython(VZ_LAY_POLYLINE_CHECK, "'" + path.string() + "'"), "polylines \n");
    EXPECT_EQ(Maker().SaveTEMPFile(folder.string(), 0, 2.0), 0);  // a folder: not written
}

TEST(BedPrintWithoutServer, EveryOutputAnswersZero) {
    // This maker never registers the plot module, so printing is not usable.
    KMTestMaker world("bedprintnone");
    KMaker& maker = *world.maker;
    EXPECT_EQ(maker.IsPrintingUsable(), 0);
    EXPECT_EQ(maker.EditPLTSETTING(), 0);
    EXPECT_EQ(maker.SavePLTFile((TestOutputDir() / "none.plt").string(), 0), 0);
    EXPECT_EQ(maker.PrintPLTFile(0), 0);
    EXPECT_EQ(maker.GetPrintHPFilePageNum(0, 210, 297), 0);
    EXPECT_EQ(maker.PrintHPFile(0, 210, 297), 0);
    EXPECT_EQ(maker.SaveTEMPFile((TestOutputDir() / "none.dat").string(), 0, 1), 0);
}

}  // namespace
