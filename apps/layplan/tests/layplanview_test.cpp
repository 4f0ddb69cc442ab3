// The marker view in the program's main window under the offscreen
// platform: its commands run by id through the window's actions, tools
// driven by mouse events in bed millimetres.
#include <gtest/gtest.h>

#include <QKeySequenceEdit>
#include <QLabel>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QImage>
#include <QSettings>
#include <QStatusBar>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTest>
#include <QToolBar>

#include <csignal>
#include <cstdio>
#include <charconv>
#include <fstream>
#include <limits>
#include <thread>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "apps/layplan/app/layplanprocess.h"
#include "apps/layplan/document/layplandoc.h"
#include "apps/layplan/view/layplanview.h"
#include "apps/layplan/widgets/clayplanviewwnd.h"
#include "apps/layplan/widgets/clooktoolbar.h"
#include "apps/layplan/widgets/cmainframe.h"
#include "apps/layplan/view/kmarkerscalepresenter.h"
#include "apps/layplan/widgets/kbmpoutputdlg.h"
#include "apps/layplan/widgets/ksmallmarkerdlg.h"
#include "apps/layplan/widgets/layplanprinting.h"
#include "apps/layplan/widgets/layplanshell.h"
#include "core/draw/bitmap/kfilebitmap.h"
#include "platform/testing/kcustomizedriver.h"
#include "platform/testing/klaterstart.h"
#include "platform/testing/kreadfilebytes.h"
#include "platform/testing/kscripteddialogrunner.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/tools/ktool.h"
#include "core/testing/kplotmodule.h"
#include "core/widgets/view/kviewwidget.h"
#include "marker/engines/kmaplayer.h"
#include "marker/model/arrange/kmarrange.h"
#include "marker/model/bed/kmbed.h"
#include "marker/model/layer/kmlayer.h"
#include "marker/model/maker/kmaker.h"
#include "marker/model/piece/kmmarkending.h"
#include "marker/testing/kmidleplayer.h"
#include "marker/testing/kmsamplelayer.h"
#include "marker/testing/kmsamplepieces.h"
#include "marker/testing/kmtoolharness.h"
#include "marker/testing/kscriptedmakerui.h"
#include "marker/widgets/kmakerqtui.h"
#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/ktoolbarset.h"
#include "platform/component/kcomregistry.h"
#include "platform/component/kcomruntime.h"
#include "platform/file/kfile.h"
#include "platform/text/knumbertext.h"
#include "platform/system/kprogramfolder.h"
#include "platform/testing/krecordingprompt.h"
#include "platform/testing/kscreenimage.h"
#include "platform/testing/kscriptedfilechooser.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/ktoolbarfit.h"
#include "platform/testing/kwaitcursorlog.h"
#include "platform/testing/kwidgettestapplication.h"

namespace {

using Call = std::tuple<unsigned, unsigned, int32_t>;

// A tool that only records the commands it is given.
class RecordingTool : public KTool {
public:
    // Appends each command triple in the order it arrives and returns 1 for every call. The tests
    // compare the whole vector with an expected list, so both the number and the order of the
    // commands a view command hands to the current tool are checked.
    int Command(unsigned command, unsigned param, int32_t value) override {
        calls.emplace_back(command, param, value);
        return 1;
    }
    // The tool never clears this itself; TransformsReachTheCurrentTool clears it before each case,
    // so each comparison sees only one command's output.
    std::vector<Call> calls;
};

// Passed to Build. plotter registers the plot module before the process is made. beforeShow runs
// after the sample marker is open and before the frame is shown.
struct Options {
    bool plotter = false;
    // Runs before the window shows (before the view's initial update).
    std::function<void(LayplanView&)> beforeShow;
};

// Each test gets a fresh folder named after it under the test output directory. The program
// folder, the component registry file and the ini-format user settings all point into that folder,
// so settings and keys written by one test cannot reach another. A test calls Build before it uses
// any member, and TearDown destroys what Build made in roughly the reverse order.
class LayplanViewWindow : public KWidgetTest {
protected:

    void SetUp() override {
        KWidgetTest::SetUp();
        // A skipped test leaves the folder overrides unset; TearDown tolerates this because its
        // process-dependent step is guarded.
        if (IsSkipped()) return;
        m_folder = TestOutputDir() / "layplan-view" /
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Removing the folder before recreating it drops files left by an earlier run of the same
        // test, such as stale markers or key settings.
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder / "SysData");
        KProgramFolder::OverrideForTesting(m_folder);
        KComRegistry::UseFile(m_folder / "classes.ini");
        // The keyboard test depends on this path: a frame built later in the same test reads the
        // key settings the first frame wrote here.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QString::fromStdString(m_folder.string()));
    }
    // The order follows the constructors: the process makes the maker; the scripted maker UI and
    // the counting undo go into the maker before the document is made. The document comes before
    // the frame, and the frame and view before the window that joins them. The sample then opens,
    // beforeShow runs, and the frame shows at 1000 × 700.
    void Build(const Options& options = {}) {
        if (options.plotter) ASSERT_TRUE(kplotmodule::Register(VZ_LAYPLAN_PLOT_DIR));
        m_process = std::make_unique<LayplanProcess>(m_folder);
        auto ui = std::make_unique<KScriptedMakerUi>();
        // The maker takes ownership of the UI through SetMakerUi, so m_ui is a non-owning pointer
        // the tests use to script answers and read what ran.
        m_ui = ui.get();
        Maker().SetMakerUi(std::move(ui));
        m_undo = std::make_unique<KMToolHarness::CountingUndo>(Maker());
        Maker().SetUndoManage(m_undo.get());
        m_document = std::make_unique<LayplanDoc>(Maker(), m_folder);
        m_frame = std::make_unique<CMainFrame>(*m_document);
        m_view = std::make_unique<LayplanView>(Maker(), *m_document);
        // The window is created with new and tracked through a QPointer, which becomes null if the
        // window is destroyed elsewhere; TearDown and the keyboard test delete it only through
        // this pointer.
        m_window = new CLayplanViewWnd(*m_view, *m_frame);
        // The document asks this hook whether an automatic run is playing, and it refreshes the
        // view through the second hook.
        m_document->SetPlayingHook([] { return KMAPlayer::IsPlaying(); });
        m_document->SetRefreshHook([this] { m_view->Refresh(); });
        m_document->OnNewDocument();
        OpenSample();
        if (options.beforeShow) options.beforeShow(*m_view);
        m_frame->resize(1000, 700);
        m_frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_frame.get()));
        // Opening and showing may take snapshots; resetting the count here lets each test count
        // only the snapshots its own actions take.
        m_undo->snapshots = 0;
    }
    void TearDown() override {
        // Any automatic run is stopped first, so no player still works on the maker while the
        // view, document and process are destroyed.
        KMAPlayer::Stop();
        if (m_window) delete m_window.data();
        m_frame.reset();
        m_view.reset();
        m_document.reset();
        // Maker() dereferences m_process, so this step runs only when Build made a process. The
        // undo manager is detached before m_undo is destroyed, so the maker keeps no pointer to a
        // freed object.
        if (m_process) Maker().SetUndoManage(nullptr);
        m_undo.reset();
        m_process.reset();
        // Runs after every object Build made is gone, then the registry file and program-folder
        // overrides are reset to empty.
        CoFreeUnusedLibraries();
        KComRegistry::UseFile({});
        KProgramFolder::OverrideForTesting({});
    }
    // The sample marker (two beds, the second selected).
    void OpenSample() {
        // The sample layer is saved into an in-memory file, written to sample.kmd in the test
        // folder, and opened through the frame as a user's open would. Later tests reuse that
        // path, for shell starts and copies.
        KFile sample;
        ASSERT_TRUE(kmsample::SampleLayer()->Save(&sample));
        const std::filesystem::path path = m_folder / "sample.kmd";
        ASSERT_TRUE(sample.SaveAs(path));
        ASSERT_TRUE(m_frame->OpenFile(QString::fromStdString(path.string())));
    }

    KMaker& Maker() { return m_process->GetMaker(); }
    KMLayer& Layer() { return *Maker().GetLayer(); }
    // Re-read on each call, so after a bed change these follow the layer's current selection.
    KMBed& Bed() { return *Layer().GetSelBed(); }
    QAction* Action(unsigned id) {
        // Updating first makes the enabled and ticked states reflect the current state of the
        // maker. AutomaticRunEndBringsTheCommandsBack avoids this on purpose and reads FindAction
        // directly.
        m_frame->UpdateActions();
        return m_frame->FindAction(id);
    }
    // A missing action reads as false rather than crashing. Each call to Action updates the
    // actions again.
    bool Enabled(unsigned id) { return Action(id) && Action(id)->isEnabled(); }
    bool Checked(unsigned id) { return Action(id) && Action(id)->isChecked(); }
    QComboBox* Combo(unsigned id) {
        // Only the basic and transform bars are searched, the basic one first; an id held by
        // neither gives null.
        for (CLookToolBar* bar : {m_frame->GetBasicBar(), m_frame->GetTransformBar()}) {
            if (QComboBox* combo = bar->GetCombo(id)) return combo;
        }
        return nullptr;
    }
    // A click on the toolbar button of the command.
    void ClickButton(unsigned id) {
        // Unlike RunCommand, this goes through the real button widget of the first toolbar that
        // shows the action, so the button's own wiring is exercised. A test fails when no bar
        // shows the command.
        QAction* action = Action(id);
        ASSERT_NE(action, nullptr);
        for (QToolBar* bar : m_frame->findChildren<QToolBar*>()) {
            if (QWidget* button = bar->widgetForAction(action)) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        ADD_FAILURE() << "no button for " << id;
    }
    // Mouse events for the view go to its viewport widget; every mouse helper below targets it.
    QWidget* Viewport() { return m_window->GetViewWidget()->viewport(); }
    // The view's pixel of the bed point (mm, shrinkage taken out).
    QPoint DeviceAt(double x, double y) {
        // x and y are copies, shrunk in place before the conversion. Positions read back from
        // groups come in thousandths of a millimetre and are divided by 1000 before they are
        // passed here, e.g. a rect edge of 20000 becomes 20 mm.
        KMaker::ShrinkPoint(x, y, 0, 0);
        const KPoint world(x, y);
        KDevicePoint device;
        m_view->ViewLPtoDP(&device, &world, 1);
        return {device.x, device.y};
    }
    // A mouse click on the view at the bed point.
    void ClickAt(double x, double y) {
        // A press and release at one pixel. With the hand tool, the first click picks a group up
        // and the next one drops it.
        QTest::mouseClick(Viewport(), Qt::LeftButton, {}, DeviceAt(x, y));
    }
    // A move without buttons at the view's pixel, handed to the view at
    // once: no event loop runs.
    void MoveTo(QPoint at) {
        // sendEvent delivers synchronously, so the view has handled the move when this returns,
        // and the mouse-grab checks that follow need no wait. The global position comes from
        // mapToGlobal so it matches the local one.
        QMouseEvent move(QEvent::MouseMove, at, Viewport()->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Viewport(), &move);
    }
    void SelectBed(int index) {
        // The combo lists the beds, then an add entry, then a delete entry. With two beds, index 2
        // adds and index 3 deletes; with one bed, index 2 deletes. The command is run by the
        // combo's id after the index is set and must report it was handled.
        QComboBox* beds = Combo(LayplanView::kBedCombo);
        ASSERT_NE(beds, nullptr);
        beds->setCurrentIndex(index);
        EXPECT_TRUE(m_frame->RunCommand(LayplanView::kBedCombo));
    }
    // The number of groups arranged on the selected bed, read through Bed() each time.
    size_t Placed() { return Bed().GetArrange().size(); }

    std::filesystem::path m_folder;
    // The tests queue yes/no answers here and read back the questions and messages the program
    // showed.
    KRecordingPrompt m_prompt;
    // The tests queue paths or cancels for file choices and read back each request's start folder
    // and suggested name.
    KScriptedFileChooser m_chooser;
    KScriptedMakerUi* m_ui = nullptr;
    std::unique_ptr<LayplanProcess> m_process;
    std::unique_ptr<KMToolHarness::CountingUndo> m_undo;
    std::unique_ptr<LayplanDoc> m_document;
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<LayplanView> m_view;
    QPointer<CLayplanViewWnd> m_window;
};

