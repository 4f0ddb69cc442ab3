/*
 * Tests a grid of typed cells in two layers: the model alone, driven by direct calls, and the
 * widget around it, driven by real mouse and key events in a shown window. The model computes cell
 * and header rectangles from row 0's widths and column 0's heights, clamps scrolling, hit-tests
 * cells and header borders, remembers dragged column widths and reports edits, check flips and
 * colour picks through one notifier callback. The widget fixture builds a 14 by 7 grid holding
 * every cell type and collects each notification as a Notice, so tests compare the whole sequence
 * in order. Colour choice goes through a presenter whose initial colour replaces some inputs with
 * green.
 */
#include <gtest/gtest.h>

#include <QColorDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "marker/dialogs/grid/kpatgridmodel.h"
#include "marker/dialogs/kpatcolorpresenter.h"
#include "marker/widgets/kgridspinedit.h"
#include "marker/widgets/kpatcolordlg.h"
#include "marker/widgets/kpatgridctrl.h"
#include "platform/surface/ksurface.h"
#include "platform/testing/krecordingprompt.h"
#include "platform/testing/kscripteddialogrunner.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwidgettestapplication.h"
#include "platform/widgets/kcontrolid.h"

namespace {

// Integer midpoint of a rectangle, used as the click point; {40, 55, 140, 75} gives (90, 65).
QPoint Centre(const KDeviceRect& rect) { return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

// One notification as the callback saw it; the defaulted equality lets whole vectors of them be
// compared with EXPECT_EQ.
struct Notice {
    int row, column;
    std::string text;
    int check;
    friend bool operator==(const Notice&, const Notice&) = default;
};

}  // namespace

TEST(KMGridModel, SizesLayoutAndHits) {
    KPATGridModel grid;
    grid.BeginEdit(0, 0);  // nothing to edit yet
    grid.SetGridSize(3, 4);
    int rows = 0, columns = 0;
    grid.GetGridSize(rows, columns);
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(columns, 4);
    EXPECT_EQ(grid.GetCell(-1, 0), nullptr);
    EXPECT_EQ(grid.GetCell(0, -1), nullptr);
    EXPECT_EQ(grid.GetCell(3, 0), nullptr);
    EXPECT_EQ(grid.GetHeaderCell(-1), nullptr);
    // A fresh cell is 100 wide and 20 high, type 0, with -1 for both bounds.
    const KPATGridCell& fresh = *grid.GetCell(2, 3);
    EXPECT_EQ(fresh.width, 100);
    EXPECT_EQ(fresh.height, 20);
    EXPECT_EQ(fresh.type, 0);
    EXPECT_EQ(fresh.minimum, -1);
    EXPECT_EQ(fresh.maximum, -1);

    // Lefts from row 0's widths, tops from column 0's heights under the
    // header; both less the scroll position.
    grid.SetColWidth(0, 40);
    grid.SetHeaderWidth(0, 40);
    grid.SetRowHeight(0, 30);
    grid.SetHeaderHeight(25);
    // Cell (1, 1): left 40 is column 0's width, top 55 is the 25-pixel header plus row 0's 30, and
    // the untouched cell adds 100 by 20 to reach (140, 75).
    EXPECT_EQ(grid.GetCellRect(1, 1), (KDeviceRect{40, 55, 140, 75}));
    EXPECT_EQ(grid.GetHeaderRect(2), (KDeviceRect{140, 0, 240, 25}));
    // Scrolling by (30, 10) subtracts from both corners: 40 - 30 = 10 and 55 - 10 = 45.
    grid.UpdateScroll(100, 50);
    grid.ScrollTo(30, 10);
    EXPECT_EQ(grid.GetCellRect(1, 1), (KDeviceRect{10, 45, 110, 65}));
    // The flat rect list is row-major: with 4 columns, index 5 is 1 × 4 + 1.
    EXPECT_EQ(grid.GetCellRects()[5], grid.GetCellRect(1, 1));

    // No cell under the header line or from the client bottom down.
    grid.ScrollTo(0, 0);
    int row = -1, column = -1;
    // (50, 60) falls in column 1's span 40..140 and row 1's span 55..75.
    EXPECT_TRUE(grid.HitCell(50, 60, 200, row, column));
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 1);
    EXPECT_FALSE(grid.HitCell(50, 20, 200, row, column));
    // The third argument is the client bottom; y = 60 there already counts as outside.
    EXPECT_FALSE(grid.HitCell(50, 60, 60, row, column));
    EXPECT_FALSE(grid.HitCell(500, 60, 200, row, column));
    // x = 142 lies just right of header 1's right edge at 140 and still counts as that border; 137
    // does not, and y = 26 is below the 25-pixel header.
    EXPECT_EQ(grid.HitBorder(142, 5), 1);
    EXPECT_EQ(grid.HitBorder(137, 5), -1);
    EXPECT_EQ(grid.HitBorder(140, 26), -1);

