// The export program on the two files of Layplan's spreadsheet export: the
// workbook it writes read back by openpyxl, damaged files refused, and its
// window under the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>

#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "apps/layplanexcel/app/layplanexcelfiles.h"
#include "apps/layplanexcel/widgets/clayplanexcelwnd.h"
#include "apps/layplanexcel/widgets/layplanexcelpicture.h"
#include "marker/model/layer/kmlayer.h"
#include "marker/testing/kmsamplelayer.h"
#include "platform/file/kfile.h"
#include "platform/testing/krecordingprompt.h"
#include "platform/testing/kscriptedfilechooser.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwidgettestapplication.h"

namespace {

// Runs the command, its output and exit status.
int RunCommand(const std::string& command, std::string& output) {
    // Merges stderr into the captured text. The return is pclose's wait status, which is 0 only
    // for a clean zero exit, or -1 when popen fails.
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    char buffer[512];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    return ::pclose(pipe);
}

// Each test works in its own folder, named after the test under the test output directory and
// emptied first. Both export files are written there, and their bytes are kept so that any case
// that damages a file can restore it.
class LayplanExcelProgram : public KWidgetTest {
protected:
    void SetUp() override {
        KWidgetTest::SetUp();
        // A skipped widget test writes no files.
        if (IsSkipped()) return;
        m_folder = TestOutputDir() / "layplanexcel" /
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        auto layer = kmsample::SampleLayer();
        KMExcelData data;
        ASSERT_TRUE(layer->CreateExcelDataINFO(data));
        KFile info;
        // The info file is saved through the same KMLayer routine that Load's LoadEXCELINFO reads
        // back.
        ASSERT_TRUE(KMLayer::SaveEXCELINFO(&info, data));
        m_info = info.Bytes();
        ASSERT_TRUE(info.SaveAs(m_folder / LayplanExcelFiles::kInfoFile));
        // Two polylines: a square and a diagonal.
        KFile lines;
        // Polyline file layout: count 2, then 5 points, then 2 points, so 7 points in 4 + (4 + 80)
        // + (4 + 32) = 124 bytes.
        lines.WriteInt(2);
        lines.WriteInt(5);
        for (const auto& [x, y] : {std::pair{0.0, 0.0}, {100.0, 0.0}, {100.0, 50.0}, {0.0, 50.0}, {0.0, 0.0}}) {
            lines.WriteDouble(x);
            lines.WriteDouble(y);
        }
        lines.WriteInt(2);
        for (const double v : {0.0, 0.0, 100.0, 50.0}) lines.WriteDouble(v);
        m_lines = lines.Bytes();
        ASSERT_TRUE(lines.SaveAs(m_folder / LayplanExcelFiles::kPolylineFile));
    }