TEST_F(LayplanViewWindow, ToolButtonsMouseAndPicture) {
    // After the frame is checked as the window's host, the static GetView must return this view,
    // and the view widget must prevent context menus.
    Build();
    ASSERT_EQ(m_frame->centralWidget(), m_window.data());
    EXPECT_EQ(LayplanView::GetView(), m_view.get());
    EXPECT_EQ(m_window->GetViewWidget()->contextMenuPolicy(), Qt::PreventContextMenu);
    // Every tool id makes its tool current, ticked alone.
    const unsigned tools[] = {5004, 5005, 5006, 5007, 5008, 5009, 5010, 5011, 32830, 32910};
    for (const unsigned id : tools) {
        ASSERT_TRUE(m_frame->RunCommand(id)) << id;
        const KToolCommand* current =
            m_view->GetToolCommands().FindTool(m_view->GetToolCommands().GetCurrTool());
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current->GetID(), id);
        for (const unsigned other : tools) EXPECT_EQ(Checked(other), other == id) << id << " " << other;
    }
    EXPECT_EQ(Action(5010)->text(), QString::fromUtf8("重叠"));
    // The toolbar buttons do the same; hand marking picks a group up where
    // the mouse clicks.
    ClickButton(5010);
    EXPECT_TRUE(Checked(5010));
    ClickButton(5004);
    ASSERT_TRUE(Checked(5004));
    EXPECT_TRUE(Enabled(LayplanView::kCmdClearMark));
    // With the hand tool, the click at 20, 15 mm picks up the group there, and the pick takes
    // exactly one snapshot.
    ClickAt(20, 15);
    ASSERT_NE(Maker().GetDraging(), nullptr);
    EXPECT_EQ(m_undo->snapshots, 1);
    // While a group is dragged the marker cannot be cleared; the dragged
    // hem piece folds.
    EXPECT_FALSE(Enabled(LayplanView::kCmdClearMark));
    ASSERT_TRUE(Enabled(LayplanView::kCmdFoldUpDown));
    // Folding is checked by comparing the hem state before and after, whatever state the sample
    // piece starts in.
    const bool hem = Maker().GetDraging()->GetAt(0)->GetHemState();
    EXPECT_TRUE(m_frame->RunCommand(LayplanView::kCmdFoldUpDown));
    EXPECT_NE(Maker().GetDraging()->GetAt(0)->GetHemState(), hem);
    // A second click drops the group far off, which ends the drag.
    ClickAt(400, 300);
    EXPECT_EQ(Maker().GetDraging(), nullptr);
    // Display switches tick as they stand.
    EXPECT_FALSE(Checked(LayplanView::kCmdShowPages));
    EXPECT_TRUE(m_frame->RunCommand(LayplanView::kCmdShowPages));
    EXPECT_TRUE(Checked(LayplanView::kCmdShowPages));
    EXPECT_EQ(m_view->GetShowPages(), 1);
    // These four ids act as one group: running any of them leaves only that one ticked.
    for (unsigned id = 32890; id <= 32893; ++id) {
        EXPECT_TRUE(m_frame->RunCommand(id));
        for (unsigned other = 32890; other <= 32893; ++other) EXPECT_EQ(Checked(other), other == id);
    }
    // Sample mode sets the bed's mark mode to 1, and the mark-mode command then shows no tick.
    EXPECT_TRUE(m_frame->RunCommand(LayplanView::kCmdSampleMode));
    EXPECT_EQ(Bed().GetMarkMode(), 1);
    EXPECT_FALSE(Checked(LayplanView::kCmdMarkMode));
    EXPECT_TRUE(m_frame->RunCommand(4235));
    // The tick is compared with the output switch rather than with a fixed value, because the
    // sample's starting state decides which way the toggle goes.
    EXPECT_EQ(Checked(4235), Bed().GetPutOutControl().IsOn(14));
    EXPECT_TRUE(m_frame->RunCommand(4233));
    EXPECT_TRUE(Checked(4233));
    EXPECT_FALSE(Checked(4231));
    // Keys reach the commands: Q the zoom tool.
    QTest::keyClick(m_frame.get(), Qt::Key_Q);
    EXPECT_TRUE(Checked(32830));
    m_frame->RunCommand(5004);
    EXPECT_TRUE(m_frame->RunCommand(LayplanView::kCmdMiniature));
    // The grabbed picture is saved for inspection; only a successful save is checked.
    const QImage shot = m_frame->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QString::fromStdString((TestOutputDir() / "layplan_view_window.png").string())));
}

// From 1366 pixels wide the three bars show every button and combo, the
// automatic marking's among them, each button its picture with its name as
// tooltip and status-bar prompt once the view has named its commands.
TEST_F(LayplanViewWindow, ToolbarsFitFrom1366PixelsWithPicturesAndNames) {
    Build();
    // The events are processed so the bars lay themselves out at the new width before
    // ToolbarFaults inspects them; an empty list means every button and combo fits.
    m_frame->resize(1366, 768);
    QApplication::processEvents();
    for (const QToolBar* bar : {static_cast<QToolBar*>(m_frame->GetBasicBar()),
                                static_cast<QToolBar*>(m_frame->GetTransformBar()),
                                static_cast<QToolBar*>(m_frame->GetGridBar())}) {
        EXPECT_EQ(ToolbarFaults(*bar), std::vector<std::string>{}) << bar->windowTitle().toStdString();
    }
    struct Case {
        unsigned id;
        const char* name;
    };
    const Case cases[] = {
        {57600, "新建"},         {5001, "导入设计文件"}, {32830, "放 大 镜"},
        {32852, "自动排料"},     {32853, "停止排料"},   {4201, "逆时针旋转1度"},
        {4217, "顺时针旋转"},    {4235, "网格可见"},
    };
    for (const Case& c : cases) {
        // The tooltip and the status tip of each action both carry the command's name.
        EXPECT_EQ(Action(c.id)->toolTip(), QString::fromUtf8(c.name)) << c.id;
        EXPECT_EQ(Action(c.id)->statusTip(), QString::fromUtf8(c.name)) << c.id;
    }
    EXPECT_TRUE(m_frame->GetBasicBar()->GetCombo(5013)->isVisible());
    // The pointer over a button puts its name in the status bar.
    QTest::mouseMove(m_frame->GetBasicBar()->widgetForAction(Action(32852)));
    EXPECT_EQ(m_frame->statusBar()->currentMessage(), QString::fromUtf8("自动排料"));
    EXPECT_TRUE(m_frame->grab().save(QString::fromStdString((TestOutputDir() / "layplan_bars_1366.png").string())));
}