    // Ranges: none for a grid inside the window; rows with a tenth to spare.
    struct Case {
        int rows, columns, width, height, maxX, maxY;
    };
    // Second case: after resizing, widths are back to 100, so 5 × 100 - 300 = 200; rows give 1.1 ×
    // 30 × 20 - 200 = 460.
    for (const Case& c : {Case{2, 2, 400, 300, 0, 0}, Case{30, 5, 300, 200, 200, 460}}) {
        grid.SetGridSize(c.rows, c.columns);
        grid.UpdateScroll(c.width, c.height);
        EXPECT_EQ(grid.GetScrollMaxX(), c.maxX) << c.rows;
        EXPECT_EQ(grid.GetScrollMaxY(), c.maxY) << c.rows;
        // Out-of-range scroll positions clamp: the huge x to the maximum, the negative y to 0.
        grid.ScrollTo(10000, -5);
        EXPECT_EQ(grid.GetScrollX(), c.maxX);
        EXPECT_EQ(grid.GetScrollY(), 0);
    }
}

TEST(KMGridModel, DraggedWidthSurvivesARefill) {
    KPATGridModel grid;
    grid.SetGridSize(2, 3);
    // Header y = 5, and x = 200 is the right edge of column 1, which spans 100..200 with default
    // widths.
    EXPECT_FALSE(grid.BeginDrag(200, 5));  // not resizable
    grid.SetResizable(true);
    ASSERT_TRUE(grid.BeginDrag(200, 5));
    grid.DragTo(90);  // left of the column's left edge: ignored
    EXPECT_EQ(grid.GetDragX(), 200);
    // The new width is the drag x less the column's left edge, 230 - 100 = 130, written to the
    // header and to every cell in the column.
    grid.DragTo(230);
    ASSERT_TRUE(grid.EndDrag());
    EXPECT_EQ(grid.GetHeaderCell(1)->width, 130);
    EXPECT_EQ(grid.GetCell(1, 1)->width, 130);
    EXPECT_EQ(grid.GetRememberedWidths(), (std::vector<int>{100, 130, 100}));
    // Resizing resets widths to 100 but keeps the remembered list, which RestoreColWidths then
    // applies by column index.
    grid.SetGridSize(4, 2);
    EXPECT_EQ(grid.GetCell(3, 1)->width, 100);
    grid.RestoreColWidths();
    EXPECT_EQ(grid.GetHeaderCell(1)->width, 130);
    EXPECT_EQ(grid.GetCell(3, 1)->width, 130);
}

