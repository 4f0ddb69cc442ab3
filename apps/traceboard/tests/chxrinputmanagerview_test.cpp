// The digitizer view: record assembly from the port's bytes (fed directly and
// through the port on a pseudo-terminal), the tools, turning and moving
// pieces, and the drawing.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "apps/traceboard/app/chxrinputmanagerapp.h"
#include "apps/traceboard/document/chxrinputmanagerdoc.h"
#include "apps/traceboard/view/chxrinputmanagerview.h"
#include "apps/traceboard/view/chxrinputmanagerviewframe.h"
#include "apps/traceboard/widgets/traceboardguiposter.h"
#include "core/model/geometry/kpoint.h"
#include "core/testing/kpendingrepaintcheck.h"
#include "core/testing/kviewdriver.h"
#include "digitizer/device/digitalobjectarray.h"
#include "digitizer/device/kdigitmanager.h"
#include "digitizer/piece/kdlayer.h"
#include "digitizer/piece/kdpattern.h"
#include "digitizer/testing/kdigitsession.h"
#include "digitizer/testing/kdsamplepieces.h"
#include "digitizer/testing/kpseudoterminal.h"
#include "digitizer/testing/ktracefolder.h"
#include "digitizer/tools/itool.h"
#include "platform/file/kfile.h"
#include "platform/surface/ksurface.h"
#include "platform/text/knumbertext.h"
#include "platform/testing/krecordingprompt.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwidgettestapplication.h"

namespace {

using View = CHXRInputManagerView;
// The id under which the recorder joins the view's tools; UseRecorder also makes it the current
// tool.
constexpr unsigned kRecorderId = 1;

// Keeps every press and move as "P<function>/<key>@x,y" (world millimetres)
// and the mouse and keys it gets.
class RecordingTool : public ITool {
public:
    // Presses and moves record only the world point; the device point is ignored.
    void DigitPress(long function, unsigned key, const KPoint&, const KPoint& world) override {
        Add('P', function, key, world);
    }
    void DigitMove(long function, unsigned key, const KPoint&, const KPoint& world) override {
        Add('M', function, key, world);
    }
    void OnLButtonDown(unsigned, KDevicePoint, const KPoint& world) override {
        mouse.push_back(world);
    }
    void OnKeyDown(unsigned key, unsigned, unsigned) override { keys.push_back(key); }