// The pick asks for a full repaint and the move right after it, before the
// window painted, for a quick one: the screen must still lose the group at
// the place it was picked from.
TEST_F(LayplanViewWindow, APickedGroupLeavesItsPlaceOnScreen) {
    Build();
    ASSERT_TRUE(m_frame->RunCommand(LayplanView::kToolHandMark));
    const QImage before = ScreenImage(*Viewport());
    // A press and release sent separately; this is what ClickAt does, made explicit here.
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, DeviceAt(20, 15));
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, DeviceAt(20, 15));
    KMArrange* dragged = Maker().GetDraging();
    ASSERT_NE(dragged, nullptr);
    int32_t l = 0, t = 0, r = 0, b = 0;
    // The group's rect in thousandths of a millimetre, read right after the pick and before the
    // move.
    dragged->_Rect(l, t, r, b);
    // The move is delivered synchronously, so the screen captured next is what the quick repaint
    // after the pick left.
    MoveTo(DeviceAt(400, 300));
    const QImage shown = ScreenImage(*Viewport());
    // What a full repaint shows, the group now far off.
    m_view->DelayEraseBkgnd(1);
    const QImage full = ScreenImage(*Viewport());
    ASSERT_EQ(shown.size(), full.size());
    // The old rect's corners go through DeviceAt and are normalized, so their order on screen does
    // not matter. The rect is then clipped to the image. For example, a left edge of 15000 becomes
    // 15 mm before it is converted.
    const QRect old = QRect(DeviceAt(l / 1000.0, t / 1000.0), DeviceAt(r / 1000.0, b / 1000.0))
                          .normalized()
                          .intersected(full.rect());
    ASSERT_FALSE(old.isEmpty());
    // Counts the pixels inside the old rect where the two images differ; no pixel outside that
    // rect is compared.
    const auto differing = [&](const QImage& a, const QImage& c) {
        int n = 0;
        for (int y = old.top(); y <= old.bottom(); ++y) {
            for (int x = old.left(); x <= old.right(); ++x) n += a.pixel(x, y) != c.pixel(x, y);
        }
        return n;
    };
    ASSERT_GT(differing(before, full), 0) << "the group showed there before the pick";
    EXPECT_EQ(differing(shown, full), 0) << "the picked group still shows where it was";
}

// While a group is dragged the view holds the mouse: taken at the first
// move in the view, given back when the pointer leaves it, at the drop, and
// when a modal window comes up.
TEST_F(LayplanViewWindow, TheHandToolHoldsTheMouseWhileDragging) {
    Build();
    ASSERT_TRUE(m_frame->RunCommand(LayplanView::kToolHandMark));
    // Picking alone must not take the mouse; the grab starts with the first move over the view.
    ClickAt(20, 15);
    ASSERT_NE(Maker().GetDraging(), nullptr);
    int32_t l = 0, t = 0, r = 0, b = 0;
    Maker().GetDraging()->_Rect(l, t, r, b);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    MoveTo(DeviceAt(300, 200));
    EXPECT_EQ(QWidget::mouseGrabber(), Viewport());
    // A pixel 10 past the viewport's right edge counts as leaving the view, which gives the mouse
    // back; moving back inside takes it again.
    MoveTo(QPoint(Viewport()->width() + 10, Viewport()->height() / 2));
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    MoveTo(DeviceAt(400, 300));
    EXPECT_EQ(QWidget::mouseGrabber(), Viewport());
    ClickAt(400, 300);
    ASSERT_EQ(Maker().GetDraging(), nullptr);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);

    // Picked again where the drop put the first pick point.
    ASSERT_EQ(Maker().GetSelectCount(), 1);
    // After the drop, the selected group's new top-left minus its old one is how far it moved.
    int32_t l2 = 0, t2 = 0;
    Maker().GetSelectA().front()->_Rect(l2, t2, r, b);
    // Adding that shift, converted from thousandths to millimetres, to the first pick point hits
    // the same spot of the moved group. For example, a left edge moved from 10000 to 390000 gives
    // 20 + 380 = 400 mm.
    ClickAt(20 + (l2 - l) / 1000.0, 15 + (t2 - t) / 1000.0);
    ASSERT_NE(Maker().GetDraging(), nullptr);
    MoveTo(DeviceAt(420, 300));
    ASSERT_EQ(QWidget::mouseGrabber(), Viewport());
    // Showing a modal dialog must end the grab while the group is still dragged.
    QDialog modal(m_frame.get());
    modal.setModal(true);
    modal.show();
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    modal.close();
}

// Undo after a group was moved with the hand tool shows the marker from
// before the pick, without the moved group's selection outline. The next
// pick's snapshot frees the marker undone; the repaint after it must read
// nothing of it.
TEST_F(LayplanViewWindow, UndoAfterAHandMoveShowsTheMarkerFromBeforeIt) {
    Build();
    ASSERT_TRUE(m_frame->RunCommand(LayplanView::kToolHandMark));
    // The screen before the pick is the reference the undo must restore pixel for pixel.
    const QImage before = ScreenImage(*Viewport());
    ClickAt(20, 15);
    ASSERT_NE(Maker().GetDraging(), nullptr);
    MoveTo(DeviceAt(400, 300));
    ClickAt(400, 300);
    ASSERT_EQ(Maker().GetDraging(), nullptr);
    ASSERT_EQ(Maker().GetSelectCount(), 1);
    ASSERT_TRUE(Enabled(LayplanDoc::kCmdUndo));
    // One undo reverses the pick, the move and the drop together.
    EXPECT_TRUE(m_frame->RunCommand(LayplanDoc::kCmdUndo));
    EXPECT_TRUE(ScreenImage(*Viewport()) == before) << "the undone move still shows";
    ClickAt(20, 15);
    EXPECT_NE(Maker().GetDraging(), nullptr);
    // The image is not compared; this repaint only has to run after the new pick's snapshot has
    // freed the marker that was undone.
    ScreenImage(*Viewport());
}

TEST_F(LayplanViewWindow, ClearAsksAndKeepsOneSnapshot) {
    Build();
    ASSERT_GT(Placed(), 0u);
    // The first question is answered No, and the pieces stay.
    m_prompt.QueueAnswer(false);
    EXPECT_TRUE(m_frame->RunCommand(LayplanView::kCmdClearMark));
    EXPECT_GT(Placed(), 0u);
    m_prompt.QueueAnswer(true);
    EXPECT_TRUE(m_frame->RunCommand(LayplanView::kCmdClearMark));
    EXPECT_EQ(Placed(), 0u);
    // Only one snapshot in total, so the declined clear took none.
    EXPECT_EQ(m_undo->snapshots, 1);
    EXPECT_EQ(m_prompt.Questions().back(), "是否清空排料?");
    EXPECT_TRUE(m_document->IsModified());
}

TEST_F(LayplanViewWindow, TransformsReachTheCurrentTool) {
    RecordingTool* recorder = nullptr;
    // The recorder is installed under the hand-mark id and made current before the window shows,
    // so every transform reaches it instead of the real tool.
    Build({false, [&](LayplanView& view) {
               auto tool = std::make_unique<RecordingTool>();
               recorder = tool.get();
               view.GetToolCommands().AddTool(LayplanView::kToolHandMark, std::move(tool), 0);
               view.GetToolCommands().SetCurrTool(LayplanView::kToolHandMark);
               view.SetToolInstalled(0);
           }});
    ASSERT_NE(recorder, nullptr);
    KLenUnitTable& units = *Maker().GetLenUnitTable();
    // Selects the unit whose coefficient is 1.0. The amounts below assume it: a step of "0.5"
    // gives 5000.
    for (int i = 0; i < units.GetCount(); ++i) {
        if (units.GetAt(i)->GetCoeff() == 1.0) units.SetCurrLenUnit(units.GetAt(i));  // centimetres
    }
    QComboBox* step = Combo(LayplanView::kStepCombo);
    QComboBox* angle = Combo(LayplanView::kAngleCombo);
    ASSERT_TRUE(step && angle);
    struct Case {
        const char* step;
        const char* angle;
        unsigned id;
        std::vector<Call> expected;
    };
    // Each case sets the step and angle texts, then runs one command. An empty text for a command
    // that needs an angle sends nothing, as the 4216 cases show. 4217 sends the angle negated:
    // "12.5" gives -12500.
    const Case cases[] = {
        {"", "", 4212, {{256, 37, 1000}}},
        {"0.5", "", 4215, {{256, 40, 5000}}},
        {"", "", 4216, {}},
        {"", "30", 4216, {{256, 123, 30000}}},
        {"", "12.5", 4217, {{256, 123, -12500}}},
        {"", "", 4206, {{256, 117, 0}}},
        {"", "", 4209, {{256, 122, 0}}},
        {"", "", 4218, {}},
        // Amounts past the 32-bit range of thousandths are held at its edge.
        {"1e9", "", 4214, {{256, 38, std::numeric_limits<int32_t>::max()}}},
        {"", "-inf", 4216, {{256, 123, std::numeric_limits<int32_t>::min()}}},
        {"", "1e12", 4217, {{256, 123, std::numeric_limits<int32_t>::min()}}},
    };
    for (const Case& c : cases) {
        recorder->calls.clear();
        // Both combos are editable; setting their text is enough, without any change of index.
        step->setEditText(QString::fromUtf8(c.step));
        angle->setEditText(QString::fromUtf8(c.angle));
        EXPECT_TRUE(m_frame->RunCommand(c.id)) << c.id;
        EXPECT_EQ(recorder->calls, c.expected) << c.id << " " << c.step << " " << c.angle;
    }
    // The key F6 is the command 4206.
    recorder->calls.clear();
    // The key goes through the frame's shortcut and must reach the recorder exactly as
    // RunCommand(4206) did.
    QTest::keyClick(m_frame.get(), Qt::Key_F6);
    EXPECT_EQ(recorder->calls, (std::vector<Call>{{256, 117, 0}}));
}

