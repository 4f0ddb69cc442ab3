// The main window with the digitizer view under the offscreen platform,
// driven by command ids and keys.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStatusBar>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "apps/traceboard/document/chxrinputmanagerdoc.h"
#include "apps/traceboard/tests/traceboardwindowfixture.h"
#include "apps/traceboard/view/chxrinputmanagerview.h"
#include "apps/traceboard/widgets/cmainframe.h"
#include "core/draw/kdc.h"
#include "core/widgets/print/ktextprinter.h"
#include "core/widgets/view/kviewwidget.h"
#include "digitizer/device/kdigitmanager.h"
#include "digitizer/piece/kdlayer.h"
#include "digitizer/piece/kdpattern.h"
#include "digitizer/testing/kdigitsession.h"
#include "digitizer/testing/kdsamplepieces.h"
#include "digitizer/testing/ktracefolder.h"
#include "digitizer/tools/kdigiticons.h"
#include "digitizer/widgets/kdigitsettingdlg.h"
#include "platform/testing/krecordingprompt.h"
#include "platform/testing/kscripteddialogrunner.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwidgettestapplication.h"
#include "platform/widgets/kscreenpointer.h"

namespace {
using View = CHXRInputManagerView;

// Flattens the rectangle that Rect fills through out-parameters into left, top, right, bottom
// order, so whole rectangles compare with EXPECT_EQ and single sides by index.
std::vector<double> RectOf(const KDPattern* piece) {
    double l = 0, t = 0, r = 0, b = 0;
    piece->Rect(l, t, r, b);
    return {l, t, r, b};
}
}  // namespace

// The name is handed to the fixture for this test's trace folder, which holds its settings and
// profile files.
class TraceboardViewWindow : public TraceboardWindowFixture {
protected:
    TraceboardViewWindow() : TraceboardWindowFixture("traceboard-viewwindow") {}
};

TEST_F(TraceboardViewWindow, ToolCommandsAreCheckedWhileTheirToolIsCurrent) {
    EXPECT_EQ(m_window->centralWidget(), m_window->GetViewWidget());
    EXPECT_TRUE(m_window->HasView());
    // Input is checked before any command runs because the view's first update makes the input
    // tool current.
    EXPECT_TRUE(m_window->FindAction(View::kCmdInput)->isChecked());
    // The list ends with input, so the window is left on the tool it started with.
    const unsigned tools[] = {View::kCmdDoubleInput, View::kCmdEdit, View::kCmdZoom,
                              View::kCmdDelete, View::kCmdCorrect, View::kCmdInput};
    for (unsigned id : tools) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(m_window->RunCommand(id));
        for (unsigned other : tools) {
            // After each command exactly one action is checked, the one just run, so the checks
            // follow the view's current tool.
            EXPECT_EQ(m_window->FindAction(other)->isChecked(), other == id);
        }
    }
    EXPECT_EQ(m_window->FindAction(View::kCmdZoom)->toolTip(), QString::fromUtf8("放大镜"));
    // Redo and undo only need RunCommand to accept them; no effect on the document is checked.
    EXPECT_TRUE(m_window->RunCommand(View::kCmdRedo));
    EXPECT_TRUE(m_window->RunCommand(CMainFrame::kCmdUndo));
}

// 矫正 has no picture: beside its text in the "工具" menu there is nothing
// (no empty check box) while another tool is current, and a mark while it is.
TEST_F(TraceboardViewWindow, CorrectShowsNoEmptyBoxInTheToolsMenu) {
    QAction* correct = m_window->FindAction(View::kCmdCorrect);
    QMenu* tools = nullptr;
    // Finds the menu-bar menu holding the correct action. Should several hold it, the last one
    // found is used.
    for (QAction* item : m_window->menuBar()->actions()) {
        if (item->menu() && item->menu()->actions().contains(correct)) tools = item->menu();
    }
    ASSERT_NE(tools, nullptr);
    // The column before the text, where a picture or a check mark goes.
    const auto markColumn = [&] {
        // The menu is popped up and events processed so actionGeometry and grab see a laid-out,
        // painted item.
        tools->popup(m_window->mapToGlobal(QPoint(0, 0)));
        QCoreApplication::processEvents();
        const QRect item = tools->actionGeometry(correct);
        const QImage image = tools->grab(item).toImage();
        tools->hide();
        // Keeps a strip 20 pixels wide, 2 pixels in from the item's left edge, without 2 rows at
        // the top and bottom. For a 24-pixel item that is 20 by 20, where a picture or check mark
        // would be drawn.
        return image.copy(2, 2, 20, image.height() - 4);
    };
    const auto plain = [](const QImage& image) {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Plain means every pixel matches the top-left one, so any drawn mark or box edge
                // makes it false.
                if (image.pixel(x, y) != image.pixel(0, 0)) return false;
            }
        }
        return true;
    };
    // Correct is not current at the start, since the fixture leaves input current.
    ASSERT_FALSE(correct->isChecked());
    EXPECT_TRUE(plain(markColumn()));
    ASSERT_TRUE(m_window->RunCommand(View::kCmdCorrect));
    ASSERT_TRUE(correct->isChecked());
    EXPECT_FALSE(plain(markColumn()));
}

