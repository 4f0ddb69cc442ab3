/*
 * Widget tests of KPATGridCtrl driven by real Qt input. A 12-row, 4-column grid is shown in a 330
 * by 200 window, so only part fits and scrolling is possible. Every notification it sends is
 * stored with the cell's row, column, reason and text. Tests click, double-click, type and drag on
 * the viewport at cell centres taken from the grid's model, then compare recorded codes, cell
 * values, the current cell and pixels of Render(). Column 0 is text of type 3, column 1 a spin of
 * type 1 with maximum 2, column 2 a check of type 5 and column 3 a colour of type 7.
 */
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <vector>

#include "apps/draftor/widgets/csetcolordlg.h"
#include "apps/draftor/widgets/kgridedit.h"
#include "apps/draftor/widgets/kpatgridctrl.h"
#include "platform/testing/kscripteddialogrunner.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwidgettestapplication.h"

namespace {
// Integer midpoint of the rectangle, rounded down for odd spans, used as the click point for a
// cell.
QPoint Centre(const KDeviceRect& rect) {
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}
}  // namespace

// A grid of 12 rows and 4 columns in a window that shows only part of it,
// with an owner that records every notification.
class KPATGridCtrlTest : public KWidgetTest {
protected:
    struct Note {
        int code, row, column, reason;
        std::string text;
    };
    void SetUp() override {
        KWidgetTest::SetUp();
        m_grid = std::make_unique<KPATGridCtrl>();
        m_grid->resize(330, 200);
        // The handler copies the fields it needs into a Note at once instead of keeping the
        // reference it is given.
        m_grid->SetNotifyHandler([this](int code, const KGridCell& r) {
            notes.push_back({code, r.row, r.column, r.reason, r.text});
        });
        // The cells are filled after SetSize, which sets up the 12 by 4 grid that GetCell and
        // GetTitleCell index.
        m_grid->SetSize(12, 4);
        for (int column = 0; column < 4; ++column) {
            m_grid->GetTitleCell(column)->text = "T" + std::to_string(column);
        }
        for (int row = 0; row < 12; ++row) {
            m_grid->GetCell(row, 0)->type = 3;
            m_grid->GetCell(row, 0)->text = "name" + std::to_string(row);
            m_grid->GetCell(row, 1)->type = 1;
            m_grid->GetCell(row, 1)->text = "1";
            m_grid->GetCell(row, 1)->maximum = 2;
            m_grid->GetCell(row, 2)->type = 5;
            m_grid->GetCell(row, 2)->text = "on";
            m_grid->GetCell(row, 3)->type = 7;
            // The colour cell holds the KRgb value as decimal text, the same form the colour
            // dialog test compares against.
            m_grid->GetCell(row, 3)->text = std::to_string(KRgb(0, 128, 0));
        }
        // Shown, activated and exposed before any input, so QTest events reach a visible, active
        // window; UpdateScroll then computes the ranges for the shown size.
        m_grid->show();
        QApplication::setActiveWindow(m_grid.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_grid.get()));
        m_grid->UpdateScroll();
    }
    void TearDown() override {
        m_grid.reset();
        KWidgetTest::TearDown();
    }
    QWidget* Viewport() { return m_grid->viewport(); }
    QPoint At(int row, int column) { return Centre(m_grid->Model().GetCellRect(row, column)); }
    // Drops code 1039 so expected sequences list only the other codes; notes itself still keeps
    // every entry.
    std::vector<int> Codes() const {
        std::vector<int> codes;
        for (const Note& note : notes) {
            if (note.code != 1039) {
                codes.push_back(note.code);
            }
        }
        return codes;
    }
    std::unique_ptr<KPATGridCtrl> m_grid;
    std::vector<Note> notes;
};

