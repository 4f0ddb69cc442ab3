// Layplan's main window on a real X display: whatever took the mouse (the
// piece chart under the pointer, the marker view during a drag) gives it to
// a dialog or a menu that comes up, so that real clicks reach them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>

#include "apps/layplan/app/layplanprocess.h"
#include "apps/layplan/document/layplandoc.h"
#include "apps/layplan/view/layplanview.h"
#include "apps/layplan/widgets/carrangebar.h"
#include "apps/layplan/widgets/clayplanviewwnd.h"
#include "apps/layplan/widgets/cmainframe.h"
#include "core/model/geometry/kpoint.h"
#include "core/widgets/view/kviewwidget.h"
#include "marker/dialogs/kimportpatternpresenter.h"
#include "marker/engines/kmaplayer.h"
#include "marker/model/maker/kmaker.h"
#include "marker/testing/kmsamplelayer.h"
#include "marker/view/karrangewnd.h"
#include "marker/widgets/karrangewndwidget.h"
#include "marker/widgets/kmakerqtui.h"
#include "platform/component/kcomregistry.h"
#include "platform/file/kfile.h"
#include "platform/system/kprogramfolder.h"
#include "platform/testing/krecordingprompt.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kxdragdialog.h"
#include "platform/testing/kxdisplay.h"
#include "platform/testing/kxinput.h"
#include "platform/widgets/kcontrolid.h"

namespace {

// The widget's centre on the screen.
QPoint CentreOf(const QWidget& widget) { return widget.mapToGlobal(widget.rect().center()); }

// Runs open (which brings up a modal dialog and returns once it closed) and,
// inside the dialog's own event loop, the step on the dialog. A dialog the
// step left open is closed, so the test goes on. False when no modal dialog
// came up.
bool WithModalDialog(const std::function<void()>& open, const std::function<void(QWidget&)>& step) {
    bool ran = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // Clicked before the server maps it, or before the window manager
        // activates it, a real click goes elsewhere.
        if (!modal || !modal->isVisible() || !XIsViewable(*modal) || QApplication::activeWindow() != modal) return;
        poll.stop();
        ran = true;
        step(*modal);
        if (modal->isVisible()) modal->close();
    });
    poll.start();
    open();
    poll.stop();
    return ran;
}

class LayplanMouseOnDisplay : public testing::Test {
protected:
    void SetUp() override {
        VZ_REQUIRE_X_DISPLAY();
        m_folder = TestOutputDir() / "layplan-mouse" /
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder / "SysData");
        KProgramFolder::OverrideForTesting(m_folder);
        KComRegistry::UseFile(m_folder / "classes.ini");
        m_process = std::make_unique<LayplanProcess>(m_folder);
        m_document = std::make_unique<LayplanDoc>(Maker(), m_folder);
        m_frame = std::make_unique<CMainFrame>(*m_document);
        Maker().SetMakerUi(std::make_unique<KMakerQtUi>(m_frame.get(), m_frame.get()));
        m_view = std::make_unique<LayplanView>(Maker(), *m_document);
        m_window = new CLayplanViewWnd(*m_view, *m_frame);
        m_document->SetRefreshHook([this] { m_view->Refresh(); });
        m_document->OnNewDocument();
        KFile sample;
        ASSERT_TRUE(kmsample::SampleLayer()->Save(&sample));
        const std::filesystem::path path = m_folder / "sample.kmd";
        ASSERT_TRUE(sample.SaveAs(path));
        ASSERT_TRUE(m_frame->OpenFile(QString::fromStdString(path.string())));
        m_frame->setGeometry(40, 40, 1100, 650);
        m_frame->show();
        m_frame->activateWindow();
        ASSERT_TRUE(XWaitFor([this] { return XIsViewable(*m_frame) && QApplication::activeWindow() == m_frame.get(); }));
        // Clicked in the bed, as a user starts.
        XClick(CentreOf(*ViewPort()));
    }
    void TearDown() override {
        KMAPlayer::Stop();
        if (m_document) m_document->SetRefreshHook({});
        delete m_window;
        m_frame.reset();
        m_view.reset();
        m_document.reset();
        m_process.reset();
        KComRegistry::UseFile({});
        KProgramFolder::OverrideForTesting({});
    }

    KMaker& Maker() { return m_process->GetMaker(); }
    QWidget* ViewPort() { return m_window->GetViewWidget()->viewport(); }
    CArrangeBar& Pane() { return *m_frame->GetArrangeBar(); }
    KArrangeWndWidget& Chart() { return *Pane().GetChartWindow(); }
    // A point of the bed over the sample's first placed group.
    QPoint PlacedGroup() {
        double x = 20;
        double y = 15;
        KMaker::ShrinkPoint(x, y, 0, 0);
        const KPoint world(x, y);
        KDevicePoint device;
        m_view->ViewLPtoDP(&device, &world, 1);
        return ViewPort()->mapToGlobal(QPoint(device.x, device.y));
    }
    bool ChartHolds() { return Pane().GetChart().HasCapture() && QWidget::mouseGrabber() == Chart().viewport(); }

    // E opens the import dialog; a real click on its Cancel button closes it.
    void ImportCancelledByClick() {
        bool closed = false;
        const bool shown = WithModalDialog([] { XKeys("e"); }, [&](QWidget& dialog) {
            EXPECT_EQ(GetControlId(&dialog), KImportPatternPresenter::kIdDialog);
            auto* cancel = FindControl<QPushButton>(&dialog, kIdCancel);
            ASSERT_NE(cancel, nullptr);
            EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
            XClick(CentreOf(*cancel));
            closed = XWaitFor([&] { return !dialog.isVisible(); }, 10000);
        });
        ASSERT_TRUE(shown) << "E brought up no dialog";
        EXPECT_TRUE(closed) << "the click on Cancel did not reach the dialog";
    }

    std::filesystem::path m_folder;
    KRecordingPrompt m_prompt;
    std::unique_ptr<LayplanProcess> m_process;
    std::unique_ptr<LayplanDoc> m_document;
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<LayplanView> m_view;
    CLayplanViewWnd* m_window = nullptr;
};