TEST_F(TraceboardViewWindow, FullViewAndTheDigitizerSettingsFitTheBoard) {
    KDC* dc = m_view->KViewCore::GetKDC();
    // The scale the board was fitted at when the fixture made its new document.
    const double fitted = dc->GetScale();
    // Quadrupling the scale gives zoom-full a visible change to undo.
    dc->SetScale(fitted * 4);
    ASSERT_TRUE(m_window->RunCommand(View::kCmdZoomFull));
    EXPECT_DOUBLE_EQ(m_view->KViewCore::GetKDC()->GetScale(), fitted);

    // The real settings dialog is installed as the editor. The runner answers each dialog with the
    // next queued result, in order.
    KDigitManager::InstallEditor(&KDigitSettingDlg::EditDIGIT);
    KScriptedDialogRunner runner;
    m_view->KViewCore::GetKDC()->SetScale(fitted * 4);
    runner.QueueResult(QDialog::Rejected);
    ASSERT_TRUE(m_window->RunCommand(View::kCmdDigitSetting));
    // A rejected dialog leaves the scale alone, because OnDigitSetting refits only when EditDIGIT
    // reports a confirmed edit.
    EXPECT_DOUBLE_EQ(m_view->KViewCore::GetKDC()->GetScale(), fitted * 4);
    runner.Queue([](QDialog& dialog) { dialog.accept(); });
    ASSERT_TRUE(m_window->RunCommand(View::kCmdDigitSetting));
    EXPECT_DOUBLE_EQ(m_view->KViewCore::GetKDC()->GetScale(), fitted);
    // The editor is cleared so later tests do not open the dialog.
    KDigitManager::InstallEditor(nullptr);
}

TEST_F(TraceboardViewWindow, KeysTurnAndMoveTheSelectedPieceOnly) {
    KDPattern* piece = Layer().Add(kdsample::FullPiece());
    const std::vector<double> before = RectOf(piece);
    // With no piece selected, F6 and Right leave the piece alone: rotation and moving act only on
    // the selection.
    QTest::keyClick(m_window->GetViewWidget(), Qt::Key_F6);
    QTest::keyClick(m_window->GetViewWidget(), Qt::Key_Right);
    EXPECT_EQ(RectOf(piece), before);

    Layer().SetSelectedDPattern(piece);
    // F6 turns by -180 degrees. A half turn about the rectangle's centre maps the rectangle onto
    // itself, so every side stays within 1e-9.
    QTest::keyClick(m_window->GetViewWidget(), Qt::Key_F6);
    const std::vector<double> turned = RectOf(piece);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(turned[i], before[i], 1e-9);
    // Right adds 1 to x and Up subtracts 1 from y, so left grows by 1 and top falls by 1.
    QTest::keyClick(m_window->GetViewWidget(), Qt::Key_Right);
    QTest::keyClick(m_window->GetViewWidget(), Qt::Key_Up);
    const std::vector<double> moved = RectOf(piece);
    EXPECT_NEAR(moved[0], before[0] + 1, 1e-9);
    EXPECT_NEAR(moved[1], before[1] - 1, 1e-9);
}

TEST_F(TraceboardViewWindow, RecordsReachTheStatusBar) {
    m_view->OnPortByte('x');
    m_view->OnPortByte('\r');
    // "x\r" does not decode, so TakeRecord shows the raw line, including its carriage return.
    EXPECT_EQ(m_window->statusBar()->currentMessage(), QStringLiteral("x\r"));
}

