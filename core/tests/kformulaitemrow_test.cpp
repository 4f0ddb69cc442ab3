/*
 * Checks KFormulaItemRow, which turns a formula text into a row of child controls of an attached
 * window. Each number item gets a KFormEdit and each other item a push button, with control IDs
 * counting up from 1824. The fixture installs a size table and a simple data list through
 * KGlobalData; formulas are evaluated and measurement menus built from these. The row needs Attach
 * and SetFont before it can add items, and SetPos before its controls show; Owner records the
 * messages the controls post back.
 */
#include <gtest/gtest.h>

#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <vector>

#include "core/model/registry/kglobaldata.h"
#include "core/model/sizetable/ksizetable.h"
#include "core/model/values/kdata.h"
#include "core/widgets/formula/kformedit.h"
#include "core/widgets/formula/kformulaitemrow.h"
#include "platform/testing/kwidgettestapplication.h"
#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kmessageevent.h"

namespace {

// A window that keeps the commands and formula-edit messages it receives.
class Owner : public QWidget {
public:
    // The wParam of each command message goes into commands; every other KMessageEvent goes into
    // edits.
    std::vector<unsigned> commands;
    std::vector<unsigned> edits;

protected:
    bool event(QEvent* event) override {
        if (event->type() == KMessageEvent::kType) {
            const auto* message = static_cast<KMessageEvent*>(event);
            (message->GetMessage() == KMessageEvent::kCommand ? commands : edits)
                .push_back(message->GetWParam());
            // Message events are consumed here; all other events go on to QWidget.
            return true;
        }
        return QWidget::event(event);
    }
};

// A size table of one row (A) and the named values A (10) and B (4).
class FormulaRow : public KWidgetTest {
protected:
    void SetUp() override {
        KWidgetTest::SetUp();
        m_table.GetSizeGroup().AddRow(KSizeRow("A"));
        m_list = {&m_a, &m_b};
        KGlobalData::SetSimpleDataList(&m_list);
        KGlobalData::SetSysSizeTable(&m_table);
    }
    // The installed pointers refer to members of this fixture, so they are cleared before it is
    // destroyed.
    void TearDown() override {
        KGlobalData::SetSimpleDataList(nullptr);
        KGlobalData::SetSysSizeTable(nullptr);
    }

    KSimpleData m_a{"A", 10};
    KSimpleData m_b{"B", 4};
    KSimpleDataList m_list;
    KSizeTable m_table;
};

}  // namespace

TEST_F(FormulaRow, MakesOneControlPerItemAndLaysThemOut) {
    Owner window;
    window.resize(300, 40);
    KFormulaItemRow row;
    // AddItem answers 0 and adds nothing when there is no window or no font, or when the type is
    // K_ItemNone.
    EXPECT_EQ(row.AddItem(K_ItemOperator, "+", 1900, nullptr), 0);  // no window
    row.Attach(&window);
    EXPECT_EQ(row.AddItem(K_ItemOperator, "+", 1900, nullptr), 0);  // no font
    row.SetFont(QFont());
    EXPECT_EQ(row.AddItem(K_ItemNone, "+", 1900, nullptr), 0);
    EXPECT_EQ(row.GetCount(), 0);

    row.CreateButtonList("A/4+12.5");
    ASSERT_EQ(row.GetCount(), 5);
    EXPECT_FALSE(row.GetControl(row.GetAt(0))->isVisibleTo(&window));  // hidden until placed
    row.SetPos(0, 5);
    // Each control starts one pixel past the last one: 0 + 40 + 1 = 41, 41 + 18 + 1 = 60, and so
    // on. Names and numbers are 40 wide and operators 18; all controls are 20 high.
    const int xs[] = {0, 41, 60, 101, 120};
    const int widths[] = {40, 18, 40, 18, 40};
    for (int i = 0; i < 5; ++i) {
        QWidget* control = FindControl<QWidget>(&window, 1824 + i);
        ASSERT_EQ(control, row.GetControl(row.GetAt(i))) << i;
        EXPECT_EQ(control->geometry(), QRect(xs[i], 5, widths[i], 20)) << i;
        EXPECT_TRUE(control->isVisibleTo(&window)) << i;
        EXPECT_EQ(dynamic_cast<KFormEdit*>(control) != nullptr,
                  row.GetAt(i)->GetType() == K_ItemNumber) << i;
    }
    EXPECT_EQ(FindControl<QPushButton>(&window, 1824)->text(), QStringLiteral("A"));
    EXPECT_TRUE(FindControl<QPushButton>(&window, 1825)->isFlat());

    // Typing into a number goes into the item, and the parent hears of it.
    auto* four = FindControl<KFormEdit>(&window, 1826);
    EXPECT_EQ(four->GetOwner(), &row);
    // Setting the edit's text writes it into the item and posts one kTextChanged. With A at 10,
    // A/2+12.5 evaluates to 17.5.
    four->setText(QStringLiteral("2"));
    EXPECT_EQ(row.GetAt(2)->GetText(), "2");
    EXPECT_EQ(window.edits, std::vector<unsigned>{KFormEdit::kTextChanged});
    KData length(kDataLength);
    double value = 0;
    ASSERT_EQ(KFormulaItemS::GetFormulaV(value, row, &length, nullptr), 1);
    EXPECT_DOUBLE_EQ(value, 10.0 / 2 + 12.5);

    row.SetItemText(row.GetAt(3), "-");
    EXPECT_EQ(FindControl<QPushButton>(&window, 1827)->text(), QStringLiteral("-"));

    // Rebuilding deletes the old controls and numbers the three new ones from 1824 again.
    row.CreateButtonList("(B)");
    EXPECT_EQ(row.GetCount(), 3);
    EXPECT_EQ(FindControl<QWidget>(&window, 1827), nullptr);  // the old controls are gone
    EXPECT_EQ(window.findChildren<QWidget*>().size(), 3);
}

