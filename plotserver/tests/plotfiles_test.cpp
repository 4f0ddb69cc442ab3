/*
 * Tests reading and writing PLT and OUT files on the plot file object, against exact expected
 * bytes and polylines, and checks written PLT files with the external hp2xx program. PlotFilesTest
 * creates a fresh plot file in SetUp and releases it in TearDown. Describe flattens the file's
 * polylines into one string, so each test can compare the whole contents at once. Round trips
 * create a second plot file, swap it into m_file so Describe reads it, then swap back so each
 * object is released once. Dialogs for empty or null paths come from a scripted file chooser that
 * records each request.
 */
#include "plotserver/tests/plottestsupport.h"

#include <QImage>

#include <algorithm>
#include <cstdio>
#include <regex>

#include "platform/testing/kscriptedfilechooser.h"
#include "plotserver/server/iprintfile.h"
#include "plotserver/tools/glyphbitmap.h"

namespace {

class PlotFilesTest : public PlotServerTest {
protected:
    void SetUp() override {
        PlotServerTest::SetUp();
        m_file = Create<IIPrintFile>(CLSID_IPrintFile);
    }
    void TearDown() override {
        m_file->Release();
        PlotServerTest::TearDown();
    }

    // Resolves a bare file name inside the base fixture's per-test folder.
    std::string Path(const char* name) const { return (Folder() / name).string(); }
    int32_t Count() {
        int32_t count = 0;
        m_file->get_Count(&count);
        return count;
    }
    // Points and Data of every polyline of the plot file.
    std::string Describe() {
        std::string text;
        // Count() is queried again on every pass, so the loop follows the file's current size.
        for (int32_t i = 0; i < Count(); ++i) {
            IUnknown* object = nullptr;
            m_file->GetAt(i, &object);
            void* raw = nullptr;
            if (FAILED(object->QueryInterface(IID_IIPolyline, &raw))) continue;
            auto* polyline = static_cast<IIPolyline*>(raw);
            int32_t data = 0, count = 0;
            polyline->get_Data(&data);
            polyline->get_Count(&count);
            text += "D" + std::to_string(data);
            for (int32_t p = 0; p < count; ++p) {
                double x = 0, y = 0;
                polyline->GetAt(p, &x, &y);
                char point[64];
                std::snprintf(point, sizeof(point), " %g,%g", x, y);
                text += point;
            }
            text += ";";
            polyline->Release();
        }
        return text;
    }

    // hp2xx draws a PLT file of the folder into a PNG there; its messages in
    // output.
    int Hp2xxToPng(const char* plt, const char* png, std::string& output) const {
        // Both paths are wrapped in single quotes, and stderr is merged into the pipe, so hp2xx's
        // summary lines land in output.
        const std::string command = "/usr/bin/hp2xx -m png -f '" + Path(png) + "' '" + Path(plt) + "' 2>&1";
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return -1;
        char buffer[512];
        while (size_t n = std::fread(buffer, 1, sizeof(buffer), pipe)) output.append(buffer, n);
        // pclose returns the shell's wait status, so 0 means hp2xx exited normally with status 0.
        return ::pclose(pipe);
    }

    IIPrintFile* m_file = nullptr;
};

// Every line, the last included, is ended by "\r\n". An empty entry becomes a bare line end, which
// the reader cases use as an empty line.
std::string Plt(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) text += std::string(line) + "\r\n";
    return text;
}

}  // namespace

TEST_F(PlotFilesTest, PltExampleByteForByteAndBack) {
    m_file->Add(MakePolyline({{0, 0}, {10, 0}, {10, 5}}));
    ASSERT_EQ(m_file->WritePLTFile(Path("a.plt").c_str()), S_OK);
    // x is multiplied by 40, and y is mirrored over the plot's height of 5: (10,5) gives 400,0 and
    // (0,0) gives 0,200. Data 0 polylines go after SP1, and the SP3 and SP2 sections follow empty.
    EXPECT_EQ(ReadAll(Path("a.plt")),
              Plt({"IN;", "PA;", "SP1;", "PU0,200;", "PD400,200,400,0;", "SP3;", "SP2;", "IN;"}));
    // Writing leaves the in-memory points unchanged.
    EXPECT_EQ(Describe(), "D0 0,0 10,0 10,5;");  // orientation kept

    IIPrintFile* read = Create<IIPrintFile>(CLSID_IPrintFile);
    // Reading divides by 40 and mirrors y back, which gives the same points, and sets the file's
    // Name to the path that was read.
    ASSERT_EQ(read->ReadPLTFile(Path("a.plt").c_str()), S_OK);
    std::swap(read, m_file);
    EXPECT_EQ(Describe(), "D0 0,0 10,0 10,5;");
    std::string name;
    m_file->get_Name(&name);
    EXPECT_EQ(name, Path("a.plt"));
    std::swap(read, m_file);
    read->Release();
}