    std::filesystem::path m_folder;
    std::string m_info;
    std::string m_lines;
};

// Runs the built program headless with --output, then checks the workbook with openpyxl and
// re-parses the polyline file with Python's struct.
TEST_F(LayplanExcelProgram, OutputWorkbookReadsBackInOpenpyxl) {
    const std::filesystem::path book = m_folder / "marker.xlsx";
    std::string said;
    ASSERT_EQ(RunCommand(std::string("'") + LAYPLANEXCEL_PROGRAM + "' '" + m_folder.string() + "' --output '" +
                      book.string() + "'",
                  said),
              0)
        << said;
    // openpyxl and an independent struct reading of the polyline file.
    const std::string script =
        "import sys, struct, openpyxl\n"
        "wb = openpyxl.load_workbook(sys.argv[1])\n"
        "ws = wb.worksheets[0]\n"
        "print(len(wb.worksheets), ws['A1'].value, ws['B1'].value, ws['A8'].value, ws['A9'].value,"
        " ws['B9'].value, len(ws._images))\n"
        "data = open(sys.argv[2], 'rb').read()\n"
        "count, = struct.unpack_from('<i', data, 0); at = 4; points = 0\n"
        "for _ in range(count):\n"
        "    n, = struct.unpack_from('<i', data, at); at += 4 + 16 * n; points += n\n"
        "print(count, points, at == len(data))\n";
    said.clear();
    ASSERT_EQ(RunCommand("/usr/bin/python3 -c \"" + script + "\" '" + book.string() + "' '" +
                      (m_folder / LayplanExcelFiles::kPolylineFile).string() + "'",
                  said),
              0)
        << said;
    // Expects one sheet, the style label and name in A1 and B1, the size header in A8 (after seven
    // summary rows), size S with 1 planned in A9 and B9, and one image. The polyline check expects
    // 2 polylines, 7 points, and parsing that ends exactly at the file's end.
    EXPECT_EQ(said, "1 款式 衬衫 尺码 S 1 1\n2 7 True\n");
}

TEST_F(LayplanExcelProgram, DamagedFilesAreRefused) {
    struct Case {
        const char* file;
        std::string bytes;
    };
    // The cases cover a polyline file cut 3 bytes short inside a double, a polyline file of four
    // bytes alone, an info file cut in half, and an empty info file.
    const Case cases[] = {
        {LayplanExcelFiles::kPolylineFile, m_lines.substr(0, m_lines.size() - 3)},
        {LayplanExcelFiles::kPolylineFile, std::string("\xff\xff\xff\x7f", 4)},
        {LayplanExcelFiles::kInfoFile, m_info.substr(0, m_info.size() / 2)},
        {LayplanExcelFiles::kInfoFile, ""},
    };
    for (const Case& c : cases) {
        // Each case overwrites a single file, then checks both the class and the program: Load
        // fails and keeps no polylines, and the program exits non-zero without creating the
        // workbook.
        KFile damaged(c.bytes);
        ASSERT_TRUE(damaged.SaveAs(m_folder / c.file));
        LayplanExcelFiles files;
        EXPECT_FALSE(files.Load(m_folder)) << c.file << " " << c.bytes.size();
        EXPECT_TRUE(files.GetPolylines().empty());
        std::string said;
        EXPECT_NE(RunCommand(std::string("'") + LAYPLANEXCEL_PROGRAM + "' '" + m_folder.string() +
                          "' --output '" + (m_folder / "x.xlsx").string() + "'",
                      said),
                  0);
        EXPECT_FALSE(std::filesystem::exists(m_folder / "x.xlsx"));
        // Whole again for the next case.
        KFile(m_info).SaveAs(m_folder / LayplanExcelFiles::kInfoFile);
        KFile(m_lines).SaveAs(m_folder / LayplanExcelFiles::kPolylineFile);
    }
}

// Huge finite coordinates, infinities mixed with finite points, NaNs, and a single infinite point
// must all still give a decodable PNG and a non-null picture.
TEST_F(LayplanExcelProgram, PicturesOfUnboundedPointsAreStillDrawn) {
    // A polyline file holds plain doubles: huge, infinite and NaN ones too.
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<std::vector<LayplanExcelPolyline>> cases = {
        {{{-1e308, 1e308}, {0, 1e300}}},
        {{{0, inf, 100}, {0, 5, 50}}},
        {{{nan, 10, -inf}, {nan, 20, 30}}},
        {{{inf}, {inf}}},
    };
    for (const auto& polylines : cases) {
        const std::string png = MarkerPicturePng(polylines);
        QImage image;
        EXPECT_TRUE(image.loadFromData(reinterpret_cast<const uchar*>(png.data()),
                                       static_cast<int>(png.size()), "PNG"));
        // The limit is 4020, the 4000 clamp plus two 10-pixel margins.
        EXPECT_LE(image.width(), 4020);
        EXPECT_FALSE(DrawMarkerPicture(polylines, QSize(200, 100)).isNull());
    }
}

TEST_F(LayplanExcelProgram, WindowShowsTheMarkerAndSaves) {
    LayplanExcelFiles files;
    ASSERT_TRUE(files.Load(m_folder));
    ASSERT_EQ(files.GetPolylines().size(), 2u);
    KRecordingPrompt prompt;
    KScriptedFileChooser chooser;
    CLayplanExcelWnd window(files);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8("小排料图输出"));
    const QImage shot = window.grab().toImage();
    EXPECT_TRUE(shot.save(QString::fromStdString((TestOutputDir() / "layplanexcel_window.png").string())));
    // Dark pixels where the square's top edge is drawn.
    bool drawn = false;
    // Row 10 is the top margin: the square's top edge at y 0 maps to kMargin + 0 * scale = 10,
    // whatever the window's size.
    for (int x = 0; x < shot.width() && !drawn; ++x) drawn = qGray(shot.pixel(x, 10)) < 128;
    EXPECT_TRUE(drawn);
    const std::filesystem::path book = m_folder / "saved.xlsx";
    // The scripted chooser answers the next Save with this path.
    chooser.QueuePath(book.string());
    EXPECT_TRUE(window.OnSave());
    EXPECT_TRUE(std::filesystem::exists(book));
    // A path under a missing folder makes the write fail, which must leave kSaveFailed as the last
    // message.
    chooser.QueuePath((m_folder / "missing" / "saved.xlsx").string());
    EXPECT_FALSE(window.OnSave());
    EXPECT_EQ(prompt.Messages().back(), LayplanExcelFiles::kSaveFailed);
}

}  // namespace
