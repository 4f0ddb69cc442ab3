/*
 * Turns the tablet's port bytes into tool calls and draws the board for the digitizer view. Bytes
 * arrive one at a time in OnPortByte, collect in m_buffer until a line end, and TakeRecord decodes
 * them, adds the board origin and stores the result in the app's last record. The stored record
 * then reaches the current tool through OnViewMessage. The tools and the port are made on the
 * first OnInitialUpdate. The library reaches the window, the drawing context and the piece pane
 * through the underscore bridge methods. The destructor closes the port before the tools go, so no
 * byte reaches a destroyed tool.
 */
#include "apps/traceboard/view/chxrinputmanagerview.h"

#include "apps/traceboard/app/chxrinputmanagerapp.h"
#include "apps/traceboard/app/traceboardtitles.h"
#include "apps/traceboard/port/cdigitizerport.h"
#include "apps/traceboard/view/chxrinputmanagerviewframe.h"
#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "digitizer/device/kdigitmanager.h"
#include "digitizer/piece/kdlayer.h"
#include "digitizer/piece/kdpattern.h"
#include "digitizer/serial/kdigitlinereader.h"
#include "digitizer/tools/icorrecttool.h"
#include "digitizer/tools/ideletetool.h"
#include "digitizer/tools/idigdoubleinputtool.h"
#include "digitizer/tools/idigitedittool.h"
#include "digitizer/tools/idigitinputtool.h"
#include "digitizer/tools/idigitzoomfulltool.h"
#include "digitizer/tools/kbasedoc.h"
#include "platform/surface/ksurface.h"
#include "platform/text/knumbertext.h"
#include "platform/ui/kprompt.h"

namespace {

// The port's line as the tablet's driver asks for it.
constexpr unsigned kPortEventMask = 3;
// The read buffer size passed to Open, together with the event mask above.
constexpr unsigned kPortBufferSize = 512;

// Virtual-key numbers of the frame's keys.
constexpr unsigned kKeyLeft = 37;
constexpr unsigned kKeyUp = 38;
constexpr unsigned kKeyRight = 39;
constexpr unsigned kKeyDown = 40;
constexpr unsigned kKeyF1 = 112;

// What the status bar shows of a decoded record (without the origin).
std::string StatusText(const std::string& record, double x, double y, char key) {
    // The record is shown as it came, including its line end, followed by both coordinates with
    // two decimals. A key of 0 (a move) adds nothing after the trailing spaces.
    std::string text = record + "--> x:" + KNumberText::FormatFixed(x, 2) +
                       ",  y:" + KNumberText::FormatFixed(y, 2) + "  ";
    if (key != 0) text += key;
    return text;
}

}  // namespace

CHXRInputManagerView::CHXRInputManagerView(CHXRInputManagerApp& process, CGuiPoster poster)
    : m_process(process), m_port(std::make_unique<CDigitizerPort>(std::move(poster))) {}

CHXRInputManagerView::~CHXRInputManagerView() {
    // The reader is joined before the tools and the view go.
    m_port.reset();
    m_tools.Empty();
}

// Every call scrolls to the top-left and fits the board again. Only the first call registers the
// tools and opens the port, because m_firstUpdate is cleared at the end.
void CHXRInputManagerView::OnInitialUpdate() {
    SetScrollSizes({kScrollWidth, kScrollHeight});
    ScrollToPosition({0, 0});
    IDigitZoomFullTool::ZoomFull();
    if (!m_firstUpdate) return;
    RegisterTools();
    // The input tool is current from the start, so its command shows checked before the user picks
    // any tool.
    m_tools.SetCurrTool(kCmdInput);
    if (!OpenPort()) {
        KPrompt::Message(kPortCreateFailed, TraceboardTitles::kAppTitle,
                         KPrompt::IconEnum::Warning);
    }
    // This is cleared even when the port failed, so later documents neither register the tools
    // twice nor retry the port.
    m_firstUpdate = 0;
}

void CHXRInputManagerView::RegisterTools() {
    m_tools.AddTool(kCmdInput, std::make_unique<IDigitInputTool>(), 0);
    m_tools.AddTool(kCmdDoubleInput, std::make_unique<IDigDoubleInputTool>(), 0);
    m_tools.AddTool(kCmdEdit, std::make_unique<IDigitEditTool>(), 0);
    m_tools.AddTool(kCmdZoom, std::make_unique<IDigitZoomFullTool>(), 0);
    m_tools.AddTool(kCmdDelete, std::make_unique<IDeleteTool>(), 0);
    m_tools.AddTool(kCmdCorrect, std::make_unique<ICorrectTool>(), 0);
}