TEST_F(TraceboardViewWindow, PrintsOnePageAndLeavesAPicture) {
    Layer().SetSelectedDPattern(Layer().Add(kdsample::FullPiece()));
    ASSERT_TRUE(m_window->RunCommand(View::kCmdEdit));
    // The screenshot is kept in the test output for inspection; only a successful save is checked.
    const QImage shot = m_window->grab().toImage();
    EXPECT_TRUE(shot.save(
        QString::fromStdString((TestOutputDir() / "traceboard_view_window.png").string())));

    const std::filesystem::path pdf = m_folder.Path() / "view.pdf";
    // Pointing the printer's PDF setting at the folder sends the printed page to that file.
    QSettings().setValue(QString::fromLatin1(KTextPrinter::kPdfFileSetting),
                         QString::fromStdString(pdf.string()));
    KScriptedDialogRunner runner;
    runner.QueueResult(QDialog::Rejected);
    ASSERT_TRUE(m_window->RunCommand(CMainFrame::kCmdPrint));
    // A rejected print dialog writes no file.
    EXPECT_FALSE(std::filesystem::exists(pdf));
    runner.QueueResult(QDialog::Accepted);
    ASSERT_TRUE(m_window->RunCommand(CMainFrame::kCmdPrint));
    ASSERT_TRUE(std::filesystem::exists(pdf));
    QProcess info;
    // pdfinfo must finish within 20 seconds. The pattern must find exactly one page, and \b keeps
    // a count such as 12 from matching.
    info.start(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf.string())});
    ASSERT_TRUE(info.waitForFinished(20000));
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b"))))
        << text.toStdString();
}

// Tracing with the input tool: each puck move puts the mouse pointer on the
// puck's place in the view (recorded, not moved), and the mouse over the view
// shows the tool's cross-hair picture.
TEST_F(TraceboardViewWindow, ThePointerFollowsThePuckAndTheToolShowsItsCursor) {
    std::vector<QPoint> moved;
    // Every pointer move the view asks for is recorded instead of made. The previous mover is put
    // back before the checks, so later tests use it again.
    const KScreenPointer::Mover previous = KScreenPointer::Install([&moved](QPoint at) { moved.push_back(at); });
    ASSERT_TRUE(m_window->RunCommand(View::kCmdInput));
    QWidget* viewport = m_window->GetViewWidget()->viewport();
    // Before any mouse move the viewport shows the plain arrow.
    EXPECT_EQ(viewport->cursor().shape(), Qt::ArrowCursor);
    QMouseEvent move(QEvent::MouseMove, QPointF(50, 60), viewport->mapToGlobal(QPointF(50, 60)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    // The mouse move lets the input tool set its cross icon. The window shows it as a bitmap
    // cursor whose hot spot (16, 16) and picture match the icon.
    EXPECT_EQ(m_view->GetCursorIcon(), KDigitIcons::kCross);
    EXPECT_EQ(viewport->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(viewport->cursor().hotSpot(), QPoint(16, 16));
    EXPECT_EQ(viewport->cursor().pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
              KDigitIcons::GetIcon(KDigitIcons::kCross));
    ASSERT_TRUE(moved.empty());  // the mouse itself does not move the pointer

    std::vector<QPoint> expected;
    // The second record differs from the first only in x and the third only in y, so each one is
    // new and moves the pointer.
    for (const auto& [x, y] : {std::pair{100.0, 200.0}, std::pair{110.0, 200.0}, std::pair{110.0, 250.0}}) {
        for (const char byte : KDigitSession::Record(0, x, y)) m_view->OnPortByte(byte);
        KDevicePoint client;
        // The expected point is traced as TakeRecord does it: the stored world point through the
        // view's mapping to client coordinates, then to global.
        const KPoint world = m_process->GetLastRecord().world;
        m_view->_GetKDC(nullptr)->LPtoDP(&client, &world, 1);
        expected.push_back(viewport->mapToGlobal(QPoint(client.x, client.y)));
    }
    KScreenPointer::Install(previous);
    EXPECT_EQ(moved, expected);
    ASSERT_EQ(expected.size(), 3u);
    EXPECT_LT(expected[0].x(), expected[1].x());
    EXPECT_NE(expected[1].y(), expected[2].y());
}
