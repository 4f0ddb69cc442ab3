/*
 * Runs the grading windows on screen through KDraftUiService: KEditListCtrl over a KEditListCells
 * model, the point and line editors with their table windows beside a main window, and the
 * point-copy dialog. SetUp installs the service with a main widget as its cursor window, and the
 * editors create their Qt windows through it. Each test drives real mouse and key events, waits
 * for exposure and processes events before checking geometry, since frames arrive only after
 * showing. Screenshots go to the test output directory.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/widgets/keyboard/kkboarddlg.h"
#include "drafttools/grading/kmarkeditor.h"
#include "drafttools/tests/grading_world.h"
#include "drafttools/widgets/kdraftuiservice.h"
#include "drafttools/widgets/keditlistctrl.h"
#include "drafttools/widgets/kinplaceedit.h"
#include "drafttools/widgets/kmarkeditordlg.h"
#include "drafttools/widgets/kpointmarkcopy.h"
#include "platform/testing/kscripteddialogrunner.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwidgettestapplication.h"
#include "platform/widgets/kcontrolid.h"

namespace {

// Logs each commit as 1026 and each row change as 1027 with its two numbers, in call order.
class Messages : public KEditListOwner {
public:
    void OnCellCommitted(int row, int column) override {
        m_seen.push_back("1026 " + std::to_string(row) + " " + std::to_string(column));
    }
    void OnEditRowChanged(int oldRow, int newRow) override {
        m_seen.push_back("1027 " + std::to_string(oldRow) + " " + std::to_string(newRow));
    }
    std::vector<std::string> m_seen;
};

// Sizes 80 to 96 over five columns, the middle one current; the tools'
// windows made by the library's service beside a main window.
class MarkWindowsTest : public KWidgetTest, public GradingWorld {
protected:
    MarkWindowsTest() : GradingWorld({80, 84, 88, 92, 96}, 2) {}
    // The main widget stands at (40, 30), sized 700 by 500, and is made the cursor window.
    // Installing ui makes it the service every tool window is created through.
    void SetUp() override {
        KWidgetTest::SetUp();
        m_main = std::make_unique<QWidget>();
        m_main->setGeometry(40, 30, 700, 500);
        ui.SetCursorWindow(m_main.get());
        KUiService::Install(&ui);
    }
    // Removes the service before the fixture's ui member is destroyed, so no global pointer to it
    // remains. It also closes the on-screen keyboard and resets its opened state for the next
    // test.
    void TearDown() override {
        KUiService::Install(nullptr);
        KKBoardDlg::DestoryKeyBoard();
        KKBoardDlg::SetOpenedState(0);
    }
    // Grabs the window's pixels into a PNG under TestOutputDir.
    static void Save(QWidget& window, const char* name) {
        window.grab().save(QString::fromStdString((TestOutputDir() / name).string()));
    }
    // Item views take mouse input on their viewport, so the click goes there, at the centre of the
    // cell's visual rectangle.
    static void ClickCell(KEditListCtrl& list, int row, int column) {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          list.visualRect(list.model()->index(row, column)).center());
    }

    std::unique_ptr<QWidget> m_main;
    KDraftUiService ui;
};

}  // namespace

TEST_F(MarkWindowsTest, TheListEditsInPlaceByMouseAndKeys) {
    KEditListCells cells;
    Messages owner;
    cells.SetOwner(&owner);
    cells.SetColumns({"号型", "X", "Y"});
    for (const char* size : {"S", "M", "L"}) {
        const int row = cells.AddRow(size);
        cells.SetCellText(row, 1, "1");
        cells.SetCellText(row, 2, "2");
    }
    cells.SetEditRange(1, 2, 0, 2);
    // The control shows cells as its model, and the box it creates is found below it by
    // KEditListCells::kIdEdit.
    KEditListCtrl list(cells, nullptr, 4053);
    list.resize(300, 200);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    EXPECT_EQ(list.item(1, 0)->text(), QStringLiteral("M"));

    ClickCell(list, 0, 0);  // column 0: the first editable one opens
    auto* box = FindControl<KInplaceEdit>(&list, KEditListCells::kIdEdit);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->geometry(), list.visualRect(list.model()->index(0, 1)));
    // The box lies over cell (0, 1) with its text 1 selected, so typing replaces it.
    EXPECT_EQ(box->selectedText(), QStringLiteral("1"));
    QTest::keyClicks(box, "42");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(list.item(0, 1)->text(), QStringLiteral("42"));
    // After Return the box keeps focus on the same cell, so the next key goes to it.
    EXPECT_TRUE(box->hasFocus());
    QTest::keyClick(box, Qt::Key_Up);  // wraps to the last row
    EXPECT_EQ(box->geometry(), list.visualRect(list.model()->index(2, 1)));
    EXPECT_EQ(list.selectionModel()->selectedRows().value(0).row(), 2);
    // Opening reports -1 to 0, and Return commits and reports 0 to 0. Up commits the same cell
    // again before reporting the move from 0 to 2.
    EXPECT_EQ(owner.m_seen, (std::vector<std::string>{"1027 -1 0", "1026 0 1", "1027 0 0",
                                                      "1026 0 1", "1027 0 2"}));

    // A right click offers the measurement names; one replaces the selection.
    QTest::mouseClick(box, Qt::RightButton, {}, QPoint(4, 4));
    QMenu* menu = box->OpenMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    // The one name offered is the fixture's 胸围.
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("胸围"));
    box->selectAll();
    menu->actions()[0]->trigger();
    EXPECT_EQ(box->text(), QStringLiteral("胸围"));
    box->OnNameCommand(KInplaceEdit::kIdFirstName + 101);  // past the named rows: nothing
    box->OnNameCommand(KInplaceEdit::kIdFirstName + 1);    // no such row
    EXPECT_EQ(box->text(), QStringLiteral("胸围"));
    menu->close();
}

// Create makes the editor and its table once and returns 1, and a second call reuses them. The
// editor opens modeless, owned by the main window, 80 below the client's top, leaving room for the
// table on its right. After Update and Show the table lists the last record's five sizes, since
// the last row opens first.
TEST_F(MarkWindowsTest, TheEditorPairFloatsBesideTheMainWindowAndDocks) {
    KMPointData* first = AddPoint(1, 1);
    AddPoint(2, 2, {{1, 0}, {1, 0}, {0, 0}, {1, 0}, {1, 0}});
    KPointMarkEditor editor;
    editor.SetTool(&m_tool);
    m_main->show();
    ASSERT_EQ(editor.Create(), 1);
    auto* dialog = dynamic_cast<KMarkEditorDlg*>(editor.EditorWindow());
    auto* table = dynamic_cast<KMarkTableDlg*>(editor.TableWindow());
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(editor.Create(), 1);  // both exist: nothing new
    EXPECT_EQ(dynamic_cast<KMarkEditorDlg*>(editor.EditorWindow()), dialog);
    EXPECT_EQ(GetControlId(dialog), 4151);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("点放码编辑器"));
    EXPECT_EQ(table->windowTitle(), QStringLiteral("不等差表"));
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->parentWidget(), m_main.get());

    // placed.x is the client's right edge minus both window widths, so the pair ends at the
    // client's right.
    const KWindowRect client = ui.ParentClient();
    const KWindowRect placed = dialog->Geometry();
    EXPECT_EQ(placed.x, client.x + client.width - placed.width - table->Geometry().width);
    EXPECT_EQ(placed.y, client.y + 80);
    EXPECT_EQ(table->Geometry().x, placed.x + placed.width);

    editor.SetMarkData(&m_data);
    editor.Update();
    editor.Show(KMarkWindow::kShow, 0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(table));
    QCoreApplication::processEvents();  // placed again by the frames
    EXPECT_TRUE(table->isVisible());
    EXPECT_EQ(dialog->List()->rowCount(), 2);
    EXPECT_EQ(table->List()->rowCount(), 5);  // the last record's sizes
    Save(*dialog, "grading_point_editor.png");
    Save(*table, "grading_point_table.png");

    // Enter in the X box sets every listed record and keeps the window open.
    auto* x = FindControl<QLineEdit>(dialog, KMarkEditorView::kIdEditX);
    ASSERT_NE(x, nullptr);
    x->setFocus();
    QTest::keyClicks(x, "3");
    // Return in the X box sets X on both records and drops the second one's list, which empties
    // the table. The dialog stays open.
    QTest::keyClick(x, Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_DOUBLE_EQ(first->GetDataX()->GetValue(), 3);
    EXPECT_FALSE(m_data.GetAtMPointData(1)->GetDataList());
    EXPECT_EQ(dialog->List()->item(1, 1)->text(), QStringLiteral("3"));
    EXPECT_EQ(table->List()->rowCount(), 0);
    EXPECT_EQ(m_tool.m_points.back(), first);
    EXPECT_GE(m_tool.m_modified, 1);

    // The list's context menu runs the point commands.
    emit dialog->List()->customContextMenuRequested(QPoint(4, 4));
    // The menu and its 等比 action are looked up by their control IDs.
    auto* menu = FindControl<QMenu>(dialog, 4175);
    ASSERT_NE(menu, nullptr);
    QAction* equal = FindControl<QAction>(menu, 4098);
    ASSERT_NE(equal, nullptr);
    EXPECT_EQ(equal->text(), QStringLiteral("等比"));
    menu->close();

    // Moving the editor brings the table along by the docking rule.
    dialog->move(placed.x - 100, placed.y + 20);
    EXPECT_EQ(table->Geometry().x, dialog->Geometry().x + dialog->Geometry().width);
    EXPECT_EQ(table->Geometry().y, dialog->Geometry().y);
    // The table sits 30 in from the editor's left and 5 below its bottom. The horizontal gap, 30
    // minus the editor's width, outweighs the vertical 5, so after the next editor move the table
    // docks below, aligned left.
    table->move(dialog->Geometry().x + 30, dialog->Geometry().y + dialog->Geometry().height + 5);
    dialog->move(dialog->Geometry().x + 1, dialog->Geometry().y);
    EXPECT_EQ(table->Geometry().x, dialog->Geometry().x);
    EXPECT_EQ(table->Geometry().y, dialog->Geometry().y + dialog->Geometry().height);

    // kHide with kTable hides only the table.
    editor.Show(KMarkWindow::kHide, KPointMarkEditor::kTable);
    EXPECT_FALSE(table->isVisible());
    EXPECT_TRUE(dialog->isVisible());
}

// The table shows a record of the editor's list: closing the editor, by its
// close button or Escape, hides the table too; shown again, both come back
// where they stood.
TEST_F(MarkWindowsTest, ClosingTheEditorHidesItsTable) {
    AddPoint(1, 1);
    m_main->show();
    // There are two ways of closing: close() and Escape.
    const std::function<void(QWidget&)> closes[] = {
        [](QWidget& window) { window.close(); },
        [](QWidget& window) { QTest::keyClick(&window, Qt::Key_Escape); },
    };
    // A generic lambda, so the point and line editors share the check. An ASSERT inside returns
    // from the lambda only.
    const auto check = [&closes](auto& pair, const char* name) {
        ASSERT_EQ(pair.Create(), 1);
        auto* dialog = dynamic_cast<QWidget*>(pair.EditorWindow());
        auto* table = dynamic_cast<QWidget*>(pair.TableWindow());
        ASSERT_TRUE(dialog && table);
        for (const auto& close : closes) {
            pair.Show(KMarkWindow::kShow, 0);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
            ASSERT_TRUE(QTest::qWaitForWindowExposed(table));
            QCoreApplication::processEvents();
            // The frames are kept before closing, so the reshown windows can be compared with
            // where they stood.
            const QRect editorFrame = dialog->frameGeometry();
            const QRect tableFrame = table->frameGeometry();

            close(*dialog);
            QCoreApplication::processEvents();
            EXPECT_FALSE(dialog->isVisible()) << name;
            EXPECT_FALSE(table->isVisible()) << name;

            pair.Show(KMarkWindow::kShow, 0);
            QCoreApplication::processEvents();
            EXPECT_TRUE(dialog->isVisible()) << name;
            EXPECT_TRUE(table->isVisible()) << name;
            EXPECT_EQ(dialog->frameGeometry(), editorFrame) << name;
            EXPECT_EQ(table->frameGeometry(), tableFrame) << name;
        }
        // Hiding the table alone leaves the editor shown.
        pair.Show(KMarkWindow::kHide, KPointMarkEditor::kTable);
        EXPECT_TRUE(dialog->isVisible()) << name;
        EXPECT_FALSE(table->isVisible()) << name;
    };
    KPointMarkEditor points;
    check(points, "point");
    KLineMarkEditor lines;
    check(lines, "line");
}

// Shown for the first time, the pair is placed again by its frames, which
// the window system gives it only then: frame to frame, at the right of the
// main window, inside the screen, wherever the main window stands.
TEST_F(MarkWindowsTest, ShownThePairLiesInsideTheScreenByItsFrames) {
    AddPoint(1, 1);
    const QRect screen = m_main->screen()->availableGeometry();
    // The main window first fills the available screen, then hangs past its right edge, then past
    // its left and bottom.
    const QRect mains[] = {
        screen,
        QRect(screen.right() - 300, screen.top() + 10, 600, 400),
        QRect(screen.left() - 100, screen.bottom() - 100, 400, 500),
    };
    for (const QRect& main : mains) {
        m_main->setGeometry(main);
        m_main->show();
        KPointMarkEditor editor;
        editor.SetTool(&m_tool);
        ASSERT_EQ(editor.Create(), 1);
        auto* dialog = dynamic_cast<KMarkEditorDlg*>(editor.EditorWindow());
        auto* table = dynamic_cast<KMarkTableDlg*>(editor.TableWindow());
        ASSERT_TRUE(dialog && table);
        editor.Show(KMarkWindow::kShow, 0);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(table));
        QCoreApplication::processEvents();
        const QRect editorFrame = dialog->frameGeometry();
        const QRect tableFrame = table->frameGeometry();
        // Without a frame, the frame checks would just repeat the client geometry.
        ASSERT_NE(editorFrame, dialog->geometry()) << "a frame round the window";
        EXPECT_TRUE(screen.contains(editorFrame)) << main.x() << "," << main.y();
        EXPECT_TRUE(screen.contains(tableFrame)) << main.x() << "," << main.y();
        // QRect::right() is left + width - 1, so the +1 makes the table's frame touch the
        // editor's.
        EXPECT_EQ(tableFrame.left(), editorFrame.right() + 1);
        EXPECT_EQ(tableFrame.top(), editorFrame.top());
        // With the main window filling the screen, the pair's right end meets the screen's right,
        // and the editor's top is kPlaceTop below the client's top.
        if (main == screen) {
            EXPECT_EQ(tableFrame.right(), screen.right());
            EXPECT_EQ(editorFrame.top(), ui.ParentClient().y + KPointMarkEditor::kPlaceTop);
        }
    }
}

// With no view told to the service, the pair still belongs to the shown main
// window (so it stays above it), side by side and never out past its left,
// however narrow the window.
TEST_F(MarkWindowsTest, WithoutAViewThePairBelongsToTheShownMainWindow) {
    AddPoint(1, 1);
    QMainWindow main;
    main.setGeometry(60, 40, 300, 500);
    main.show();
    // With no cursor window, the service falls back on the shown QMainWindow for the parent and
    // client.
    ui.SetCursorWindow(nullptr);
    KPointMarkEditor editor;
    editor.SetTool(&m_tool);
    ASSERT_EQ(editor.Create(), 1);
    auto* dialog = dynamic_cast<KMarkEditorDlg*>(editor.EditorWindow());
    auto* table = dynamic_cast<KMarkTableDlg*>(editor.TableWindow());
    ASSERT_TRUE(dialog && table);
    EXPECT_EQ(dialog->parentWidget(), &main);
    EXPECT_EQ(table->parentWidget(), &main);
    const KWindowRect client = ui.ParentClient();
    EXPECT_EQ(client.width, main.width());
    // The 300-wide client cannot hold both windows, and the editor stops at the client's left
    // rather than going past it.
    EXPECT_EQ(dialog->Geometry().x, client.x);
    EXPECT_EQ(table->Geometry().x, dialog->Geometry().x + dialog->Geometry().width);
    EXPECT_EQ(table->Geometry().y, dialog->Geometry().y);
}

// The line editor uses control IDs 4154 and 4155, its own title, and column headers named by ends.
TEST_F(MarkWindowsTest, TheLineEditorHasItsOwnNames) {
    KLineMarkEditor editor;
    ASSERT_EQ(editor.Create(), 1);
    auto* dialog = dynamic_cast<KMarkEditorDlg*>(editor.EditorWindow());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(GetControlId(dialog), 4154);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("线放码编辑器"));
    EXPECT_EQ(dialog->List()->horizontalHeaderItem(1)->text(), QStringLiteral("端点1"));
    EXPECT_EQ(GetControlId(dynamic_cast<QWidget*>(editor.TableWindow())), 4155);
}

TEST_F(MarkWindowsTest, TheCopyDialogAnswersItsOptions) {
    KScriptedDialogRunner runner;
    // Each queued script answers one ChoosePointMarkCopy call in turn. The first checks the
    // defaults: the angle edit 4061 hidden and buttons 4062 and 4066 checked. It then clicks
    // control 1.
    runner.Queue([](QDialog& dialog) {
        EXPECT_FALSE(FindControl<QLineEdit>(&dialog, 4061)->isVisible());
        EXPECT_TRUE(FindControl<QRadioButton>(&dialog, 4062)->isChecked());
        EXPECT_TRUE(FindControl<QRadioButton>(&dialog, 4066)->isChecked());
        Save(dialog, "grading_point_copy.png");
        QTest::mouseClick(FindControl<QAbstractButton>(&dialog, 1), Qt::LeftButton);
    });
    // Choosing 4065 and 4068 gives 0x00020004, the packing the windowless test expects.
    runner.Queue([](QDialog& dialog) {
        QTest::mouseClick(FindControl<QAbstractButton>(&dialog, 4065), Qt::LeftButton);
        QTest::mouseClick(FindControl<QAbstractButton>(&dialog, 4068), Qt::LeftButton);
        QTest::mouseClick(FindControl<QAbstractButton>(&dialog, 1), Qt::LeftButton);
    });
    // Control 2 makes the call return 0 and leave options as they were, here 7.
    runner.Queue([](QDialog& dialog) {
        QTest::mouseClick(FindControl<QAbstractButton>(&dialog, 2), Qt::LeftButton);
    });
    uint32_t options = 0;
    double angle = 1;
    ASSERT_EQ(KUiService::Current().ChoosePointMarkCopy(options, angle), 1);
    EXPECT_EQ(options, 0x00010001u);
    // The angle comes back 0, replacing the 1 set before the call.
    EXPECT_EQ(angle, 0);
    ASSERT_EQ(KUiService::Current().ChoosePointMarkCopy(options, angle), 1);
    EXPECT_EQ(options, 0x00020004u);
    options = 7;
    EXPECT_EQ(KUiService::Current().ChoosePointMarkCopy(options, angle), 0);
    EXPECT_EQ(options, 7u);
    // All three runs show the same title.
    EXPECT_EQ(runner.Titles(), (std::vector<std::string>{"复制", "复制", "复制"}));
}