// Returns false without a message when there is no manager or no selected profile; the caller then
// shows only the create-failed box.
bool CHXRInputManagerView::OpenPort() {
    KDigitManager* manager = KBaseDoc::GetDigitManager();
    DigitalObject* profile = manager ? manager->GetSelDigit() : nullptr;
    if (!profile) return false;
    // A port that is already open counts as success and is left as it is.
    if (m_port->IsOpen()) return true;
    m_port->SignalShutdown();
    const CPortSetting& setting = profile->GetSetting();
    if (m_port->Open(this, setting.port, setting.baud, setting.parity, setting.dataBits,
                     setting.stopBits, kPortEventMask, kPortBufferSize) == 0) {
        KPrompt::Message(kPortOpenFailed);
        return false;
    }
    // The reader starts only after a successful Open.
    m_port->StartReader();
    return true;
}

// Without a manager, bytes are neither buffered nor counted, so a record begun before the manager
// existed is simply lost.
void CHXRInputManagerView::OnPortByte(char byte) {
    KDigitManager* manager = KBaseDoc::GetDigitManager();
    if (!manager) return;
    const bool end = byte == '\n' || byte == '\r';
    // A line that never ends is dropped up to its end, as the reader does.
    if (m_dropping) {
        if (end) m_dropping = false;
        return;
    }
    // The buffer overflows only when it already holds kMaxRecordBytes and another non-end byte
    // comes. The partial line is discarded, and the end byte that later stops the dropping is
    // discarded as well.
    if (!end && m_buffer.size() >= KDigitLineReader::kMaxRecordBytes) {
        m_buffer.clear();
        m_dropping = true;
        return;
    }
    // The end byte is kept, so every record ends with its carriage return or line feed, and that
    // is what the status bar shows.
    m_buffer += byte;
    if (end) TakeRecord(*manager);
}

void CHXRInputManagerView::TakeRecord(KDigitManager& manager) {
    long function = 0;
    char key = 0;
    double x = 0, y = 0;
    // The buffer is cleared after the move because a moved-from string is only left in a valid
    // state, not necessarily an empty one.
    const std::string record = std::move(m_buffer);
    m_buffer.clear();
    if (!manager.DeCode(record, function, key, x, y)) {
        // The line feed after a carriage return is no record.
        if (record != "\n" && m_frame) m_frame->SetStatusText(record);
        return;
    }
    // The status text is built before the origin is added, so it shows the decoded tablet
    // coordinates rather than the board's world position.
    const std::string status = StatusText(record, x, y, key);
    const KPoint origin = KBaseDoc::GetDOrgion();
    x += origin.x;
    y += origin.y;
    TraceboardLastRecord& last = m_process.GetLastRecord();
    // A record equal to the last one in function, key and world point (after the origin is added)
    // is dropped entirely: no tool call and no status update.
    if (function == last.function && key == last.key && x == last.world.x && y == last.world.y) {
        return;
    }
    last.function = function;
    last.key = key;
    last.world = KPoint(x, y);
    KDC* dc = KViewCore::GetKDC();
    // The device point comes from the view's current mapping, so it is only as fresh as the last
    // zoom or scroll.
    dc->LPtoDP(&last.device, &last.world, 1);
    // Any positive key makes a press. Key 0, and a negative char from a high byte, make a move.
    OnViewMessage(key > 0 ? kMsgDigitPress : kMsgDigitMove);
    if (m_frame) m_frame->SetStatusText(status);
}

// Messages other than press and move are ignored, and so is everything while no tool is current.
void CHXRInputManagerView::OnViewMessage(unsigned message) {
    ITool* tool = m_tools.GetCurrTool();
    if (!tool) return;
    const TraceboardLastRecord& last = m_process.GetLastRecord();
    const KPoint device(last.device.x, last.device.y);
    const KPoint world(last.world.x, last.world.y);
    const unsigned key = static_cast<unsigned>(last.key);
    if (message == kMsgDigitPress) {
        tool->DigitPress(last.function, key, device, world);
    } else if (message == kMsgDigitMove) {
        tool->DigitMove(last.function, key, device, world);
    }
}

