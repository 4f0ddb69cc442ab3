#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "core/draw/integer/kipoint.h"
#include "marker/view/karrangedata.h"
#include "platform/surface/kdevicetypes.h"
#include "platform/ui/kscrollcode.h"

class KMArrange;
class KMaker;
class KMBed;
class KMLayer;
class KMMarkEnding;
class KMScrollView;
class KSurface;

// What the two windows of pieces to place share, without their window: a
// left click takes a copy of the piece under the pointer as a new group
// and hands it to the controller as the group being dragged (the marker
// view's hand-marking tool carries it on), the drag outline follows the
// pointer while it stays over the window, a double click drops the dragged
// group next to what is placed, and the sort menu. Input comes in client
// pixels; the window's picture is drawn into the shown image, which the
// window copies to the screen.
class KArrangeBaseWnd {
public:
    // Menu 10022 "排序" and its commands.
    static constexpr unsigned kMenuSort = 10022;
    static constexpr unsigned kCmdSortNone = 32771;
    static constexpr unsigned kCmdSortArea = 32772;
    static constexpr unsigned kCmdSortSize = 32773;
    static constexpr unsigned kCmdTrans180 = 32774;
    static constexpr unsigned kCmdRevLR = 32775;
    // The fill of a piece the bed takes no more of.
    static constexpr KColorRef kDoneFill = KRgb(220, 220, 202);
    static constexpr KColorRef kOverPlacedText = KRgb(255, 0, 0);
    // Scroll bar codes, as the window passes them on.
    using enum KScrollCode::Code;

    // The controller is not owned and must outlive the window.
    explicit KArrangeBaseWnd(KMaker& maker);
    KArrangeBaseWnd(const KArrangeBaseWnd&) = delete;
    KArrangeBaseWnd& operator=(const KArrangeBaseWnd&) = delete;
    virtual ~KArrangeBaseWnd();

    KMaker& GetMaker() const { return m_maker; }
    // The marker view redrawn after a cancel or a drop; null for none.
    void SetMarkerView(KMScrollView* view) { m_view = view; }
    // The window's repaint request; without one an invalidation erases at
    // once.
    void SetInvalidateHandler(std::function<void()> handler) { m_invalidate = std::move(handler); }
    // Takes (true) or releases (false) the mouse; answers whether the window
    // holds it after. Without a handler the window counts as holding it.
    void SetCaptureHandler(std::function<bool(bool)> handler) { m_capture = std::move(handler); }

    void SetClientSize(int width, int height);
    KDeviceSize GetClientSize() const { return m_client; }

    // Redraws the whole window into the shown image (the drag outline
    // included, where it was last drawn).
    void EraseBkgnd();
    // The window must be erased again: at once without a repaint handler.
    void Invalidate();
    bool IsErasePending() const { return m_erasePending; }
    KSurface& GetShownImage();
    // How often the window was erased.
    int GetEraseCount() const { return m_eraseCount; }

    KMA_SORT GetSort() const { return m_sort; }
    void SetSort(KMA_SORT sort) { m_sort = sort; }

    virtual void OnLButtonDown(KDevicePoint point);
    void OnLButtonDblClk(KDevicePoint point);
    void OnMouseMove(KDevicePoint point);
    // The window lost the mouse to something the user must reach (a dialog,
    // a menu): the drag outline goes, and the next move inside takes the
    // mouse again. The dragged group stays the controller's.
    void OnCaptureLost();
    virtual void OnRButtonDown(KDevicePoint point) = 0;

    // Whether the sort menu may open now, and its two ticks.
    bool GetContextMenu(bool& trans180, bool& revLR) const;
    // The commands of the sort menu; false for another id.
    bool OnCommand(unsigned id);

    // The scroll bars: false when the window does not scroll that way.
    virtual bool GetScrollInfo(bool vertical, int& low, int& high, int& position) const;
    virtual void OnScroll(bool vertical, int code, int track);

    bool HasCapture() const { return m_captured; }
    const std::optional<KDevicePoint>& GetFeedback() const { return m_feedback; }

    // The drag outline: the group's first outer outline scaled about the
    // grab point by 0.001 and the display factor, the grab point under pos.
    void DrawEnding(KSurface& dc, const KMArrange& group, KIPoint grab, KDevicePoint pos) const;

protected:
    // The window's picture on a white surface of the client size.
    virtual void OnDraw(KSurface& dc) = 0;
    // The piece under the point and the grab point in its own thousandths.
    virtual KMMarkEnding* HitTest(KDevicePoint point, int32_t& px, int32_t& py) = 0;
    // Pixels per millimetre of the drag outline.
    virtual double GetDisplayFactor() const = 0;
    // The client size changed; the window is erased after.
    virtual void OnSize() {}

    KMLayer* Layer() const;
    KMBed* SelBed() const;
    // A pending drag cancelled, the selection cleared and both the marker
    // view and this window redrawn; false when nothing was dragged.
    bool CancelDrag();
    void ForgetFeedback() { m_feedback.reset(); }

private:
    void Pick(KDevicePoint point);
    void RedrawMarkerView(int all);

    KMaker& m_maker;
    KMScrollView* m_view = nullptr;
    std::function<void()> m_invalidate;
    std::function<bool(bool)> m_capture;
    KDeviceSize m_client;
    std::unique_ptr<KSurface> m_shown;
    bool m_erasePending = true;
    int m_eraseCount = 0;
    KMA_SORT m_sort = kSortNone;
    bool m_captured = false;
    std::optional<KDevicePoint> m_feedback;
};
