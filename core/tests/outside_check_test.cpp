// Our BMPs and workbooks checked by Debian's own Python modules (python3-pil,
// python3-openpyxl), and files they write read by us.
#include <gtest/gtest.h>

#include <QProcess>

#include <filesystem>
#include <string>

#include "core/draw/bitmap/kfilebitmap.h"
#include "core/model/excel/kexcel.h"
#include "core/model/sizetable/ksizetable.h"
#include "platform/testing/ktestoutput.h"

namespace {

constexpr const char* kPython = "/usr/bin/python3";

// Runs the script with the folder as its argument; its output on failure.
bool RunPython(const char* script, const std::filesystem::path& folder, std::string& output) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(kPython, {"-c", script, QString::fromStdString(folder.string())});
    const bool finished = process.waitForFinished(60000);
    output = process.readAll().toStdString();
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

constexpr const char* kBitmapScript = R"py(
import sys
from PIL import Image
folder = sys.argv[1]
for bits in (1, 4, 8, 16, 24, 32):
    image = Image.open(f"{folder}/ours{bits}.bmp")
    image.load()
    assert image.size == (7, 3), (bits, image.size)
    rgb = image.convert("RGB")
    assert rgb.getpixel((0, 0)) == (0, 0, 0), (bits, rgb.getpixel((0, 0)))
    assert rgb.getpixel((1, 2)) == (255, 255, 255), (bits, rgb.getpixel((1, 2)))
stripes = Image.new("RGB", (9, 4), (255, 255, 255))
for y in range(4):
    stripes.putpixel((0, y), (0, 0, 0))
stripes.save(f"{folder}/pil24.bmp")
stripes.convert("L").save(f"{folder}/pil8.bmp")
stripes.convert("1").save(f"{folder}/pil1.bmp")
)py";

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

}  // namespace

TEST(OutsideCheck, PillowReadsOurBitmapsAndWritesOnesWeRead) {
    if (!std::filesystem::exists(kPython)) {
        GTEST_SKIP() << "no " << kPython;
    }
    const auto folder = TestOutputDir() / "outside_bmp";
    std::filesystem::create_directories(folder);
    QImage image(7, 3, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(0, 0, qRgb(0, 0, 0));
    for (int bits : {1, 4, 8, 16, 24, 32}) {
        KFileBitmap bitmap;
        ASSERT_EQ(bitmap.Attach(image), 1);
        ASSERT_EQ(bitmap.Save((folder / ("ours" + std::to_string(bits) + ".bmp")).string(), bits), 1);
    }
    std::string output;
    ASSERT_TRUE(RunPython(kBitmapScript, folder, output)) << output;
    for (int bits : {1, 8, 24}) {
        KFileBitmap theirs;
        ASSERT_EQ(theirs.LoadFromFile((folder / ("pil" + std::to_string(bits) + ".bmp")).string()), 1) << bits;
        EXPECT_EQ(theirs.BitsPerPixel(), bits);
        EXPECT_EQ(theirs.GetImage().pixel(0, 3), qRgb(0, 0, 0)) << bits;
        EXPECT_EQ(theirs.GetImage().pixel(8, 0), qRgb(255, 255, 255)) << bits;
    }
}

TEST(OutsideCheck, OpenpyxlReadsOurWorkbooksAndWritesOnesWeRead) {
    if (!std::filesystem::exists(kPython)) {
        GTEST_SKIP() << "no " << kPython;
    }
    const auto folder = TestOutputDir() / "outside_xlsx";
    std::filesystem::create_directories(folder);
    KWorkbook book;
    book.Sheets().push_back({"Sheet1", {}, {}, {}});
    ASSERT_TRUE(book.Write((folder / "template.xlsx").string()));
    KSizeTable table;
    KSizeGroup& group = table.GetSizeGroup();
    group.AddCol(KSizeCol("S"));
    group.AddCol(KSizeCol("M"));
    group.AddRow(KSizeRow("=SUM(A1)"));
    group.AddRow(KSizeRow("胸围"));
    group.SetData(0L, 0L, "88.5");
    group.SetData(1L, 1L, "90");
    ASSERT_EQ(table.SaveExcel((folder / "template.xlsx").string(), (folder / "ours.xlsx").string()), 0);

    std::string output;
    ASSERT_TRUE(RunPython(kWorkbookScript, folder, output)) << output;
    KSizeTable theirs;
    ASSERT_EQ(theirs.LoadExcel((folder / "theirs.xlsx").string()), 0);
    const KSizeGroup& loaded = theirs.GetSizeGroup();
    ASSERT_EQ(loaded.GetRowCount(), 2);
    ASSERT_EQ(loaded.GetColCount(), 1);
    EXPECT_EQ(loaded.GetAtRow(0)->GetRowName(), "腰围");
    EXPECT_EQ(loaded.GetData(0L, 0L), "70.5");
    // openpyxl keeps no cached result of a formula: the cell reads empty.
    EXPECT_EQ(loaded.GetData(1L, 0L), "");
}