bool CHXRInputManagerView::OnToolCommand(unsigned id) {
    if (!m_tools.FindTool(id)) return false;
    m_tools.SetCurrTool(id);
    DelayEraseBkgnd(1);
    return true;
}

// Looks up the command entry of the current tool and compares its id, so only one id is true at a
// time.
bool CHXRInputManagerView::IsToolChecked(unsigned id) const {
    const IToolCommand* current = m_tools.FindTool(m_tools.GetCurrTool());
    return current && current->GetID() == id;
}

void CHXRInputManagerView::OnZoomFull() {
    IDigitZoomFullTool::ZoomFull();
    DelayEraseBkgnd(1);
}

void CHXRInputManagerView::OnDigitSetting() {
    KDigitManager* manager = KBaseDoc::GetDigitManager();
    if (manager && manager->EditDIGIT()) IDigitZoomFullTool::ZoomFull();
}

// The angle is negated before conversion: F1 passes 45, which turns by -45 degrees in radians.
// Each piece turns about its own rectangle's centre, not a shared one.
void CHXRInputManagerView::RotatePieces(double degrees, bool all) {
    KDLayer* layer = KBaseDoc::GetDLayer();
    if (!layer) return;
    const double angle = KMath::Radian(-degrees);
    auto turn = [angle](KDPattern& piece) {
        double left = 0, top = 0, right = 0, bottom = 0;
        piece.Rect(left, top, right, bottom);
        piece.Rotate((left + right) * 0.5, (top + bottom) * 0.5, angle);
    };
    if (all) {
        for (int i = 0; i < layer->GetCount(); ++i) turn(*layer->GetAt(i));
    } else if (KDPattern* piece = layer->GetSelectedDPattern()) {
        turn(*piece);
    } else {
        // Neither all nor a selected piece: nothing turns, and the pane and view are left
        // untouched.
        return;
    }
    RefreshPieceList();
    DelayEraseBkgnd(1);
}

void CHXRInputManagerView::MoveSelectedPiece(double dx, double dy) {
    KDLayer* layer = KBaseDoc::GetDLayer();
    KDPattern* piece = layer ? layer->GetSelectedDPattern() : nullptr;
    // With no layer or no selection this is a no-op, with no refresh.
    if (!piece) return;
    piece->Move(dx, dy);
    RefreshPieceList();
    DelayEraseBkgnd(1);
}

bool CHXRInputManagerView::OnFrameKey(unsigned key) {
    switch (key) {
    // Arrow keys count as handled even when no piece is selected, so the frame does not pass them
    // on.
    case kKeyLeft: MoveSelectedPiece(-1, 0); return true;
    case kKeyUp: MoveSelectedPiece(0, -1); return true;
    case kKeyRight: MoveSelectedPiece(1, 0); return true;
    case kKeyDown: MoveSelectedPiece(0, 1); return true;
    default: break;
    }
    // F1 to F6: 45, -45, 90, -90, 180, -180 degrees.
    static constexpr double kTurns[] = {45, -45, 90, -90, 180, -180};
    // Keys 112 to 117 index the table from 0 to 5. F6 is 117, which gives index 5 and -180
    // degrees.
    if (key >= kKeyF1 && key < kKeyF1 + 6) {
        RotatePieces(kTurns[key - kKeyF1], false);
        return true;
    }
    return false;
}

void CHXRInputManagerView::RefreshPieceList() {
    if (m_frame) m_frame->RefreshPieces(false);
}

void CHXRInputManagerView::DrawPage(KSurface& page) {
    OnPrepareDC(&page);
    OnDraw(&page);
    // Tool feedback is drawn with the page's context, so whatever the current tool draws on screen
    // also prints.
    DrawToolFeedback(KViewCore::GetKDC(&page));
    // The context must not keep the page.
    KViewCore::GetKDC();
}

KBaseWnd* CHXRInputManagerView::_GetWnd() {
    return this;
}

// Null while the view has no window, so tools must allow for a missing context.
KDC* CHXRInputManagerView::_GetKDC(KSurface* surface) {
    return HasWindow() ? KViewCore::GetKDC(surface) : nullptr;
}

void CHXRInputManagerView::_Refresh(int erase) {
    DelayEraseBkgnd(erase);
}

void CHXRInputManagerView::_EraseBkgnd() {
    KViewCore::EraseBkgnd();
    InvalidateAll();
}

