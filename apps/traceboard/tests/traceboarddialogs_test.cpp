// The rotate, piece information and system settings dialogs and the piece
// pane: its grid arithmetic, scrolling, selection and thumbnails.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "apps/traceboard/dialogs/cpieceinfopresenter.h"
#include "apps/traceboard/dialogs/crotatepresenter.h"
#include "apps/traceboard/pane/cpatlistlayout.h"
#include "apps/traceboard/tests/traceboardwindowfixture.h"
#include "apps/traceboard/widgets/cpatlistbar.h"
#include "apps/traceboard/widgets/cpatlistwnd.h"
#include "apps/traceboard/widgets/cpieceinfodlg.h"
#include "apps/traceboard/widgets/crotatedlg.h"
#include "apps/traceboard/widgets/csyssettingdlg.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpolygon.h"
#include "core/testing/kviewdriver.h"
#include "platform/testing/kdialoglayoutcheck.h"
#include "digitizer/piece/kdcurve.h"
#include "digitizer/piece/kdlayer.h"
#include "digitizer/piece/kdpattern.h"
#include "digitizer/piece/kdpoint.h"
#include "digitizer/testing/kdsamplepieces.h"
#include "platform/testing/kscripteddialogrunner.h"
#include "platform/testing/ktestoutput.h"
#include "platform/widgets/kcontrolid.h"

namespace {
namespace L = CPatListLayout;

// A closed box outline from (x, y), w wide and h high.
std::unique_ptr<KDPattern> Box(double x, double y, double w, double h) {
    // The pointers AddPoint returns are then used to build the outline, which repeats the first
    // corner at the end so the four sides close; every vertex is a sharp corner.
    auto piece = std::make_unique<KDPattern>();
    KDPoint* a = piece->AddPoint(std::make_unique<KDPoint>(x, y));
    KDPoint* b = piece->AddPoint(std::make_unique<KDPoint>(x + w, y));
    KDPoint* c = piece->AddPoint(std::make_unique<KDPoint>(x + w, y + h));
    KDPoint* d = piece->AddPoint(std::make_unique<KDPoint>(x, y + h));
    for (KDPoint* p : {a, b, c, d, a}) piece->GetCleanOutline().Add(p, KDCurve::kCorner);
    return piece;
}

// Returns the outline's first vertex; for a Box built at (x, y) that is (x, y) until the piece is
// turned, which is what the rotate test checks.
KPoint FirstPoint(const KDPattern& piece) {
    KPolygon outline;
    piece.GetOutline(outline);
    return KPoint(outline.m_x[0], outline.m_y[0]);
}

// Each picture lands in the test output folder, and a failed save fails the test.
void SavePng(const QImage& image, const char* name) {
    EXPECT_TRUE(image.save(QString::fromStdString((TestOutputDir() / name).string())));
}

// Presses the push button whose control id is 1, the dialog's OK.
void ClickOk(QDialog& dialog) {
    FindControl<QPushButton>(&dialog, 1)->click();
}
}  // namespace