    std::string events;
    std::vector<KPoint> mouse;
    std::vector<unsigned> keys;

private:
    // Example: a press with function 2 and key 49 at (20, 30) adds P2/49@20,30 and a space, so a
    // whole run of events compares as one string.
    void Add(char kind, long function, unsigned key, const KPoint& world) {
        events += kind + std::to_string(function) + '/' + std::to_string(key) + '@' +
                  KNumberText::FormatTrimmed(world.x) + ',' + KNumberText::FormatTrimmed(world.y) + ' ';
    }
};

// Collects what the view sends to its frame: each status text, and each piece list refresh with
// its toEnd flag.
class RecordingFrame : public CHXRInputManagerViewFrame {
public:
    void SetStatusText(const std::string& text) override { statuses.push_back(text); }
    void RefreshPieces(bool toEnd) override { refreshes.push_back(toEnd); }
    std::vector<std::string> statuses;
    std::vector<bool> refreshes;
};

// Maps COM2 to the given device; a path with nothing there makes the port answer 0 without a box
// of its own.
void MapPort(const KTraceFolder& folder, const std::string& device) {
    std::ofstream ini(folder.Path() / "SysData" / "ports.ini");
    ini << "[Ports]\nCOM2=" << device << "\n";
}

// The test profile with the unbound key 'A' renamed to a character above
// 127: the puck's code "A " then decodes to that key.
constexpr char kHighKey = '\xB0';
void WriteProfile() {
    KDigitSession::WriteTestProfile();
    KFile file;
    ASSERT_TRUE(file.Open(DigitalObjectArray::FilePath()));
    std::string bytes = file.Bytes();
    // The key table's run of 16 characters; offset 10 in it holds A.
    const size_t at = bytes.find("0123456789ABCDEF");
    ASSERT_NE(at, std::string::npos);
    // Only that one character changes, so every other key keeps its binding.
    bytes[at + 10] = kHighKey;
    ASSERT_TRUE(SaveFileAtomically(DigitalObjectArray::FilePath(), bytes));
}

// One view over its own process objects, with the test profile (or none) and
// COM2 mapped to the device; the recorder is the current tool.
struct Rig {
    Rig(const KTraceFolder& folder, bool profile, const std::string& device, CGuiPoster poster) {
        // The profile and the port map are on disk before the process and view are made. The frame
        // and driver are attached before OnInitialUpdate, whose port failures several tests count.
        if (profile) WriteProfile();
        MapPort(folder, device);
        process = std::make_unique<CHXRInputManagerApp>();
        view = std::make_unique<View>(*process, std::move(poster));
        view->SetFrame(&frame);
        driver = std::make_unique<KViewDriver>(*view);
        view->OnInitialUpdate();
    }
    RecordingTool& UseRecorder() {
        auto tool = std::make_unique<RecordingTool>();
        RecordingTool& recorder = *tool;
        // The tool set takes ownership, so the returned reference lives as long as the view's
        // tools.
        view->GetTools().AddTool(kRecorderId, std::move(tool), 0);
        view->GetTools().SetCurrTool(kRecorderId);
        return recorder;
    }
    // Calls OnPortByte directly, byte by byte, the same entry that the port's posted tasks use.
    void Feed(const std::string& bytes) {
        for (char byte : bytes) view->OnPortByte(byte);
    }
    // The layer held by the process's document base.
    KDLayer& Layer() { return *process->GetBaseDoc()._GetDLayer(); }

    RecordingFrame frame;
    std::unique_ptr<CHXRInputManagerApp> process;
    std::unique_ptr<View> view;
    std::unique_ptr<KViewDriver> driver;
};

// Runs each task at once on the calling thread, so bytes fed in a test are handled before Feed
// returns.
CGuiPoster RunAtOnce() {
    return [](std::function<void()> task) { task(); };
}

std::string R(char key, double x, double y) {
    return KDigitSession::Record(key, x, y);
}

// The bytes to feed, the events string the recorder must hold and the status texts the frame must
// get, in order.
struct FeedCase {
    const char* what;
    std::string bytes;
    const char* events;
    std::vector<std::string> statuses;
};

// The board's origin is (10, 10): the tools get it added, the status bar
// shows the board's own coordinates.
std::vector<FeedCase> FeedCases() {
    // At board point (10, 20) with key 1 (character code 49), the recorder sees world (20, 30)
    // once the origin is added.
    const std::string press = R('1', 10, 20);
    // The status shows the raw record, then the board's own coordinates to two places and the key.
    const std::string pressStatus = press + "--> x:10.00,  y:20.00  1";
    // A carries the high character that WriteProfile put in its place.
    const std::string high = R('A', 3, 4);
    return {
        {"a resting puck repeating one record gives one event", press + press + press,
         "P2/49@20,30 ", {pressStatus}},
        {"CR LF is one record; the lone LF leaves the status alone", press + "\n",
         "P2/49@20,30 ", {pressStatus}},
        {"a record without a key is a move, a new place a new event",
         R(0, 1, 2) + R(0, 1, 2) + R(0, 1.5, 2), "M-1/0@11,12 M-1/0@11.5,12 ",
         {R(0, 1, 2) + "--> x:1.00,  y:2.00  ", R(0, 1.5, 2) + "--> x:1.50,  y:2.00  "}},
        {"a key character above 127 counts as a move", high,
         "M-1/4294967216@13,14 ", {high + "--> x:3.00,  y:4.00  " + kHighKey}},
        {"a record that does not decode shows raw", "garbage\r", "", {"garbage\r"}},
        {"an endless line is dropped and the next record works",
         std::string(300, '7') + "\r" + press, "P2/49@20,30 ", {pressStatus}},
    };
}

}  // namespace