void CHXRInputManagerView::_SendMessage(unsigned type, unsigned, long) {
    if (!m_frame) return;
    // Only this type and the one after it are acted on. They call RefreshPieces with true and
    // false respectively; any other type is ignored.
    if (type == kPieceAdded) {
        m_frame->RefreshPieces(true);
    } else if (type == kPieceAdded + 1) {
        m_frame->RefreshPieces(false);
    }
}

// The previous icon id is returned so a caller can put it back. The icon is recorded even when no
// cursor hook is set.
unsigned CHXRInputManagerView::_SetIconCursor(unsigned id) {
    const unsigned previous = m_cursorIcon;
    m_cursorIcon = id;
    if (m_pointer.showCursor) m_pointer.showCursor(id);
    return previous;
}

void CHXRInputManagerView::SetScreenCursor(KDevicePoint client) {
    if (m_pointer.moveTo) m_pointer.moveTo(client);
}

int CHXRInputManagerView::GetScrollPos(int bar) const {
    const KDevicePoint position = GetScrollPosition();
    // Only kVert reads y; any other bar value reads x.
    return bar == kVert ? position.y : position.x;
}

void CHXRInputManagerView::SetScrollPos(int bar, int position, bool) {
    KDevicePoint at = GetScrollPosition();
    (bar == kVert ? at.y : at.x) = position;
    ScrollToPosition(at);
}

void CHXRInputManagerView::OnKeyDown(unsigned key, unsigned repeat, unsigned flags) {
    if (ITool* tool = m_tools.GetCurrTool()) tool->OnKeyDown(key, repeat, flags);
}

void CHXRInputManagerView::OnKeyUp(unsigned key, unsigned repeat, unsigned flags) {
    if (ITool* tool = m_tools.GetCurrTool()) tool->OnKeyUp(key, repeat, flags);
}

KColorRef CHXRInputManagerView::Background() const {
    return kColorWhite;
}

void CHXRInputManagerView::PrepareKDC(KDC& dc) {
    dc.SetDrawMode(0);
}

void CHXRInputManagerView::RouteMouse(MouseHandler handler, unsigned flags, KDevicePoint device,
                                      KPoint world) {
    ITool* tool = m_tools.GetCurrTool();
    if (!tool) return;
    // Handlers are told apart by member pointer. Any handler not listed here, such as a right
    // button release, reaches no tool.
    if (handler == &KTool::OnLButtonDown) {
        tool->OnLButtonDown(flags, device, world);
    } else if (handler == &KTool::OnLButtonUp) {
        tool->OnLButtonUp(flags, device, world);
    } else if (handler == &KTool::OnLButtonDblClk) {
        tool->OnLButtonDblClk(flags, device, world);
    } else if (handler == &KTool::OnMouseMove) {
        tool->OnMouseMove(flags, device, world);
    } else if (handler == &KTool::OnRButtonDown) {
        tool->OnRButtonDown(flags, device, world);
    }
}

void CHXRInputManagerView::OnDraw(KSurface* surface) {
    // Counted on every call, including calls that draw nothing because no profile is selected.
    ++m_drawCount;
    KDC* dc = KViewCore::GetKDC(surface);
    KDigitManager* manager = KBaseDoc::GetDigitManager();
    if (manager && manager->GetSelDigit()) {
        const KPoint origin = KBaseDoc::GetDOrgion();
        const double left = origin.x, top = origin.y;
        // The board runs from the origin to the origin plus the manager's metric width and length.
        // It is filled in the view colour, then outlined by four lines drawn clockwise.
        const double right = left + static_cast<double>(manager->GetMetricWidth());
        const double bottom = top + static_cast<double>(manager->GetMetricLength());
        const KBrush board{KBrush::kSolid, m_process.GetSystemSetting().viewColour,
                           KBrush::kHorizontal};
        dc->FillRect(left, top, right, bottom, &board);
        dc->DrawLine(left, top, right, top, 0, 0);
        dc->DrawLine(right, top, right, bottom, 0, 0);
        dc->DrawLine(right, bottom, left, bottom, 0, 0);
        dc->DrawLine(left, bottom, left, top, 0, 0);
    }
}

void CHXRInputManagerView::DrawToolFeedback(KDC* dc) {
    if (ITool* tool = m_tools.GetCurrTool()) tool->OnDraw(dc);
}