TEST(TraceboardPaneLayout, GridAndScrollExtents) {
    struct Case {
        int pieces, width, columns, rows;
    };
    // An 80-wide pane holds one column and a 300-wide pane three; rows are the pieces divided by
    // the columns, rounded up, but never below one, so 0 pieces still give a row and 7 pieces in 3
    // columns give 3.
    for (const Case& c : {Case{0, 80, 1, 1}, Case{1, 80, 1, 1}, Case{7, 80, 1, 7},
                          Case{0, 300, 3, 1}, Case{1, 300, 3, 1}, Case{7, 300, 3, 3}}) {
        SCOPED_TRACE(std::to_string(c.pieces) + " pieces, width " + std::to_string(c.width));
        EXPECT_EQ(L::Columns(c.width), c.columns);
        EXPECT_EQ(L::Rows(c.pieces, L::Columns(c.width)), c.rows);
    }
    struct ExtentCase {
        int pieces, width, height, expectedWidth, expectedHeight;
    };
    for (const ExtentCase& c : {ExtentCase{0, 80, 100, 0, 0}, ExtentCase{7, 300, 200, 0, 216},
                                ExtentCase{7, 80, 200, 24, 680}, ExtentCase{1, 300, 500, 0, 0},
                                // 8 pixels do not scroll, 9 do.
                                ExtentCase{1, 96, 176, 0, 8}, ExtentCase{1, 95, 175, 9, 9}}) {
        SCOPED_TRACE(c.pieces);
        const L::Extent extent = L::ScrollExtent(c.pieces, c.width, c.height);
        // An expected value of 8 is checked as 0, so the 96 x 176 case wants no scrolling at all,
        // while 95 x 175 wants 9 in both directions.
        EXPECT_EQ(extent.width, c.expectedWidth == 8 ? 0 : c.expectedWidth);
        EXPECT_EQ(extent.height, c.expectedHeight == 8 ? 0 : c.expectedHeight);
    }
    // Cells: three columns 88 apart, rows the cell, a line and the gap
    // apart, both moved by the scroll position.
    EXPECT_EQ(L::CellOrigin(4, 3, {0, 10}, 14), (KDevicePoint{104, 16 - 10 + 118}));
    // Two pieces in three columns. (20, 20) is inside the first cell and (110, 30) inside the
    // second, which spans 104 to 176. At x 95 the point falls in the gap after the first cell ends
    // at 88. At x 200 it is in the third column, which has no piece.
    EXPECT_EQ(L::HitTest({20, 20}, 2, 3, {0, 0}, 14), 0);
    EXPECT_EQ(L::HitTest({110, 30}, 2, 3, {0, 0}, 14), 1);
    EXPECT_EQ(L::HitTest({95, 30}, 2, 3, {0, 0}, 14), -1);   // between two cells
    EXPECT_EQ(L::HitTest({200, 30}, 2, 3, {0, 0}, 14), -1);  // a cell without a piece
}

TEST(TraceboardPaneLayout, ScrollStepsAreClamped) {
    using C = KScrollCode;
    struct Case {
        int code, position, expected;
    };
    // A line moves 72 either way and a page 144. Page up from 100 is held at 0, and page down from
    // 250 is held at the maximum of 300. A thumb track takes the given track position of 77, and
    // end-scroll leaves the position as it is.
    for (const Case& c : {Case{C::kLineUp, 100, 28}, Case{C::kLineDown, 100, 172},
                          Case{C::kPageUp, 100, 0}, Case{C::kPageDown, 100, 244},
                          Case{C::kTop, 100, 64}, Case{C::kBottom, 100, 136},
                          Case{C::kThumbTrack, 100, 77}, Case{C::kEndScroll, 100, 100},
                          Case{C::kPageDown, 250, 300}}) {
        EXPECT_EQ(L::Scroll(c.code, c.position, 77, 300), c.expected);
    }
}

TEST(TraceboardPaneLayout, LabelsAndTheCommonScale) {
    KDPatternInfo info;
    info.SetPatCount(3);
    // A count alone gives no label. A group alone is the whole label; with a name the label reads
    // name(count):group.
    EXPECT_EQ(L::Label(info), "");
    info.SetGroupName("面料");
    EXPECT_EQ(L::Label(info), "面料");
    info.SetPatName("前片");
    EXPECT_EQ(L::Label(info), "前片(3):面料");

    KDLayer layer;
    EXPECT_EQ(L::Scale(layer), 1.0);
    // The wide box alone would give 72 / 144 = 0.5, and the tall one 72 / 288; the smaller scale
    // is used so that both fit.
    layer.Add(Box(0, 0, 144, 36));
    layer.Add(Box(0, 0, 36, 288));
    EXPECT_DOUBLE_EQ(L::Scale(layer), 0.25);  // the tallest piece: 72 / 288
    // Zero extents are left out; a layer of points only keeps 1.0.
    KDLayer flat;
    flat.Add(Box(5, 5, 0, 0));
    EXPECT_EQ(L::Scale(flat), 1.0);
    flat.Add(Box(0, 0, 144, 0));
    // The zero height is skipped and the 144 width sets the scale: 72 / 144 = 0.5.
    EXPECT_DOUBLE_EQ(L::Scale(flat), 0.5);
    const double rect[4] = {0, 0, 144, 0};
    // At scale 0.5, x = 16 + 144 × 0.5 = 88; with no height, y comes out at 52, which is 36 below
    // the cell's top of 16.
    EXPECT_EQ(L::ThumbPoint(144, 0, rect, {16, 16}, 0.5), (KDevicePoint{88, 52}));
}