TEST_F(FormulaRow, ControlsOfAWindowThatWentFirstAreNotDeletedAgain) {
    KFormulaItemRow row;
    {
        QWidget window;
        row.Attach(&window);
        row.SetFont(QFont());
        row.CreateButtonList("A+1");
    }
    // Once the window is gone, its controls can no longer be reached, and RemoveAllItem still
    // empties the row.
    EXPECT_EQ(row.GetControl(row.GetAt(0)), nullptr);
    row.RemoveAllItem();
    EXPECT_EQ(row.GetCount(), 0);
}

TEST_F(FormulaRow, MenuListsTheMeasurementsAndSendsTheChoice) {
    Owner owner;
    KFormulaItemRow row;
    KFormulaItem item(7, K_ItemName, "无", nullptr);
    // Each ID is the base plus one plus the value's place in the simple data list, so A is 3001
    // and B is 3002. 3000 is the " 无" entry, and values that are not rows of the size table go
    // under the submenu.
    std::unique_ptr<QMenu> menu = KFormulaItemRow::CreatePartMenu(&item, 3000, &owner);
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0]->text(), QStringLiteral(" 无"));
    EXPECT_EQ(actions[0]->data().toUInt(), 3000u);
    ASSERT_NE(actions[1]->menu(), nullptr);
    EXPECT_EQ(actions[1]->text(), QStringLiteral("测量"));
    ASSERT_EQ(actions[1]->menu()->actions().size(), 1);
    EXPECT_EQ(actions[1]->menu()->actions()[0]->text(), QStringLiteral("B"));
    EXPECT_EQ(actions[1]->menu()->actions()[0]->data().toUInt(), 3002u);
    EXPECT_EQ(actions[2]->text(), QStringLiteral("A"));
    EXPECT_EQ(actions[2]->data().toUInt(), 3001u);

    // Triggering an action posts its ID to the owner as a command, and GetMenuSelect maps that ID
    // back to the name and the item.
    FindControl<QAction>(menu.get(), 3002)->trigger();
    EXPECT_EQ(owner.commands, std::vector<unsigned>{3002});
    KFormulaItem* chosen = nullptr;
    EXPECT_EQ(KFormulaItemS::GetMenuSelect(&chosen, 3000, owner.commands.back()), "B");
    EXPECT_EQ(chosen, &item);

    // Only " 无" when every named value is a row of the size table.
    m_list = {&m_a};
    menu = KFormulaItemRow::CreatePartMenu(&item, 3000, &owner);
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[1]->text(), QStringLiteral("A"));
    // With no size table installed, no menu is built.
    KGlobalData::SetSysSizeTable(nullptr);
    EXPECT_EQ(KFormulaItemRow::CreatePartMenu(&item, 3000, &owner), nullptr);
}