// Each case gets a fresh rig, so no record buffer or tool state carries over between cases.
TEST(TraceboardView, ByteFeedsFedDirectly) {
    KTraceFolder folder("traceboard-view-feed");
    KRecordingPrompt prompt;
    for (const FeedCase& c : FeedCases()) {
        SCOPED_TRACE(c.what);
        Rig rig(folder, true, (folder.Path() / "no-device").string(), RunAtOnce());
        RecordingTool& recorder = rig.UseRecorder();
        rig.Feed(c.bytes);
        EXPECT_EQ(recorder.events, c.events);
        EXPECT_EQ(rig.frame.statuses, c.statuses);
        // Every case ends on a record terminator, so nothing is left buffered.
        EXPECT_EQ(rig.view->GetRecordBuffer(), "");
    }
}

TEST(TraceboardView, BytesWithoutADigitizerManagerAreDropped) {
    KTraceFolder folder("traceboard-view-nomanager");
    KRecordingPrompt prompt;
    Rig rig(folder, true, (folder.Path() / "no-device").string(), RunAtOnce());
    RecordingTool& recorder = rig.UseRecorder();
    {
        // A second document base registers itself and takes the registration
        // with it when it goes: no base, no manager.
        KBaseDoc other;
    }
    // With no registered base, the record and the stray bytes are all dropped: nothing is
    // buffered, and there are no events and no status.
    rig.Feed(R('1', 10, 20) + "abc");
    EXPECT_EQ(rig.view->GetRecordBuffer(), "");
    EXPECT_EQ(recorder.events, "");
    EXPECT_TRUE(rig.frame.statuses.empty());
}

TEST(TraceboardView, APortThatDoesNotOpenIsReportedTwiceAndOnlyOnce) {
    KTraceFolder folder("traceboard-view-noport");
    KRecordingPrompt prompt;
    Rig rig(folder, true, (folder.Path() / "no-device").string(), RunAtOnce());
    // Rig already ran OnInitialUpdate. This second call adds no box, so the count stays at the two
    // from the first.
    rig.view->OnInitialUpdate();
    ASSERT_EQ(prompt.Messages().size(), 2u);
    EXPECT_EQ(prompt.Messages()[0], View::kPortOpenFailed);
    EXPECT_EQ(prompt.Captions()[0], "");
    EXPECT_EQ(prompt.Messages()[1], View::kPortCreateFailed);
}

TEST(TraceboardView, WithoutAProfileThePortFailsOnceAndTheToolsStillGetTheMouse) {
    KTraceFolder folder("traceboard-view-noprofile");
    KRecordingPrompt prompt;
    Rig rig(folder, false, (folder.Path() / "no-device").string(), RunAtOnce());
    // Without a profile, only the create failure is shown.
    EXPECT_EQ(prompt.Messages(), std::vector<std::string>{View::kPortCreateFailed});
    EXPECT_TRUE(rig.view->IsToolChecked(View::kCmdInput));
    RecordingTool& recorder = rig.UseRecorder();
    // The recorder gets the click within 3 units of where it was made, and the key code as sent.
    rig.driver->click(120, 40);
    rig.driver->key(65);
    ASSERT_EQ(recorder.mouse.size(), 1u);
    EXPECT_NEAR(recorder.mouse[0].x, 120, 3);
    EXPECT_NEAR(recorder.mouse[0].y, 40, 3);
    EXPECT_EQ(recorder.keys, std::vector<unsigned>{65});
    // The wheel is swallowed.
    EXPECT_EQ(rig.view->OnMouseWheel(0, 120, {10, 10}), 1);
}