TEST(KMGridModel, EditsChecksAndColoursNotify) {
    KPATGridModel grid;
    std::vector<Notice> notices;
    // Each notice captures the cell's row, column, text and check at the moment of the call.
    grid.SetNotifier([&](const KPATGridCell& r) { notices.push_back({r.row, r.column, r.text, r.check}); });
    grid.SetGridSize(2, 3);
    grid.GetCell(0, 0)->type = KPATGridCell::kWhole;
    grid.GetCell(0, 1)->type = KPATGridCell::kCheck;
    grid.GetCell(0, 1)->text = "旋转";
    grid.GetCell(0, 2)->type = KPATGridCell::kColor;
    grid.GetCell(0, 2)->text = KPATGridModel::ColorText(kColorWhite);

    EXPECT_FALSE(grid.EndEdit("7"));  // nothing edited
    // A check cell does not start an edit.
    EXPECT_FALSE(grid.BeginEdit(0, 1));
    ASSERT_TRUE(grid.BeginEdit(0, 0));
    EXPECT_TRUE(grid.EndEdit("7"));
    EXPECT_TRUE(grid.EndEdit("7"));  // each end notifies, changed or not
    grid.ScrollTo(0, 0);  // forgets the edit
    EXPECT_FALSE(grid.EndEdit("8"));
    EXPECT_EQ(grid.GetCell(0, 0)->text, "7");

    // Double clicks on a check cell flip its check, 0 to 1 and back, notifying each time; no
    // chooser is needed, so nullptr is passed.
    grid.DoubleClickCell(0, 1, nullptr);
    grid.DoubleClickCell(0, 1, nullptr);
    KColorRef asked = 0;
    // The chooser gets the cell's current colour; an empty answer leaves the cell alone, returns
    // false and sends no notice.
    EXPECT_FALSE(grid.DoubleClickCell(0, 2, [&](KColorRef c) {
        asked = c;
        return std::optional<KColorRef>();
    }));
    EXPECT_EQ(asked, kColorWhite);
    // Blue, KRgb(0, 0, 255), is written as 16711680, which is 255 × 65536, so blue sits in the
    // third byte.
    EXPECT_TRUE(grid.DoubleClickCell(0, 2, [](KColorRef) { return std::optional<KColorRef>(KRgb(0, 0, 255)); }));
    EXPECT_EQ(notices, (std::vector<Notice>{{0, 0, "7", 0},
                                            {0, 0, "7", 0},
                                            {0, 1, "旋转", 1},
                                            {0, 1, "旋转", 0},
                                            {0, 2, "16711680", 0}}));
    EXPECT_EQ(KPATGridModel::HitText(3, 4), "行 3,列 4");

    // The edit box over the cell less 2 pixels, buttons on number cells.
    grid.BeginEdit(0, 0);
    const KPATGridModel::EditorPlace place = grid.GetEditorPlace();
    EXPECT_TRUE(place.buttons);
    // Cell (0, 0) spans {0, 20, 100, 40} under the default 20-pixel header; the edit keeps 2
    // pixels off left, top and bottom and stops at 85, one pixel before the 12-pixel buttons at
    // 86..98, which split the 16-pixel height at 30.
    EXPECT_EQ(place.edit, (KDeviceRect{2, 22, 85, 38}));
    EXPECT_EQ(place.up, (KDeviceRect{86, 22, 98, 30}));
    EXPECT_EQ(place.down, (KDeviceRect{86, 30, 98, 38}));
    grid.GetCell(1, 0)->type = KPATGridCell::kFree;
    grid.BeginEdit(1, 0);
    EXPECT_FALSE(grid.GetEditorPlace().buttons);
}

TEST(KMGridModel, ColourDialogStartsAwayFromGreys) {
    // White, black and (235, 20, 235) start the dialog on green (32, 192, 32); the two other
    // colours start as given.
    EXPECT_EQ(KPATColorPresenter::InitialColor(kColorWhite), KRgb(32, 192, 32));
    EXPECT_EQ(KPATColorPresenter::InitialColor(kColorBlack), KRgb(32, 192, 32));
    EXPECT_EQ(KPATColorPresenter::InitialColor(KRgb(235, 20, 235)), KRgb(32, 192, 32));
    EXPECT_EQ(KPATColorPresenter::InitialColor(KRgb(200, 0, 0)), KRgb(200, 0, 0));
    EXPECT_EQ(KPATColorPresenter::InitialColor(KRgb(255, 255, 21)), KRgb(255, 255, 21));
}