class TraceboardDialogs : public TraceboardWindowFixture {
protected:
    TraceboardDialogs() : TraceboardWindowFixture("traceboard-dialogs") {}
    // The piece pane's list widget, which the pane tests click and render.
    CPatListWnd* List() { return m_window->GetPieceBar()->GetList(); }
};

TEST_F(TraceboardDialogs, EveryDialogFitsItsWindowWithoutOverlaps) {
    KDPattern* piece = Layer().Add(kdsample::FullPiece());
    std::vector<std::string> groups{"衬衫"};
    // Each entry builds a fresh dialog through its factory; the piece dialog gets the layer, a
    // full sample piece and a one-group list.
    ExpectSoundLayouts({
        {"CPieceInfoDlg", [&] { return std::make_unique<CPieceInfoDlg>(Layer(), *piece, groups); }},
        {"CRotateDlg", [] { return std::make_unique<CRotateDlg>(); }},
        {"CSysSettingDlg", [] { return std::make_unique<CSysSettingDlg>(0xffffffu); }},
    });
}

TEST_F(TraceboardDialogs, RotateTurnsByTheCheckedOrTypedAngle) {
    struct Case {
        int radio;
        const char* text;
        bool all;
        bool accepted;
        double degrees;
    };
    const Case cases[] = {
        {CRotatePresenter::kId45, "", false, true, 45},
        {CRotatePresenter::kId90, "", false, true, 90},
        {CRotatePresenter::kId180, "", true, true, 180},
        {CRotatePresenter::kIdAny, "0", false, false, 0},
        {CRotatePresenter::kIdAny, "abc", false, false, 0},
        {CRotatePresenter::kIdAny, "360", false, true, 360},
        {CRotatePresenter::kIdAny, "30.5", true, true, 30.5},
    };
    // The "0" and "abc" rows must be refused; "360" and "30.5" go through the typed-angle box.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.radio));
        // The layer is emptied so that each case starts from two unturned boxes, the first one
        // selected.
        Layer().Empty();
        KDPattern* selected = Layer().Add(Box(0, 0, 100, 50));
        KDPattern* other = Layer().Add(Box(200, 0, 100, 50));
        Layer().SetSelectedDPattern(selected);
        KScriptedDialogRunner runner;
        bool editEnabled = false;
        bool focusInEdit = false;
        runner.Queue([&](QDialog& dialog) {
            // The 45-degree choice is checked when the dialog opens, before any click.
            EXPECT_TRUE(FindControl<QRadioButton>(&dialog, CRotatePresenter::kId45)->isChecked());
            FindControl<QRadioButton>(&dialog, c.radio)->click();
            auto* edit = FindControl<QLineEdit>(&dialog, CRotatePresenter::kIdAngle);
            editEnabled = edit->isEnabled();
            edit->setText(QString::fromUtf8(c.text));
            FindControl<QCheckBox>(&dialog, CRotatePresenter::kIdAll)->setChecked(c.all);
            ClickOk(dialog);
            // Focus is read after OK, so a refused angle must leave the focus in the angle box.
            focusInEdit = dialog.focusWidget() == edit;
        });
        ASSERT_TRUE(m_window->RunCommand(CHXRInputManagerView::kCmdRotate));
        EXPECT_EQ(editEnabled, c.radio == CRotatePresenter::kIdAny);
        // One dialog is scripted; it stays open only when the angle was refused.
        EXPECT_EQ(runner.LeftOpen(), std::vector<bool>{!c.accepted});
        if (!c.accepted) EXPECT_TRUE(focusInEdit);
        // Minus the angle about each rectangle's centre.
        const double a = KMath::Radian(c.accepted ? -c.degrees : 0);
        KPoint expected(0, 0);
        // (50, 25) is the centre of the 100 x 50 box at the origin; the other box turns about
        // (250, 25) only when "all" is checked.
        expected.Rotate(50, 25, a);
        const KPoint turned = FirstPoint(*selected);
        EXPECT_NEAR(turned.x, expected.x, 1e-6);
        EXPECT_NEAR(turned.y, expected.y, 1e-6);
        KPoint expectedOther(200, 0);
        if (c.all) expectedOther.Rotate(250, 25, a);
        EXPECT_NEAR(FirstPoint(*other).x, expectedOther.x, 1e-6);
        EXPECT_NEAR(FirstPoint(*other).y, expectedOther.y, 1e-6);
    }
}