TEST(TraceboardView, APieceTracedWithThePuckJoinsTheLayerAndSavesByteIdentical) {
    KTraceFolder folder("traceboard-view-trace");
    KRecordingPrompt prompt;
    Rig rig(folder, true, (folder.Path() / "no-device").string(), RunAtOnce());
    ASSERT_TRUE(rig.view->IsToolChecked(View::kCmdInput));
    // Straight points, closed by F (16), then E (15) puts the piece in the
    // layer.
    rig.Feed(R('1', 100, 100) + R('1', 400, 100) + R('1', 400, 300) + R('1', 100, 300) +
             R('F', 100, 100));
    // The closed outline is painted and saved to the test output folder before E adds it to the
    // layer.
    rig.driver->Paint();
    EXPECT_TRUE(rig.view->GetShownImage().GetImage().save(
        QString::fromStdString((TestOutputDir() / "traceboard_view_traced.png").string())));
    rig.Feed(R('E', 0, 0));
    ASSERT_EQ(rig.Layer().GetCount(), 1);
    EXPECT_EQ(rig.frame.refreshes, std::vector<bool>{true});
    double left = 0, top = 0, right = 0, bottom = 0;
    rig.Layer().GetAt(0)->Rect(left, top, right, bottom);
    // Board points 100 to 400 across and 100 to 300 down, plus the origin (10, 10), give left 110
    // and bottom 310.
    EXPECT_DOUBLE_EQ(left, 110);
    EXPECT_DOUBLE_EQ(bottom, 310);

    CHXRInputManagerDoc document(rig.process->GetBaseDoc());
    const std::string path = (folder.Path() / "traced.dig").string();
    ASSERT_TRUE(document.OnSaveDocument(path));
    // Saved, then opened again: the layer's own save of the reopened piece must match the file
    // byte for byte.
    ASSERT_TRUE(document.OnOpenDocument(path));
    KFile again;
    rig.Layer().Save(&again);
    KFile saved;
    ASSERT_TRUE(saved.Open(path));
    EXPECT_EQ(again.Bytes(), saved.Bytes());
    EXPECT_EQ(rig.Layer().GetCount(), 1);
}

TEST(TraceboardView, TurningAndMovingTheSelectedPieceOrAll) {
    KTraceFolder folder("traceboard-view-turn");
    KRecordingPrompt prompt;
    Rig rig(folder, true, (folder.Path() / "no-device").string(), RunAtOnce());
    KDPattern* first = rig.Layer().Add(kdsample::FullPiece());
    KDPattern* second = rig.Layer().Add(kdsample::FullPiece());
    auto rect = [](const KDPattern* piece) {
        double l = 0, t = 0, r = 0, b = 0;
        piece->Rect(l, t, r, b);
        return std::vector<double>{l, t, r, b};
    };
    const std::vector<double> before = rect(first);
    auto saved = [&] {
        KFile file;
        rig.Layer().Save(&file);
        return file.Bytes();
    };

    // Nothing without a selected piece.
    const std::string untouched = saved();
    // With no piece selected, each of these keys still answers true, yet the layer's saved bytes
    // and the piece list stay unchanged.
    for (unsigned key : {37u, 38u, 39u, 40u, 112u, 117u}) EXPECT_TRUE(rig.view->OnFrameKey(key));
    EXPECT_EQ(saved(), untouched);
    EXPECT_TRUE(rig.frame.refreshes.empty());
    // 65 is not one of the keys the frame hands over.
    EXPECT_FALSE(rig.view->OnFrameKey(65));

    rig.Layer().SetSelectedDPattern(first);
    const int draws = rig.view->GetDrawCount();
    rig.driver->Paint();
    EXPECT_TRUE(rig.view->OnFrameKey(117));  // F6: -180 degrees
    const std::vector<double> turned = rect(first);
    // A half turn leaves the bounding rectangle where it was, within 1e-9.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(turned[i], before[i], 1e-9);
    // The list refresh keeps its place (toEnd false), a repaint is pending, and the paint that
    // follows draws again.
    EXPECT_EQ(rig.frame.refreshes, std::vector<bool>{false});
    EXPECT_TRUE(rig.driver->Host().Pending());
    rig.driver->Paint();
    EXPECT_GT(rig.view->GetDrawCount(), draws);
    rig.view->OnFrameKey(39);  // right
    rig.view->OnFrameKey(40);  // down
    const std::vector<double> moved = rect(first);
    // Right and down each move the selected piece by 1, so left and top rise by 1 while the second
    // piece stays put.
    EXPECT_NEAR(moved[0], before[0] + 1, 1e-9);
    EXPECT_NEAR(moved[1], before[1] + 1, 1e-9);
    EXPECT_EQ(rect(second), before);

    // With true, every piece turns, not just the selected one: after a quarter turn each width
    // equals the old height.
    rig.view->RotatePieces(90, true);
    const std::vector<double> both = rect(second);
    EXPECT_NEAR(both[2] - both[0], before[3] - before[1], 1e-9);
    EXPECT_NEAR(rect(first)[2] - rect(first)[0], before[3] - before[1], 1e-9);
}

