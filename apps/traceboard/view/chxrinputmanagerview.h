#pragma once

#include <functional>
#include <memory>
#include <string>

#include "apps/traceboard/port/cdigitizerportowner.h"
#include "core/view/kviewcore.h"
#include "digitizer/tools/itoolcommands.h"
#include "digitizer/tools/kbasemessage.h"
#include "digitizer/tools/kbasewnd.h"

class CDigitizerPort;
class CHXRInputManagerApp;
class CHXRInputManagerViewFrame;
class KDigitManager;

// The digitizer view: the tablet's board in the view colour and whatever the
// current digitizer tool draws. It owns the tools and the tablet's port,
// assembles the port's bytes into records and hands each new record to the
// current tool as a press (a key) or a move. It is the library's bridge
// (KBaseMessage) and the window the tools see (KBaseWnd).
class CHXRInputManagerView : public KViewCore,
                             public KBaseMessage,
                             public KBaseWnd,
                             public CDigitizerPortOwner {
public:
    static constexpr unsigned kCmdInput = 32772;
    static constexpr unsigned kCmdDoubleInput = 32773;
    static constexpr unsigned kCmdDelete = 32775;
    static constexpr unsigned kCmdEdit = 32776;
    static constexpr unsigned kCmdRotate = 32777;
    static constexpr unsigned kCmdCorrect = 32778;
    static constexpr unsigned kCmdZoom = 32779;
    static constexpr unsigned kCmdZoomFull = 32780;
    static constexpr unsigned kCmdDigitSetting = 32781;
    static constexpr unsigned kCmdSystemSetting = 32811;
    static constexpr unsigned kCmdRedo = 57644;
    static constexpr unsigned kCmdPrintDirect = 57608;
    static constexpr unsigned kCmdPrintPreview = 57609;
    // The view's own messages for a record: a press and a move.
    static constexpr unsigned kMsgDigitPress = 1024 + 101;
    static constexpr unsigned kMsgDigitMove = 1024 + 102;
    // Scroll sizes, device units.
    static constexpr int kScrollWidth = 21844;
    static constexpr int kScrollHeight = 10922;
    static constexpr const char* kPortOpenFailed = "端口打开失败!";
    static constexpr const char* kPortCreateFailed = "端口创建错误!";

    // The process objects are not owned and outlive the view; the poster
    // carries the port's bytes to this (GUI) thread.
    CHXRInputManagerView(CHXRInputManagerApp& process, CGuiPoster poster);
    CHXRInputManagerView(const CHXRInputManagerView&) = delete;
    CHXRInputManagerView& operator=(const CHXRInputManagerView&) = delete;
    // Shuts an open port down and joins its reader before the tools go.
    ~CHXRInputManagerView() override;

    // Not owned; null while there is none.
    void SetFrame(CHXRInputManagerViewFrame* frame) { m_frame = frame; }
    // The window's mouse pointer and cursor: the pointer put on a client
    // point, the cursor picture of an id shown; empty without a window.
    struct PointerHooks {
        std::function<void(KDevicePoint client)> moveTo;
        std::function<void(unsigned id)> showCursor;
    };
    void SetPointerHooks(PointerHooks hooks) { m_pointer = std::move(hooks); }

    // Every new or opened document: the board fitted into the view. The
    // first also makes the tools and opens the port.
    void OnInitialUpdate() override;

    // Record assembly, one byte from the port at a time.
    void OnPortByte(char byte) override;
    // The press and move messages: the current tool's DigitPress or
    // DigitMove with the last record.
    void OnViewMessage(unsigned message);

    // The tool commands: the tool becomes current and the view redraws.
    // False for an id without a tool.
    bool OnToolCommand(unsigned id);
    // True when the current tool is the one registered under the id.
    bool IsToolChecked(unsigned id) const;
    void OnZoomFull();
    // The digitizer settings; the board fitted again when they are confirmed.
    void OnDigitSetting();

    // Turns every piece (all) or the selected one by minus the degrees about
    // the centre of its rectangle; moves the selected piece in millimetres.
    void RotatePieces(double degrees, bool all);
    void MoveSelectedPiece(double dx, double dy);
    // The frame's arrow and F1 to F6 keys (virtual-key numbers); false for
    // other keys.
    bool OnFrameKey(unsigned key);
    // The pane rebuilt from its top.
    void RefreshPieceList();

    // One printed page: the view's drawing with the client rectangle as the
    // view rectangle.
    void DrawPage(KSurface& page);

    IToolCommands& GetTools() { return m_tools; }
    CHXRInputManagerApp& GetProcess() { return m_process; }
    const std::string& GetRecordBuffer() const { return m_buffer; }
    unsigned GetCursorIcon() const { return m_cursorIcon; }
    // How often the whole picture was drawn.
    int GetDrawCount() const { return m_drawCount; }

    // The bridge.
    KBaseWnd* _GetWnd() override;
    KDC* _GetKDC(KSurface* surface) override;
    void _Refresh(int erase) override;
    void _EraseBkgnd() override;
    void _SendMessage(unsigned type, unsigned wParam, long lParam) override;
    unsigned _SetIconCursor(unsigned id) override;

    // The window.
    KDeviceRect GetClientRect() const override { return KViewCore::GetClientRect(); }
    int GetScrollPos(int bar) const override;
    void SetScrollPos(int bar, int position, bool redraw) override;
    // The mouse pointer put on the client point, so it follows the puck.
    void SetScreenCursor(KDevicePoint client) override;
    bool IsWindowVisible() const override { return HasWindow(); }

    // Keys to the current tool.
    void OnKeyDown(unsigned key, unsigned repeat, unsigned flags) override;
    void OnKeyUp(unsigned key, unsigned repeat, unsigned flags) override;
    // Swallowed: the wheel does not scroll.
    int OnMouseWheel(unsigned, int, KDevicePoint) override { return 1; }
    void OnDraw(KSurface* dc) override;

protected:
    KColorRef Background() const override;
    void PrepareKDC(KDC& dc) override;
    void RouteMouse(MouseHandler handler, unsigned flags, KDevicePoint device,
                    KPoint world) override;
    void DrawToolFeedback(KDC* dc) override;

private:
    // The line end closes the record in the buffer.
    void TakeRecord(KDigitManager& manager);
    bool OpenPort();
    void RegisterTools();

    CHXRInputManagerApp& m_process;
    CHXRInputManagerViewFrame* m_frame = nullptr;
    IToolCommands m_tools;
    std::string m_buffer;
    // Set after a line outgrew the record size: bytes are dropped up to the
    // next line end.
    bool m_dropping = false;
    std::unique_ptr<CDigitizerPort> m_port;
    int m_firstUpdate = 1;
    unsigned m_cursorIcon = 0;
    PointerHooks m_pointer;
    int m_drawCount = 0;
};
