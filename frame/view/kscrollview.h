#pragma once

#include <memory>

#include "core/draw/bitmap/kfilebitmap.h"
#include "core/draw/kdc.h"
#include "core/model/tools/ktoolcommands.h"
#include "platform/surface/kdevicetypes.h"

class KDocument;
class KFrame;
class KPattern;
class KPoint;
class KSurface;
class KViewHost;

// The design view without its window: the view's tool registry, its drawing
// context over the shown image, client size, scroll sizes and position, the
// view state switching of the space bar, wheel and full-extent zoom, and the
// repaint through a cached image so that a tool's rubber band costs a copy
// and the tool's own drawing, not a redraw of the document.
//
// Everything is in device pixels except the scroll position, which is the
// negated viewport origin of the drawing context: whole world millimetres.
// A window feeds it input and paints what GetShownImage holds after calling
// OnEraseBkgnd.
class KScrollView {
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
    static constexpr double kWheelFactor = 1.1;
    // Sentinels of the full-extent box, world millimetres.
    static constexpr double kNoExtent = 99999;

    KScrollView();
    KScrollView(const KScrollView&) = delete;
    KScrollView& operator=(const KScrollView&) = delete;
    virtual ~KScrollView();

    // Neither is owned.
    void SetHost(KViewHost* host) { m_host = host; }
    KViewHost* GetHost() const { return m_host; }
    void SetDocument(KDocument* document) { m_document = document; }
    KDocument* GetDocument() const { return m_document; }
    bool HasWindow() const;

    // Scroll sizes of a fresh view: 100 by 100, default page and line.
    virtual void OnInitialUpdate();

    KToolCommands& GetToolCommands() { return m_toolCommands; }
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

    // Input in client pixels; each reaches the current tool, in millimetres
    // for the mouse. Without a current tool it goes nowhere.
    void OnLButtonDown(unsigned flags, KDevicePoint point);
    void OnLButtonUp(unsigned flags, KDevicePoint point);
    void OnLButtonDblClk(unsigned flags, KDevicePoint point);
    void OnMouseMove(unsigned flags, KDevicePoint point);
    void OnRButtonDown(unsigned flags, KDevicePoint point);
    void OnRButtonUp(unsigned flags, KDevicePoint point);
    void OnRButtonDblClk(unsigned flags, KDevicePoint point);
    void OnMButtonDown(unsigned flags, KDevicePoint point);
    void OnKeyDown(unsigned key, unsigned repeat, unsigned flags);
    void OnKeyUp(unsigned key, unsigned repeat, unsigned flags);
    // The space bar in the piece views switches between them.
    void OnChar(unsigned key, unsigned repeat, unsigned flags);
    // 1 when the current tool looks after the cursor; 0 for the default one.
    int OnSetCursor();
    // One zoom step by 1.1 about the client point, whatever the delta's size;
    // forward (positive) zooms in. Answers 0.
    int OnMouseWheel(unsigned flags, int delta, KDevicePoint point);

    // Repainting. The next erase repaints everything (bAll 1) or only lays
    // the current tool's drawing over the cached image (0).
    void DelayEraseBkgnd(int bAll);
    // Full repaint into the target (the shown image when null) and the cache.
    void EraseBkgnd(KSurface* target = nullptr);
    // The cached image and the current tool's drawing into the target.
    void EraseBkgndPart(KSurface* target = nullptr);
    // What the host calls when it paints. Answers 1.
    int OnEraseBkgnd(KSurface* target = nullptr);
    int GetEraseAll() const { return m_bEraseAll; }
    // The document by view state, with the current tool and the selection.
    // Nothing when printing.
    virtual void OnDraw(KSurface* dc, bool printing = false);

    // The image the window shows, client size.
    KSurface& GetShownImage() { return *m_shown; }
    const KSurface* GetCachedImage() const { return m_cache.get(); }
    const KFileBitmap& GetBkBitmap() const { return m_bkBitmap; }

    static KScrollView* GetCurrentView();
    // The current view's registry moves to the tool linked forward or back.
    static void GoForwardTool();
    static void GoBackTool();
    // Fits what the view state shows into the current view's window.
    static void ZoomFull();

private:
    using MouseHandler = void (KTool::*)(unsigned, KDevicePoint, KPoint);
    void ForwardMouse(MouseHandler handler, unsigned flags, KDevicePoint point);
    void SetScrollPosition(int x, int y);
    void InvalidateAll();
    // A client-size surface filled with the background colour.
    std::unique_ptr<KSurface> MakeSurface() const;
    void FitBox(double l, double t, double r, double b);

    void DrawDesign(KDC* dc, KFrame* frame, bool drawTool, bool drawSelection);
    void DrawPattern(KDC* dc, KPattern* piece, bool drawTool, bool drawSelection, bool ownPlace);
    void DrawPattern(KDC* dc, bool drawTool, bool drawSelection);
    void DrawPieceLayers(KDC* dc, KPattern* piece, bool withGhosts, KColorRef grainColor);
    void DrawToolAndSelection(KDC* dc, bool drawTool, bool drawSelection);
    void FillOutline(KDC* dc, KPattern* piece);

    int m_bToolInstalled = 1;
    KToolCommands m_toolCommands;
    int m_bEraseAll = 1;
    std::unique_ptr<KSurface> m_cache;
    KDC m_KDC;
    KFileBitmap m_bkBitmap;

    KViewHost* m_host = nullptr;
    KDocument* m_document = nullptr;
    KDeviceSize m_clientSize;
    std::unique_ptr<KSurface> m_shown;
    KDeviceSize m_totalSize;
    KDeviceSize m_pageSize;
    KDeviceSize m_lineSize;
    KDevicePoint m_scrollPosition;
};