TEST_F(LayplanViewWindow, BedList) {
    Build();
    QComboBox* beds = Combo(LayplanView::kBedCombo);
    ASSERT_NE(beds, nullptr);
    // Two beds, plus the add and delete entries. The sample selects the second bed, index 1.
    ASSERT_EQ(beds->count(), 4);
    EXPECT_EQ(beds->itemText(0), QString::fromUtf8("床一"));
    EXPECT_EQ(beds->itemText(2), QString::fromUtf8(LayplanView::kAddBed));
    EXPECT_EQ(beds->currentIndex(), 1);
    SelectBed(0);
    EXPECT_EQ(Layer().GetSelBedIndex(), 0);
    // Add with the sheet cancelled still selects the last bed.
    m_ui->PushAnswer(false);
    SelectBed(2);
    EXPECT_EQ(Layer().GetCount(), 2);
    EXPECT_EQ(Layer().GetSelBedIndex(), 1);
    EXPECT_EQ(beds->currentIndex(), 1);
    // Delete with Yes: one snapshot, one bed left, the first selected.
    m_undo->snapshots = 0;
    m_prompt.QueueAnswer(true);
    // Index 3 is the delete entry while there are two beds.
    SelectBed(3);
    EXPECT_EQ(m_undo->snapshots, 1);
    ASSERT_EQ(Layer().GetCount(), 1);
    EXPECT_EQ(Layer().GetSelBedIndex(), 0);
    EXPECT_EQ(beds->count(), 3);
    // The only bed stays, with the message.
    SelectBed(2);
    EXPECT_EQ(Layer().GetCount(), 1);
    EXPECT_EQ(m_prompt.Messages().back(), LayplanView::kOnlyOneBed);
    EXPECT_EQ(m_undo->snapshots, 1);
}

TEST_F(LayplanViewWindow, FoldLeftRightTurnsTheHemLineUpright) {
    Build();
    // A hem piece whose unfolded shape has a slanted hem line.
    auto piece = kmsample::HemPiece();
    // The hem line runs from (10000, 0) to (30000, 30000) in thousandths of a millimetre, so it is
    // slanted.
    piece->GetMarkingEnding1()->GetHemLine().AddPoint(10000, 0);
    piece->GetMarkingEnding1()->GetHemLine().AddPoint(30000, 30000);
    piece->SetHemState(true);
    // The move puts the piece around the outline centre named below, 120 by 115 mm.
    piece->_Move(100000, 100000);
    auto group = std::make_unique<KMArrange>();
    group->Add(std::move(piece));
    // The group's rect is initialised before the group goes onto the bed, since the fold turns
    // about the outline.
    group->_InitRect();
    KMArrange* placed = group.get();
    Bed().AddArrange(std::move(group));
    Maker().RemoveSelectAll();
    // Folding is disabled with nothing selected and enabled once the group is selected.
    EXPECT_FALSE(Enabled(LayplanView::kCmdFoldLeftRight));
    Maker().AddSelect(placed);
    ASSERT_TRUE(Enabled(LayplanView::kCmdFoldLeftRight));
    EXPECT_TRUE(m_frame->RunCommand(LayplanView::kCmdFoldLeftRight));
    const KMMarkEnding& unfolded = *placed->GetAt(0);
    EXPECT_FALSE(unfolded.GetHemState());
    // Turned about the outline's centre (120, 115 mm).
    const KMComline& hem = unfolded.GetHemLine();
    ASSERT_GE(hem.GetPointCount(), 2);
    // Upright means both ends share x, within one thousandth of a millimetre; the line also ends
    // up left of the centre's 120000.
    EXPECT_NEAR(hem.x[0], hem.x[1], 1);
    EXPECT_LT(hem.x[0], 120000);
    EXPECT_TRUE(m_document->IsModified());
    // Back to state 1 without a turn.
    const double rotation = placed->GetRotateA();
    EXPECT_TRUE(m_frame->RunCommand(LayplanView::kCmdFoldLeftRight));
    EXPECT_TRUE(placed->GetAt(0)->GetHemState());
    EXPECT_EQ(placed->GetRotateA(), rotation);
}

TEST_F(LayplanViewWindow, AutomaticMarking) {
    Build();
    QComboBox* mode = Combo(LayplanView::kModeCombo);
    ASSERT_NE(mode, nullptr);
    // The spacing dialog itself: Cancel ends the command.
    {
        // No handler is queued, so the real spacing dialog is shown and cancelled. That ends the
        // command: no run starts and nothing is removed.
        KScriptedDialogRunner dialogs;
        const size_t kept = Placed();
        EXPECT_TRUE(m_frame->RunCommand(LayplanView::kCmdAutoMark));
        EXPECT_EQ(dialogs.Titles(), std::vector<std::string>{"自动排料设置"});
        EXPECT_FALSE(KMAPlayer::IsPlaying());
        EXPECT_EQ(Placed(), kept);
    }
    int asked = 0;
    bool replaceAll = false;
    // From here the hook stands in for the dialog. It counts its calls, expects the replace-all
    // box ticked on entry, sets a spacing of 2.5, and returns replaceAll as the choice.
    m_window->SetMarkSpaceHook([&](QWidget*, double& spacing, bool& all) {
        ++asked;
        EXPECT_TRUE(all);  // ticked when it opens
        spacing = 2.5;
        all = replaceAll;
        return true;
    });
    // Mode 3: no dialog, always cleared; the reference file cancelled.
    mode->setCurrentIndex(3);
    m_chooser.QueueCancel();
    EXPECT_TRUE(m_frame->RunCommand(LayplanView::kCmdAutoMark));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(Placed(), 0u);
    KMAPlayer::Stop();
    // "全部重排" unticked keeps the placed groups.
    m_document->SetModifiedFlag(false);
    // The modified flag is cleared before the sample is reopened.
    OpenSample();
    const size_t before = Placed();
    mode->setCurrentIndex(0);
    EXPECT_TRUE(m_frame->RunCommand(LayplanView::kCmdAutoMark));
    KMAPlayer::Stop();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Maker().GetSystemVar()->GetSpaceSize(), 2.5);
    // With replace-all unticked, the groups already placed stay, so the count can only rise.
    EXPECT_GE(Placed(), before);
    // During a run start is off, stop on, and the bed and piece commands off.
    {
        // The idle player keeps the player playing while it is in scope, so the enabled states
        // during a run can be checked without a real run.
        KMIdlePlayer run(Maker());
        ASSERT_TRUE(KMAPlayer::IsPlaying());
        EXPECT_FALSE(Enabled(LayplanView::kCmdAutoMark));
        EXPECT_TRUE(Enabled(LayplanView::kCmdStopMark));
        for (const unsigned id : {32838u, 32840u, 5016u, 5002u, 5003u, 32888u, 32906u, 32909u,
                                  32900u, 32901u, 32902u}) {
            EXPECT_FALSE(Enabled(id)) << id;
        }
        EXPECT_TRUE(m_frame->RunCommand(LayplanView::kCmdStopMark));
        EXPECT_FALSE(KMAPlayer::IsPlaying());
    }
    // After the stop, the start and stop commands swap back.
    EXPECT_TRUE(Enabled(LayplanView::kCmdAutoMark));
    EXPECT_FALSE(Enabled(LayplanView::kCmdStopMark));
}