TEST_F(KPATGridCtrlTest, ClicksAndDoubleClicksMoveAndNotify) {
    // Setting the current cell from code with false sends no notifications.
    m_grid->SetCurrentCell(1, 0, false);
    EXPECT_TRUE(notes.empty());
    // Another column of the current row: the column notifications only.
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, At(1, 1));
    EXPECT_EQ(Codes(), (std::vector<int>{1027, 1028, 1035}));
    // notes is unfiltered, so notes[0] is the first note of any code.
    EXPECT_EQ(notes[0].reason, 1);
    notes.clear();

    // A double click on the current row still sends the row notifications,
    // reason 2; on a check cell it flips it with one value notification.
    QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, At(1, 2));
    const std::vector<int> codes = Codes();
    // One 1033 and a check value of 1 mean the double click flipped the check exactly once.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 1033), 1);
    EXPECT_NE(std::find(codes.begin(), codes.end(), 1025), codes.end());
    EXPECT_EQ(m_grid->GetCell(1, 2)->check, 1);
    for (const Note& note : notes) {
        if (note.code == 1025 || note.code == 1026) {
            EXPECT_EQ(note.reason, 2);
        }
        if (note.code == 1033) {
            EXPECT_EQ(note.reason, 1);
        }
    }
    EXPECT_EQ(codes.back(), 1036);
    // The check mark is drawn.
    const KDeviceRect cell = m_grid->Model().GetCellRect(1, 2);
    const QImage shot = m_grid->Render();
    // Samples 8 px into the cell (a 2 px inset plus 6) on its middle row, where the mark is drawn
    // in (128, 0, 0).
    EXPECT_EQ(shot.pixelColor(cell.left + 2 + 6, (cell.top + cell.bottom) / 2), QColor(128, 0, 0));

    notes.clear();
    // A right click on another row sends 1037 and no row or column notifications.
    QTest::mouseClick(Viewport(), Qt::RightButton, {}, At(2, 2));
    EXPECT_EQ(Codes(), (std::vector<int>{1037}));
}

TEST_F(KPATGridCtrlTest, EditCommitsEveryKeystrokeAndSpinsStopAtTheMaximum) {
    // Clicking a text cell opens the edit over it with the whole text selected, so typing replaces
    // it.
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, At(0, 0));
    KGridEdit* edit = m_grid->GetEdit();
    ASSERT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->text(), "name0");
    EXPECT_EQ(edit->selectedText(), "name0");
    notes.clear();
    // Each keystroke writes through at once: "ab" gives two 1033 notes, and the cell already reads
    // "ab" with no commit key.
    QTest::keyClicks(edit, "ab");
    EXPECT_EQ(m_grid->GetCell(0, 0)->text, "ab");
    EXPECT_EQ(Codes(), (std::vector<int>{1033, 1033}));

    // Left in the middle of the text moves the caret; at the start it stays
    // (no editable cell to the left); Right at the end goes to the spin cell.
    QTest::keyClick(edit, Qt::Key_Left);
    EXPECT_EQ(edit->cursorPosition(), 1);
    int row = -1, column = -1;
    m_grid->GetCurrentCell(row, column);
    EXPECT_EQ(column, 0);
    // Caret at the end of "ab", so Right leaves the cell.
    edit->setCursorPosition(2);
    QTest::keyClick(edit, Qt::Key_Right);
    m_grid->GetCurrentCell(row, column);
    EXPECT_EQ(column, 1);
    // Entering the spin cell shows the spin buttons and loads its text "1" into the edit.
    EXPECT_TRUE(m_grid->GetSpinUp()->isVisible());
    EXPECT_EQ(edit->text(), "1");

    // "△" up to the maximum 2, then no further; "▽" goes down again.
    QTest::mouseClick(m_grid->GetSpinUp(), Qt::LeftButton);
    QTest::mouseClick(m_grid->GetSpinUp(), Qt::LeftButton);
    EXPECT_EQ(m_grid->GetCell(0, 1)->text, "2");
    QTest::mouseClick(m_grid->GetSpinDown(), Qt::LeftButton);
    EXPECT_EQ(m_grid->GetCell(0, 1)->text, "1");

    // Down goes to the same column one row further.
    QTest::keyClick(m_grid->GetEdit(), Qt::Key_Down);
    m_grid->GetCurrentCell(row, column);
    EXPECT_EQ(row, 1);
}

TEST_F(KPATGridCtrlTest, DraggedColumnWidthSurvivesARebuild) {
    m_grid->SetColumnResize(true);
    const KDeviceRect title = m_grid->Model().GetTitleRect(0);
    // One pixel inside the title's right edge, halfway down the title, is where the border is
    // grabbed.
    const QPoint border(title.right - 1, title.bottom / 2);
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, border);
    QTest::mouseMove(Viewport(), border + QPoint(30, 0));
    // During the drag Render shows a guide in (192, 0, 0) at the pointer's x, 30 px right of the
    // border.
    const QImage dragging = m_grid->Render();
    EXPECT_EQ(dragging.pixelColor(border.x() + 30, 60), QColor(192, 0, 0));
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, border + QPoint(30, 0));
    // Widening by 30 gives 130, so column 0 started at 100; the new width reaches the title and
    // every row's cell down to row 11.
    EXPECT_EQ(m_grid->GetTitleCell(0)->width, 130);
    EXPECT_EQ(m_grid->GetCell(11, 0)->width, 130);
    EXPECT_TRUE(notes.empty() || Codes().empty());

    // Resizing to 3 rows rebuilds the cells; RestoreColumnWidths puts the dragged 130 back on the
    // title and the cells.
    m_grid->SetSize(3, 4);
    m_grid->RestoreColumnWidths();
    EXPECT_EQ(m_grid->GetTitleCell(0)->width, 130);
    EXPECT_EQ(m_grid->GetCell(2, 0)->width, 130);
}

