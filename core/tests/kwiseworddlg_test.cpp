/*
 * Tests the phrase picker dialog, its edit field and its presenter against phrase files written in
 * GBK to the test output directory. WriteWords converts UTF-8 text to GBK and writes it; ReadWords
 * reads it back so whole files can be compared. Dialog tests queue steps on a
 * KScriptedDialogRunner before opening a dialog, so each step acts on the shown dialog and decides
 * how it closes. The remembered group name is shared across dialogs, so the fixture clears it
 * before each test.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>
#include <filesystem>
#include <string>

#include "core/widgets/phrase/kwiseworddlg.h"
#include "core/widgets/phrase/kwisewordedit.h"
#include "platform/file/kfile.h"
#include "platform/testing/kscripteddialogrunner.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwidgettestapplication.h"
#include "platform/text/kcodepage.h"
#include "platform/widgets/kcontrolid.h"

namespace {

using P = KWiseWordPresenter;

// Writes the UTF-8 lines as the GBK file, each ended by CR LF.
std::string WriteWords(const std::string& name, const std::string& lines) {
    // EXPECT rather than ASSERT because gtest's ASSERT macros only compile in functions returning
    // void.
    const std::string path = (TestOutputDir() / name).string();
    std::string gbk;
    EXPECT_TRUE(KCodePage::Utf8ToGbk(lines, gbk));
    EXPECT_TRUE(KPhraseLines::WriteFile(path, gbk));
    return path;
}

// The text read back keeps its CR LF endings, so expected strings must spell them out.
std::string ReadWords(const std::string& path) {
    std::string gbk;
    std::string utf8;
    EXPECT_TRUE(KPhraseLines::ReadFile(path, gbk));
    EXPECT_TRUE(KCodePage::GbkToUtf8(gbk, utf8));
    return utf8;
}

// Two groups; the first holds seven phrases, so a three-column grid has three rows and the last
// row shows only 腰头 (phrase 6).
const std::string kParts =
    "[尺码]\r\n前片\r\n后片\r\n袖子\r\n领子\r\n口袋\r\n挂面\r\n腰头\r\n[颜色]\r\n红\r\n蓝\r\n";

class WiseWord : public KWidgetTest {
protected:
    void SetUp() override {
        KWidgetTest::SetUp();
        // Without this a group chosen in an earlier test would pick the opening group here.
        P::CurrentGroupName().clear();
    }

    // The centre of cell (row, column) of the shown grid.
    static QPoint Cell(const KWiseWordDlg& dialog, int row, int column) {
        const QSize cell = dialog.GetCellSize();
        const QRect grid = dialog.GetGridRect();
        return {grid.left() + column * cell.width() + cell.width() / 2,
                grid.top() + row * cell.height() + cell.height() / 2};
    }

    // Three columns and half a cell to spare.
    static void ThreeColumns(KWiseWordDlg& dialog) {
        // The dialog's width minus the grid's width is its frame; adding 3.5 cells makes the grid
        // exactly three and a half cells wide, so three columns fit and half a cell stays spare.
        const QSize cell = dialog.GetCellSize();
        dialog.resize(dialog.width() - dialog.GetGridRect().width() + 3 * cell.width() + cell.width() / 2,
                      dialog.height());
    }
};

}  // namespace

TEST_F(WiseWord, PicksFromTheGridAndClosesOnlyOnAPhrase) {
    const std::string path = WriteWords("picker_parts.txt", kParts);
    KScriptedDialogRunner runner;
    KWiseWordDlg dialog;
    dialog.SetFileName(path);
    dialog.SetWord("袖子");  // cleared on opening
    ThreeColumns(dialog);
    runner.Queue([](QDialog& shown) {
        auto& picker = static_cast<KWiseWordDlg&>(shown);
        EXPECT_EQ(picker.windowTitle(), QStringLiteral("智能词汇"));
        EXPECT_EQ(picker.GetWord(), "");
        EXPECT_EQ(FindControl<QComboBox>(&picker, P::kIdGroupCombo)->currentText(), QStringLiteral("尺码"));
        const P& presenter = picker.GetPresenter();
        // With the grid at 3.5 cells wide this gives 3 columns, and 7 phrases give 3 rows.
        const int columns = presenter.GetColumns(picker.GetGridRect().width());
        EXPECT_EQ(columns, 3);
        EXPECT_EQ(presenter.GetRows(columns), 3);
        EXPECT_EQ(presenter.GetWordMaxNum(), 8);

        // Right of the last column in row 0: the computed index reaches phrase 3.
        const QSize cell = picker.GetCellSize();
        // Two pixels into the spare half cell the column works out as 3, and row 0 * 3 + 3 is
        // index 3, the first phrase of row 1.
        const QPoint beyond(picker.GetGridRect().left() + 3 * cell.width() + 2, Cell(picker, 0, 0).y());
        QTest::mouseClick(&picker, Qt::LeftButton, {}, beyond);
        EXPECT_EQ(picker.GetWord(), "领子");
        // Row 1, column 2: index 1 * 3 + 2 = 5, 挂面.
        QTest::mouseClick(&picker, Qt::LeftButton, {}, Cell(picker, 1, 2));
        EXPECT_EQ(picker.GetWord(), "挂面");
        picker.grab().save(QString::fromStdString((TestOutputDir() / "picker.png").string()));

        // A double click on an empty cell of the last row empties the choice only.
        QTest::mouseDClick(&picker, Qt::LeftButton, {}, Cell(picker, 2, 2));
        EXPECT_EQ(picker.GetWord(), "");
        EXPECT_TRUE(picker.isVisible());
        // Index 6 is 腰头; a double click on a phrase accepts and closes.
        QTest::mouseDClick(&picker, Qt::LeftButton, {}, Cell(picker, 2, 0));
    });
    EXPECT_EQ(KDialogRunner::Exec(dialog), QDialog::Accepted);
    EXPECT_EQ(dialog.GetWord(), "腰头");

    runner.Queue([](QDialog& shown) {
        QTest::mouseClick(&shown, Qt::LeftButton, {}, Cell(static_cast<KWiseWordDlg&>(shown), 0, 0));
        // The left click chooses 前片, then the right click rejects the dialog, which leaves no
        // word.
        QTest::mouseClick(&shown, Qt::RightButton, {}, Cell(static_cast<KWiseWordDlg&>(shown), 0, 1));
    });
    EXPECT_EQ(KDialogRunner::Exec(dialog), QDialog::Rejected);
    EXPECT_EQ(dialog.GetWord(), "");
}

TEST_F(WiseWord, TheToolbarHasAGripperAndNoTooltips) {
    KWiseWordDlg dialog;
    dialog.SetFileName(WriteWords("picker_bar.txt", kParts));
    dialog.show();
    QCoreApplication::processEvents();
    auto* bar = dialog.findChild<QToolBar*>();
    ASSERT_NE(bar, nullptr);
    auto* combo = FindControl<QComboBox>(&dialog, P::kIdGroupCombo);
    std::vector<QWidget*> controls{combo};
    for (const int id : {P::kIdNew, P::kIdDelete}) {
        // Each toolbar action is found by its id as an object name, then mapped to the button the
        // bar made for it.
        controls.push_back(bar->widgetForAction(dialog.findChild<QAction*>(QString::number(id))));
    }
    // The gripper: a handle drawn at the bar's leading edge, before every control.
    QWidget* gripper = nullptr;  // the leftmost thing on the bar
    for (QWidget* child : bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // The leftmost visible direct child of the bar is taken as the gripper.
        if (child->isVisible() && (!gripper || child->x() < gripper->x())) gripper = child;
    }
    ASSERT_NE(gripper, nullptr);
    EXPECT_TRUE(std::find(controls.begin(), controls.end(), gripper) == controls.end());
    // Comparing against a plain fill of the gripper's background shows it draws something.
    const QImage handle = gripper->grab().toImage();
    const QImage plain = [&] {
        QImage image(handle.size(), handle.format());
        image.fill(gripper->palette().color(gripper->backgroundRole()));
        return image;
    }();
    EXPECT_NE(handle, plain);
    for (QWidget* control : controls) {
        ASSERT_NE(control, nullptr);
        // Each control must start at or right of the gripper's last pixel column.
        EXPECT_GT(control->x(), gripper->x() + gripper->width() - 1);
        // A pointer resting on the control brings up no tip.
        QToolTip::hideText();
        const QPoint at = control->rect().center();
        // Sending the tooltip event straight to the control checks its reaction without waiting on
        // the hover timer.
        QHelpEvent help(QEvent::ToolTip, at, control->mapToGlobal(at));
        QApplication::sendEvent(control, &help);
        EXPECT_FALSE(QToolTip::isVisible())
            << control->metaObject()->className() << " " << QToolTip::text().toStdString();
    }
}

TEST_F(WiseWord, NewDeleteAndSortRewriteTheFile) {
    const std::string path = WriteWords("picker_edit.txt", kParts);
    KScriptedDialogRunner runner;
    KWiseWordDlg dialog;
    dialog.SetFileName(path);
    runner.Queue([&runner](QDialog& shown) {
        auto& picker = static_cast<KWiseWordDlg&>(shown);
        QTest::mouseClick(&picker, Qt::LeftButton, {}, Cell(picker, 0, 1));
        EXPECT_EQ(picker.GetWord(), "后片");
        // Deleting 后片 rewrites the file and reloads it, which clears the choice.
        FindControl<QAction>(&picker, P::kIdDelete)->trigger();
        EXPECT_EQ(picker.GetWord(), "");  // re-read
        FindControl<QAction>(&picker, P::kIdDelete)->trigger();  // nothing selected: nothing happens

        // Each step is queued before its trigger, because the trigger runs the modal ask dialog
        // and returns only after it closes.
        runner.Queue([](QDialog& ask) {
            EXPECT_EQ(ask.windowTitle(), QStringLiteral("词"));
            FindControl<QLineEdit>(&ask, P::kIdNewWordEdit)->setText(QStringLiteral("门襟"));
            // The button with control id 1 confirms the new phrase.
            QTest::mouseClick(FindControl<QPushButton>(&ask, 1), Qt::LeftButton);
        });
        FindControl<QAction>(&picker, P::kIdNew)->trigger();
        runner.Queue([](QDialog& ask) {
            FindControl<QLineEdit>(&ask, P::kIdNewWordEdit)->setText(QStringLiteral("前片"));
            QTest::mouseClick(FindControl<QPushButton>(&ask, 1), Qt::LeftButton);
        });
        // A phrase already in the group leaves the file as it was.
        FindControl<QAction>(&picker, P::kIdNew)->trigger();  // already there
        runner.Queue([](QDialog& ask) {
            FindControl<QLineEdit>(&ask, P::kIdNewWordEdit)->setText(QStringLiteral("省道"));
            ask.reject();
        });
        FindControl<QAction>(&picker, P::kIdNew)->trigger();  // cancelled
        // The file is rewritten at each change: 门襟 sits at the end of the current group and the
        // cancelled 省道 is absent.
        EXPECT_EQ(ReadWords(picker.GetFileName()),
                  "[尺码]\r\n前片\r\n袖子\r\n领子\r\n口袋\r\n挂面\r\n腰头\r\n门襟\r\n[颜色]\r\n红\r\n蓝\r\n");
        FindControl<QAction>(&picker, P::kIdSort)->trigger();
        picker.reject();
    });
    KDialogRunner::Exec(dialog);
    // Only the current group is sorted; the expected order is pinyin order (gua, kou, ling, men,
    // qian, xiu, yao), the order GB2312 codes these characters in.
    EXPECT_EQ(ReadWords(path),
              "[尺码]\r\n挂面\r\n口袋\r\n领子\r\n门襟\r\n前片\r\n袖子\r\n腰头\r\n[颜色]\r\n红\r\n蓝\r\n");
}

TEST_F(WiseWord, RemembersTheGroupWhileFilesHaveIt) {
    const std::string first = WriteWords("picker_first.txt", kParts);
    const std::string second = WriteWords("picker_second.txt", "[部位]\r\n前\r\n后\r\n");
    const std::string missing = (TestOutputDir() / "picker_missing.txt").string();
    // Removed first so the file is surely absent even after an earlier run.
    std::filesystem::remove(missing);
    KScriptedDialogRunner runner;
    auto open = [&runner](const std::string& path, bool choose) {
        QString shown;
        KWiseWordDlg dialog;
        dialog.SetFileName(path);
        // The step captures shown by reference; it runs inside Exec, before open returns it.
        runner.Queue([&](QDialog& dialog) {
            auto* combo = FindControl<QComboBox>(&dialog, P::kIdGroupCombo);
            if (choose) {
                combo->setFocus();
                // Down in the combo moves from 尺码 to the second group, 颜色.
                QTest::keyClick(combo, Qt::Key_Down);
            }
            shown = combo->currentText();
            dialog.reject();
        });
        KDialogRunner::Exec(dialog);
        return shown;
    };
    EXPECT_EQ(open(first, true), QStringLiteral("颜色"));
    EXPECT_EQ(open(first, false), QStringLiteral("颜色"));
    // The second file lacks 颜色, so its first group shows and becomes the remembered one.
    EXPECT_EQ(open(second, false), QStringLiteral("部位"));
    // 部位 is not in the first file, so its first group, 尺码, shows.
    EXPECT_EQ(open(first, false), QStringLiteral("尺码"));
    // A missing file gives a picker with no groups at all.
    EXPECT_EQ(open(missing, false), QString());  // an empty picker
    EXPECT_EQ(open(first, false), QStringLiteral("尺码"));
}

TEST_F(WiseWord, EditTakesThePhraseOfARightClick) {
    const std::string path = WriteWords("picker_edit_field.txt", kParts);
    KScriptedDialogRunner runner;
    KWiseWordEdit edit;
    edit.SetFileName(path);
    edit.setText(QStringLiteral("旧文字"));
    edit.show();
    runner.Queue([](QDialog& shown) {
        EXPECT_EQ(static_cast<KWiseWordDlg&>(shown).GetFileName().empty(), false);
        // The double click on phrase 0 accepts the picker, and the edit takes 前片 in place of its
        // old text.
        QTest::mouseDClick(&shown, Qt::LeftButton, {}, Cell(static_cast<KWiseWordDlg&>(shown), 0, 0));
    });
    QTest::mouseClick(&edit, Qt::RightButton);
    EXPECT_EQ(edit.text(), QStringLiteral("前片"));
    // A right click inside the picker rejects it, so the edit keeps 前片.
    runner.Queue([](QDialog& shown) { QTest::mouseClick(&shown, Qt::RightButton); });
    QTest::mouseClick(&edit, Qt::RightButton);
    EXPECT_EQ(edit.text(), QStringLiteral("前片"));
    QTest::mouseClick(&edit, Qt::LeftButton);  // no picker
    // Two dialog titles in all show that the left click opened no picker.
    EXPECT_EQ(runner.Titles().size(), 2u);
}

TEST(WiseWordPresenter, CellsAndScrolling) {
    P presenter;
    presenter.SetLetterSize(7, 14);
    // Letters 7 pixels wide: 8 * 7 + 2 = 58.
    EXPECT_EQ(presenter.GetWordMaxSize().width, 8 * 7 + 2);  // no group: 8 letters
    // A grid narrower than one cell still gets one column.
    EXPECT_EQ(presenter.GetColumns(10), 1);                  // narrower than a cell
    // With no file loaded, any click picks nothing.
    EXPECT_EQ(presenter.PickWord(5, 5, 0, 0, 100, 0), "");
    EXPECT_EQ(presenter.ScrollTo(P::LineDown, 0, 0, 100), 32);
    // A page up from 20 stops at 0, and Bottom gives the last argument, 100.
    EXPECT_EQ(presenter.ScrollTo(P::PageUp, 20, 0, 100), 0);
    EXPECT_EQ(presenter.ScrollTo(P::Bottom, 90, 0, 100), 100);
    EXPECT_EQ(presenter.ScrollTo(P::Top, 90, 0, 100), 74);
    // ThumbTrack follows the thumb argument; EndScroll returns the current position and ignores
    // it.
    EXPECT_EQ(presenter.ScrollTo(P::ThumbTrack, 90, 40, 100), 40);
    EXPECT_EQ(presenter.ScrollTo(P::EndScroll, 90, 40, 100), 90);

    const std::string path = WriteWords("picker_wide.txt", "[长]\r\n一二三四五六\r\n短\r\n");
    presenter.SetFileName(path);
    presenter.LoadData();
    // Six characters of two GBK bytes each give 12, so the cell width grows to 12 * 7 + 2 = 86.
    EXPECT_EQ(presenter.GetWordMaxNum(), 12);  // GBK bytes
    EXPECT_EQ(presenter.GetWordMaxSize().width, 12 * 7 + 2);
}