// A run takes one snapshot before it clears the marker: one undo after the
// run, or after it was stopped, gives back the layout made by hand.
TEST_F(LayplanViewWindow, OneUndoTakesBackAnAutomaticRun) {
    Build();
    bool clear = true;
    m_window->SetMarkSpaceHook([&](QWidget*, double& spacing, bool& all) {
        spacing = 2;
        all = clear;
        return true;
    });
    // A group is moved by hand so the layout to restore differs from the sample as opened.
    ASSERT_TRUE(m_frame->RunCommand(LayplanView::kToolHandMark));
    ClickAt(20, 15);
    ASSERT_NE(Maker().GetDraging(), nullptr);
    ClickAt(400, 300);
    ASSERT_EQ(Maker().GetDraging(), nullptr);
    // Saves the whole layer into memory and returns the bytes, so "given back" means byte for
    // byte, not just the same count.
    const auto bytes = [this] {
        KFile file;
        EXPECT_TRUE(Layer().Save(&file));
        return file.Bytes();
    };
    const std::string byHand = bytes();
    const size_t placed = Placed();
    ASSERT_GT(placed, 0u);
    struct Case {
        int mode;
        bool clear;
        bool stop;
    };
    // Every mode clearing and running to its end, one clearing run that is stopped, and one run
    // that keeps the placed groups.
    const Case cases[] = {
        {0, true, false}, {1, true, false}, {2, true, false}, {3, true, false},
        {0, true, true},  {0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.clear ? " clearing" : "")
                                        << (c.stop ? " stopped" : ""));
        clear = c.clear;
        Combo(LayplanView::kModeCombo)->setCurrentIndex(c.mode);
        // Mode 3 asks for a reference file, cancelled here as in AutomaticMarking.
        if (c.mode == 3) m_chooser.QueueCancel();
        m_undo->snapshots = 0;
        ASSERT_TRUE(m_frame->RunCommand(LayplanView::kCmdAutoMark));
        EXPECT_EQ(m_undo->snapshots, 1);
        // The bytes already differ right after the start, so the snapshot was taken before the
        // marker was cleared.
        if (c.clear) EXPECT_TRUE(bytes() != byHand);
        if (c.stop) {
            EXPECT_TRUE(m_frame->RunCommand(LayplanView::kCmdStopMark));
        } else {
            // Waits up to 60 s for the run to end on its own.
            ASSERT_TRUE(QTest::qWaitFor([] { return !KMAPlayer::IsPlaying(); }, 60000));
        }
        // Pending end-of-run events are handled before counting again, so a snapshot taken at the
        // end of the run would show here.
        QCoreApplication::processEvents();
        EXPECT_EQ(m_undo->snapshots, 1);
        ASSERT_TRUE(Enabled(LayplanDoc::kCmdUndo));
        EXPECT_TRUE(m_frame->RunCommand(LayplanDoc::kCmdUndo));
        EXPECT_TRUE(bytes() == byHand);
        EXPECT_EQ(Placed(), placed);
    }
}

// A run started from its toolbar button ends on its own: the commands it
// held off come back as the toolbar shows them, without any other event,
// and the pieces it laid stay.
TEST_F(LayplanViewWindow, AutomaticRunEndBringsTheCommandsBack) {
    Build();
    m_window->SetMarkSpaceHook([](QWidget*, double& spacing, bool& all) {
        spacing = 2;
        all = true;
        return true;
    });
    // Something to undo once the run is over.
    Maker().GetUndoManage()->_AddTail();
    Combo(LayplanView::kModeCombo)->setCurrentIndex(0);
    // Read as shown: Action() would refresh them first.
    const auto shown = [this](unsigned id) { return m_frame->FindAction(id)->isEnabled(); };
    // Started through the real toolbar button; right after the click, start must show disabled and
    // stop enabled.
    ClickButton(LayplanView::kCmdAutoMark);
    EXPECT_FALSE(shown(LayplanView::kCmdAutoMark));
    EXPECT_TRUE(shown(LayplanView::kCmdStopMark));
    // Up to 60 s; only the window refreshing itself at the run's end can make start show enabled
    // again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(LayplanView::kCmdAutoMark); }, 60000))
        << "the run's end never reached the window";
    EXPECT_FALSE(KMAPlayer::IsPlaying());
    EXPECT_FALSE(shown(LayplanView::kCmdStopMark));
    for (const unsigned id : {LayplanDoc::kCmdUndo, unsigned{LayplanView::kCmdBedSetting},
                              unsigned{LayplanView::kCmdPieceSetting}}) {
        EXPECT_TRUE(shown(id)) << id;
    }
    const size_t placed = Placed();
    EXPECT_GT(placed, 0u);
    // After 50 ms the count is unchanged, so nothing removes the laid pieces once the run has
    // ended.
    QTest::qWait(50);
    EXPECT_EQ(Placed(), placed);
}

TEST_F(LayplanViewWindow, PrintingWithoutPlotterSaysSo) {
    Build();
    // Without the plot module, printing fails with the no-printer message.
    EXPECT_FALSE(m_window->GetPrinting().PrintToPdf(
        QString::fromStdString((m_folder / "none.pdf").string())));
    EXPECT_EQ(m_prompt.Messages().back(), LayplanView::kNoPrinter);
    const size_t shown = m_prompt.Messages().size();
    // The command still reports handled, and adds exactly one message, the same one.
    EXPECT_TRUE(m_frame->RunCommand(LayplanView::kCmdSavePlt));
    ASSERT_EQ(m_prompt.Messages().size(), shown + 1);
    EXPECT_EQ(m_prompt.Messages().back(), LayplanView::kNoPrinter);
}

// The page count pdfinfo reads, -1 when it cannot.
int PdfPages(const std::filesystem::path& pdf) {
    // The path is placed inside single quotes for the shell; stderr is discarded, so only
    // pdfinfo's normal output is read.
    const std::string command = "/usr/bin/pdfinfo '" + pdf.string() + "' 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return -1;
    std::string output;
    char buffer[512];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    ::pclose(pipe);
    const size_t at = output.find("Pages:");
    if (at == std::string::npos) return -1;
    // Parses the text after the six characters of "Pages:". The result is -1 when the pipe could
    // not open or the label is missing.
    return KNumberText::ParseInt(std::string_view(output).substr(at + 6));
}

// The printer pages the selected bed needs on the default page.
int PrinterPages(KMaker& maker) {
    // The page size is taken from QPrinter's default page layout, in millimetres with the whole
    // page usable.
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    const QRectF page = printer.pageLayout().fullRect(QPageLayout::Millimeter);
    // The casts drop the fractions, e.g. a width of 215.9 becomes 215, before the maker counts the
    // pages.
    return maker.GetPrintHPFilePageNum(0, static_cast<long>(page.width()), static_cast<long>(page.height()));
}

TEST_F(LayplanViewWindow, PrintsEveryPageAndPlots) {
    // The plot module is registered, so printing is usable this time.
    Build({true, {}});
    ASSERT_TRUE(Maker().IsPrintingUsable());
    const std::filesystem::path pdf = m_folder / "marker.pdf";
    ASSERT_TRUE(m_window->GetPrinting().PrintToPdf(QString::fromStdString(pdf.string())));
    const int expected = PrinterPages(Maker());
    ASSERT_GT(expected, 0);
    // The PDF must hold exactly as many pages as the maker counts for the default page.
    EXPECT_EQ(PdfPages(pdf), expected);
    // The plot file of the selected bed renders in hp2xx.
    const std::filesystem::path plt = m_folder / "marker.plt";
    m_chooser.QueuePath(plt.string());
    EXPECT_TRUE(m_frame->RunCommand(LayplanView::kCmdSavePlt));
    ASSERT_TRUE(std::filesystem::exists(plt));
    // The choice starts in the PLT folder with no name of its own.
    ASSERT_FALSE(m_chooser.Requests().empty());
    // The file choice starts in the maker's PLT folder and suggests no name.
    EXPECT_EQ(m_chooser.Requests().back().startFolder, Maker().GetSystemVar()->GetPltFilePath());
    EXPECT_EQ(m_chooser.Requests().back().suggestedName, "");
    std::string said;
    // hp2xx must exit with 0; its output is shown when it does not.
    EXPECT_EQ(kplotmodule::RunHp2xx(plt, m_folder / "marker.png", said), 0) << said;
}