TEST_F(KPATGridCtrlTest, FrozenCellsStayOnTopAfterScrolling) {
    // Column 0 frozen across, rows 0 and 1 frozen down, both on one cell.
    for (int row = 0; row < 12; ++row) {
        // Freezing is set per cell; the colours tell which region each sampled pixel was drawn
        // from.
        m_grid->GetCell(row, 0)->frozenColumn = 1;
        m_grid->GetCell(row, 0)->color = KRgb(200, 200, 0);
    }
    for (int column = 0; column < 4; ++column) {
        m_grid->GetCell(0, column)->frozenRow = 1;
        m_grid->GetCell(0, column)->color = KRgb(0, 200, 200);
    }
    m_grid->GetCell(0, 0)->color = KRgb(200, 0, 200);
    // Ranges are recomputed after freezing; both must be positive for the 60 px scrolls below to
    // move anything.
    m_grid->UpdateScroll();
    ASSERT_GT(m_grid->verticalScrollBar()->maximum(), 0);
    ASSERT_GT(m_grid->horizontalScrollBar()->maximum(), 0);
    m_grid->verticalScrollBar()->setValue(60);
    m_grid->horizontalScrollBar()->setValue(60);
    EXPECT_EQ(m_grid->Model().GetScrollY(), 60);
    const QImage shot = m_grid->Render();
    EXPECT_EQ(shot.pixelColor(10, 25), QColor(200, 0, 200));   // frozen both ways
    EXPECT_EQ(shot.pixelColor(230, 25), QColor(0, 200, 200));  // frozen row over scrolled cells
    EXPECT_EQ(shot.pixelColor(10, 55), QColor(200, 200, 0));   // frozen column
    // Saves the grabbed widget to the test output folder; only the save's success is checked.
    EXPECT_TRUE(m_grid->grab().save(QString::fromStdString((TestOutputDir() / "draftor_grid.png").string())));

    // The wheel: down a line for a negative turn.
    QWheelEvent wheel(QPointF(50, 50), m_grid->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Viewport(), &wheel);
    // From 60 the negative turn lands at 120, or at the bar's maximum if that is smaller.
    EXPECT_EQ(m_grid->Model().GetScrollY(), std::min(120, m_grid->verticalScrollBar()->maximum()));
}

TEST_F(KPATGridCtrlTest, HighlightAndCurrentColoursMixAndColourCellsOpenTheDialog) {
    m_grid->Model().SetHighlightMode(1);
    m_grid->Model().SetHighlightRow(2);
    m_grid->Model().SetCurrentMarkMode(1);
    m_grid->SetCurrentCell(2, 0, false);
    const QImage shot = m_grid->Render();
    const KDeviceRect cell = m_grid->Model().GetCellRect(2, 1);
    // The pixel 3 px inside cell (2, 1) is lit by both the highlight and the current mark, and the
    // two tints add per channel.
    EXPECT_EQ(shot.pixelColor(cell.left + 3, cell.top + 3), QColor(127 + 112, 96 + 127, 96 + 112));

    // The runner answers the next modal dialog: it sets blue on the colour dialog and accepts it.
    KScriptedDialogRunner runner;
    runner.Queue([](QDialog& dialog) {
        static_cast<CSetColorDlg&>(dialog).SetButtonColor(QColor(0, 0, 255));
        dialog.accept();
    });
    notes.clear();
    // Double-clicking the colour cell opens the dialog; the accepted colour comes back as KRgb
    // text with exactly one 1033.
    QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, At(3, 3));
    EXPECT_EQ(runner.Titles(), (std::vector<std::string>{"设置颜色"}));
    EXPECT_EQ(m_grid->GetCell(3, 3)->text, std::to_string(KRgb(0, 0, 255)));
    const std::vector<int> codes = Codes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 1033), 1);

    // A phrase list without its file: a right click does nothing.
    m_grid->GetCell(4, 0)->phraseList = 1;
    m_grid->GetCell(4, 0)->phraseFile = "/nonexistent/piword.txt";
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, At(4, 0));
    // With the phrase file unreadable, ChoosePhrase opens no dialog, so only one title is recorded
    // and the edit stays in phrase-list mode.
    m_grid->GetEdit()->ChoosePhrase();
    EXPECT_EQ(runner.Titles().size(), 1u);
    EXPECT_TRUE(m_grid->GetEdit()->GetPhraseList());
}