// The chart takes the mouse while the pointer rests over it, docked or
// floating; the dialog a key brings up gets it, and the chart takes it again
// at the next move over it.
TEST_F(LayplanMouseOnDisplay, TheDialogAKeyOpensOverThePieceChartAnswersClicks) {
    for (const bool floating : {false, true}) {
        SCOPED_TRACE(floating ? "floating" : "docked");
        if (floating) {
            Pane().setFloating(true);
            ASSERT_TRUE(XWaitFor([this] { return XIsViewable(Pane()) && Chart().isVisible(); }));
            m_frame->activateWindow();
            ASSERT_TRUE(XWaitFor([this] { return QApplication::activeWindow() == m_frame.get(); }));
        }
        XMoveTo(CentreOf(*Chart().viewport()));
        XMoveTo(CentreOf(*Chart().viewport()) + QPoint(3, 2));
        ASSERT_TRUE(XWaitFor([this] { return ChartHolds(); }, 10000));
        ImportCancelledByClick();
        EXPECT_FALSE(Pane().GetChart().HasCapture());
        XMoveTo(CentreOf(*Chart().viewport()) + QPoint(-4, 1));
        EXPECT_TRUE(XWaitFor([this] { return ChartHolds(); }, 10000));
    }
}

// A menu opened from the keyboard over the chart takes real clicks; so does
// the dialog its item opens.
TEST_F(LayplanMouseOnDisplay, AMenuOpenedOverThePieceChartAnswersClicks) {
    XMoveTo(CentreOf(*Chart().viewport()));
    XMoveTo(CentreOf(*Chart().viewport()) + QPoint(3, 2));
    ASSERT_TRUE(XWaitFor([this] { return ChartHolds(); }, 10000));
    XKeys("alt+f");
    QMenu* file = nullptr;
    ASSERT_TRUE(XWaitFor([&] {
        file = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return file != nullptr;
    }));
    EXPECT_FALSE(Pane().GetChart().HasCapture());
    QAction* import = m_frame->FindAction(LayplanDoc::kCmdImport);
    ASSERT_NE(import, nullptr);
    const QRect item = file->actionGeometry(import);
    ASSERT_FALSE(item.isEmpty());
    bool closed = false;
    const bool shown = WithModalDialog([&] { XClick(file->mapToGlobal(item.center())); }, [&](QWidget& dialog) {
        XClick(CentreOf(*FindControl<QPushButton>(&dialog, kIdCancel)));
        closed = XWaitFor([&] { return !dialog.isVisible(); }, 10000);
    });
    EXPECT_TRUE(shown) << "the click on the menu item did not reach it";
    EXPECT_TRUE(closed) << "the click on Cancel did not reach the dialog";
}

// The marker view holds the mouse while a picked group follows the pointer;
// a dialog brought up then gets the mouse, and the next move over the view
// takes it again with the group still dragged.
TEST_F(LayplanMouseOnDisplay, TheDialogAKeyOpensDuringADragInTheViewAnswersClicks) {
    ASSERT_TRUE(m_frame->RunCommand(LayplanView::kToolHandMark));
    XClick(PlacedGroup());
    ASSERT_NE(Maker().GetDraging(), nullptr) << "no group picked up";
    XMoveTo(CentreOf(*ViewPort()) + QPoint(5, 5));
    ASSERT_TRUE(XWaitFor([this] { return QWidget::mouseGrabber() == ViewPort(); }, 10000));
    ImportCancelledByClick();
    EXPECT_NE(Maker().GetDraging(), nullptr);
    // The view takes the mouse at a move once its window is active again.
    ASSERT_TRUE(XWaitFor([this] { return m_frame->isActiveWindow(); }, 10000));
    XMoveTo(CentreOf(*ViewPort()) + QPoint(-5, 3));
    EXPECT_TRUE(XWaitFor([this] { return QWidget::mouseGrabber() == ViewPort(); }, 10000));
}

// A placed group picked up in the bed and carried, E bringing up 导入, a
// click on its 取消 and the button's release, in every order a hand mixes
// them: the dialog answers the click and, after it, the menus, 导入 again
// and the bed answer the mouse.
TEST_F(LayplanMouseOnDisplay, EveryOrderOfADragAndAKeyLeavesTheMouseWorking) {
    ASSERT_TRUE(m_frame->RunCommand(LayplanView::kToolHandMark));
    const QPoint piece = PlacedGroup();
    const QPoint moved = piece + QPoint(6, 4);
    // The last click drops the carried group back where it was picked up.
    const KXDragDialog drag{piece, moved, piece, QStringLiteral("e"), ViewPort(), m_frame.get()};
    for (const char* order : {"PMKCR", "PMKRC", "PKMRC", "PKRC", "PMRKC", "PKCMR", "KPMRC"}) {
        SCOPED_TRACE(order);
        EXPECT_EQ(XPlayDragDialog(QString::fromLatin1(order), drag), "");
    }
}

}  // namespace