// A grid of every cell type in a window that shows only part of it, with an
// owner that records every notice.
class KMGridCtrlTest : public KWidgetTest {
protected:
    // Enough rows to overflow the 220-pixel window: 14 × 24 = 336 plus the header.
    static constexpr int kRows = 14;
    void SetUp() override {
        KWidgetTest::SetUp();
        // Once the base fixture has skipped the test, the rest of SetUp must not run.
        if (IsSkipped()) return;
        m_grid = std::make_unique<KPATGridCtrl>();
        m_grid->resize(400, 220);
        m_grid->SetNotifyHandler([this](const KPATGridCell& r) {
            notices.push_back({r.row, r.column, r.text, r.check});
        });
        m_grid->SetGridSize(kRows, 7);
        // Column order: row number, whole, decimal, free text, check, picture, colour; each column
        // is 60 wide.
        const char* headers[] = {"序号", "整数", "小数", "文字", "选择", "图片", "颜色"};
        for (int column = 0; column < 7; ++column) {
            m_grid->GetHeaderCell(column)->text = headers[column];
            m_grid->SetHeaderWidth(column, 60);
            m_grid->SetColWidth(column, 60);
        }
        for (int row = 0; row < kRows; ++row) {
            KPATGridCell* cells[7];
            for (int column = 0; column < 7; ++column) cells[column] = m_grid->GetCell(row, column);
            cells[0]->text = std::to_string(row + 1);
            cells[1]->type = KPATGridCell::kWhole;
            cells[1]->text = "10";
            cells[1]->minimum = 0;
            cells[1]->maximum = 10;
            cells[2]->type = KPATGridCell::kDecimal;
            cells[2]->text = "2.5";
            cells[3]->type = KPATGridCell::kFree;
            cells[3]->text = "前片";
            cells[4]->type = KPATGridCell::kCheck;
            cells[4]->text = "旋转";
            // Odd rows start checked, even rows unchecked.
            cells[4]->check = row % 2;
            cells[5]->type = KPATGridCell::kPicture;
            cells[5]->text = "袖";
            cells[5]->picture = std::make_unique<KSurface>(16, 16, KRgb(0, 0, 160));
            cells[6]->type = KPATGridCell::kColor;
            cells[6]->text = KPATGridModel::ColorText(KRgb(200, 60, 60));
            m_grid->SetRowHeight(row, 24);
        }
        m_grid->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_grid.get()));
        // Scroll ranges are computed after the window is exposed, so they use its real client
        // size.
        m_grid->UpdateScroll(true);
    }
    QWidget* Viewport() { return m_grid->viewport(); }
    // Centre of the cell as currently laid out, so it follows the scroll position.
    QPoint At(int row, int column) { return Centre(m_grid->Model().GetCellRect(row, column)); }
    void Edit(int row, int column) {
        QTest::mouseClick(Viewport(), Qt::LeftButton, {}, At(row, column));
        // An ASSERT here only leaves the helper; the calling test goes on.
        ASSERT_TRUE(m_grid->GetEdit()->isVisible());
    }
    QString EditText() { return m_grid->GetEdit()->text(); }
    void Press(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // The notices outlive the grid: it ends its edit as it goes.
    std::vector<Notice> notices;
    // Members are destroyed in reverse order, so the grid, declared after notices, goes first and
    // its last notice still finds the vector.
    std::unique_ptr<KPATGridCtrl> m_grid;
};

TEST_F(KMGridCtrlTest, SpinButtonsKeepTheirBoundsAndEnterNotifies) {
    Edit(0, 1);
    // The edit box and its buttons are the grid's controls 2, 3 and 4.
    EXPECT_EQ(FindControl<QLineEdit>(m_grid.get(), 2), m_grid->GetEdit());
    EXPECT_EQ(FindControl<QPushButton>(m_grid.get(), 3)->text(), QString::fromUtf8("△"));
    EXPECT_EQ(FindControl<QPushButton>(m_grid.get(), 4)->text(), QString::fromUtf8("▽"));
    // The edit opens with the cell text selected.
    EXPECT_EQ(m_grid->GetEdit()->selectedText(), "10");
    // 10 is already the maximum, so up leaves 10 but still writes the cell and notifies, as the
    // first notice shows.
    Press(m_grid->GetUpButton());
    EXPECT_EQ(EditText(), "10");
    Press(m_grid->GetDownButton());
    EXPECT_EQ(EditText(), "9");
    EXPECT_EQ(m_grid->GetCell(0, 1)->text, "9");
    m_grid->GetEdit()->selectAll();
    // selectAll first, so the typing replaces the text instead of appending to it.
    QTest::keyClicks(m_grid->GetEdit(), "15");  // typed text knows no bounds
    QTest::keyClick(m_grid->GetEdit(), Qt::Key_Return);
    EXPECT_TRUE(m_grid->GetEdit()->isVisible());  // the edit stays
    EXPECT_EQ(notices, (std::vector<Notice>{{0, 1, "10", 0}, {0, 1, "9", 0}, {0, 1, "15", 0}}));

    // A decimal cell steps by one and keeps its fraction; a whole cell
    // holding a fraction steps from its whole part.
    Edit(1, 2);
    Press(m_grid->GetUpButton());
    // 2.5 + 1 = 3.5; for the whole cell below, 2.5 steps from 2 to 3.
    EXPECT_EQ(EditText(), "3.5");
    m_grid->GetCell(2, 1)->text = "2.5";
    Edit(2, 1);
    Press(m_grid->GetUpButton());
    EXPECT_EQ(EditText(), "3");
    // Free text has no buttons.
    Edit(3, 3);
    EXPECT_FALSE(m_grid->GetUpButton()->isVisible());
    EXPECT_EQ(EditText(), QString::fromUtf8("前片"));
}

