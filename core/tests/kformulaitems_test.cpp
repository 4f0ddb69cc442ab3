/*
 * Checks KFormulaItemS, the row of formula items without widgets. The tests cover parsing a
 * formula text into typed items numbered from kDefaultBaseID, widths and positions, sign and
 * edit-item lookups, default and filtered formulas, evaluation, measurement menus, and reading
 * formula and size-table files. Evaluation, menus and size-table lookups read the size table and
 * simple data list that the fixture installs through KGlobalData. Files are looked up in
 * DraftorData under the program folder, which tests redirect with
 * KProgramFolder::OverrideForTesting and the fixture resets. When no formula file is found, the
 * user is asked through a file chooser.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/model/formula/kformulaitems.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/sizetable/ksizetable.h"
#include "core/model/values/kdata.h"
#include "platform/file/kfile.h"
#include "platform/system/kprogramfolder.h"
#include "platform/testing/kscriptedfilechooser.h"
#include "platform/testing/ktestoutput.h"

namespace {

// Installs a size table with one row and the named values A (10) and B (4).
class FormulaItems : public testing::Test {
protected:
    void SetUp() override {
        m_table.GetSizeGroup().AddRow(KSizeRow("A"));
        m_list = {&m_a, &m_b};
        KGlobalData::SetSimpleDataList(&m_list);
        KGlobalData::SetSysSizeTable(&m_table);
    }
    void TearDown() override {
        KGlobalData::SetSimpleDataList(nullptr);
        KGlobalData::SetSysSizeTable(nullptr);
        // An empty override lets later tests use the real program folder again.
        KProgramFolder::OverrideForTesting({});
    }

    KSimpleData m_a{"A", 10};
    KSimpleData m_b{"B", 4};
    KSimpleDataList m_list;
    KSizeTable m_table;
};

struct Item {
    K_ItemTypeEnum type;
    const char* text;
};

// IDs must run on from kDefaultBaseID, so each CreateButtonList numbers its items afresh.
void ExpectItems(const KFormulaItemS& row, const std::vector<Item>& items) {
    ASSERT_EQ(row.GetCount(), static_cast<int>(items.size()));
    for (int i = 0; i < row.GetCount(); ++i) {
        EXPECT_EQ(row.GetAt(i)->GetType(), items[static_cast<size_t>(i)].type) << i;
        EXPECT_EQ(row.GetAt(i)->GetText(), items[static_cast<size_t>(i)].text) << i;
        EXPECT_EQ(row.GetAt(i)->GetID(), KFormulaItemS::kDefaultBaseID + static_cast<uint32_t>(i));
    }
}

}  // namespace

TEST_F(FormulaItems, CreatesButtonLists) {
    KFormulaItemS row;
    EXPECT_EQ(row.GetHeight(), 20);
    row.CreateButtonList("A/4+12.5");
    ExpectItems(row, {{K_ItemName, "A"}, {K_ItemOperator, "/"}, {K_ItemNumber, "4"},
                      {K_ItemOperator, "+"}, {K_ItemNumber, "12.5"}});
    // Nested parentheses around one name collapse to a single pair.
    row.CreateButtonList("((A))");
    ExpectItems(row, {{K_ItemParenthesis, "("}, {K_ItemName, "A"}, {K_ItemParenthesis, ")"}});
    // A name absent from the data list becomes a "无" name item.
    row.CreateButtonList("Q/4");
    ExpectItems(row, {{K_ItemName, "无"}, {K_ItemOperator, "/"}, {K_ItemNumber, "4"}});
    // 1826 is the base plus 2, the third item; 1827 is past the end.
    EXPECT_EQ(row.GetItem(1826)->GetText(), "4");
    EXPECT_EQ(row.GetItem(1827), nullptr);
    EXPECT_EQ(row.AddItem(K_ItemNone, "x", 1, nullptr), 0);

    // Widths 18, 40 and 18: 79 in all.
    row.RemoveAllItem();
    row.AddItem(K_ItemOperator, "+", 1, nullptr);
    row.AddItem(K_ItemNumber, "3", 2, nullptr);
    row.AddItem(K_ItemParenthesis, ")", 3, nullptr);
    // HitFormulaWidth gives how far the row overflows the given width, 79 - 50 = 29, or -1 when it
    // fits.
    EXPECT_EQ(row.HitFormulaWidth(100), -1);
    EXPECT_EQ(row.HitFormulaWidth(50), 29);
    row.SetPos(5, 7);
    // Each item takes its width plus one: 5 + (18 + 1) + (40 + 1).
    EXPECT_EQ(row.GetItemX(2), 5 + 19 + 41);
    // Only the number item counts as an edit item, so it is both the last one and the one after
    // the operator.
    EXPECT_EQ(row.GetLastEditItem(), row.GetAt(1));
    EXPECT_EQ(row.GetNextEditItem(row.GetAt(0)), row.GetAt(1));
    EXPECT_EQ(row.GetNextEditItem(row.GetAt(1)), nullptr);
    EXPECT_EQ(KFormulaItemS::GetSignItem(row, row.GetAt(1)), row.GetAt(0));
    EXPECT_EQ(KFormulaItemS::GetSignItem(row, row.GetAt(0)), nullptr);
    // The sign is kept on the operator item before the number; -2 reads back as -1.0.
    KFormulaItemS::SetFormulaSign(row.GetAt(0), -2);
    EXPECT_EQ(KFormulaItemS::GetFormulaSign(row.GetAt(0)), -1.0);
}

TEST_F(FormulaItems, DefaultFormulas) {
    KFormulaItemS row;
    KData data;
    row.SetFormulaData(&data);
    struct Case {
        const char* text;
        const char* formula;
    };
    // Empty text gives the template ending in +1, and a signed number replaces that tail; any
    // other text is returned as it is.
    const Case cases[] = {{"", "#/1+#/1+1"}, {"-3", "#/1+#/1-3"}, {"3", "#/1+#/1+3"}, {"A/2", "A/2"}};
    for (const Case& c : cases) {
        data.SetData(c.text);
        EXPECT_EQ(row.GetDefaultFormula(), c.formula) << c.text;
    }
}

TEST(KFormulaItemS, FiltersEmptySlots) {
    struct Case {
        const char* formula;
        const char* filtered;
    };
    // '#' marks an empty slot. Each pair shows input and result, ranging from the all-empty
    // template reduced to "1", through slots inside parentheses and empty parentheses, to the
    // empty string.
    const Case cases[] = {
        {"#/1+#/1+1", "1"},   {"A/1+#/1+2", "A/1+2"}, {"#/1+B/2", "B/2"}, {"A+(#)*2+C", "A+C"},
        {"#/1+A/2", "A/2"},   {"A*#", "A*#"},          {"A+B*#", "A"},     {"#", ""},
        {"A-#", "A"},         {"(#+B)", "(B)"},       {"A+#/2", "A/2"},   {"(())", ""},
        {"A*()", "A*"},       {"()*3+A", "A"},   {"##", ""},         {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KFormulaItemS::FormulaFilter(c.formula), c.filtered) << c.formula;
    }
}

TEST_F(FormulaItems, ValuesMenusAndFiles) {
    KFormulaItemS row;
    // Builds 无/1+A/2 with IDs 0 to 6, choosing each item's type from its text.
    for (const char* text : {"无", "/", "1", "+", "A", "/", "2"}) {
        row.AddItem(std::string(text) == "无" || std::string(text) == "A" ? K_ItemName
                    : std::string(text) == "/" || std::string(text) == "+" ? K_ItemOperator
                                                                            : K_ItemNumber,
                    text, static_cast<uint32_t>(row.GetCount()), nullptr);
    }
    KData length(kDataLength);
    double value = 0;
    // "无" counts as 0, so 0/1 + 10/2 = 5.
    ASSERT_EQ(KFormulaItemS::GetFormulaV(value, row, &length, nullptr), 1);
    EXPECT_DOUBLE_EQ(value, 5);
    ASSERT_EQ(KFormulaItemS::GetFormulaV(value, row, &length, row.GetAt(4)), 1);  // A skipped: 0/2
    EXPECT_DOUBLE_EQ(value, 0);

    // " 无" first, B (beyond the table's one row) under "测量", then A.
    const auto menu = KFormulaItemS::BuildPartMenu(row.GetAt(0), 500);
    ASSERT_EQ(menu.size(), 3u);
    EXPECT_EQ(menu[0].text, " 无");
    EXPECT_EQ(menu[0].id, 500u);
    EXPECT_EQ(menu[1].text, "B");
    EXPECT_TRUE(menu[1].inSubMenu);
    EXPECT_EQ(menu[1].id, 502u);
    EXPECT_EQ(menu[2].text, "A");
    EXPECT_EQ(menu[2].id, 501u);
    KFormulaItem* chosen = nullptr;
    EXPECT_EQ(KFormulaItemS::GetMenuSelect(&chosen, 500, 500), "无");
    EXPECT_EQ(chosen, row.GetAt(0));
    EXPECT_EQ(KFormulaItemS::GetMenuSelect(&chosen, 500, 502), "B");
    // An ID below the base or beyond the list gives an empty name.
    EXPECT_EQ(KFormulaItemS::GetMenuSelect(&chosen, 500, 499), "");
    EXPECT_EQ(KFormulaItemS::GetMenuSelect(&chosen, 500, 600), "");
    EXPECT_EQ(KFormulaItemS::IsInSizeTable("B"), 1);
    // The name match is case sensitive.
    EXPECT_EQ(KFormulaItemS::IsInSizeTable("b"), 0);

    // Default formulas: two entries, the third without its closing quote.
    const auto folder = TestOutputDir() / "kformulaitems";
    std::filesystem::create_directories(folder / "DraftorData");
    // Only FORMULA values are taken; the third one, without its closing quote, is dropped.
    ASSERT_TRUE(SaveFileAtomically(folder / "DraftorData" / "Formula.txt",
                                   "x FORMULA=\"A/4\" MEASURENAME=\"A|B\"\r\nFORMULA=\"B/2+1\" FORMULA=\"C"));
    KProgramFolder::OverrideForTesting(folder);
    std::vector<KData> formulas;
    KFormulaItemS::ReadDefaultFormula(formulas);
    ASSERT_EQ(formulas.size(), 2u);
    EXPECT_EQ(formulas[0].GetData(), "A/4");
    EXPECT_EQ(formulas[1].GetData(), "B/2+1");

    // No file: the user picks one, or cancels.
    KProgramFolder::OverrideForTesting(folder / "elsewhere");
    KScriptedFileChooser chooser;
    chooser.QueueCancel();
    // A cancelled choice leaves the list alone; a chosen file appends its two formulas to the two
    // already there.
    KFormulaItemS::ReadDefaultFormula(formulas);
    EXPECT_EQ(formulas.size(), 2u);
    chooser.QueuePath((folder / "DraftorData" / "Formula.txt").string());
    KFormulaItemS::ReadDefaultFormula(formulas);
    EXPECT_EQ(formulas.size(), 4u);
    EXPECT_EQ(chooser.Requests().size(), 2u);

    // The default size table: missing file 0; without a table 1.
    EXPECT_EQ(KFormulaItemS::LoadDefaultSizeTable(), 0);
    KFile siz;
    ASSERT_TRUE(m_table.Save(&siz));
    ASSERT_TRUE(siz.SaveAs(folder / "DraftorData" / "SizeTable.siz"));
    KProgramFolder::OverrideForTesting(folder);
    EXPECT_EQ(KFormulaItemS::LoadDefaultSizeTable(), 1);
    KGlobalData::SetSysSizeTable(nullptr);
    // The file loads even with no size table installed.
    EXPECT_EQ(KFormulaItemS::LoadDefaultSizeTable(), 1);
    EXPECT_TRUE(KFormulaItemS::BuildPartMenu(nullptr, 1).empty());
}
