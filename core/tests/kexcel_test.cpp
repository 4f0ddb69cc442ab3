/*
 * Checks the spreadsheet layer against real files written and read back from disk. KExcel works on
 * the cells of an in-memory KWorkbook that KWorkbook::Write and KWorkbook::Read carry to and from
 * .xlsx files. KSizeTable loads and saves its size grid through KExcel. Paste and preview reach
 * the screen through whichever KWorkbookUi is installed at the time of the call. StoredZip and
 * HandMadeWorkbook build .xlsx bytes by hand, so the reader can be fed styles parts that the
 * writer would never produce.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>

#include <QApplication>
#include <QClipboard>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/model/excel/kexcel.h"
#include "core/model/excel/kworkbook.h"
#include "core/model/excel/kworkbookmodule.h"
#include "core/model/excel/kworkbookui.h"
#include "core/widgets/excel/kqtworkbookui.h"
#include "core/model/sizetable/ksizetable.h"
#include "platform/component/kcommodule.h"
#include "platform/file/kfile.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwidgettestapplication.h"

namespace {

// Fixture for the tests that need a widget application, here the Qt clipboard.
class KExcelClipboard : public KWidgetTest {};

// The sheet's first five rows and columns, a row a line, cells joined by '|'.
std::string Grid(const KExcel& excel) {
    std::string grid;
    // Rows and columns are 1-based here, as KExcel::GetData takes them. A sheet filled with "k"
    // gives "k|k|k|k|k\n" five times.
    for (long row = 1; row <= 5; ++row) {
        for (long col = 1; col <= 5; ++col) {
            grid += excel.GetData(row, col) + (col < 5 ? "|" : "\n");
        }
    }
    return grid;
}

// The constructor installs this object as the workbook UI. The preview test later expects
// KWorkbookUi::Installed() to be null once the object has gone out of scope.
struct RecordingUi : KWorkbookUi {
    RecordingUi() { Install(this); }
    void ShowPreview(const KWorksheet& sheet, bool enableChanges) override {
        // Records each preview as the sheet name plus " changes" or " fixed", so the order and the
        // flag of every call can be compared.
        shown.push_back(sheet.name + (enableChanges ? " changes" : " fixed"));
    }
    // A fixed one-character clipboard, so a paste through this UI leaves a known "x" in the target
    // cell.
    std::string ClipboardText() override { return "x"; }
    std::vector<std::string> shown;
};

std::string Path(const std::string& name) {
    // Every file this test writes lands under the test output directory with the "kexcel_" prefix.
    return (TestOutputDir() / ("kexcel_" + name)).string();
}

// A one-sheet workbook file written with our own writer.
std::string WriteTemplate(const std::string& name) {
    KWorkbook book;
    book.Sheets().push_back({"Sheet1", {}, {}, {}});
    // A failed write is recorded, but the path is still returned, so the caller goes on and fails
    // at its own step.
    EXPECT_TRUE(book.Write(Path(name)));
    return Path(name);
}

// The libraries the loaded library names as needed.
std::vector<std::string> NeededBy(const link_map* library) {
    const char* strings = nullptr;
    // The first pass only looks for the string table's address, because DT_NEEDED entries hold
    // offsets into that table and may come before it in the dynamic section.
    for (const ElfW(Dyn)* entry = library->l_ld; entry->d_tag != DT_NULL; ++entry) {
        if (entry->d_tag == DT_STRTAB) {
            strings = reinterpret_cast<const char*>(entry->d_un.d_ptr);
        }
    }
    std::vector<std::string> needed;
    // Without a string table the loop stops at once and the list comes back empty. The test then
    // fails on that empty list.
    for (const ElfW(Dyn)* entry = library->l_ld; strings && entry->d_tag != DT_NULL; ++entry) {
        if (entry->d_tag == DT_NEEDED) {
            needed.emplace_back(strings + entry->d_un.d_val);
        }
    }
    return needed;
}

}  // namespace

// The .xlsx writer and the crypto library under it are loaded by the first
// write, from the module beside the shared platform library, not by every
// program's start: the program, which holds the core, does not need them.
TEST(KExcel, TheWriterIsAModuleBesideThePlatformLibrary) {
    // A null file name gives a handle to the running program itself. Its link map shows only the
    // libraries that the program names directly.
    void* program = dlopen(nullptr, RTLD_LAZY);
    ASSERT_NE(program, nullptr);
    link_map* loaded = nullptr;
    ASSERT_EQ(dlinfo(program, RTLD_DI_LINKMAP, &loaded), 0);
    const std::vector<std::string> needed = NeededBy(loaded);
    EXPECT_FALSE(needed.empty());
    for (const std::string& name : needed) {
        EXPECT_EQ(name.find("xlsxwriter"), std::string::npos) << name;
    }
    dlclose(program);
    const std::filesystem::path platform = KComModule::LibraryOf(reinterpret_cast<const void*>(&KComModule::LibraryOf));
    ASSERT_EQ(platform.filename(), "libvzplatform.so");
    const std::filesystem::path module = platform.parent_path() / kWorkbookModuleFile;
    // RTLD_NOW resolves every symbol during dlopen, so a module with an unresolved dependency
    // fails here and dlerror reports why. RTLD_LOCAL keeps its symbols out of the global lookup.
    void* writer = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(writer, nullptr) << dlerror();
    EXPECT_NE(dlsym(writer, kWriteWorkbookEntry), nullptr);
    // After the module has been checked by hand, a real write through KWorkbook has to produce a
    // file.
    WriteTemplate("module-template.xlsx");
    EXPECT_TRUE(std::filesystem::is_regular_file(Path("module-template.xlsx")));
}

TEST(KExcel, AddressesCellsAndRanges) {
    EXPECT_EQ(KExcel::RangeName(1, 1, 1, 1), "A1:A1");    // SetData(1, 1, text)
    EXPECT_EQ(KExcel::RangeName(2, 3, 2, 3), "C2:C2");    // GetData(2, 3)
    // Paste takes 0-based corners and adds one to each, so Paste(0, 0, 1, 2) covers A1:C2.
    EXPECT_EQ(KExcel::RangeName(0 + 1, 0 + 1, 1 + 1, 2 + 1), "A1:C2");  // Paste(0, 0, 1, 2)
    EXPECT_EQ(KWorkbook::ColumnName(26), "Z");
    EXPECT_EQ(KWorkbook::ColumnName(27), "AA");
    // Column numbers are bijective base 26. 27 is one 26 plus 1, so "AA". 100 is three 26s plus
    // 22, so C followed by V.
    EXPECT_EQ(KWorkbook::ColumnName(100), "CV");
    long row = 0, col = 0;
    // A counts 1 and B counts 2, so AB is 1*26+2 = 28.
    EXPECT_TRUE(KWorkbook::ParseCellName("AB12", row, col));
    EXPECT_EQ(row, 12);
    EXPECT_EQ(col, 28);
    // Rejected: empty text, a name without a row or without a column, lower case, row 0, the
    // column just past XFD, the row just past 1048576, and letters after the row.
    for (const char* bad : {"", "A", "12", "a1", "A0", "XFE1", "A1048577", "A1B"}) {
        EXPECT_FALSE(KWorkbook::ParseCellName(bad, row, col)) << bad;
    }

    KExcel excel;
    for (long value : {0L, -5L}) {
        // Minimums below 1 are raised to 1, both for 0 and for negative values.
        excel.SetRowMin(value);
        excel.SetColMin(value);
        EXPECT_EQ(excel.GetRowMin(), 1);
        EXPECT_EQ(excel.GetColMin(), 1);
    }
}

TEST(KExcel, OpeningReportsTheCodes) {
    KExcel excel;
    EXPECT_EQ(excel.OpenExcel(Path("missing.xlsx")), KExcel::kFailure);
    // The same missing file gives kFailure from OpenExcel but kNoWorkbook from NewExcel.
    EXPECT_EQ(excel.NewExcel(Path("missing.xlsx")), KExcel::kNoWorkbook);
    // Starts with the zip signature but is no workbook, so a file is only accepted once its
    // contents have been read.
    ASSERT_TRUE(SaveFileAtomically(Path("garbage.xlsx"), "PK\x03\x04 not really"));
    EXPECT_EQ(excel.OpenExcel(Path("garbage.xlsx")), KExcel::kFailure);
    EXPECT_EQ(excel.NewExcel(Path("garbage.xlsx")), KExcel::kNoWorkbook);
    EXPECT_FALSE(excel.HasWorkbook());
    EXPECT_EQ(excel.SaveAs(Path("nothing.xlsx")), KExcel::kFailure);

    const std::string templatePath = WriteTemplate("template.xlsx");
    KFile before;
    ASSERT_TRUE(before.Open(templatePath));
    // NewExcel and SaveAs report success as 0.
    ASSERT_EQ(excel.NewExcel(templatePath), 0);
    excel.SetData(1, 1, "x");
    ASSERT_EQ(excel.SaveAs(Path("from-template.xlsx")), 0);
    KFile after;
    ASSERT_TRUE(after.Open(templatePath));
    EXPECT_EQ(after.Bytes(), before.Bytes());  // the template is never written
}

TEST(KExcel, CellsRoundTripAsNumbersAndLiteralTexts) {
    KExcel excel;
    ASSERT_EQ(excel.NewExcel(WriteTemplate("cells-template.xlsx")), 0);
    struct Case {
        const char* text;
        bool number;
    };
    // Only texts that could come back unchanged are stored as numbers. Leading zeros, a trailing
    // zero, a plus sign, an exponent or a leading space all stay literal texts, and so does a
    // formula.
    const Case cases[] = {{"12.5", true},     {"-3", true},      {"0.1", true},  {"=SUM(A1)", false},
                          {"12\"3/8", false}, {"12.50", false},  {"胸围", false}, {"1e5", false},
                          {"007", false},     {"+4", false},     {" 5", false}};
    long row = 1;
    for (const Case& c : cases) {
        excel.SetData(row, 2, c.text);
        double value = 0;
        EXPECT_EQ(KExcel::IsPlainNumber(c.text, value), c.number) << c.text;
        ++row;
    }
    EXPECT_EQ(excel.GetData(1, 1), "");  // an empty cell
    EXPECT_EQ(excel.GetData(99, 99), "");
    excel.SetSheetName("尺寸表");
    // The merge corners are 0-based like Paste. Row 20, columns 0 to 2 become A21:C21, which is
    // why col2 reads back as 3 and "merged" is written to row 21, column 1.
    excel.SetMergeCell(20, 0, 20, 2, 0);
    excel.SetHorizontalAlignment(20, 0, 20, 2, -4108);
    excel.SetData(21, 1, "merged");
    // The copy is appended as the second sheet under the first sheet's name followed by " (2)".
    excel.AddCopy();
    ASSERT_EQ(excel.SaveAs(Path("cells.xlsx")), 0);

    KExcel reread;
    ASSERT_EQ(reread.OpenExcel(Path("cells.xlsx")), 0);
    EXPECT_EQ(reread.GetSheetName(), "尺寸表");
    ASSERT_EQ(reread.GetWorkbook()->Sheets().size(), 2u);
    EXPECT_EQ(reread.GetWorkbook()->Sheets()[1].name, "尺寸表 (2)");
    row = 1;
    for (const Case& c : cases) {
        EXPECT_EQ(reread.GetData(row, 2), c.text) << c.text;
        // at() throws if the cell is missing, so every case must come back as a stored cell, not
        // only as text.
        const auto& cell = reread.GetWorkbook()->Sheets()[0].cells.at({row, 2});
        EXPECT_EQ(cell.number, c.number) << c.text;
        ++row;
    }
    EXPECT_EQ(reread.GetData(21, 1), "merged");
    ASSERT_EQ(reread.GetWorkbook()->Sheets()[0].merges.size(), 1u);
    EXPECT_EQ(reread.GetWorkbook()->Sheets()[0].merges[0].col2, 3);
    // After closing, reads give empty text instead of the old cells.
    reread.CloseExcel();
    EXPECT_EQ(reread.GetData(1, 2), "");
}

TEST(KExcel, FailedSaveKeepsTheOldFile) {
    KExcel excel;
    ASSERT_EQ(excel.NewExcel(WriteTemplate("keep-template.xlsx")), 0);
    excel.SetData(1, 1, "old");
    ASSERT_EQ(excel.SaveAs(Path("keep.xlsx")), 0);
    KFile before;
    ASSERT_TRUE(before.Open(Path("keep.xlsx")));
    // The colon and the brackets make the writer refuse the save. The earlier file must then stay
    // byte for byte as it was.
    excel.SetSheetName("bad:name[]");  // refused by the writer
    EXPECT_EQ(excel.SaveAs(Path("keep.xlsx")), KExcel::kFailure);
    KFile after;
    ASSERT_TRUE(after.Open(Path("keep.xlsx")));
    EXPECT_EQ(after.Bytes(), before.Bytes());
    EXPECT_EQ(excel.SaveAs(Path("no-such-folder/x.xlsx")), KExcel::kFailure);
}

namespace {

// Reflected CRC-32 as zip stores it: start with all ones, shift out one bit at a time, invert at
// the end.
uint32_t Crc32(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (const unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) {
            // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise. So the
            // polynomial is XORed in only after a 1 bit, without a branch.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// Writes the low bytes first, as zip fields are little-endian. For example, 0x04034b50 over four
// bytes becomes 50 4b 03 04.
void Put(std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// A zip of stored (uncompressed) parts, enough for a hand-made workbook.
std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& parts) {
    std::string zip;
    std::string directory;
    for (const auto& [name, bytes] : parts) {
        // Each local header's offset is taken before the header is appended, and the central
        // directory entry points back to it.
        const auto offset = static_cast<uint32_t>(zip.size());
        const auto size = static_cast<uint32_t>(bytes.size());
        const auto nameSize = static_cast<uint32_t>(name.size());
        // Local file header: signature, version needed 20, no flags, method 0 (stored), time and
        // date zero, CRC, then the compressed and uncompressed sizes. The two sizes are equal
        // because nothing is compressed.
        Put(zip, 0x04034b50, 4);
        Put(zip, 20, 2);
        Put(zip, 0, 2);  // flags
        Put(zip, 0, 2);  // stored
        Put(zip, 0, 4);  // time and date
        Put(zip, Crc32(bytes), 4);
        Put(zip, size, 4);
        Put(zip, size, 4);
        Put(zip, nameSize, 2);
        // No extra field, so the data starts right after the name.
        Put(zip, 0, 2);
        zip += name + bytes;
        // Central directory entry: signature, version made by, version needed, flags, method, time
        // and date, CRC, both sizes and the name length, matching the local header.
        Put(directory, 0x02014b50, 4);
        Put(directory, 20, 2);
        Put(directory, 20, 2);
        Put(directory, 0, 2);
        Put(directory, 0, 2);
        Put(directory, 0, 4);
        Put(directory, Crc32(bytes), 4);
        Put(directory, size, 4);
        Put(directory, size, 4);
        Put(directory, nameSize, 2);
        Put(directory, 0, 6);  // extra, comment, disk
        Put(directory, 0, 6);  // attributes
        // Offset of this part's local header, measured from the start of the zip.
        Put(directory, offset, 4);
        directory += name;
    }
    // The directory's offset is taken before the directory is appended, so it points at the first
    // directory entry.
    const auto directoryOffset = static_cast<uint32_t>(zip.size());
    zip += directory;
    // End of central directory: signature, four zero bytes for the disk numbers, entry counts on
    // this disk and in total, directory size, directory offset and an empty comment.
    Put(zip, 0x06054b50, 4);
    Put(zip, 0, 4);
    Put(zip, static_cast<uint32_t>(parts.size()), 2);
    Put(zip, static_cast<uint32_t>(parts.size()), 2);
    Put(zip, static_cast<uint32_t>(directory.size()), 4);
    Put(zip, directoryOffset, 4);
    Put(zip, 0, 2);
    return zip;
}

// A one-sheet workbook of the given sheet data, with the styles part unless
// it is empty.
std::string HandMadeWorkbook(const std::string& sheetData, const std::string& styles) {
    // The workbook part lists Sheet1 under rId1, and the relationships part maps rId1 to
    // worksheets/sheet1.xml, where the given rows are placed.
    std::vector<std::pair<std::string, std::string>> parts = {
        {"xl/workbook.xml",
         R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
         R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
         R"(<sheets><sheet name="Sheet1" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels",
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>)"},
        {"xl/worksheets/sheet1.xml",
         R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)" + sheetData +
             "</sheetData></worksheet>"},
    };
    if (!styles.empty()) {
        parts.emplace_back("xl/styles.xml", styles);
    }
    return StoredZip(parts);
}

}  // namespace

// A workbook opened as a template and saved again keeps its cells' alignment,
// on cells with a value and on blank ones alike; general cells get none.
TEST(KExcel, AlignmentsRoundTripThroughWorkbooks) {
    KWorkbook book;
    KWorksheet sheet{"Sheet1", {}, {}, {}};
    long row = 1;
    // Each of the three codes goes on a text cell, a numeric cell and a blank cell in the same
    // row.
    for (const long code : {-4131L, -4108L, -4152L}) {
        sheet.cells[{row, 1}].text = "value";
        sheet.alignments[{row, 1}] = code;
        // A numeric cell: the number flag set and the value 1.5.
        sheet.cells[{row, 2}] = {true, 1.5, {}};
        sheet.alignments[{row, 2}] = code;
        sheet.alignments[{row, 3}] = code;  // blank
        ++row;
    }
    // The row after the coded ones gets code 1 on a text cell and on a blank cell, plus an
    // unaligned text cell. Code 1 must not come back as an alignment.
    const KWorksheet::Key general{row, 1};
    sheet.cells[general].text = "general";
    sheet.alignments[general] = 1;
    sheet.alignments[{row, 2}] = 1;
    sheet.cells[{row, 3}].text = "plain";
    book.Sheets().push_back(sheet);
    ASSERT_TRUE(book.Write(Path("alignments.xlsx")));
    KFile file;
    ASSERT_TRUE(file.Open(Path("alignments.xlsx")));
    KWorkbook reread;
    ASSERT_TRUE(KWorkbook::Read(file.Bytes(), reread));
    ASSERT_EQ(reread.Sheets().size(), 1u);
    // Expected is everything that was set, minus the two cells with code 1.
    std::map<KWorksheet::Key, long> expected = sheet.alignments;
    expected.erase(general);
    expected.erase({row, 2});
    EXPECT_EQ(reread.Sheets()[0].alignments, expected);
    // Alignment alone makes no cell: C1 has an alignment but still reads back as no cell, and the
    // cell count matches the original eight.
    EXPECT_EQ(reread.Sheets()[0].cells.size(), sheet.cells.size());
    EXPECT_FALSE(reread.Sheets()[0].cells.contains({1, 3}));
}

// The styles part is the file's word: a format index past its list, a broken
// or missing part cost the cells their alignment, never the read.
TEST(KExcel, UnreadableStylesLeaveTheCellsUnaligned) {
    const std::string styles =
        "<styleSheet><cellStyleXfs count=\"1\"><xf><alignment horizontal=\"left\"/></xf></cellStyleXfs>"
        "<cellXfs count=\"3\"><xf/><xf applyAlignment=\"1\"><alignment horizontal=\"right\"/></xf>"
        "<xf><alignment horizontal=\"justify\"/></xf></cellXfs></styleSheet>";
    // Only A1 and H1 point at the one xf that sets applyAlignment. The justify xf at index 2 lacks
    // that flag. Indices 3, -1, "1x" and the overflowing one have no usable xf.
    const std::string data = "<row r=\"1\"><c r=\"A1\" s=\"1\"><v>1</v></c><c r=\"B1\" s=\"3\"><v>2</v></c>"
                             "<c r=\"C1\" s=\"-1\"><v>3</v></c><c r=\"D1\" s=\"1x\"><v>4</v></c>"
                             "<c r=\"E1\" s=\"0\"><v>5</v></c><c r=\"F1\" s=\"2\"><v>6</v></c>"
                             "<c r=\"G1\" s=\"99999999999999999999\"><v>7</v></c><c r=\"H1\" s=\"1\"/></row>";
    struct Case {
        const char* name;
        std::string styles;
        std::map<KWorksheet::Key, long> alignments;
    };
    const Case cases[] = {
        {"styles", styles, {{{1, 1}, -4152}, {{1, 8}, -4152}}},
        {"missing styles", "", {}},
        {"broken styles", styles.substr(0, styles.size() - 30), {}},
    };
    for (const Case& c : cases) {
        KWorkbook book;
        ASSERT_TRUE(KWorkbook::Read(HandMadeWorkbook(data, c.styles), book)) << c.name;
        ASSERT_EQ(book.Sheets().size(), 1u) << c.name;
        // Seven cells: H1 has a style but no value, so it makes no cell.
        EXPECT_EQ(book.Sheets()[0].cells.size(), 7u) << c.name;
        // With the full styles part, A1 and H1 both come back as -4152. The left alignment in
        // cellStyleXfs reaches no cell.
        EXPECT_EQ(book.Sheets()[0].alignments, c.alignments) << c.name;
    }
}

TEST(KSizeTableExcel, FormatsInchFractions) {
    struct Case {
        double value;
        int mode;
        const char* text;
    };
    // The mode is the denominator, and fractions are not reduced: 0.5 at 8 is 4/8. 12.4*8 = 3.2
    // eighths gives 12"3/8, and 12.97 gives 7.76 eighths, which becomes the whole 13. -0.01 prints
    // 0 without a sign. Modes 0 and 5 print plain decimals.
    const Case cases[] = {
        {12.4, 8, "12\"3/8"}, {12.97, 8, "13"},       {12.03, 8, "12"},   {0.5, 8, "0\"4/8"},
        {0.25, 16, "0\"4/16"}, {12.5, 0, "12.5"},     {12.0, 0, "12"},    {-12.4, 8, "-12\"3/8"},
        {-0.01, 8, "0"},       {1.0 / 16, 8, "0"},    {3.0 / 16, 8, "0\"1/8"}, {7.75, 32, "7\"24/32"},
        {2.125, 5, "2.125"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KSizeTable::FormatInchFraction(c.value, c.mode), c.text) << c.value << " " << c.mode;
    }
}

namespace {

// A sheet written cell by cell: names in column A and row 1, values between.
std::string Sheet(const std::string& name, const std::vector<std::tuple<long, long, std::string>>& cells) {
    KExcel excel;
    EXPECT_EQ(excel.NewExcel(WriteTemplate(name + "-template.xlsx")), 0);
    for (const auto& [row, col, text] : cells) {
        excel.SetData(row, col, text);
    }
    EXPECT_EQ(excel.SaveAs(Path(name)), 0);
    return Path(name);
}

}  // namespace

TEST(KSizeTableExcel, LoadsSheets) {
    const std::string full = Sheet("three.xlsx", {{1, 1, "untouched"}, {2, 1, "胸围"}, {3, 1, " 腰围 "}, {4, 1, "臀围"},
                                                  {1, 2, "S"}, {1, 3, "M"}, {1, 4, "L"}, {2, 2, "88"},
                                                  {4, 4, "100.5"}, {3, 3, "12\"3/8"}, {6, 1, "after a gap"},
                                                  {1, 6, "after a gap"}});
    KSizeTable table;
    // Sizes are read from B1 to the right and measurements from A2 down, each up to the first
    // empty cell. So both "after a gap" cells are ignored, A1 is never read and " 腰围 " is trimmed.
    ASSERT_EQ(table.LoadExcel(full), 0);
    const KSizeGroup& group = table.GetSizeGroup();
    ASSERT_EQ(group.GetRowCount(), 3);
    ASSERT_EQ(group.GetColCount(), 3);
    EXPECT_EQ(group.GetSizeCount(), 9);
    EXPECT_EQ(group.GetAtRow(1)->GetRowName(), "腰围");
    EXPECT_EQ(group.GetAtCol(2)->GetColName(), "L");
    // Data indices are 0-based from B2: (0,0) is B2, (1,1) is C3, (2,2) is D4.
    EXPECT_EQ(group.GetData(0L, 0L), "88");
    EXPECT_EQ(group.GetData(2L, 2L), "100.5");
    EXPECT_EQ(group.GetData(1L, 1L), "12\"3/8");
    EXPECT_EQ(group.GetCurrColIndex(), 0);

    // An empty A2 loads no measurements; an empty B1 no sizes and no current size.
    KSizeTable noRows;
    // A2 is empty, so the "x" in A3 is never reached, while B1 still yields one size.
    ASSERT_EQ(noRows.LoadExcel(Sheet("norows.xlsx", {{3, 1, "x"}, {1, 2, "S"}})), 0);
    EXPECT_EQ(noRows.GetSizeGroup().GetRowCount(), 0);
    EXPECT_EQ(noRows.GetSizeGroup().GetColCount(), 1);
    KSizeTable noCols;
    ASSERT_EQ(noCols.LoadExcel(Sheet("nocols.xlsx", {{2, 1, "胸围"}, {1, 3, "M"}})), 0);
    EXPECT_EQ(noCols.GetSizeGroup().GetRowCount(), 1);
    EXPECT_EQ(noCols.GetSizeGroup().GetColCount(), 0);
    EXPECT_EQ(noCols.GetSizeGroup().GetCurrCol(), nullptr);

    // A failed open leaves the table as it was.
    EXPECT_EQ(table.LoadExcel(Path("missing.xlsx")), KExcel::kFailure);
    EXPECT_EQ(table.GetSizeGroup().GetRowCount(), 3);
}

TEST(KSizeTableExcel, SizeTablesRoundTripThroughWorkbooks) {
    KSizeTable table;
    KSizeGroup& group = table.GetSizeGroup();
    for (int s = 0; s < 99; ++s) {
        group.AddCol(KSizeCol("号" + std::to_string(s)));
    }
    group.AddRow(KSizeRow("=SUM(A1)"));
    group.AddRow(KSizeRow("胸围"));
    for (int s = 0; s < 99; ++s) {
        group.SetData(0, s, std::to_string(s) + ".5");
        group.SetData(1, s, std::to_string(80 + s));
    }
    const std::string templatePath = WriteTemplate("sizes-template.xlsx");
    // A missing template gives kNoWorkbook before anything is written. An unwritable target gives
    // kFailure.
    EXPECT_EQ(table.SaveExcel(Path("missing.xlsx"), Path("sizes.xlsx")), KExcel::kNoWorkbook);
    ASSERT_EQ(table.SaveExcel(templatePath, Path("sizes.xlsx")), 0);
    EXPECT_EQ(table.SaveExcel(templatePath, Path("no-such-folder/sizes.xlsx")), KExcel::kFailure);

    KSizeTable loaded;
    ASSERT_EQ(loaded.LoadExcel(Path("sizes.xlsx")), 0);
    const KSizeGroup& back = loaded.GetSizeGroup();
    ASSERT_EQ(back.GetRowCount(), 2);
    ASSERT_EQ(back.GetColCount(), 99);
    // A formula-like name goes in and comes back as literal text.
    EXPECT_EQ(back.GetAtRow(0)->GetRowName(), "=SUM(A1)");
    EXPECT_EQ(back.GetAtCol(98)->GetColName(), "号98");
    for (int m = 0; m < 2; ++m) {
        for (int s = 0; s < 99; ++s) {
            EXPECT_EQ(back.GetData(m, s), group.GetData(m, s)) << m << " " << s;
        }
    }

    // Inch fractions are written as their texts.
    group.SetHexMode(8);
    group.SetData(1, 0, "12.4");
    ASSERT_EQ(table.SaveExcel(templatePath, Path("inches.xlsx")), 0);
    KExcel excel;
    ASSERT_EQ(excel.OpenExcel(Path("inches.xlsx")), 0);
    // The second measurement sits in row 3 and the first size in column B, since row 1 and column
    // A hold the names.
    EXPECT_EQ(excel.GetData(3, 2), "12\"3/8");
    EXPECT_EQ(excel.GetData(1, 1), "");
}

// The clipboard's block lands at the range's top-left cell, cut to the range;
// the rest of the sheet keeps its values.
TEST_F(KExcelClipboard, PasteFillsTheRangeFromTheClipboardText) {
    // Kept alive through every case, because the cases set the Qt clipboard and expect Paste to
    // read it.
    KQtWorkbookUi ui;
    struct Case {
        const char* clipboard;
        long row1, col1, row2, col2;
        const char* grid;
    };
    const Case cases[] = {
        // A two-by-three block into A1:C2, as a spreadsheet copies it.
        {"1\t2\t3\r\n4\t5\t6\r\n", 0, 0, 1, 2,
         "1|2|3|k|k\n4|5|6|k|k\nk|k|k|k|k\nk|k|k|k|k\nk|k|k|k|k\n"},
        // Smaller: the cells past the block keep their values.
        {"x\ty\n", 0, 0, 1, 2, "x|y|k|k|k\nk|k|k|k|k\nk|k|k|k|k\nk|k|k|k|k\nk|k|k|k|k\n"},
        // Larger: what falls outside the range is left out.
        {"a\tb\tc\td\ne\tf\tg\th\ni\tj\tk\tl", 0, 0, 1, 2,
         "a|b|c|k|k\ne|f|g|k|k\nk|k|k|k|k\nk|k|k|k|k\nk|k|k|k|k\n"},
        // Corners given the other way round, lone CR line ends, an empty
        // field empties its cell.
        {"p\t\rr\ts\r", 3, 2, 2, 1, "k|k|k|k|k\nk|k|k|k|k\nk|p||k|k\nk|r|s|k|k\nk|k|k|k|k\n"},
        // A text editor's lines without tabs go down the first column.
        {"one\ntwo\nthree\nfour", 1, 0, 3, 0, "k|k|k|k|k\none|k|k|k|k\ntwo|k|k|k|k\nthree|k|k|k|k\nk|k|k|k|k\n"},
        // An empty clipboard and a range off the sheet change nothing.
        {"", 0, 0, 1, 1, "k|k|k|k|k\nk|k|k|k|k\nk|k|k|k|k\nk|k|k|k|k\nk|k|k|k|k\n"},
        {"z", -1, 0, 0, 0, "k|k|k|k|k\nk|k|k|k|k\nk|k|k|k|k\nk|k|k|k|k\nk|k|k|k|k\n"},
    };
    for (const Case& c : cases) {
        KExcel excel;
        excel.NewBlank("Sheet1");
        for (long row = 1; row <= 5; ++row) {
            for (long col = 1; col <= 5; ++col) excel.SetData(row, col, "k");
        }
        QApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
        excel.Paste(c.row1, c.col1, c.row2, c.col2);
        EXPECT_EQ(Grid(excel), c.grid) << c.clipboard;
    }

    // Pasted texts become cells as SetData makes them; only columns A to Z
    // can be addressed.
    KExcel excel;
    excel.NewBlank("Sheet1");
    QApplication::clipboard()->setText(QString::fromUtf8("12.5\t胸围"));
    // 0-based columns 24 and 25 are Y1 and Z1. A number-like text becomes a numeric cell as it
    // would through SetData.
    excel.Paste(0, 24, 0, 25);
    EXPECT_EQ(excel.GetData(1, 25), "12.5");
    EXPECT_TRUE(excel.GetWorkbook()->Sheets()[0].cells.at({1, 25}).number);
    EXPECT_EQ(excel.GetData(1, 26), "胸围");
    // The range reaches one column past Z, so nothing is pasted, not even into Z2.
    excel.Paste(1, 25, 1, 26);
    EXPECT_EQ(excel.GetData(2, 26), "");
    EXPECT_EQ(excel.GetData(2, 27), "");
    KExcel closed;
    closed.Paste(0, 0, 1, 1);  // no workbook: nothing to paste into
    EXPECT_FALSE(closed.HasWorkbook());
}

// The preview gets the first sheet and the flag, the paste the clipboard's
// text; nothing shows or pastes without a workbook or an installed way to
// the screen.
TEST(KExcel, PreviewAndPasteGoThroughTheInstalledUi) {
    KExcel excel;
    {
        RecordingUi ui;
        // With no workbook open yet, this preview request shows nothing.
        excel.SetPreview(true);
        excel.NewBlank("尺寸表");
        excel.AddCopy();
        // Only these two previews after the workbook exists are recorded, both naming the first
        // sheet even though a copy was added.
        excel.SetPreview(true);
        excel.SetPreview(false);
        EXPECT_EQ(ui.shown, (std::vector<std::string>{"尺寸表 changes", "尺寸表 fixed"}));
        // The 0-based (1,1) is cell B2, which takes the recording UI's "x".
        excel.Paste(1, 1, 1, 1);
        EXPECT_EQ(excel.GetData(2, 2), "x");
    }
    EXPECT_EQ(KWorkbookUi::Installed(), nullptr);
    // With no UI installed, neither call changes the workbook.
    excel.SetPreview(true);
    excel.Paste(0, 0, 0, 0);
    EXPECT_EQ(excel.GetData(1, 1), "");
}