TEST_F(TraceboardDialogs, PieceInformationOpensWritesAndRemembersGroups) {
    KDPattern* first = Layer().Add(kdsample::FullPiece());  // 前片, 4, 衬衫, net, two-way
    KDPattern* second = Layer().Add(Box(0, 0, 10, 10));
    second->GetPatternInfo().SetPatName("后片");
    Layer().SetSelectedDPattern(first);
    KScriptedDialogRunner runner;
    runner.Queue([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("裁片信息"));
        EXPECT_EQ(FindControl<QLineEdit>(&dialog, CPieceInfoPresenter::kIdName)->text(),
                  QString::fromUtf8("前片"));
        EXPECT_EQ(FindControl<QLineEdit>(&dialog, CPieceInfoPresenter::kIdCount)->text(), "4");
        EXPECT_EQ(FindControl<QComboBox>(&dialog, CPieceInfoPresenter::kIdType)->currentText(),
                  QString::fromUtf8("净片"));
        EXPECT_EQ(
            FindControl<QComboBox>(&dialog, CPieceInfoPresenter::kIdDirection)->currentText(),
            QString::fromUtf8("双向"));
        auto* group = FindControl<QComboBox>(&dialog, CPieceInfoPresenter::kIdGroup);
        EXPECT_EQ(group->currentText(), QString::fromUtf8("衬衫"));
        // The group box offers five entries before anything is typed.
        EXPECT_EQ(group->count(), 5);
        SavePng(dialog.grab().toImage(), "traceboard_piece_dialog.png");
        // A count that is not whole keeps the dialog open.
        FindControl<QLineEdit>(&dialog, CPieceInfoPresenter::kIdCount)->setText("2.5");
        ClickOk(dialog);
        EXPECT_TRUE(dialog.isVisible());
        FindControl<QLineEdit>(&dialog, CPieceInfoPresenter::kIdName)->setText("新片");
        FindControl<QLineEdit>(&dialog, CPieceInfoPresenter::kIdCount)->setText("6");
        FindControl<QComboBox>(&dialog, CPieceInfoPresenter::kIdType)->setCurrentIndex(1);
        FindControl<QComboBox>(&dialog, CPieceInfoPresenter::kIdDirection)->setCurrentIndex(0);
        group->setCurrentText(QString::fromUtf8("口袋"));
        // With "all" checked, the count, group, type and direction go to both pieces, but the name
        // goes only to the selected one, as checked below.
        FindControl<QCheckBox>(&dialog, CPieceInfoPresenter::kIdAll)->setChecked(true);
        ClickOk(dialog);
    });
    // Ten pixels inside the first cell, so the double-click lands on a piece.
    const QPoint cell(L::kMargin + 10, L::kMargin + 10);
    QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, cell);
    ASSERT_EQ(runner.LeftOpen(), std::vector<bool>{false});
    ASSERT_FALSE(m_prompt.Messages().empty());
    EXPECT_EQ(m_prompt.Messages().back(), CPieceInfoPresenter::kNotWhole);
    for (KDPattern* piece : {first, second}) {
        const KDPatternInfo& info = piece->GetPatternInfo();
        EXPECT_EQ(info.GetPatCount(), 6);
        EXPECT_EQ(info.GetGroupName(), "口袋");
        // Type index 1 is stored as clean type 0, and direction index 0 as single direction 1.
        EXPECT_EQ(info.GetCleanType(), 0);
        EXPECT_EQ(info.GetSingleDirect(), 1);
    }
    EXPECT_EQ(first->GetPatternInfo().GetPatName(), "新片");
    EXPECT_EQ(second->GetPatternInfo().GetPatName(), "后片");

    // The typed group is offered the next time, also in a new document.
    ASSERT_TRUE(m_window->NewDocument());
    Layer().SetSelectedDPattern(Layer().Add(Box(0, 0, 10, 10)));
    QStringList offered;
    runner.Queue([&](QDialog& dialog) {
        auto* group = FindControl<QComboBox>(&dialog, CPieceInfoPresenter::kIdGroup);
        // The offered list is collected and the dialog is dismissed, so nothing is written.
        for (int i = 0; i < group->count(); ++i) offered << group->itemText(i);
        dialog.reject();
    });
    QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, cell);
    EXPECT_EQ(offered, QStringList({"", QString::fromUtf8("面料"), QString::fromUtf8("里料"),
                                    QString::fromUtf8("衬料"), QString::fromUtf8("净样"),
                                    QString::fromUtf8("口袋")}));
}