TEST_F(KMGridCtrlTest, ScrollingDropsTheEditUnsaved) {
    QScrollBar* bar = m_grid->verticalScrollBar();
    // 14 rows of 24 and a 20-pixel header in a window about 200 high.
    const int client = m_grid->ClientSize().height();
    // 1.1 × 14 × 24 = 369.6, truncated to 369, less the client height; horizontally 7 × 60 = 420
    // less the client width.
    EXPECT_EQ(bar->maximum(), static_cast<int>(1.1 * 14 * 24) - client);
    EXPECT_EQ(m_grid->horizontalScrollBar()->maximum(), 7 * 60 - m_grid->ClientSize().width());

    Edit(1, 1);
    m_grid->GetEdit()->setText("4");
    // One single step moves 60 pixels and hides the editor and its buttons without storing the
    // typed "4".
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(bar->value(), 60);
    EXPECT_FALSE(m_grid->GetEdit()->isVisible());
    EXPECT_FALSE(m_grid->GetUpButton()->isVisible());
    // Ending after the scroll finds no edit: no notice, and the cell keeps "10".
    m_grid->EndEdit();
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(m_grid->GetCell(1, 1)->text, "10");

    // The top and bottom codes move by 30; the wheel by a line.
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    // From 60, to-maximum gives 90 and to-minimum gives 60 again: each moves 30, not to the ends.
    EXPECT_EQ(bar->value(), 90);
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(bar->value(), 60);
    // One wheel notch up (delta 120) from 60 reaches 0.
    QWheelEvent away(QPointF(50, 50), m_grid->mapToGlobal(QPointF(50, 50)), {}, {0, 120}, Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(Viewport(), &away);
    EXPECT_EQ(bar->value(), 0);
    // The cells moved with the scroll: a click hits what is shown there.
    bar->setValue(48);
    // Top = 20-pixel header + 2 × 24 - 48 = 20, so row 2 sits right under the header.
    EXPECT_EQ(m_grid->Model().GetCellRect(2, 1).top, 20);
    Edit(2, 1);
    int row = -1, column = -1;
    m_grid->Model().GetEditedCell(row, column);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(column, 1);
}

TEST_F(KMGridCtrlTest, DoubleClicksFlipChecksAndChooseColours) {
    // Queued scripts and results answer the dialogs in the order they open, and the title of each
    // one is recorded.
    KScriptedDialogRunner runner;
    QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, At(0, 4));
    QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, At(0, 4));
    // Row 0 starts unchecked, so two double clicks give 1 then 0.
    EXPECT_EQ(notices, (std::vector<Notice>{{0, 4, "旋转", 1}, {0, 4, "旋转", 0}}));
    notices.clear();

    // The colour dialog opens on the cell's colour and OK answers its pick.
    m_grid->GetCell(1, 6)->text = KPATGridModel::ColorText(KRgb(200, 0, 0));
    runner.Queue([](QDialog& d) {
        auto* picker = FindControl<QColorDialog>(&d, KPATColorPresenter::kIdPicker);
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->currentColor(), QColor(200, 0, 0));
        picker->setCurrentColor(QColor(10, 20, 30));
        // Control 1 is the button that accepts the pick.
        QTest::mouseClick(FindControl<QPushButton>(&d, 1), Qt::LeftButton);
    });
    QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, At(1, 6));
    // The second dialog is simply rejected: cell (2, 6) keeps its colour and sends nothing.
    runner.QueueResult(QDialog::Rejected);
    QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, At(2, 6));
    EXPECT_EQ(runner.Titles(), (std::vector<std::string>{"分色", "分色"}));
    EXPECT_EQ(notices, (std::vector<Notice>{{1, 6, KPATGridModel::ColorText(KRgb(10, 20, 30)), 0}}));
    EXPECT_EQ(m_grid->GetCell(2, 6)->text, KPATGridModel::ColorText(KRgb(200, 60, 60)));

    KRecordingPrompt prompt;
    // A right click reports the cell's row and column as a prompt message.
    QTest::mouseClick(Viewport(), Qt::RightButton, {}, At(2, 3));
    EXPECT_EQ(prompt.Messages(), (std::vector<std::string>{"行 2,列 3"}));
}