TEST_F(LayplanViewWindow, PlotOutputsShowTheWaitCursorOverTheWorkAlone) {
    Build({true, {}});
    KWaitCursorLog cursor;
    KScriptedDialogRunner dialogs;  // the plot dialog, cancelled
    bool written = true;
    // Called on each show and hide of the wait cursor. At the show it records whether the plot
    // file already exists, and the file must not exist yet.
    cursor.Watch([&](bool shown) {
        if (shown) written = std::filesystem::exists(m_folder / "waited.plt");
    });
    // The file is chosen before the cursor shows and written under it.
    m_chooser.QueuePath((m_folder / "waited.plt").string());
    EXPECT_TRUE(m_frame->RunCommand(LayplanView::kCmdSavePlt));
    EXPECT_FALSE(written);
    EXPECT_TRUE(std::filesystem::exists(m_folder / "waited.plt"));
    // One show and one hide around the writing.
    EXPECT_EQ(cursor.Shown(), (std::vector<bool>{true, false}));
    // The plot command shows and hides the cursor once more, even though its dialog is cancelled.
    EXPECT_TRUE(m_frame->RunCommand(LayplanView::kCmdPlot));
    EXPECT_EQ(cursor.Shown(), (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(dialogs.Titles().size(), 1u);
    // An empty marker: each message without the cursor, and no work.
    m_prompt.QueueAnswer(true);
    ASSERT_TRUE(m_frame->RunCommand(LayplanView::kCmdClearMark));
    const size_t shown = m_prompt.Messages().size();
    EXPECT_TRUE(m_frame->RunCommand(LayplanView::kCmdSavePlt));
    EXPECT_TRUE(m_frame->RunCommand(LayplanView::kCmdPlot));
    // Each command adds one message on the empty marker. The cursor was never showing at a prompt,
    // and no show or hide was added.
    ASSERT_EQ(m_prompt.Messages().size(), shown + 2);
    EXPECT_EQ(m_prompt.Messages().back(), "没有排料图可以输出!");
    EXPECT_EQ(m_prompt.WaitCursorAtPrompts(), std::vector<bool>(m_prompt.WaitCursorAtPrompts().size(), false));
    EXPECT_EQ(cursor.Shown().size(), 4u);
}

template <class T>
T* Control(QWidget& dialog, int id) {
    // Controls carry their numeric id as object name. The result is null when no child of type T
    // has that name.
    return dialog.findChild<T*>(QString::number(id));
}

TEST_F(LayplanViewWindow, ScaleDialogsByTheirIds) {
    using P = KMarkerScalePresenter;
    struct Face {
        bool small;
        double initial;
        const char* caption;
        const char* png;
    };
    const Face faces[] = {{false, KBmpOutputDlg::kInitialScale, "输出BMP图像", "layplan_bmp_output_dlg.png"},
                          {true, KSmallMarkerDlg::kInitialScale, "小排料图设置", "layplan_small_marker_dlg.png"}};
    for (const Face& face : faces) {
        P presenter(face.initial);
        // A marker 200 by 100, so the sizes follow each other at 2 to 1.
        presenter.SetRect(0, 0, 200, 100);
        std::unique_ptr<KMarkerScaleDlg> dialog;
        if (face.small) {
            dialog = std::make_unique<KSmallMarkerDlg>(presenter);
        } else {
            dialog = std::make_unique<KBmpOutputDlg>(presenter);
        }
        dialog->show();
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(face.caption));
        EXPECT_EQ(presenter.GetScale(), face.initial);
        auto* ratio = Control<QComboBox>(*dialog, P::kRatioCombo);
        auto* width = Control<QLineEdit>(*dialog, P::kWidthEdit);
        auto* height = Control<QLineEdit>(*dialog, P::kHeightEdit);
        auto* byRatio = Control<QRadioButton>(*dialog, P::kByRatio);
        auto* bySize = Control<QRadioButton>(*dialog, P::kBySize);
        // The OK button carries id 1.
        auto* ok = Control<QPushButton>(*dialog, 1);
        ASSERT_TRUE(ratio && width && height && byRatio && bySize && ok);
        // Both dialogs open by ratio, at "10%", out of seven entries, with the size fields
        // disabled.
        EXPECT_EQ(ratio->currentText(), QStringLiteral("10%"));
        EXPECT_EQ(ratio->count(), 7);
        EXPECT_TRUE(byRatio->isChecked() && ratio->isEnabled());
        EXPECT_FALSE(width->isEnabled() || height->isEnabled());
        EXPECT_TRUE(dialog->grab().save(QString::fromStdString((TestOutputDir() / face.png).string())));
        QTest::mouseClick(bySize, Qt::LeftButton);
        EXPECT_FALSE(byRatio->isChecked() || ratio->isEnabled());
        EXPECT_TRUE(width->isEnabled() && height->isEnabled());
        // Each size follows the other without writing back.
        width->setText(QStringLiteral("100"));
        EXPECT_EQ(height->text(), QStringLiteral("50"));
        EXPECT_EQ(width->text(), QStringLiteral("100"));
        height->setText(QStringLiteral("30"));
        EXPECT_EQ(width->text(), QStringLiteral("60"));
        // A width whose height reads as before still lets the height lead next.
        width->setText(QStringLiteral("60.5"));
        EXPECT_EQ(height->text(), QStringLiteral("30"));
        height->setText(QStringLiteral("40"));
        EXPECT_EQ(width->text(), QStringLiteral("80"));
        // A size past any whole number holds the other at the edge.
        width->setText(QStringLiteral("1e12"));
        EXPECT_EQ(height->text(), QStringLiteral("2147483647"));
        // One millimetre wider than the marker is refused, the marker width taken.
        width->setText(QStringLiteral("201"));
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(m_prompt.Messages().back(), P::kOutOfRange);
        width->setText(QStringLiteral("200"));
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(presenter.GetScale(), 1.0);
        // By ratio: "10%" and a typed "50%".
        dialog->show();
        QTest::mouseClick(byRatio, Qt::LeftButton);
        EXPECT_TRUE(ratio->isEnabled());
        // accept is called directly; the scale comes from the ratio text, "10%" giving 0.1 and
        // "50%" giving 0.5.
        dialog->accept();
        EXPECT_DOUBLE_EQ(presenter.GetScale(), 0.1);
        ratio->setEditText(QStringLiteral("50%"));
        dialog->accept();
        EXPECT_DOUBLE_EQ(presenter.GetScale(), 0.5);
    }
}

TEST_F(LayplanViewWindow, PictureExport) {
    Build();
    KScriptedDialogRunner dialogs;
    // An empty marker has no picture, even on a wide fabric.
    m_prompt.QueueAnswer(true);
    ASSERT_TRUE(m_frame->RunCommand(LayplanView::kCmdClearMark));
    EXPECT_TRUE(m_frame->RunCommand(LayplanView::kCmdExportBmp));
    EXPECT_EQ(m_prompt.Messages().back(), LayplanView::kNoPicture);
    EXPECT_TRUE(dialogs.Titles().empty());
    m_document->SetModifiedFlag(false);
    OpenSample();
    // OK takes the ratio shown, "10%".
    dialogs.Queue([](QDialog& dialog) { dialog.accept(); });
    const std::filesystem::path bmp = m_folder / "marker.bmp";
    m_chooser.QueuePath(bmp.string());
    EXPECT_TRUE(m_frame->RunCommand(LayplanView::kCmdExportBmp));
    ASSERT_EQ(dialogs.Titles(), std::vector<std::string>{"输出BMP图像"});
    KFileBitmap read;
    ASSERT_TRUE(read.LoadFromFile(bmp.string()));
    // The file must match the bed's own bitmap at 0.1 in size, and its width must be the bed
    // length times 0.1 with the fraction dropped, e.g. 1234 giving 123.
    const auto expected = Bed()._CreateBitmap(0.1, true, Bed().GetPutOutControl());
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(read.GetImage().width(), expected->GetImage().width());
    EXPECT_EQ(read.GetImage().height(), expected->GetImage().height());
    EXPECT_EQ(read.GetImage().width(), static_cast<int>(Bed().GetArrangeInfo().GetLenA() * 0.1));
    // A picture that cannot be written says so.
    dialogs.Queue([](QDialog& dialog) { dialog.accept(); });
    // The folder "missing" is never created, so writing fails with one message.
    m_chooser.QueuePath((m_folder / "missing" / "m.bmp").string());
    const size_t shown = m_prompt.Messages().size();
    EXPECT_TRUE(m_frame->RunCommand(LayplanView::kCmdExportBmp));
    ASSERT_EQ(m_prompt.Messages().size(), shown + 1);
    EXPECT_EQ(m_prompt.Messages().back(), LayplanView::kWriteFailed);
}

// Whether the process runs (a zombie has ended).
bool Running(long pid) {
    // In /proc/<pid>/stat the state letter follows ") " after the name in parentheses. rfind finds
    // the last ')' even when the name has one. For "12 (sh) S", ')' is at 6 and the letter at 8 is
    // 'S'. An unreadable file gives false.
    const std::string stat = ReadFileBytes("/proc/" + std::to_string(pid) + "/stat");
    const size_t close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
}

TEST_F(LayplanViewWindow, SpreadsheetExportStartsTheProgramOnWholeFiles) {
    Build({true, {}});
    KScriptedDialogRunner dialogs;
    // The stub copies what it finds, names itself and waits to be ended.
    const std::filesystem::path stub = m_folder / "stub.sh";
    {
        // The stub is given the folder as its first argument. It copies the two files it finds
        // there to names carrying its own pid, appends that pid to "started", then waits on a
        // background sleep until TERM ends it.
        std::ofstream script(stub);
        script << "#!/bin/sh\n"
                  "cp \"$1/~\\$bexcel1.dat\" \"$1/seen1.$$\"\n"
                  "cp \"$1/~\\$bexcel2.dat\" \"$1/seen2.$$\"\n"
                  "trap 'kill $!; exit 0' TERM\n"
                  "echo $$ >> \"$1/started\"\n"
                  "sleep 30 &\n"
                  "wait\n";
    }
    // Owner read, write and execute, so the stub can be started.
    std::filesystem::permissions(stub, std::filesystem::perms::owner_all);
    m_window->SetExportProgram(QString::fromStdString(stub.string()));
    const std::filesystem::path info = m_folder / LayplanView::kExcelInfoFile;
    const std::filesystem::path lines = m_folder / LayplanView::kExcelPolylineFile;
    {
        // The stale text lets the test prove that the export rewrote the info file before starting
        // the program.
        std::ofstream stale(info);
        stale << "stale";
    }
    std::vector<long> pids;
    const auto started = [&] {
        // One process id a line, each written by the stub's "echo $$".
        const std::string text = ReadFileBytes(m_folder / "started");
        std::vector<long> found;
        const char* at = text.data();
        const char* end = text.data() + text.size();
        while (at < end) {
            long pid = 0;
            // Each pid is parsed with from_chars, and a character that does not parse is skipped.
            const auto [next, error] = std::from_chars(at, end, pid);
            if (error == std::errc()) {
                found.push_back(pid);
                at = next;
            } else {
                ++at;  // the line break
            }
        }
        return found;
    };
    for (int run = 0; run < 2; ++run) {
        dialogs.Queue([](QDialog& dialog) { dialog.accept(); });  // 0.1
        EXPECT_TRUE(m_frame->RunCommand(LayplanView::kCmdExportSmallMarker));
        // Waits up to 100 × 50 ms = 5 s for this run's pid to appear.
        for (int i = 0; i < 100 && started().size() < static_cast<size_t>(run + 1); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        pids = started();
        ASSERT_EQ(pids.size(), static_cast<size_t>(run + 1));
        // What the stub copied at its start must equal the files now on disk, so they were whole
        // when it started.
        const std::string seen1 = ReadFileBytes(m_folder / ("seen1." + std::to_string(pids.back())));
        EXPECT_EQ(seen1, ReadFileBytes(info));
        EXPECT_NE(seen1, "stale");
        EXPECT_EQ(ReadFileBytes(m_folder / ("seen2." + std::to_string(pids.back()))), ReadFileBytes(lines));
        EXPECT_FALSE(ReadFileBytes(lines).empty());
    }
    EXPECT_EQ(dialogs.Titles().front(), "小排料图设置");
    // The second export ended the first run.
    for (int i = 0; i < 100 && Running(pids[0]); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_FALSE(Running(pids[0]));
    ::kill(static_cast<pid_t>(pids[1]), SIGTERM);
    // A file that cannot be written: the message, nothing started.
    std::filesystem::remove(info);
    // A folder now stands where the info file goes, so writing fails with the message and no stub
    // starts.
    std::filesystem::create_directories(info / "blocked");
    dialogs.Queue([](QDialog& dialog) { dialog.accept(); });
    EXPECT_TRUE(m_frame->RunCommand(LayplanView::kCmdExportSmallMarker));
    EXPECT_EQ(m_prompt.Messages().back(), LayplanView::kWriteFailed);
    std::filesystem::remove_all(info);
    // No program: the message.
    m_window->SetExportProgram(QString::fromStdString((m_folder / "none" / "LayplanExcel").string()));
    dialogs.Queue([](QDialog& dialog) { dialog.accept(); });
    EXPECT_TRUE(m_frame->RunCommand(LayplanView::kCmdExportSmallMarker));
    EXPECT_EQ(m_prompt.Messages().back(), LayplanView::kNoExportProgram);
    EXPECT_EQ(started().size(), 2u);
}

}  // namespace

// The view's keys are the defaults of the keyboard page: one moved there to
// another tool makes that tool current in a new window over the same
// settings.
TEST_F(LayplanViewWindow, AViewKeyMovedOnTheKeyboardPageHoldsInANewWindow) {
    Build();
    using KCustomizeDriver::List;
    using KCustomizeDriver::Texts;
    // Runs the customize command and looks up its dialog by the object name "32770".
    ASSERT_TRUE(m_frame->RunCommand(CMainFrame::kCmdCustomize));
    auto* dialog = m_frame->findChild<KCustomizeDialog*>(QStringLiteral("32770"));
    ASSERT_NE(dialog, nullptr);
    QListWidget* categories = List(*dialog, "KeyCategories");
    ASSERT_NE(categories, nullptr);
    // The last category, which lists every command.
    categories->setCurrentRow(categories->count() - 1);  // every command
    QListWidget* commands = List(*dialog, "KeyCommands");
    commands->setCurrentRow(static_cast<int>(Texts(*commands).indexOf(QStringLiteral("重叠"))));
    ASSERT_GE(commands->currentRow(), 0);
    // The chosen command's current key is "S".
    EXPECT_EQ(Texts(*List(*dialog, "CurrentKeys")), QStringList{"S"});
    // Y is set as the new key. The label shows that another command holds it, and assigning moves
    // it to the chosen command.
    dialog->findChild<QKeySequenceEdit*>(QStringLiteral("NewKey"))->setKeySequence(QKeySequence(Qt::Key_Y));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("KeyHolder"))->text(), "已指定给: 手工排料");
    dialog->findChild<QPushButton*>(QStringLiteral("AssignKey"))->click();
    dialog->close();

    // The window goes first, then the frame and view. The document and maker stay, and a new frame
    // is built over the same settings folder.
    delete m_window.data();
    m_frame.reset();
    m_view.reset();
    m_frame = std::make_unique<CMainFrame>(*m_document);
    m_view = std::make_unique<LayplanView>(Maker(), *m_document);
    m_window = new CLayplanViewWnd(*m_view, *m_frame);
    OpenSample();
    m_frame->resize(1000, 700);
    m_frame->show();
    // The frame must be active for its shortcuts to receive the key clicks below.
    QApplication::setActiveWindow(m_frame.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame.get()));
    // A different tool is made current first, so the tick after Y can only come from the moved
    // key.
    ASSERT_TRUE(m_frame->RunCommand(LayplanView::kToolZoom));
    QTest::keyClick(m_frame.get(), Qt::Key_Y);
    EXPECT_TRUE(Checked(LayplanView::kToolOverlap));
    // The key was moved rather than copied: hand marking has no shortcut left.
    EXPECT_TRUE(m_frame->FindAction(LayplanView::kToolHandMark)->shortcuts().isEmpty());
    ASSERT_TRUE(m_frame->RunCommand(LayplanView::kToolZoom));
    QTest::keyClick(m_frame.get(), Qt::Key_S);  // its own key stays
    EXPECT_TRUE(Checked(LayplanView::kToolOverlap));
}