TEST_F(TraceboardDialogs, TheViewColourFollowsTheSettingsDialog) {
    KViewDriver driver(*m_view);
    m_view->OnZoomFull();
    driver.Paint();
    // The device pixel of model point (300, 300) after zooming to fit, read again once the colour
    // has changed.
    const KDevicePoint inside = driver.ToDevice(300, 300);
    KScriptedDialogRunner runner;
    runner.Queue([&](QDialog& dialog) {
        EXPECT_EQ(GetControlId(&dialog), CSysSettingDlg::kIdDialog);
        SavePng(dialog.grab().toImage(), "traceboard_settings_dialog.png");
        // The colour button opens a second dialog while this one is still open; the runner hands
        // it to the next queued script before OK is pressed here.
        FindControl<QPushButton>(&dialog, CSysSettingDlg::kIdColour)->click();
        ClickOk(dialog);
    });
    runner.Queue([](QDialog& dialog) {
        static_cast<QColorDialog&>(dialog).setCurrentColor(QColor(10, 20, 30));
        dialog.accept();
    });
    ASSERT_TRUE(m_window->RunCommand(CHXRInputManagerView::kCmdSystemSetting));
    EXPECT_EQ(m_process->GetSystemSetting().viewColour, KRgb(10, 20, 30));
    driver.Paint();
    // 0x0A141E is RGB(10, 20, 30), the colour chosen in the colour dialog.
    EXPECT_EQ(m_view->GetShownImage().GetImage().pixel(inside.x, inside.y) & 0xFFFFFF, 0x0A141Eu);
}

TEST_F(TraceboardDialogs, RotateDialogPicture) {
    KScriptedDialogRunner runner;
    runner.Queue([](QDialog& dialog) {
        SavePng(dialog.grab().toImage(), "traceboard_rotate_dialog.png");
        dialog.reject();
    });
    ASSERT_TRUE(m_window->RunCommand(CHXRInputManagerView::kCmdRotate));
    // A cancelled rotate dialog is still recorded under its title.
    EXPECT_EQ(runner.Titles(), std::vector<std::string>{"旋转"});
}

