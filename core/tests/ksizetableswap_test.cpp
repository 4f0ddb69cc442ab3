#include <gtest/gtest.h>

#include <string>

#include "core/model/sizetable/ksizetable.h"
#include "platform/file/kfile.h"

namespace {

// A table whose every saved field differs with the seed: names, memos, the
// grid and its current row and column, the inch-fraction mode, a user length
// unit made current and the current angle unit.
void Fill(KSizeTable& table, int seed) {
    const std::string tag = std::to_string(seed);
    table.SetTableName("表" + tag);
    table.SetTableMemo("备注" + tag);
    table.GetVariant() = seed;
    KSizeGroup& group = table.GetSizeGroup();
    group.SetSizeGroupName("号型" + tag);
    group.SetSizeGroupDemo("说明" + tag);
    group.SetHexMode(seed == 1 ? 16 : 32);
    for (int r = 0; r < 1 + seed; ++r) group.AddRow(KSizeRow("围" + std::to_string(r)));
    for (int c = 0; c < 2 + seed; ++c) group.AddCol(KSizeCol(std::to_string(150 + 5 * c)));
    group.SetData(0L, 1L, std::to_string(80 + seed));
    group.SetCurrRow(group.GetAtRow(0));
    group.SetCurrColQuiet(group.GetAtCol(seed));
    KLenUnitTable* lengths = table.GetUnitTable()->GetLenUnitTable();
    lengths->Add(KLenUnit(100 + static_cast<uint32_t>(seed), "寸" + tag, 33.3 * seed));
    lengths->SetCurrLenUnit(lengths->GetAt(lengths->GetCount() - 1));
    KAngleUnitTable* angles = table.GetUnitTable()->GetAngleUnitTable();
    angles->SetCurrAngUnit(angles->GetAt(seed % angles->GetCount()));
}

std::string Saved(const KSizeTable& table) {
    KFile file;
    EXPECT_TRUE(table.Save(&file));
    return file.Bytes();
}

TEST(KSizeTableSwap, ExchangesEverySavedField) {
    KSizeTable first, second;
    Fill(first, 1);
    Fill(second, 2);
    const std::string firstBytes = Saved(first);
    const std::string secondBytes = Saved(second);
    ASSERT_NE(firstBytes, secondBytes);

    first.Swap(second);
    EXPECT_EQ(Saved(first), secondBytes);
    EXPECT_EQ(Saved(second), firstBytes);
    EXPECT_EQ(first.GetVariant(), KScratchVariant(2));
    EXPECT_EQ(second.GetVariant(), KScratchVariant(1));
    // The grid's current column is one of the table's own columns.
    EXPECT_EQ(first.GetSizeGroup().GetCurrCol(), first.GetSizeGroup().GetAtCol(2));

    // With an empty table: the filled one is empty afterwards.
    KSizeTable empty;
    const std::string emptyBytes = Saved(empty);
    empty.Swap(first);
    EXPECT_EQ(Saved(empty), secondBytes);
    EXPECT_EQ(Saved(first), emptyBytes);
}

}  // namespace