namespace {
// The item of the command in the menu of that title (mnemonic left out).
QAction* MenuItem(const CMainFrame& window, const QString& title, unsigned id) {
    for (const QAction* entry : window.menuBar()->actions()) {
        // Only top-level menus are searched. A title is cut before "(&", so "文件(&F)" compares as
        // "文件". An item matches when its object name is the id in decimal.
        const QMenu* menu = entry->menu();
        if (!menu || menu->title().section(QStringLiteral("(&"), 0, 0) != title) continue;
        for (QAction* item : menu->actions()) {
            if (item->objectName() == QString::number(id)) return item;
        }
    }
    return nullptr;
}
}  // namespace

// Every command of the table that no bar or key reaches has a menu item
// with its menu text, the customisation offers it under that menu, and the
// item runs the command and shows its tick.
TEST_F(LayplanViewWindow, CommandsWithoutBarOrKeyAreOnTheMenus) {
    Build();
    struct Case {
        unsigned id;
        const char* menu;
        const char* text;
    };
    const Case cases[] = {
        {32906, "文件", "导入DXF文件..."}, {32909, "文件", "设置背景排料"},
        {5015, "文件", "输出小排料图..."}, {32911, "文件", "输出BMP图像..."},
        {57608, "文件", "打印"},           {57609, "文件", "打印预览"},
        {32829, "设置", "系统设置"},       {32888, "设置", "设置网格"},
        {32890, "设置", "任意排"},         {32891, "设置", "网格格点排"},
        {32892, "设置", "网格中心排"},     {32893, "设置", "混合排"},
        {32915, "设置", "条格线吸附"},     {32904, "设置", "排料输出模式"},
        {32905, "设置", "打样输出模式"},   {32908, "设置", "填充翻片色"},
        {32910, "工具", "分段测量"},       {32900, "工具", "裁片对折"},
        {32884, "工具", "单位换算"},
    };
    // The categories the toolbar set offers for customisation.
    const std::vector<KToolBarSet::Category> offered = m_frame->GetToolBars().GetCategories();
    std::map<unsigned, QAction*> items;
    for (const Case& c : cases) {
        QAction* item = MenuItem(*m_frame, QString::fromUtf8(c.menu), c.id);
        ASSERT_NE(item, nullptr) << c.id;
        // The menu item must be the frame's own action for the command, not a copy.
        EXPECT_EQ(item, Action(c.id)) << c.id;
        EXPECT_EQ(item->text(), QString::fromUtf8(c.text)) << c.id;
        // Offered once, under its menu.
        const auto category = std::ranges::find(offered, QString::fromUtf8(c.menu), &KToolBarSet::Category::name);
        ASSERT_NE(category, offered.end()) << c.menu;
        EXPECT_EQ(std::ranges::count(category->ids, c.id), 1) << c.id;
        int offers = 0;
        // Counts the id over every category, so it must appear exactly once in total.
        for (const KToolBarSet::Category& each : offered) offers += static_cast<int>(std::ranges::count(each.ids, c.id));
        EXPECT_EQ(offers, 1) << c.id;
        items[c.id] = item;
    }
    // Run from the menu items as a user picks them.
    const auto pick = [&](unsigned id) {
        // Updated before the trigger so a disabled item fails the check, and again after so the
        // ticks read below are current.
        m_frame->UpdateActions();
        ASSERT_TRUE(items[id]->isEnabled()) << id;
        items[id]->trigger();
        m_frame->UpdateActions();
    };
    pick(32891);
    // The strip type is read through KMaker's static getter.
    EXPECT_EQ(KMaker::GetVStripType(), 1);
    EXPECT_TRUE(items[32891]->isChecked());
    EXPECT_FALSE(items[32890]->isChecked());
    pick(32890);
    EXPECT_EQ(KMaker::GetVStripType(), 0);
    EXPECT_TRUE(items[32890]->isChecked());
    const bool snapping = Maker().GetNearstGridLine();
    pick(32915);
    EXPECT_NE(Maker().GetNearstGridLine(), snapping);
    EXPECT_EQ(items[32915]->isChecked(), !snapping);
    pick(32905);
    EXPECT_EQ(Bed().GetMarkMode(), 1);
    EXPECT_TRUE(items[32905]->isChecked());
    EXPECT_FALSE(items[32904]->isChecked());
    pick(32904);
    EXPECT_EQ(Bed().GetMarkMode(), 0);
    const bool reverse = Maker().GetFillPATRevColor();
    pick(32908);
    EXPECT_NE(Maker().GetFillPATRevColor(), reverse);
    EXPECT_EQ(items[32908]->isChecked(), !reverse);
    pick(32910);
    EXPECT_TRUE(items[32910]->isChecked());
    EXPECT_FALSE(Checked(LayplanView::kToolHandMark));
    pick(32829);
    pick(32888);
    // The scripted UI records the settings it was asked to run, in order.
    EXPECT_EQ(m_ui->Ran(), (std::deque<std::string>{"system", "stripe"}));
    int conversions = 0;
    // The hook stands in for the unit conversion window and counts its calls.
    m_window->SetUnitConvertHook([&conversions](QWidget*) { ++conversions; });
    pick(32884);
    EXPECT_EQ(conversions, 1);
    // Folding needs one piece chosen: nothing is, so the item is disabled.
    EXPECT_FALSE(items[32900]->isEnabled());
}

