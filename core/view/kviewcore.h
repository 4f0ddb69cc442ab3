#pragma once

#include <chrono>
#include <memory>

#include "core/draw/kdc.h"
#include "core/model/tools/ktoolcommands.h"
#include "platform/surface/kdevicetypes.h"

class QImage;

class KPoint;
class KSurface;
class KTool;
class KViewHost;

// What every view of the suite has, without its window: the tool registry,
// the drawing context over the shown image, client size, scroll sizes and
// position, input forwarding in world millimetres, and the repaint through a
// cached image so that a tool's rubber band costs a copy and the tool's own
// drawing, not a redraw of the document.
//
// Everything is in device pixels except the scroll position, which is the
// negated viewport origin of the drawing context: whole world millimetres.
// A window (KViewHost) feeds it input and paints what GetShownImage holds
// after calling OnEraseBkgnd.
//
// A view says what differs through the hooks: OnDraw (the picture),
// DrawToolFeedback (the tool's drawing over it), Background (its colour),
// PrepareKDC (extra set-up of the drawing context), RouteMouse (who gets a
// mouse message), OnChar and OnMouseWheel.
class KViewCore {
public:
    // Mouse flags of the input handlers.
    static constexpr unsigned kFlagLButton = 1;
    static constexpr unsigned kFlagRButton = 2;
    static constexpr unsigned kFlagShift = 4;
    static constexpr unsigned kFlagControl = 8;
    static constexpr unsigned kFlagMButton = 16;
    static constexpr unsigned kSpaceKey = 32;
    // Wheel delta of one notch.
    static constexpr int kWheelDelta = 120;
    // Scroll sizes of a fresh view, device units.
    static constexpr int kInitialTotal = 100;

    // One of KTool's mouse handlers, as RouteMouse receives it.
    using MouseHandler = void (KTool::*)(unsigned, KDevicePoint, KPoint);

    KViewCore();
    KViewCore(const KViewCore&) = delete;
    KViewCore& operator=(const KViewCore&) = delete;
    // Exits the current tool.
    virtual ~KViewCore();

    // Not owned.
    void SetHost(KViewHost* host) { m_host = host; }
    KViewHost* GetHost() const { return m_host; }
    bool HasWindow() const;
    // Shows the image as drawn so far (KViewHost::ShowNow), and pauses
    // between such frames through the host; nothing without a host.
    void ShowNow();
    void Wait(std::chrono::milliseconds duration);
    // The window takes the keyboard focus; nothing without a host.
    void SetFocus();
    // The window takes and gives back the mouse (KViewHost::SetCapture);
    // nothing without a host. SetCapture answers whether the window holds it.
    bool SetCapture();
    void ReleaseCapture();
    // The window lost the mouse it held (a modal window or a menu took
    // over); the current tool hears of it.
    void OnCaptureLost();
    // Logical pixels per inch in x (cx) and y (cy); 96 without a host.
    KDeviceSize GetLogicalDpi() const;

    // Scroll sizes of a fresh view: 100 by 100, default page and line.
    virtual void OnInitialUpdate();

    KToolCommands& GetToolCommands() { return m_toolCommands; }
    // A flag for the program's view: 1 until it has registered its tools.
    int IsToolInstalled() const { return m_bToolInstalled; }
    void SetToolInstalled(int installed) { m_bToolInstalled = installed; }

    // Client area; a new size makes a new shown image and drops the cache.
    void SetClientSize(int cx, int cy);
    KDeviceSize GetClientSize() const { return m_clientSize; }
    KDeviceRect GetClientRect() const { return {0, 0, m_clientSize.cx, m_clientSize.cy}; }
    // Zero page or line sizes take the defaults: a tenth of the total, and a
    // tenth of the page.
    void SetScrollSizes(KDeviceSize total, KDeviceSize page = {}, KDeviceSize line = {});
    KDeviceSize GetTotalSize() const { return m_totalSize; }
    KDeviceSize GetPageSize() const { return m_pageSize; }
    KDeviceSize GetLineSize() const { return m_lineSize; }
    KDevicePoint GetScrollPosition() const { return m_scrollPosition; }
    // Kept within 0..total - client, as a scroll bar keeps it.
    void ScrollToPosition(KDevicePoint position);
    // The scroll bars moved: everything is repainted at the new position.
    void OnHScroll(int position);
    void OnVScroll(int position);

    // Prepares the view's drawing context for drawing or picking on the
    // surface (the shown image when null) and returns it.
    KDC* GetKDC(KSurface* dc = nullptr);
    // Sets the surface's viewport origin to minus the scroll position, which
    // the drawing context reads as its world offset.
    virtual void OnPrepareDC(KSurface* dc);
    void ViewDPtoLP(const KDevicePoint* in, KPoint* out, int n);
    void ViewLPtoDP(KDevicePoint* out, const KPoint* in, int n);

