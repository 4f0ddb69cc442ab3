// Our BMPs and workbooks checked by Debian's own Python modules (python3-pil,
// python3-openpyxl), and files they write read by us.
#include <gtest/gtest.h>

#include <QProcess>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/draw/bitmap/kfilebitmap.h"
#include "core/model/excel/kexcel.h"
#include "core/model/sizetable/ksizetable.h"
#include "platform/testing/ktestoutput.h"

namespace {

// Checks our bitmap and workbook code against Pillow and openpyxl run by /usr/bin/python3, both
// ways. Each test writes files with our code into its own output folder, runs a script with that
// folder as sys.argv[1] that asserts what it reads and writes files of its own, then reads those
// back with our code. The order is fixed: our files and their text dumps must be in the folder
// before the script runs, and the script's files exist only once it has succeeded. RunPython hands
// back the script's merged output for the failure message, and both tests skip without the
// interpreter.
constexpr const char* kPython = "/usr/bin/python3";

// Runs the script with the folder as its argument; its output on failure.
bool RunPython(const char* script, const std::filesystem::path& folder, std::string& output) {
    QProcess process;
    // Merged channels put a Python traceback or failed assert message into the same output the
    // caller prints.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(kPython, {"-c", script, QString::fromStdString(folder.string())});
    // Waits at most 60 seconds; a script still running then counts as a failure.
    const bool finished = process.waitForFinished(60000);
    output = process.readAll().toStdString();
    // All three must hold: finished in time, not crashed, and exit code 0, which a failed Python
    // assert turns into 1.
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Each file is read by Pillow and compared pixel by pixel with what our own
// reader took from it (ours<bits>.txt, one "r g b" line per pixel, rows top
// down); the depths that keep every colour must also give the picture drawn.
// Pillow then writes colour stripes of its own with the colours it means
// (pil<bits>.txt) for our reader to match.
constexpr const char* kBitmapScript = R"py(
import sys
from PIL import Image
folder = sys.argv[1]
def pixels(image):
    rgb = image.convert("RGB")
    return [rgb.getpixel((x, y)) for y in range(rgb.size[1]) for x in range(rgb.size[0])]
def read_dump(path):
    with open(path) as f:
        return [tuple(int(v) for v in line.split()) for line in f if line.strip()]
drawn = read_dump(f"{folder}/drawn.txt")
for bits in (1, 4, 8, 16, 24, 32):
    image = Image.open(f"{folder}/ours{bits}.bmp")
    image.load()
    assert image.size == (7, 3), (bits, image.size)
    theirs = pixels(image)
    ours = read_dump(f"{folder}/ours{bits}.txt")
    for i, (a, b) in enumerate(zip(theirs, ours)):
        assert a == b, (bits, i % 7, i // 7, a, b)
    assert len(theirs) == len(ours), (bits, len(theirs), len(ours))
    if bits >= 24:
        assert theirs == drawn, (bits, theirs, drawn)
stripes = Image.new("RGB", (9, 4))
colours = [(0, 0, 0), (255, 255, 255), (200, 30, 40), (20, 180, 60), (30, 40, 220),
           (250, 220, 10), (10, 200, 210), (128, 64, 32), (90, 90, 90)]
for x, colour in enumerate(colours):
    for y in range(4):
        stripes.putpixel((x, y), colour)
written = {24: stripes, 8: stripes.convert("P", palette=Image.ADAPTIVE, colors=16),
           1: stripes.convert("1")}
for bits, image in written.items():
    image.save(f"{folder}/pil{bits}.bmp")
    with open(f"{folder}/pil{bits}.txt", "w") as f:
        for r, g, b in pixels(image):
            f.write(f"{r} {g} {b}\n")
)py";

// Checks that our A2 stayed the text "=SUM(A1)" (data type "s") rather than a formula, that B1
// holds the first column name and that B2 and C3 hold the numbers; then writes a workbook with two
// row names, one column, a number, a formula and a merged range.
constexpr const char* kWorkbookScript = R"py(
import sys
import openpyxl
folder = sys.argv[1]
book = openpyxl.load_workbook(f"{folder}/ours.xlsx")
sheet = book.worksheets[0]
assert sheet["A2"].value == "=SUM(A1)" and sheet["A2"].data_type == "s", sheet["A2"].value
assert sheet["B1"].value == "S", sheet["B1"].value
assert sheet["B2"].value == 88.5, sheet["B2"].value
assert sheet["C3"].value == 90, sheet["C3"].value
theirs = openpyxl.Workbook()
sheet = theirs.active
sheet["A2"] = "腰围"
sheet["A3"] = "臀围"
sheet["B1"] = "M"
sheet["B2"] = 70.5
sheet["B3"] = "=1+2"
sheet.merge_cells("D5:E6")
theirs.save(f"{folder}/theirs.xlsx")
)py";

// One "r g b" line per pixel, rows top down.
void WritePixels(const QImage& image, const std::filesystem::path& path) {
    // Drops alpha; the "r g b" lines are what read_dump in the script and ReadPixels expect.
    std::ofstream out(path);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            out << qRed(pixel) << ' ' << qGreen(pixel) << ' ' << qBlue(pixel) << '\n';
        }
    }
}

// Reads triples until one fails, so a short or broken file yields fewer pixels and the size checks
// catch it; qRgb always sets alpha to 0xff.
std::vector<QRgb> ReadPixels(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<QRgb> pixels;
    int r = 0, g = 0, b = 0;
    while (in >> r >> g >> b) {
        pixels.push_back(qRgb(r, g, b));
    }
    return pixels;
}

}  // namespace