// The "..." buttons of "路径设置" browse for a folder, "浏览...", folders
// only, starting at the folder in their text; the chosen one replaces it.
TEST_F(LayplanViewWindow, SystemSettingBrowsesForFolders) {
    Build();
    // The real Qt UI replaces the scripted one, and m_ui is cleared because it no longer names the
    // installed UI.
    Maker().SetMakerUi(std::make_unique<KMakerQtUi>(m_frame.get(), m_frame.get()));
    m_ui = nullptr;
    const std::filesystem::path start = m_folder / "patterns";
    const std::filesystem::path chosen = m_folder / "chosen";
    std::filesystem::create_directories(start);
    std::filesystem::create_directories(chosen);
    Maker().GetSystemVar()->SetKpdFilePath(start.string());
    KScriptedDialogRunner runner;
    // The sheet is handled first. The browse click inside it opens the folder dialog, which the
    // second handler answers before the click returns, so the edit already holds the chosen
    // folder.
    runner.Queue([&](QDialog& sheet) {
        // The fifth page, "路径设置", picked in the sheet's list.
        auto* pages = sheet.findChild<QListWidget*>(QStringLiteral("pages"));
        ASSERT_NE(pages, nullptr);
        // Row 4 is the fifth page.
        pages->setCurrentRow(4);
        auto* browse = FindControl<QPushButton>(&sheet, 10012);
        auto* edit = FindControl<QLineEdit>(&sheet, 1060);
        ASSERT_NE(browse, nullptr);
        ASSERT_NE(edit, nullptr);
        ASSERT_TRUE(browse->isVisible());
        QTest::mouseClick(browse, Qt::LeftButton);
        EXPECT_EQ(QDir(edit->text()), QDir(QString::fromStdString(chosen.string())));
        // Rejecting the sheet drops the chosen folder, so the stored path stays at the start
        // folder.
        sheet.reject();
    });
    runner.Queue([&](QDialog& dialog) {
        auto* folders = dynamic_cast<QFileDialog*>(&dialog);
        ASSERT_NE(folders, nullptr);
        EXPECT_EQ(folders->windowTitle(), QString::fromUtf8("浏览..."));
        EXPECT_EQ(folders->fileMode(), QFileDialog::Directory);
        EXPECT_TRUE(folders->testOption(QFileDialog::ShowDirsOnly));
        // Compared through canonical paths, so differences in how the two paths are written do not
        // matter.
        EXPECT_EQ(folders->directory().canonicalPath(), QDir(QString::fromStdString(start.string())).canonicalPath());
        folders->selectFile(QString::fromStdString(chosen.string()));
        dialog.accept();  // the file dialog's own accept, through QDialog
    });
    ASSERT_TRUE(m_frame->RunCommand(LayplanView::kCmdSystemSetting));
    EXPECT_EQ(runner.Pending(), 0);
    EXPECT_EQ(runner.Titles().size(), 2u);
    EXPECT_EQ(Maker().GetSystemVar()->GetKpdFilePath(), start.string()) << "cancelled";
}

// The command line's shell command in the real window, and a file a later
// start of the program hands over.
TEST_F(LayplanViewWindow, PrintSwitchesPrintTheMarkerAndEnd) {
    // With no printer installed, the "/p" run below must ask for a file through the chooser, so a
    // machine with a default printer skips the test.
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a printer is installed";
    Build({true, {}});
    const std::string sample = (m_folder / "sample.kmd").string();
    const std::filesystem::path pdf = m_folder / "switch.pdf";
    m_chooser.QueuePath(pdf.string());
    KShellStart print = TestShellStart("Layplan", {"/p", sample});
    // The run returns 0 and the PDF holds as many pages as the maker counts.
    EXPECT_EQ(print.Run(LayplanShell::Actions(*m_frame, *m_window)), 0);
    const int expected = PrinterPages(Maker());
    ASSERT_GT(expected, 0);
    EXPECT_EQ(PdfPages(pdf), expected);
    // A printer nobody installed prints nothing; the start fails.
    const size_t asked = m_chooser.Requests().size();
    KShellStart printTo = TestShellStart("Layplan", {"/pt", sample, "no such printer"});
    // An unknown printer returns 1 without asking the chooser for a file.
    EXPECT_EQ(printTo.Run(LayplanShell::Actions(*m_frame, *m_window)), 1);
    EXPECT_EQ(m_chooser.Requests().size(), asked);
}

TEST_F(LayplanViewWindow, AMarkerThatDoesNotOpenSaysWhyAndEndsTheStart) {
    Build();
    const std::string sample = m_document->GetPathName();
    {
        std::ofstream damaged(m_folder / "damaged.kmd", std::ios::binary);
        // A three-byte file, far too short to be a marker.
        damaged << "Kmd";
    }
    for (const char* name : {"missing.kmd", "damaged.kmd"}) {
        const size_t shown = m_prompt.Messages().size();
        KShellStart start = TestShellStart("Layplan", {(m_folder / name).string()});
        // Each failed open returns 1, adds one message, and leaves the open marker unchanged.
        EXPECT_EQ(start.Run(LayplanShell::Actions(*m_frame, *m_window)), 1) << name;
        EXPECT_EQ(m_prompt.Messages().size(), shown + 1) << name;
        EXPECT_EQ(m_document->GetPathName(), sample) << name;
    }
    // With "/p" too, and nothing printed.
    KShellStart print = TestShellStart("Layplan", {"/p", (m_folder / "missing.kmd").string()});
    EXPECT_EQ(print.Run(LayplanShell::Actions(*m_frame, *m_window)), 1);
    // The chooser was never asked, so nothing was printed.
    EXPECT_TRUE(m_chooser.Requests().empty());
}

TEST_F(LayplanViewWindow, AMarkerHandedOverByALaterStartOpensInTheRunningWindow) {
    Build();
    const std::filesystem::path handed = m_folder / "handed.kmd";
    std::filesystem::copy_file(m_folder / "sample.kmd", handed);
    KShellStart start = TestShellStart("Layplan", {});
    // A start without arguments keeps running; the channel it returns receives the path a later
    // start hands over.
    ASSERT_EQ(start.Run(LayplanShell::Actions(*m_frame, *m_window)), KShellStart::kRun);
    EXPECT_TRUE(m_frame->isVisible());
    // The handed-over file opens in this window, and its name appears in the frame's title.
    EXPECT_TRUE(HandOverFromLaterStart(start.GetChannel(), QString::fromStdString(handed.string())));
    EXPECT_EQ(m_document->GetPathName(), handed.string());
    EXPECT_TRUE(m_frame->windowTitle().contains(QStringLiteral("handed")));
}