TEST(TraceboardView, TheBoardInTheViewColourAndTheQuickRepaint) {
    KTraceFolder folder("traceboard-view-draw");
    KRecordingPrompt prompt;
    Rig rig(folder, true, (folder.Path() / "no-device").string(), RunAtOnce());
    rig.driver->Paint();
    // In world units, (600, 500) lies on the board and (1300, 500) beyond it.
    const KDevicePoint inside = rig.driver->ToDevice(600, 500);
    const KDevicePoint outside = rig.driver->ToDevice(1300, 500);
    auto pixel = [&](KDevicePoint at) {
        return rig.view->GetShownImage().GetImage().pixel(at.x, at.y) & 0xFFFFFF;
    };
    EXPECT_EQ(pixel(inside), 0xFBF2ECu);  // red 251, green 242, blue 236
    EXPECT_EQ(pixel(outside), 0xFFFFFFu);
    // The edges: the board's left edge at the origin.
    const KDevicePoint edge = rig.driver->ToDevice(10, 500);
    // The board's left edge at x = 10 is drawn black.
    EXPECT_EQ(pixel(edge), 0x000000u);

    const int draws = rig.view->GetDrawCount();
    // _Refresh(0) leaves the draw count as it was, so the quick repaint reuses the cached picture;
    // GetEraseAll reads 1 afterwards.
    rig.view->_Refresh(0);
    rig.driver->Paint();
    EXPECT_EQ(rig.view->GetDrawCount(), draws);
    EXPECT_EQ(rig.view->GetEraseAll(), 1);
    rig.process->GetSystemSetting().viewColour = 0x00FF00;
    // _Refresh(1) draws once more and picks up the new colour.
    rig.view->_Refresh(1);
    rig.driver->Paint();
    EXPECT_EQ(rig.view->GetDrawCount(), draws + 1);
    EXPECT_EQ(pixel(inside), 0x00FF00u);

    // No profile, no board.
    rig.process->GetBaseDoc()._GetDigitManager()->GetDigitObjectA().SetCurrData(-1);
    // With the current profile entry set to -1 the board is no longer drawn, and the inside point
    // turns white.
    rig.view->_Refresh(1);
    rig.driver->Paint();
    EXPECT_EQ(pixel(inside), 0xFFFFFFu);
}

// A quick repaint asked for after a full one, before the window painted,
// still gets the full one: the cached picture predates the change.
TEST(TraceboardView, AFullRepaintAskedForStaysAskedForUntilMade) {
    KTraceFolder folder("traceboard-view-pending");
    KRecordingPrompt prompt;
    Rig rig(folder, true, (folder.Path() / "no-device").string(), RunAtOnce());
    const KDevicePoint inside = rig.driver->ToDevice(600, 500);
    auto& colour = rig.process->GetSystemSetting().viewColour;
    const auto board = colour;
    // Check gets a switch that toggles the board colour to green and back, and a test of whether
    // green shows at the inside point.
    kpendingrepaint::Check(
        *rig.driver, [&](bool on) { colour = on ? 0x00FF00 : board; },
        [&] {
            return (rig.view->GetShownImage().GetImage().pixel(inside.x, inside.y) & 0xFFFFFF) ==
                   0x00FF00u;
        });
}