TEST_F(PlotFilesTest, PltWriterCases) {
    struct Case { const char* name; std::vector<std::pair<double, double>> points; int32_t data; std::string text; };
    // Data 5 is written under no pen, so only the frame of commands remains; data 1 goes under SP3
    // and data 2 under SP2. In "one point", the lone point gives "PU0,0;" and a bare "PD". In
    // "rounding", 0.0124 * 40 = 0.496 rounds to 0. y is mirrored over the height 0.025, so the
    // first point's y gives 0 and the second's gives 0.025 * 40 = 1.
    const Case cases[] = {
        {"other pen", {{0, 0}, {1, 1}}, 5, Plt({"IN;", "PA;", "SP1;", "SP3;", "SP2;", "IN;"})},
        {"one point", {{3, 4}}, 1, Plt({"IN;", "PA;", "SP1;", "SP3;", "PU0,0;", "PD", "SP2;", "IN;"})},
        {"rounding", {{0, 0.025}, {0.0124, 0}}, 2,
         Plt({"IN;", "PA;", "SP1;", "SP3;", "SP2;", "PU0,0;", "PD0,1;", "IN;"})},
    };
    for (const Case& c : cases) {
        // EmptyData clears the previous case's polyline, so each case writes exactly one polyline.
        m_file->EmptyData();
        IIPolyline* polyline = Create<IIPolyline>(CLSID_IPolyline);
        for (const auto& [x, y] : c.points) polyline->Add(x, y);
        polyline->put_Data(c.data);
        m_file->Add(polyline);
        ASSERT_EQ(m_file->WritePLTFile(Path("w.plt").c_str()), S_OK) << c.name;
        EXPECT_EQ(ReadAll(Path("w.plt")), c.text) << c.name;
    }
}

TEST_F(PlotFilesTest, PltReaderCases) {
    struct Case { const char* name; std::string text; std::string polylines; };
    // 40 plotter units read as 1, y is mirrored over the read height, and the result is moved to
    // the origin, so "PU-40,0; PD0,0;" gives 0,0 1,0. A one-point line is dropped, and an empty
    // line stops reading, so the polyline after it is lost. A bare "PD;" continues the current
    // polyline, while a pen change ends it. A dangling odd number is ignored, as are a space
    // before IN and bare "\n" line ends.
    const Case cases[] = {
        {"one point is dropped", Plt({"IN;", "SP1;", "PU0,0;", "PD", "IN;"}), ""},
        {"empty line ends", Plt({"IN;", "PU0,0;", "PD40,0;", "", "PU0,0;", "PD0,80;"}), "D0 0,0 1,0;"},
        {"PD without numbers goes on",
         Plt({"IN;", "PU0,0;", "PD40,0;", "PD;", "PD40,40;"}), "D0 0,1 1,1 1,0;"},
        {"pen change ends a polyline",
         Plt({"IN;", "SP3;", "PU0,0;", "PD40,0;", "SP1;", "PD80,0;", "PU0,40;", "PD40,40;"}),
         "D1 0,1 1,1;D0 0,0 1,0;"},
        {"incomplete pair", Plt({" IN;", "PU0,0;", "PD40,0,80", "PD40,40;"}), "D0 0,1 1,1 1,0;"},
        {"line feeds only", "IN;\nSP2;\nPU-40,0;\nPD0,0;\n", "D2 0,0 1,0;"},
    };
    for (const Case& c : cases) {
        WriteAll(Path("r.plt"), c.text);
        ASSERT_EQ(m_file->ReadPLTFile(Path("r.plt").c_str()), S_OK) << c.name;
        EXPECT_EQ(Describe(), c.polylines) << c.name;
    }
}