TEST_F(KMGridCtrlTest, ColourDialogGivenGreyOpensOnGreen) {
    for (const KColorRef given : {kColorWhite, kColorBlack}) {
        KPATColorPresenter presenter(given);
        KPATColorDlg dialog(presenter);
        dialog.show();
        EXPECT_EQ(FindControl<QColorDialog>(&dialog, KPATColorPresenter::kIdPicker)->currentColor(),
                  QColor(32, 192, 32));
        EXPECT_TRUE(dialog.grab().save(QString::fromStdString((TestOutputDir() / "marker_color_dialog.png").string())));
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        // After Escape the presenter still holds the green it started with, not the given grey.
        EXPECT_EQ(presenter.m_color, KRgb(32, 192, 32));
    }
}

TEST_F(KMGridCtrlTest, DraggedColumnEdgeWidensAndIsRemembered) {
    m_grid->SetResizable(true);
    // With no scroll this is 120, the right end of column 1 at 60..120.
    const int edge = m_grid->Model().GetHeaderRect(1).right;
    QTest::mouseMove(Viewport(), {edge, 10});
    EXPECT_EQ(Viewport()->cursor().shape(), Qt::SizeHorCursor);
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, {edge, 10});
    QTest::mouseMove(Viewport(), {edge + 25, 10});
    // Rendering mid-drag shows the line at the pointer's x before any width changes.
    const QImage dragging = m_grid->Render();
    int red = 0;
    for (int y = 0; y < dragging.height(); ++y) red += dragging.pixelColor(edge + 25, y) == QColor(192, 0, 0);
    // Red on more than a quarter but not all of the pixel column means a dotted line, not a solid
    // one.
    EXPECT_GT(red, dragging.height() / 4);  // dotted
    EXPECT_LT(red, dragging.height());
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, {edge + 25, 10});
    // 60 + 25 = 85, on the header and on the last row alike.
    EXPECT_EQ(m_grid->GetHeaderCell(1)->width, 85);
    EXPECT_EQ(m_grid->GetCell(13, 1)->width, 85);
    m_grid->SetGridSize(3, 3);
    m_grid->RestoreColWidths();
    EXPECT_EQ(m_grid->GetCell(2, 1)->width, 85);
    // Column 2 comes back as 60, not the default 100, because the remembered widths include the 60
    // set in SetUp.
    EXPECT_EQ(m_grid->GetHeaderCell(2)->width, 60);
}

TEST_F(KMGridCtrlTest, PaintsEveryCellType) {
    const QImage image = m_grid->Render();
    EXPECT_TRUE(image.save(QString::fromStdString((TestOutputDir() / "marker_grid_cell_types.png").string())));
    const KDeviceRect header = m_grid->Model().GetHeaderRect(3);
    // A pixel 3 in from the header's top left shows the header fill.
    EXPECT_EQ(image.pixelColor(header.left + 3, 3), QColor(192, 192, 255));
    // Row 1's check is on: the red mark inside its box.
    const KDeviceRect check = m_grid->Model().GetCellRect(1, 4);
    // The check box is 12 pixels, centred vertically; in a 24-pixel row it starts 6 below the top.
    const int boxTop = check.top + (check.bottom - check.top - 12) / 2;
    // Box centre: 2 in from the left plus half of 12; red marks row 1's check.
    EXPECT_EQ(image.pixelColor(check.left + 2 + 6, boxTop + 6), QColor(192, 0, 0));
    // 24 pixels up is the same point in row 0, whose check is off.
    EXPECT_EQ(image.pixelColor(check.left + 2 + 6, boxTop + 6 - 24), QColor(Qt::white));  // row 0: off
    const KDeviceRect picture = m_grid->Model().GetCellRect(1, 5);
    EXPECT_EQ(image.pixelColor(picture.left + 4, picture.top + 4), QColor(0, 0, 160));
    const KDeviceRect colour = m_grid->Model().GetCellRect(1, 6);
    EXPECT_EQ(image.pixelColor(colour.left + 10, colour.top + 10), QColor(200, 60, 60));
    // The colour fill leaves a white margin: 2 pixels in is still white, 10 in is the cell colour.
    EXPECT_EQ(image.pixelColor(colour.left + 2, colour.top + 10), QColor(Qt::white));
}
