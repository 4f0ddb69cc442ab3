/*
 * Exercises the one- and two-value formula presenters and the KFormulaRow they edit. OnInitDialog
 * sets the caption with the value's unit and builds a row of items. The row turns typed results,
 * operator clicks and part-menu choices back into formula text and a computed result. Default
 * formulas come from the global size table, and OnOK writes the values only when every formula
 * computes. Prompts go to the fixture's prompt recorder, and in these tests the part A evaluates
 * to 10: A/4 gives 2.5 and A+8*2 gives 26.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/values/kdata.h"
#include "drafttools/base/kformula2presenter.h"
#include "drafttools/base/kformulapresenter.h"
#include "drafttools/tests/draft_fixture.h"

namespace {

// Gives each test DraftFixture's members, such as the prompt recorder and the size table m_table,
// next to gtest's setup.
class FormulaPresenter : public testing::Test, public DraftFixture {};

// Collects the text of each item in row order, so a whole row is checked in one comparison.
std::vector<std::string> Texts(const KFormulaRow& row) {
    std::vector<std::string> texts;
    for (int i = 0; i < row.GetItems().GetCount(); ++i) {
        texts.push_back(row.GetItems().GetAt(i)->GetText());
    }
    return texts;
}

// Returns the ID of the item at index; the tests click items and query menus by these IDs.
uint32_t IdOf(const KFormulaRow& row, int index) { return row.GetItems().GetAt(index)->GetID(); }

}  // namespace

// The unit follows the value's kind with its own padding, and a plain number gets none. The
// two-value caption joins both units with '|' after a tab, and GetName(2) names the second value,
// so the two-value names count from 1.
TEST_F(FormulaPresenter, CaptionsCarryTheUnits) {
    KData length("长度", kDataLength);
    KData angle("角度", kDataAngle);
    KData plain("比例", kDataNumber);
    struct Case {
        KData* data;
        const char* caption;
    };
    for (const Case& c : {Case{&length, "公式输入框  毫米"}, Case{&angle, "公式输入框      度"},
                          Case{&plain, "公式输入框"}}) {
        KFormulaPresenter presenter(c.data);
        presenter.OnInitDialog();
        EXPECT_EQ(presenter.GetCaption(), c.caption);
        EXPECT_EQ(presenter.GetName(), c.data->GetDataName());
    }
    KFormula2Presenter two(&length, &angle);
    two.OnInitDialog();
    EXPECT_EQ(two.GetCaption(), "公式输入框    \t毫米|度");
    EXPECT_EQ(two.GetName(2), "角度");
}

// A value of 30 opens as two part-over-divisor terms and a trailing number, each part shown as 无.
// The empty parts drop out, so formula and result are both 30, and no prompt is raised.
TEST_F(FormulaPresenter, OpensWithTheDefaultShapeOfTheValue) {
    KData value("长度", kDataLength);
    value.SetData("30");
    KFormulaPresenter presenter(&value);
    presenter.OnInitDialog();
    const KFormulaRow& row = presenter.GetRow();
    EXPECT_EQ(Texts(row), (std::vector<std::string>{"无", "/", "1", "+", "无", "/", "1", "+", "30"}));
    EXPECT_EQ(IdOf(row, 0), 1824u);
    EXPECT_EQ(row.GetFormula(), "30");
    EXPECT_EQ(row.GetResult(), "30");
    EXPECT_TRUE(prompt.Messages().empty());
}

// The last number absorbs the difference. With 10+5, typing 20 makes it 20-10 = 10. Typing 3 then
// gives 3-10 = -7, so the sign before it turns to '-' and the number to 7.
TEST_F(FormulaPresenter, TypedResultAdjustsTheLastNumber) {
    KData value("长度", kDataLength);
    KFormulaRow row(1824, 1124);
    row.SetData(&value);
    row.CreateFormula("10+5");
    ASSERT_TRUE(row.OnResultTyped("20"));
    EXPECT_EQ(Texts(row), (std::vector<std::string>{"10", "+", "10"}));
    EXPECT_EQ(row.GetResult(), "20");
    ASSERT_TRUE(row.OnResultTyped("3"));
    EXPECT_EQ(Texts(row), (std::vector<std::string>{"10", "-", "7"}));
    EXPECT_EQ(row.GetFormula(), "10-7");
    EXPECT_EQ(row.GetResult(), "3");

    // Without a sign before it the number takes the signed difference.
    row.CreateFormula("5");
    ASSERT_TRUE(row.OnResultTyped("-2.5"));
    EXPECT_EQ(Texts(row), (std::vector<std::string>{"-2.5"}));

    // No number item: nothing to adjust.
    row.CreateFormula("A");
    EXPECT_FALSE(row.OnResultTyped("7"));
}

// Clicking '-' turns it to '+' and clicking '/' turns it to '*', so A-8/2 becomes A+8*2 = 10+16 =
// 26.
TEST_F(FormulaPresenter, OperatorsToggleAndUnknownPartsGiveNoResult) {
    KData value("长度", kDataLength);
    KFormulaRow row(1824, 1124);
    row.SetData(&value);
    row.CreateFormula("A-8/2");
    EXPECT_TRUE(row.OnItemClicked(IdOf(row, 1)));
    EXPECT_TRUE(row.OnItemClicked(IdOf(row, 3)));
    EXPECT_EQ(Texts(row), (std::vector<std::string>{"A", "+", "8", "*", "2"}));
    EXPECT_EQ(row.GetFormula(), "A+8*2");
    EXPECT_EQ(row.GetResult(), "26");
    EXPECT_FALSE(row.OnItemClicked(IdOf(row, 0)));  // a part: the window shows its menu

    // An unknown name shows as 无, so RefreshFormula fails, leaving an empty formula and a result
    // of 0.
    row.CreateFormula("Q*2");
    EXPECT_EQ(Texts(row), (std::vector<std::string>{"无", "*", "2"}));
    EXPECT_FALSE(row.RefreshFormula());
    EXPECT_EQ(row.GetFormula(), "");
    EXPECT_EQ(row.GetResult(), "0");
}

// The part's menu lists the empty choice first with ID 1124 and A last with ID 1125. Choosing A
// puts it into the first part and returns the ID of item 2. The trailing number, untouched since
// opening, empties and reads as 0, so A/1+0 gives 10.
TEST_F(FormulaPresenter, PartMenuPutsThePartAndClearsTheUntouchedNumber) {
    KData value("长度", kDataLength);
    KFormulaPresenter presenter(&value);
    presenter.OnInitDialog();  // "#/1+#/1+1"
    KFormulaRow& row = presenter.GetRow();
    const std::vector<KFormulaItemS::MenuEntry> menu = row.GetPartMenu(IdOf(row, 0));
    ASSERT_EQ(menu.size(), 3u);
    EXPECT_EQ(menu[0].text, " 无");
    EXPECT_EQ(menu[0].id, 1124u);
    EXPECT_EQ(menu[2].text, "A");
    EXPECT_EQ(menu[2].id, 1125u);
    EXPECT_EQ(row.OnMenuSelect(menu[2].id), IdOf(row, 2));
    EXPECT_EQ(Texts(row), (std::vector<std::string>{"A", "/", "1", "+", "无", "/", "1", "+", ""}));
    EXPECT_EQ(row.GetFormula(), "A/1+0");
    EXPECT_EQ(row.GetResult(), "10");
}

// The table gives two defaults, and choosing the first rebuilds the row as A/4 = 2.5. In the
// two-value presenter, OnInputClicked(2) picks row 2 as the target, whose items start at ID 1724,
// while row 1 keeps its opening formula.
TEST_F(FormulaPresenter, DefaultFormulasFillTheListsAndBuildRows) {
    KData first("长度", kDataLength);
    KData second("高度", kDataLength);
    KFormulaPresenter one(&first);
    one.OnInitDialog();
    ASSERT_EQ(one.GetDefaults().size(), 2u);
    EXPECT_EQ(one.GetDefaults()[1].GetData(), "B/2+1");
    one.OnDefaultSelected(0);
    EXPECT_EQ(Texts(one.GetRow()), (std::vector<std::string>{"A", "/", "4"}));
    EXPECT_EQ(one.GetRow().GetFormula(), "A/4");
    EXPECT_EQ(one.GetRow().GetResult(), "2.5");

    KFormula2Presenter two(&first, &second);
    two.OnInitDialog();
    ASSERT_TRUE(two.OnInputClicked(2));
    two.OnDefaultSelected(0);
    EXPECT_EQ(Texts(two.GetRow(2)), (std::vector<std::string>{"A", "/", "4"}));
    EXPECT_EQ(two.GetRow(2).GetItems().GetAt(0)->GetID(), 1724u);
    EXPECT_EQ(two.GetRow(1).GetFormula(), "1");  // row 1 untouched
}

// With an empty table installed, opening both rows raises one prompt, not one per row.
TEST_F(FormulaPresenter, MissingDefaultTableIsReportedOnce) {
    KSizeTable empty;
    KGlobalData::SetSysSizeTable(&empty);
    KData first("长度", kDataLength);
    KData second("高度", kDataLength);
    KFormula2Presenter two(&first, &second);
    two.OnInitDialog();
    ASSERT_EQ(prompt.Messages().size(), 1u);
    EXPECT_EQ(prompt.Messages()[0], "缺省尺寸表不存在或数据错误!");
    EXPECT_EQ(prompt.Captions()[0], "打开缺省表");
    // Puts the fixture's table back, since the global pointer would otherwise outlive the local
    // empty table.
    KGlobalData::SetSysSizeTable(&m_table);
}

// A syntax error is prompted by both OnEqual and OnOK and leaves the value as it was. A formula
// that computes is written as the data text, with its result, 10*2+0.5 = 20.5, as the unsigned
// value.
TEST_F(FormulaPresenter, OkWritesOnlyFormulasThatCompute) {
    KData value("长度", kDataLength);
    value.SetData("5");
    value.SetUnsignedValue(5);
    KFormulaPresenter presenter(&value);
    presenter.OnInitDialog();
    presenter.GetRow().SetFormula("1+");
    EXPECT_FALSE(presenter.OnEqual());
    EXPECT_FALSE(presenter.OnOK());
    EXPECT_EQ(prompt.Messages(), (std::vector<std::string>{"公式语法错误!", "公式语法错误!"}));
    EXPECT_EQ(value.GetData(), "5");
    presenter.GetRow().SetFormula("A*2+0.5");
    ASSERT_TRUE(presenter.OnOK());
    EXPECT_EQ(value.GetData(), "A*2+0.5");
    EXPECT_DOUBLE_EQ(value.GetUnsignedValue(), 20.5);
}

// Row 2's error stops the write of both rows. Once 3*A computes (3*10 = 30), row 1 gets 12 and row
// 2 its formula.
TEST_F(FormulaPresenter, TwoValuesAreWrittenOnlyWhenBothCompute) {
    KData first("长度", kDataLength);
    KData second("高度", kDataLength);
    first.SetData("1");
    second.SetData("2");
    KFormula2Presenter two(&first, &second);
    two.OnInitDialog();
    two.GetRow(1).SetFormula("12");
    two.GetRow(2).SetFormula("3*");
    EXPECT_FALSE(two.OnOK());
    EXPECT_EQ(prompt.Messages(), std::vector<std::string>{"公式语法错误!"});
    EXPECT_EQ(first.GetData(), "1");  // row 1 is not written before row 2 fails
    EXPECT_EQ(second.GetData(), "2");
    two.GetRow(2).SetFormula("3*A");
    ASSERT_TRUE(two.OnOK());
    EXPECT_DOUBLE_EQ(first.GetUnsignedValue(), 12);
    EXPECT_EQ(second.GetData(), "3*A");
    EXPECT_DOUBLE_EQ(second.GetUnsignedValue(), 30);
}