TEST_F(PlotFilesTest, FailedReadsLeaveThePlotFileAlone) {
    m_file->Add(MakePolyline({{0, 0}, {1, 1}}));
    // Unlike the accepted files, bad.plt lacks the leading "IN;".
    WriteAll(Path("bad.plt"), Plt({"PA;", "PU0,0;", "PD1,1;"}));
    WriteAll(Path("a.plt"), Plt({"IN;", "PU0,0;", "PD40,0;"}));
    // The chooser answers the first dialog with a cancel; any later dialog finds nothing queued
    // and is cancelled too.
    KScriptedFileChooser chooser;
    chooser.QueueCancel();
    EXPECT_EQ(m_file->ReadPLTFile(Path("bad.plt").c_str()), S_FALSE);
    EXPECT_EQ(m_file->ReadPLTFile(Path("missing.plt").c_str()), S_FALSE);
    EXPECT_EQ(m_file->ReadOUTFile(Path("a.plt").c_str()), S_FALSE);  // PLT is no OUT file
    // Only the empty path and the null path open a dialog, which makes the two recorded requests;
    // the missing file and the wrongly typed file fail without asking.
    EXPECT_EQ(m_file->ReadPLTFile(""), S_FALSE);
    EXPECT_EQ(m_file->ReadOUTFile(nullptr), S_FALSE);  // nothing queued: cancelled
    // After five failed reads, the polyline added first is still the only content.
    EXPECT_EQ(Describe(), "D0 0,0 1,1;");
    ASSERT_EQ(chooser.Requests().size(), 2u);
    // Both dialogs are open dialogs, and their filters name PLT and OUT in call order.
    EXPECT_FALSE(chooser.Requests()[0].save);
    EXPECT_EQ(chooser.Requests()[0].filter, "输出文件(*.PLT)|*.PLT|所有文件(*.*)|*.*||");
    EXPECT_EQ(chooser.Requests()[0].defaultExtension, "OUT");
    EXPECT_EQ(chooser.Requests()[1].filter, "输出文件(*.OUT)|*.OUT|所有文件(*.*)|*.*||");
}

TEST_F(PlotFilesTest, EmptyPathAsksWhereToSave) {
    m_file->Add(MakePolyline({{0, 0}, {1, 1}}));
    KScriptedFileChooser chooser;
    chooser.QueuePath(Path("chosen.plt"));
    chooser.QueuePath(Path("chosen.out"));
    // Empty paths use the queued answers in order. The third call finds nothing queued and fails,
    // and an unwritable path fails without any dialog, which leaves three requests.
    EXPECT_EQ(m_file->WritePLTFile(""), S_OK);
    EXPECT_EQ(m_file->WriteOUTFile(""), S_OK);
    EXPECT_EQ(m_file->WritePLTFile(""), S_FALSE);  // cancelled
    EXPECT_EQ(m_file->WritePLTFile(Path("no/such/folder/a.plt").c_str()), S_FALSE);
    EXPECT_TRUE(std::filesystem::exists(Path("chosen.plt")));
    EXPECT_TRUE(std::filesystem::exists(Path("chosen.out")));
    ASSERT_EQ(chooser.Requests().size(), 3u);
    EXPECT_TRUE(chooser.Requests()[0].save);
    EXPECT_EQ(chooser.Requests()[0].defaultExtension, "PLT");
    EXPECT_EQ(chooser.Requests()[1].defaultExtension, "OUT");
}

TEST_F(PlotFilesTest, OutFileLayoutAndExactRoundTrip) {
    // The two extra arguments come back from the read as data 2 and LineType 3.
    m_file->Add(MakePolyline({{1.1, 2.2}, {0.3, 7.123456789}, {5, 1}}, 2, 3));
    // An empty polyline and a point object are written as well.
    m_file->Add(Create<IIPolyline>(CLSID_IPolyline));
    m_file->Add(Create<IIPoint>(CLSID_IPoint));
    ASSERT_EQ(m_file->WriteOUTFile(Path("a.out").c_str()), S_OK);
    const std::string bytes = ReadAll(Path("a.out"));
    // The 90 bytes, beginning with the "PUTOUT" tag, fix the layout for these three objects.
    ASSERT_EQ(bytes.size(), 90u);
    EXPECT_EQ(bytes.substr(0, 6), "PUTOUT");
    const std::string before = Describe();

    IIPrintFile* read = Create<IIPrintFile>(CLSID_IPrintFile);
    ASSERT_EQ(read->ReadOUTFile(Path("a.out").c_str()), S_OK);
    std::swap(read, m_file);
    EXPECT_EQ(Describe(), before);
    IUnknown* object = nullptr;
    m_file->GetAt(0, &object);
    void* raw = nullptr;
    object->QueryInterface(IID_IIPolyline, &raw);
    int32_t type = 0;
    double x = 0, y = 0;
    static_cast<IIPolyline*>(raw)->get_LineType(&type);
    static_cast<IIPolyline*>(raw)->GetAt(1, &x, &y);
    static_cast<IIPolyline*>(raw)->Release();
    EXPECT_EQ(type, 3);
    // The read moves the points so the smallest x and y become 0: y = 7.123456789 less the
    // smallest y of 1. The exact comparison shows the value keeps full double precision.
    EXPECT_EQ(y, 7.123456789 - 1);  // moved to the origin, not rounded
    std::swap(read, m_file);
    read->Release();

    // A truncated copy or a count beyond the file is refused whole.
    for (size_t length : {bytes.size() - 1, size_t{17}, size_t{40}}) {
        WriteAll(Path("cut.out"), bytes.substr(0, length));
        EXPECT_EQ(m_file->ReadOUTFile(Path("cut.out").c_str()), S_FALSE) << length;
    }
    std::string huge = bytes;
    // Raising byte 17 to 0x7F gives a count larger than the file can hold.
    huge[17] = '\x7F';
    WriteAll(Path("cut.out"), huge);
    EXPECT_EQ(m_file->ReadOUTFile(Path("cut.out").c_str()), S_FALSE);
    // None of the refused reads changed m_file.
    EXPECT_EQ(Describe(), before);
}