TEST(OutsideCheck, PillowReadsOurBitmapsAndWritesOnesWeRead) {
    if (!std::filesystem::exists(kPython)) {
        GTEST_SKIP() << "no " << kPython;
    }
    const auto folder = TestOutputDir() / "outside_bmp";
    std::filesystem::create_directories(folder);
    // Seven colours, one per column, so every row of the picture is the same.
    const QRgb colours[] = {qRgb(0, 0, 0),    qRgb(255, 255, 255), qRgb(200, 30, 40), qRgb(20, 180, 60),
                            qRgb(30, 40, 220), qRgb(250, 220, 10), qRgb(128, 64, 32)};
    QImage image(7, 3, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, colours[x]);
        }
    }
    // The reference the script compares the 24 and 32 bit files with, as only those depths must
    // keep every colour.
    WritePixels(image, folder / "drawn.txt");
    // Each depth saves the same picture and dumps what our own reader got back, so Pillow is
    // compared with our reading, not with the drawing, where a low depth changes colours.
    for (int bits : {1, 4, 8, 16, 24, 32}) {
        KFileBitmap bitmap;
        ASSERT_EQ(bitmap.Attach(image), 1);
        const auto name = "ours" + std::to_string(bits);
        // Save and LoadFromFile answer 1 on success.
        ASSERT_EQ(bitmap.Save((folder / (name + ".bmp")).string(), bits), 1);
        KFileBitmap reread;
        ASSERT_EQ(reread.LoadFromFile((folder / (name + ".bmp")).string()), 1) << bits;
        WritePixels(reread.GetImage(), folder / (name + ".txt"));
    }
    std::string output;
    // The script's output is shown when it fails.
    ASSERT_TRUE(RunPython(kBitmapScript, folder, output)) << output;
    // The depths the script wrote: 24 true colour, 8 with an adaptive palette of at most 16
    // colours, 1 black and white.
    for (int bits : {1, 8, 24}) {
        const auto name = "pil" + std::to_string(bits);
        KFileBitmap theirs;
        ASSERT_EQ(theirs.LoadFromFile((folder / (name + ".bmp")).string()), 1) << bits;
        // Our reader must also report the depth Pillow wrote.
        EXPECT_EQ(theirs.BitsPerPixel(), bits);
        const std::vector<QRgb> meant = ReadPixels(folder / (name + ".txt"));
        const QImage& read = theirs.GetImage();
        // Sizes must agree before meant is indexed by y * width + x.
        ASSERT_EQ(meant.size(), static_cast<size_t>(read.width() * read.height())) << bits;
        for (int y = 0; y < read.height(); ++y) {
            for (int x = 0; x < read.width(); ++x) {
                // The OR forces alpha to 0xff, as every pixel from ReadPixels carries it.
                EXPECT_EQ(read.pixel(x, y) | 0xff000000u, meant[static_cast<size_t>(y * read.width() + x)])
                    << bits << " bits at " << x << ", " << y;
            }
        }
    }
}

TEST(OutsideCheck, OpenpyxlReadsOurWorkbooksAndWritesOnesWeRead) {
    if (!std::filesystem::exists(kPython)) {
        GTEST_SKIP() << "no " << kPython;
    }
    const auto folder = TestOutputDir() / "outside_xlsx";
    std::filesystem::create_directories(folder);
    KWorkbook book;
    // The template: one empty sheet written by our own writer, which SaveExcel fills.
    book.Sheets().push_back({"Sheet1", {}, {}, {}});
    ASSERT_TRUE(book.Write((folder / "template.xlsx").string()));
    KSizeTable table;
    KSizeGroup& group = table.GetSizeGroup();
    group.AddCol(KSizeCol("S"));
    group.AddCol(KSizeCol("M"));
    // A row name that looks like a formula, which the script expects to stay text.
    group.AddRow(KSizeRow("=SUM(A1)"));
    group.AddRow(KSizeRow("胸围"));
    // SetData(row, column, text): row 0 and column 0 land in B2, row 1 and column 1 in C3.
    group.SetData(0L, 0L, "88.5");
    group.SetData(1L, 1L, "90");
    // SaveExcel reads the template, writes the target and answers 0 on success.
    ASSERT_EQ(table.SaveExcel((folder / "template.xlsx").string(), (folder / "ours.xlsx").string()), 0);

    std::string output;
    ASSERT_TRUE(RunPython(kWorkbookScript, folder, output)) << output;
    KSizeTable theirs;
    // LoadExcel answers 0 on success.
    ASSERT_EQ(theirs.LoadExcel((folder / "theirs.xlsx").string()), 0);
    const KSizeGroup& loaded = theirs.GetSizeGroup();
    // Row names A2 and A3 and column name B1; the empty merged range D5:E6 must add neither a row
    // nor a column.
    ASSERT_EQ(loaded.GetRowCount(), 2);
    ASSERT_EQ(loaded.GetColCount(), 1);
    EXPECT_EQ(loaded.GetAtRow(0)->GetRowName(), "腰围");
    // The number 70.5 comes back as the text "70.5".
    EXPECT_EQ(loaded.GetData(0L, 0L), "70.5");
    // openpyxl keeps no cached result of a formula: the cell reads empty.
    EXPECT_EQ(loaded.GetData(1L, 0L), "");
}