    // Input in client pixels. Mouse messages go through RouteMouse in
    // millimetres; keys and characters reach the current tool. Without a
    // current tool they go nowhere.
    void OnLButtonDown(unsigned flags, KDevicePoint point);
    void OnLButtonUp(unsigned flags, KDevicePoint point);
    void OnLButtonDblClk(unsigned flags, KDevicePoint point);
    void OnMouseMove(unsigned flags, KDevicePoint point);
    void OnRButtonDown(unsigned flags, KDevicePoint point);
    void OnRButtonUp(unsigned flags, KDevicePoint point);
    void OnRButtonDblClk(unsigned flags, KDevicePoint point);
    void OnMButtonDown(unsigned flags, KDevicePoint point);
    virtual void OnKeyDown(unsigned key, unsigned repeat, unsigned flags);
    virtual void OnKeyUp(unsigned key, unsigned repeat, unsigned flags);
    virtual void OnChar(unsigned key, unsigned repeat, unsigned flags);
    // 1 when the current tool looks after the cursor; 0 for the default one.
    int OnSetCursor();
    // A wheel notch (delta ±120) at the client point. Does nothing here.
    // Answers 0.
    virtual int OnMouseWheel(unsigned flags, int delta, KDevicePoint point);

    // Repainting. The next erase repaints everything (bAll 1) or only lays
    // the current tool's drawing over the cached image (0). A full repaint
    // asked for stays asked for until one is made: a later 0 cannot turn it
    // into a quick one over a picture that no longer holds.
    void DelayEraseBkgnd(int bAll);
    // Full repaint into the target (the shown image when null) and the cache.
    void EraseBkgnd(KSurface* target = nullptr);
    // The cached image and the current tool's drawing into the target.
    void EraseBkgndPart(KSurface* target = nullptr);
    // What the host calls when it paints. Answers 1; a view that paints
    // only with a window (PaintsWithoutWindow) answers it at once without one.
    int OnEraseBkgnd(KSurface* target = nullptr);
    int GetEraseAll() const { return m_bEraseAll; }
    // Draws the view's picture on a surface that OnPrepareDC has prepared,
    // without the tool's feedback: every repaint lays that over the picture
    // (DrawToolFeedback), and the cache keeps the picture alone. Nothing
    // here.
    virtual void OnDraw(KSurface* dc);

    // The image the window shows, client size.
    KSurface& GetShownImage();
    const KSurface* GetCachedImage() const { return m_cache.get(); }
    // Counts the times the shown image was replaced (a repaint, a new client
    // size): what was drawn straight onto it before is gone.
    unsigned GetShownVersion() const { return m_shownVersion; }

    // Fits the world box into the client area less a tenth on the left and
    // top and a fifth of the rest on the right and bottom; nothing when the
    // fit would scroll before the world origin.
    void FitBox(double l, double t, double r, double b);

protected:
    // Whether OnEraseBkgnd paints while the view has no window: it does here.
    virtual bool PaintsWithoutWindow() const { return true; }
    // The colour a fresh surface is filled with: the system setting's
    // background, white without one.
    virtual KColorRef Background() const;
    // Called by GetKDC after the context got the client rectangle and an
    // empty coordinate block, before the surface is attached: a view whose
    // world starts elsewhere attaches its own coordinate block here.
    virtual void PrepareKDC(KDC& dc);
    // Hands a mouse message to whoever takes it: the current tool here.
    virtual void RouteMouse(MouseHandler handler, unsigned flags, KDevicePoint device,
                            KPoint world);
    // The tool's feedback laid over the cached picture by every repaint:
    // the current tool's OnDraw here.
    virtual void DrawToolFeedback(KDC* dc);

    // One zoom step about the client point by the factor (in) or its inverse;
    // the world point under the cursor stays under it. The tool's feedback is
    // left out of the repaint and laid over it at the next erase.
    void ZoomAbout(KDevicePoint point, bool in, double factor);
    void SetScrollPosition(int x, int y);
    void InvalidateAll();
    // The cached image no longer matches what the view shows: the next
    // erase must be a full one.
    void CacheOutdated();
    // Calls the current tool's Exit once; the registry keeps the tool.
    void ExitCurrentTool();

private:
    void ForwardMouse(MouseHandler handler, unsigned flags, KDevicePoint point);
    // The client size, at least one pixel each way.
    KDeviceSize SurfaceSize() const;
    // A client-size surface filled with the background colour.
    std::unique_ptr<KSurface> MakeSurface() const;
    // The picture goes to the target, or to the window's image.
    void Show(KSurface* target, const QImage& picture);
    // A copy of the cache with the tool's feedback laid over it goes to the
    // target, or to the window's image.
    void ShowCacheWithFeedback(KSurface* target);

    int m_bToolInstalled = 1;
    KToolCommands m_toolCommands;
    int m_bEraseAll = 1;
    // A full repaint was asked for (or the cache went out of step with the
    // scale or scroll position) and none was made since.
    bool m_fullPending = false;
    std::unique_ptr<KSurface> m_cache;
    KDC m_KDC;
    // The window paints now: a repaint inside that paint asks for no other.
    bool m_painting = false;
    // The shown image holds a full repaint the window was asked to show and
    // has not shown yet: its next paint only shows the image.
    bool m_shownIsCurrent = false;

    KViewHost* m_host = nullptr;
    KDeviceSize m_clientSize;
    std::unique_ptr<KSurface> m_shown;
    unsigned m_shownVersion = 0;
    KDeviceSize m_totalSize;
    KDeviceSize m_pageSize;
    KDeviceSize m_lineSize;
    KDevicePoint m_scrollPosition;
};
