/*
 * Tests the size table: its grid of rows, columns and cells, the current row and column, deleting,
 * moving and finding, unit changes, the rebuild of named values on a size change, and the binary
 * block that `Save` writes and `Load` reads. Small helpers build grids by name and read back row
 * and column order. `Fill` sets every saved field. `Block` writes a block one field at a time, so
 * a test can break a single field. A test that installs a global data lib resets it to null before
 * it ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/testing/ktestoutput.h"
#include "platform/file/kfile.h"
#include "core/model/base/kstring.h"
#include "core/model/registry/kdatalib.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/sizetable/ksizetable.h"
#include "core/testing/koldsizetableblock.h"

namespace {

// Collects row names in grid order, so a test can compare a whole order in one expectation.
std::vector<std::string> RowNames(const KSizeGroup& group) {
    std::vector<std::string> names;
    for (int i = 0; i < group.GetRowCount(); ++i) {
        names.push_back(group.GetAtRow(i)->GetRowName());
    }
    return names;
}

std::vector<std::string> ColNames(const KSizeGroup& group) {
    std::vector<std::string> names;
    for (int i = 0; i < group.GetColCount(); ++i) {
        names.push_back(group.GetAtCol(i)->GetColName());
    }
    return names;
}

// Appends rows in the given order; each added row becomes current, so the last one ends up
// current.
void AddRows(KSizeGroup& group, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        group.AddRow(KSizeRow(name));
    }
}

// A new table reports empty, has no current column (index -1), starts with the 厘米 and 度 units
// current, and its current group is its own size group.
TEST(KSizeTable, NewTableIsEmpty) {
    KSizeTable table;
    EXPECT_NE(table.IsEmpty(), 0);
    EXPECT_EQ(table.GetSizeGroup().GetCurrCol(), nullptr);
    EXPECT_EQ(table.GetSizeGroup().GetCurrColIndex(), -1);
    EXPECT_EQ(table.GetUnitTable()->GetCurrLenUnit()->GetUintName(), "厘米");
    EXPECT_EQ(table.GetUnitTable()->GetCurrAngUnit()->GetUintName(), "度");
    EXPECT_EQ(table.GetCurrGroup(), &table.GetSizeGroup());
}

// Each row and column pair gets a cell holding "0.0": 2 rows by 2 columns gives 4 cells, and 3 by
// 3 gives 9 after the inserts. Adding a row makes it current; adding a column sets no current
// column.
TEST(KSizeTable, AddingRowsAndColumnsFillsCells) {
    KSizeGroup group;
    AddRows(group, {"A", "B"});
    group.AddCol(KSizeCol("S"));
    group.AddCol(KSizeCol("M"));
    ASSERT_EQ(group.GetSizeCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(group.GetAtSize(i)->GetData(), "0.0");
    }
    EXPECT_EQ(group.GetCurrRow(), group.GetAtRow(1));
    EXPECT_EQ(group.GetCurrCol(), nullptr);
    EXPECT_EQ(group.GetData(group.GetAtRow(1), group.GetAtCol(0)), "0.0");

    // Index 99 is past the two rows and is clamped to the end. The name " C " reads back as "C",
    // so names are trimmed.
    group.InsertRow(99, KSizeRow(" C "));  // clamped to the end
    group.InsertCol(0, KSizeCol("XS"));
    EXPECT_EQ(RowNames(group), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(ColNames(group), (std::vector<std::string>{"XS", "S", "M"}));
    EXPECT_EQ(group.GetCurrRow(), group.GetAtRow(2));
    EXPECT_EQ(group.GetSizeCount(), 9);

    // Row 2, column 0 is the cell (C, XS), and SetData returns 1 there. Row index 5 does not
    // exist: GetData gives "" and SetData returns 0 without adding a cell.
    EXPECT_EQ(group.SetData(2L, 0L, "92"), 1);
    EXPECT_EQ(group.GetData(2L, 0L), "92");
    EXPECT_DOUBLE_EQ(group.GetDataValue(2L, 0L), 92);
    EXPECT_EQ(group.GetData(5L, 0L), "");
    EXPECT_EQ(group.SetData(5L, 0L, "1"), 0);
    // A pair without a cell gets one.
    KSizeRow* foreign = nullptr;
    // A null row with column 0 has no cell, so SetData creates one and the count goes from 9 to
    // 10. A null row with column 1 still has no cell and reads as 0.0.
    EXPECT_EQ(group.SetData(foreign, group.GetAtCol(0), "5"), 1);
    EXPECT_EQ(group.GetSizeCount(), 10);
    EXPECT_EQ(group.GetDataValue(foreign, group.GetAtCol(1)), 0.0);
}

// After DeleteRow, the row that moves into the deleted index becomes current. When the last row is
// deleted, the row before it becomes current. Deleting the only row leaves none current. An index
// outside the rows changes nothing.
TEST(KSizeTable, DeleteRowPicksANeighbourAsCurrent) {
    struct Case {
        std::vector<std::string> rows;
        long index;
        const char* current;  // null: none
    };
    const Case cases[] = {
        {{"A", "B"}, 1, "A"},
        {{"A", "B", "C"}, 0, "B"},
        {{"A", "B", "C"}, 1, "C"},
        {{"A"}, 0, nullptr},
        {{"A", "B"}, 2, "B"},  // outside: nothing happens, B stays current
    };
    for (const Case& c : cases) {
        KSizeGroup group;
        AddRows(group, c.rows);
        group.AddCol(KSizeCol("S"));
        group.DeleteRow(c.index);
        if (c.current) {
            ASSERT_NE(group.GetCurrRow(), nullptr);
            EXPECT_EQ(group.GetCurrRow()->GetRowName(), c.current);
        } else {
            EXPECT_EQ(group.GetCurrRow(), nullptr);
        }
        // With one column each row owns one cell. So the cell count equals the row count, and
        // every remaining cell's row is still in the grid: the deleted row's cells go with it.
        EXPECT_EQ(group.GetSizeCount(), group.GetRowCount());
        for (int i = 0; i < group.GetSizeCount(); ++i) {
            EXPECT_GE(group.GetRowIndex(group.GetAtSize(i)->GetRow()), 0);
        }
    }
}

// Deleting the current column leaves no current column. Its cells go too, leaving 2 rows by 1
// column. Index 5 is outside the columns and is ignored.
TEST(KSizeTable, DeletingTheCurrentSizeLeavesNoneCurrent) {
    KSizeGroup group;
    AddRows(group, {"A", "B"});
    group.AddCol(KSizeCol("S"));
    group.AddCol(KSizeCol("M"));
    group.SetCurrCol(1);
    group.DeleteCol(1);
    EXPECT_EQ(group.GetCurrCol(), nullptr);
    EXPECT_EQ(group.GetSizeCount(), 2);
    group.DeleteCol(5);
    EXPECT_EQ(group.GetColCount(), 1);
}

// Move(from, to) takes the item at from and puts it at position to, so 0 to 2 turns ABC into BCA.
// A from or to outside 0..2 leaves the order unchanged. The same cases are reused for columns.
TEST(KSizeTable, MoveAndFind) {
    struct Case {
        long from;
        long to;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {0, 2, {"B", "C", "A"}},
        {2, 0, {"C", "A", "B"}},
        {1, 1, {"A", "B", "C"}},
        {0, 3, {"A", "B", "C"}},
        {-1, 0, {"A", "B", "C"}},
    };
    for (const Case& c : cases) {
        KSizeGroup group;
        AddRows(group, {"A", "B", "C"});
        group.MoveRow(c.from, c.to, 0);
        EXPECT_EQ(RowNames(group), c.order) << c.from << "->" << c.to;
        for (const char* name : {"S", "M", "L"}) {
            group.AddCol(KSizeCol(name));
        }
        group.MoveCol(c.from, c.to, 0);
        std::vector<std::string> expected;
        for (const std::string& name : c.order) {
            // Maps each row name to the column added at the same position (A to S, B to M, C to
            // L). The expected column order therefore mirrors the row case.
            expected.push_back(name == "A" ? "S" : name == "B" ? "M" : "L");
        }
        EXPECT_EQ(ColNames(group), expected);
    }

    KSizeGroup group;
    AddRows(group, {"Chest", "Waist"});
    group.AddCol(KSizeCol("\t160/84A "));
    // Find trims its query and is case-sensitive. The column name was stored with its tab and
    // spaces trimmed.
    EXPECT_EQ(group.FindRow("  Chest "), 0);
    EXPECT_EQ(group.FindRow("chest"), -1);
    EXPECT_EQ(group.FindCol("160/84A"), 0);
    EXPECT_EQ(group.GetAtCol(0)->GetColName(), "160/84A");
}

// Index 1 of the length list is the centimetre and index 3 the inch. A unit with the same factor
// leaves cells untouched. Centimetre to inch divides by 2.54: the cell 2.54 becomes "1" and the
// dispersion 5.08 becomes "2". A non-numeric cell becomes "0", and an empty dispersion stays
// empty.
TEST(KSizeTable, UnitChangeRewritesCellsAndDispersions) {
    KUnitTable units;
    const KLenUnit* centimetre = units.GetLenUnitTable()->GetAt(1);
    const KLenUnit* inch = units.GetLenUnitTable()->GetAt(3);
    KSizeGroup group;
    AddRows(group, {"A", "B"});
    group.GetAtRow(0)->SetDispersion("5.08");
    group.AddCol(KSizeCol("S"));
    group.SetData(0L, 0L, "2.54");
    group.SetData(1L, 0L, "abc");

    KLenUnit sameFactor(9, "cm2", 1.0);
    EXPECT_EQ(group.UnitChanged(centimetre, &sameFactor), 1);
    EXPECT_EQ(group.GetData(0L, 0L), "2.54");

    EXPECT_EQ(group.UnitChanged(centimetre, inch), 1);
    EXPECT_EQ(group.GetData(0L, 0L), "1");
    EXPECT_EQ(group.GetData(1L, 0L), "0");
    EXPECT_EQ(group.GetAtRow(0)->GetDispersion(), "2");
    EXPECT_EQ(group.GetAtRow(1)->GetDispersion(), "");
}

// Counts the rebuilds of the named-value list a change of size asks for.
class CountingDataLib : public KDataLib {
public:
    // Counts each rebuild request instead of rebuilding.
    void CreateSimpleDataList() override { ++calls; }
    int calls = 0;
};

// Setting the current column by index and then by pointer each ask for one rebuild, 2 in all.
// Clearing it with -1 asks for none. The global is reset so later tests do not reach this stack
// object.
TEST(KSizeTable, ChangingTheSizeRebuildsNamedValues) {
    CountingDataLib dataLib;
    KGlobalData::SetSysDataLib(&dataLib);
    KSizeGroup group;
    group.AddCol(KSizeCol("S"));
    group.AddCol(KSizeCol("M"));
    group.SetCurrCol(1);
    EXPECT_EQ(group.GetCurrColIndex(), 1);
    group.SetCurrCol(group.GetAtCol(0));
    EXPECT_EQ(dataLib.calls, 2);
    group.SetCurrCol(-1);
    EXPECT_EQ(group.GetCurrCol(), nullptr);
    EXPECT_EQ(dataLib.calls, 2);
    KGlobalData::SetSysDataLib(nullptr);
}

// A table with every field set, user units current and a cell without row.
void Fill(KSizeTable& table) {
    // The cell at row r, column c holds 80 + 4c + 10r; for example, row 2, column 1 holds 80 + 4 +
    // 20 = 104. The added length unit lands at index 5 and the added angle unit at index 2, and
    // each is made current.
    table.SetTableName("女装");
    table.SetTableMemo("春季");
    KSizeGroup& group = table.GetSizeGroup();
    group.SetSizeGroupName("号型");
    group.SetSizeGroupDemo("demo");
    group.SetHexMode(16);
    AddRows(group, {"胸围", "腰围", "臀围"});
    group.GetAtRow(0)->SetDispersion("4");
    group.GetAtRow(2)->SetDispersion("3.6");
    for (const char* name : {"155/80A", "160/84A", "165/88A"}) {
        group.AddCol(KSizeCol(name));
    }
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            group.SetData(static_cast<long>(row), static_cast<long>(col),
                          std::to_string(80 + 4 * col + 10 * row));
        }
    }
    // A cell whose row is null, so the block must also carry a cell without a row.
    group.SetData(nullptr, group.GetAtCol(1), "1/2");
    group.SetCurrRow(group.GetAtRow(1));
    group.SetCurrCol(2);
    KLenUnitTable* lengths = table.GetUnitTable()->GetLenUnitTable();
    lengths->Add(KLenUnit(10, "市寸", 3.333));
    lengths->SetCurrLenUnit(lengths->GetAt(5));
    KAngleUnitTable* angles = table.GetUnitTable()->GetAngleUnitTable();
    angles->Add(KAngleUnit(7, "百分度", 0.9));
    angles->SetCurrAngUnit(angles->GetAt(2));
}

// Uses EXPECT rather than ASSERT because the function returns a value.
std::string SaveBlock(const KSizeTable& table) {
    KFile file;
    EXPECT_TRUE(table.Save(&file));
    return file.Bytes();
}

// Integers are 4 bytes, little-endian. Each string is a length followed by its bytes. The leading
// length counts the whole block including itself: 4+20+8+8+4+12+8+8+8+16 = 96. -1 marks no current
// row or column. Index 1 is the current length unit and index 0 the current angle unit.
TEST(KSizeTable, EmptyBlockBytes) {
    KSizeTable table;
    const std::string expected(
        "\x60\x00\x00\x00"                                // block length 96
        "\x10\x00\x00\x00" "BEGINSIZETABLEEX"             // tag
        "\x00\x00\x00\x00" "\x00\x00\x00\x00"             // table name, memo
        "\x00\x00\x00\x00" "\x00\x00\x00\x00"             // group name, memo
        "\x00\x00\x00\x00"                                // inch-fraction mode
        "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"  // rows, columns, cells
        "\xff\xff\xff\xff" "\xff\xff\xff\xff"             // no current row, column
        "\x00\x00\x00\x00" "\x01\x00\x00\x00"             // no user length units, centimetre
        "\x00\x00\x00\x00" "\x00\x00\x00\x00"             // no user angle units, degree
        "\x0c\x00\x00\x00" "ENDSIZETABLE",                // end tag
        96);
    EXPECT_EQ(SaveBlock(table), expected);
}

// The block follows an earlier int, so it starts at offset 4. Its length field equals its own
// size, and Save leaves the position at the end of the file.
TEST(KSizeTable, SaveLoadSaveIsByteIdentical) {
    KSizeTable table;
    Fill(table);
    KFile file;
    file.WriteInt(0x55AA);  // the block need not start the file
    ASSERT_TRUE(table.Save(&file));
    const std::string block = file.Bytes().substr(4);
    int32_t length = 0;
    KFile head(block);
    head.ReadInt(length);
    EXPECT_EQ(static_cast<size_t>(length), block.size());
    EXPECT_EQ(file.GetPosition(), file.GetLength());

    const std::filesystem::path path = TestOutputDir() / "round.siz";
    std::filesystem::create_directories(path.parent_path());
    KFile siz;
    table.Save(&siz);
    ASSERT_TRUE(siz.SaveAs(path));
    KFile in;
    ASSERT_TRUE(in.Open(path));

    KSizeTable loaded;
    // Preset to 8 so the test shows that Load replaces the mode with the block's 16.
    loaded.GetSizeGroup().SetHexMode(8);
    ASSERT_TRUE(loaded.Load(&in));
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(SaveBlock(loaded), block);

    const KSizeGroup& group = loaded.GetSizeGroup();
    EXPECT_EQ(loaded.GetTableName(), "女装");
    EXPECT_EQ(loaded.GetTableMemo(), "春季");
    EXPECT_EQ(group.GetSizeGroupName(), "号型");
    EXPECT_EQ(group.GetSizeGroupDemo(), "demo");
    EXPECT_EQ(group.GetHexMode(), 16);
    EXPECT_EQ(RowNames(group), (std::vector<std::string>{"胸围", "腰围", "臀围"}));
    EXPECT_EQ(group.GetAtRow(2)->GetDispersion(), "3.6");
    EXPECT_EQ(ColNames(group), (std::vector<std::string>{"155/80A", "160/84A", "165/88A"}));
    EXPECT_EQ(group.GetData(2L, 1L), "104");
    EXPECT_EQ(group.GetData(nullptr, group.GetAtCol(1)), "1/2");
    EXPECT_EQ(group.GetCurrRow(), group.GetAtRow(1));
    EXPECT_EQ(group.GetCurrColIndex(), 2);
    EXPECT_EQ(loaded.GetUnitTable()->GetCurrLenUnit()->GetUintName(), "市寸");
    EXPECT_EQ(loaded.GetUnitTable()->GetCurrLenUnit()->GetCoeff(), 3.333);
    EXPECT_EQ(loaded.GetUnitTable()->GetCurrAngUnit()->GetEnumID(), 7u);
}

// Writes a block field by field, so each test can break one field.
struct Block {
    std::string tag = KSizeTable::kBeginTag;
    int32_t rows = 1;
    int32_t cols = 1;
    int32_t cells = 1;
    int32_t currRow = 0;
    int32_t currCol = 0;
    int32_t cellRow = 0;
    int32_t cellCol = 0;
    int32_t userLengthUnits = 0;
    int32_t currLength = 1;
    std::string endTag = KSizeTable::kEndTag;

    // The leading length is left at 0, and the unbroken block still loads with it.
    std::string Bytes() const {
        KFile file;
        file.WriteInt(0);
        KString::WriteString(&file, tag);
        for (const char* text : {"T", "memo", "G", "demo"}) {
            KString::WriteString(&file, text);
        }
        // Only the extended begin tag carries the inch-fraction mode. A block with the older tag
        // has no mode field, so loading keeps the table's existing mode.
        if (tag == KSizeTable::kBeginTag) {
            file.WriteInt(32);
        }
        for (int32_t value : {rows, cols, cells, currRow, currCol}) {
            file.WriteInt(value);
        }
        KString::WriteString(&file, "胸围");
        KString::WriteString(&file, "4");
        KString::WriteString(&file, "M");
        file.WriteInt(cellRow);
        file.WriteInt(cellCol);
        KString::WriteString(&file, "96");
        file.WriteInt(userLengthUnits);
        file.WriteInt(currLength);
        // No user angle units, and angle index 0 current.
        file.WriteInt(0);
        file.WriteInt(0);
        KString::WriteString(&file, endTag);
        return file.Bytes();
    }
};

// The older tag loads but leaves mode 8. Length index 7 is outside the list, so index 1 stays
// current. Loading the extended block then sets mode 32.
TEST(KSizeTable, OlderTagLoadsAndKeepsTheMode) {
    Block block;
    block.tag = KSizeTable::kOldBeginTag;
    block.currLength = 7;  // outside the list: the centimetre stays current
    KSizeTable table;
    table.GetSizeGroup().SetHexMode(8);
    KFile file(block.Bytes());
    ASSERT_TRUE(table.Load(&file));
    EXPECT_EQ(table.GetSizeGroup().GetHexMode(), 8);
    EXPECT_EQ(table.GetSizeGroup().GetData(0L, 0L), "96");
    EXPECT_EQ(table.GetUnitTable()->GetLenUnitTable()->GetCurrentIndex(), 1);

    KFile extended(Block().Bytes());
    ASSERT_TRUE(table.Load(&extended));
    EXPECT_EQ(table.GetSizeGroup().GetHexMode(), 32);

    // The older form the fuzz seeds hold: a whole table converted loads whole.
    KSizeTable filled;
    Fill(filled);
    // Converts a full saved block to the older form; it must load and consume every byte.
    KFile converted(OldSizeTableBlock(SaveBlock(filled)));
    KSizeTable reread;
    ASSERT_TRUE(reread.Load(&converted));
    EXPECT_EQ(converted.Remaining(), 0u);
    EXPECT_EQ(reread.GetSizeGroup().GetData(2L, 1L), "104");
}

// Each case breaks one field of an otherwise good block. Every table is filled first, so a failed
// Load must visibly leave it empty with no current row.
TEST(KSizeTable, MalformedBlocksFail) {
    struct Case {
        const char* what;
        Block block;
    };
    std::vector<Case> cases;
    // Applies a change to a default Block and records it under a description.
    auto add = [&cases](const char* what, auto change) {
        Block block;
        change(block);
        cases.push_back({what, block});
    };
    add("unknown tag", [](Block& b) { b.tag = "BEGINSIZETABLEXX"; });
    add("negative row count", [](Block& b) { b.rows = -1; });
    add("huge row count", [](Block& b) { b.rows = 0x7FFFFFFF; });
    add("huge cell count", [](Block& b) { b.cells = 1 << 28; });
    add("current row past the rows", [](Block& b) { b.currRow = 1; });
    add("current column past the columns", [](Block& b) { b.currCol = 1; });
    add("cell row past the rows", [](Block& b) { b.cellRow = 1; });
    add("cell column past the columns", [](Block& b) { b.cellCol = 5; });
    add("huge user unit count", [](Block& b) { b.userLengthUnits = 0x10000000; });
    add("wrong end tag", [](Block& b) { b.endTag = "ENDSIZETABLX"; });

    KFile good(Block().Bytes());
    KSizeTable check;
    ASSERT_TRUE(check.Load(&good)) << "the unbroken block loads";
    for (const Case& c : cases) {
        KSizeTable table;
        Fill(table);
        KFile file(c.block.Bytes());
        EXPECT_FALSE(table.Load(&file)) << c.what;
        EXPECT_NE(table.IsEmpty(), 0) << c.what;
        EXPECT_EQ(table.GetSizeGroup().GetCurrRow(), nullptr) << c.what;
    }
}

// Every prefix shorter than the full block fails, from 0 bytes up to one byte short, and leaves
// the new table empty.
TEST(KSizeTable, EveryTruncationFails) {
    KSizeTable table;
    Fill(table);
    const std::string block = SaveBlock(table);
    for (size_t size = 0; size < block.size(); ++size) {
        KSizeTable loaded;
        KFile file(block.substr(0, size));
        EXPECT_FALSE(loaded.Load(&file)) << size;
        EXPECT_NE(loaded.IsEmpty(), 0) << size;
    }
}

}  // namespace