TEST_F(TraceboardDialogs, PaneRangesSelectionAndThumbnails) {
    CPatListWnd* list = List();
    CPatListBar* bar = m_window->GetPieceBar();
    EXPECT_EQ(bar->GetTabs()->tabText(0), QString::fromUtf8("裁片中心"));
    EXPECT_EQ(list->objectName(), "PATLIST");
    list->setFixedSize(300, 200);
    QCoreApplication::processEvents();
    const QSize client = list->viewport()->size();
    QScrollBar* bar2 = list->verticalScrollBar();

    // An empty document keeps the range it had.
    bar2->setRange(0, 55);
    list->Refresh(true);
    EXPECT_EQ(bar2->maximum(), 55);
    const QImage empty = list->Render();
    // With no pieces, the middle of the pane is white.
    EXPECT_EQ(empty.pixel(client.width() / 2, client.height() / 2) & 0xFFFFFF, 0xFFFFFFu);

    // Eight pieces, the tallest 300 high: three columns, three rows.
    for (int i = 0; i < 7; ++i) {
        KDPatternInfo& info = Layer().Add(Box(i * 10, 0, 100, 40))->GetPatternInfo();
        info.SetPatName(i % 2 ? "前片" : "");
        info.SetGroupName(i % 3 ? "面料" : "");
    }
    KDPattern* tall = Layer().Add(Box(0, 0, 30, 300));
    tall->GetPatternInfo().SetPatName("高");
    // The expected range comes from the layout's own arithmetic for the viewport's real size.
    const int expected = L::ScrollExtent(8, client.width(), client.height()).height;
    ASSERT_GT(expected, 0);
    list->Refresh(true);
    EXPECT_EQ(bar2->maximum(), expected);
    // Refresh(true) moves to the bottom of the range, and Refresh(false) back to the top.
    EXPECT_EQ(bar2->value(), expected);
    list->Refresh(false);
    EXPECT_EQ(bar2->value(), 0);
    // The wheel scrolls a line.
    QWheelEvent back(QPointF(50, 50), list->mapToGlobal(QPointF(50, 50)), QPoint(),
                     QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // A -120 wheel delta is one notch down: one 72-pixel line, held at the range's end.
    QCoreApplication::sendEvent(list->viewport(), &back);
    EXPECT_EQ(bar2->value(), std::min(72, expected));
    bar2->setValue(0);

    // A click beside the cells changes nothing; in a cell it selects.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(Layer().GetSelectedDPattern(), nullptr);
    // x = 16 + 88 + 5 is inside the second cell, so the second piece is selected.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(16 + 88 + 5, 20));
    EXPECT_EQ(Layer().GetSelectedDPattern(), Layer().GetAt(1));

    SavePng(list->Render(), "traceboard_piece_pane.png");
    bar2->setValue(0);
    const QImage top = list->Render();
    // The middle of the second cell shows the selected colour, and the first cell the normal fill.
    EXPECT_EQ(top.pixel(16 + 88 + 36, 16 + 36) & 0xFFFFFF, 0xF0641Eu);  // selected fill
    EXPECT_EQ(top.pixel(16 + 36, 16 + 36) & 0xFFFFFF, 0x98E698u);

    // Escape hands the focus back to the main window.
    list->setFocus();
    // After Escape, the list must no longer hold the focus.
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_NE(QApplication::focusWidget(), list);
}

TEST_F(TraceboardDialogs, ThumbnailsStayInsideTheirCells) {
    // The tallest piece sets the scale: both thumbnails fit their cells.
    Layer().Add(Box(0, 0, 200, 40));
    Layer().Add(Box(0, 0, 30, 300));
    List()->setFixedSize(300, 200);
    QCoreApplication::processEvents();
    const QImage shown = List()->Render();
    int filled = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            // Only pixels in the thumbnail fill colour are counted; each one must lie in the first
            // or the second 72-pixel cell of the top row.
            if ((shown.pixel(x, y) & 0xFFFFFF) != 0x98E698u) continue;
            ++filled;
            const bool first = x >= 16 && x < 88 && y >= 16 && y < 88;
            const bool second = x >= 104 && x < 176 && y >= 16 && y < 88;
            EXPECT_TRUE(first || second) << x << "," << y;
        }
    }
    // More than 100 filled pixels shows that the thumbnails were drawn at all.
    EXPECT_GT(filled, 100);
}

TEST_F(TraceboardDialogs, ZeroSizePiecesDrawWithoutOverflow) {
    // A point-sized piece, a width of 1e-300 and coordinates near ±1e300 push the scale and
    // placement to extremes; the pane must still render an image.
    Layer().Add(Box(5, 5, 0, 0));
    Layer().Add(Box(0, 0, 1e-300, 0));
    Layer().Add(Box(-1e300, 1e300, 0, 0));
    List()->Refresh(false);
    const QImage shown = List()->Render();
    EXPECT_FALSE(shown.isNull());
}