TEST(TraceboardView, TheBridgeAndTheToolCommands) {
    KTraceFolder folder("traceboard-view-bridge");
    KRecordingPrompt prompt;
    Rig rig(folder, true, (folder.Path() / "no-device").string(), RunAtOnce());
    // The view is KBaseMessage's window, and a drawing context exists only while the host has a
    // window.
    EXPECT_EQ(KBaseMessage::GetWnd(), rig.view.get());
    EXPECT_NE(KBaseMessage::GetKDC(nullptr), nullptr);
    rig.driver->Host().SetHasWindow(false);
    EXPECT_EQ(KBaseMessage::GetKDC(nullptr), nullptr);
    rig.driver->Host().SetHasWindow(true);
    // These three messages give two piece list refreshes, the first to the end and the second not.
    KBaseMessage::SendMessage(4, 0, 0);
    KBaseMessage::SendMessage(5, 0, 0);
    KBaseMessage::SendMessage(6, 0, 0);
    EXPECT_EQ(rig.frame.refreshes, (std::vector<bool>{true, false}));

    // Each command checks its own tool and unchecks another: Edit is compared with Input, every
    // other command with Edit.
    for (unsigned id : {View::kCmdDoubleInput, View::kCmdEdit, View::kCmdZoom, View::kCmdDelete,
                        View::kCmdCorrect, View::kCmdInput}) {
        ASSERT_TRUE(rig.view->OnToolCommand(id));
        EXPECT_TRUE(rig.view->IsToolChecked(id));
        EXPECT_FALSE(rig.view->IsToolChecked(id == View::kCmdEdit ? View::kCmdInput : View::kCmdEdit));
    }
    // Zoom full is not one of the tool commands.
    EXPECT_FALSE(rig.view->OnToolCommand(View::kCmdZoomFull));

    // The view scrolled and zoomed elsewhere: full fits the board again.
    const double fitted = rig.view->KViewCore::GetKDC()->GetScale();
    // Triples the fitted scale and scrolls 500 across; OnZoomFull must restore both.
    rig.view->KViewCore::GetKDC()->SetScale(fitted * 3);
    rig.view->SetScrollPos(KBaseWnd::kHorz, 500, true);
    rig.view->OnZoomFull();
    EXPECT_DOUBLE_EQ(rig.view->KViewCore::GetKDC()->GetScale(), fitted);
    EXPECT_EQ(rig.view->GetScrollPos(KBaseWnd::kHorz), 0);
}

// The fixture for tests that use the real poster and pump Qt events.
class TraceboardViewThreads : public KWidgetTest {};

// The same cases as ByteFeedsFedDirectly, now through a pseudo-terminal, the port and the GUI
// poster; the results must match.
TEST_F(TraceboardViewThreads, ByteFeedsThroughThePortOnAPseudoTerminal) {
    KTraceFolder folder("traceboard-view-pty");
    KRecordingPrompt prompt;
    for (const FeedCase& c : FeedCases()) {
        SCOPED_TRACE(c.what);
        KPseudoTerminal device;
        ASSERT_TRUE(device.IsOpen());
        // With the real poster, the reader thread posts each chunk, and bytes reach the view only
        // while events are pumped below.
        Rig rig(folder, true, device.SlavePath(), TraceboardGuiPoster());
        ASSERT_TRUE(prompt.Messages().empty());
        RecordingTool& recorder = rig.UseRecorder();
        // A record that never decodes marks the end of the feed.
        ASSERT_TRUE(device.Write(c.bytes + "END\r"));
        // Pumps until the END status shows, for at most 5 seconds.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while ((rig.frame.statuses.empty() || rig.frame.statuses.back() != "END\r") &&
               std::chrono::steady_clock::now() < end) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        ASSERT_FALSE(rig.frame.statuses.empty());
        EXPECT_EQ(rig.frame.statuses.back(), "END\r");
        // Drops the END status so that the rest compares with the case's expected statuses.
        rig.frame.statuses.pop_back();
        EXPECT_EQ(recorder.events, c.events);
        EXPECT_EQ(rig.frame.statuses, c.statuses);
    }
}