// hp2xx reads what we write: no command ignored, the coordinates we meant.
TEST_F(PlotFilesTest, Hp2xxReadsOurPlt) {
    // The test is skipped where /usr/bin/hp2xx is absent.
    if (!std::filesystem::exists("/usr/bin/hp2xx")) GTEST_SKIP() << "hp2xx is not installed";
    m_file->Add(MakePolyline({{0, 0}, {100, 0}, {100, 50}, {0, 0}}, 0));
    m_file->Add(MakePolyline({{10, 10}, {20, 30}}, 1, 1));
    m_file->Add(MakePolyline({{50, 5}, {60, 25}, {70, 5}}, 2));
    ASSERT_EQ(m_file->WritePLTFile(Path("check.plt").c_str()), S_OK);
    std::string output;
    EXPECT_EQ(Hp2xxToPng("check.plt", "check.png", output), 0) << output;
    EXPECT_NE(output.find("HPGL command(s) ignored: 0"), std::string::npos) << output;
    // The largest point (100,50), times 40, makes the written coordinates span 0..4000 by 0..2000.
    EXPECT_NE(output.find("Coordinate range: (0, 0) ... (4000, 2000)"), std::string::npos) << output;
}

// A label as a client plots it, each stroke of the text a polyline of its
// own, reads whole once hp2xx draws the written PLT file: every letter and
// digit one piece of ink, apart from its neighbours.
TEST_F(PlotFilesTest, PlottedLabelShowsItsLettersWhole) {
    if (!std::filesystem::exists("/usr/bin/hp2xx")) GTEST_SKIP() << "hp2xx is not installed";
    std::filesystem::copy_file(std::filesystem::path(VZPLOT_BUILD_DIR) / "HxrCCvec.lib", Folder() / "HxrCCvec.lib");
    IIPrintText* text = Create<IIPrintText>(CLSID_IPrintText);
    const std::string label = "S M L X 0 1 2 3 4 5 6 7 8 9";
    text->put_Text(label.c_str());
    IIComline* shape = nullptr;
    ASSERT_EQ(text->GetTextShape(&shape, 0, 200, 50, 20, 20, 0), S_OK);
    text->Release();
    int32_t count = 0;
    shape->get_Count(&count);
    // The shape's points come in pairs, one stroke per pair; a trailing odd point is never used.
    for (int32_t i = 0; i + 1 < count; i += 2) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        shape->GetAt(i, &x1, &y1);
        shape->GetAt(i + 1, &x2, &y2);
        m_file->Add(MakePolyline({{x1, y1}, {x2, y2}}));
    }
    shape->Release();
    ASSERT_EQ(m_file->WritePLTFile(Path("label.plt").c_str()), S_OK);
    std::string output;
    ASSERT_EQ(Hp2xxToPng("label.plt", "label.png", output), 0) << output;

    const QImage image(QString::fromStdString(Path("label.png")));
    ASSERT_FALSE(image.isNull());
    // One byte per pixel, set to 1 wherever hp2xx drew anything other than white.
    std::vector<uint8_t> ink(static_cast<size_t>(image.width() * image.height()));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ink[static_cast<size_t>(y * image.width() + x)] = image.pixelColor(x, y) != Qt::white;
        }
    }
    // The label has fourteen non-space characters. Pieces counts connected ink and must find
    // exactly that many, so no character is broken and no two touch.
    const auto letters = static_cast<int>(std::count_if(label.begin(), label.end(), [](char c) { return c != ' '; }));
    EXPECT_EQ(GlyphBitmap::Pieces(ink, image.width(), image.height()), letters);
}
