#pragma once

#include <vector>

#include "platform/ui/kscrollcode.h"

class KOutputItem;
class KOutputLayout;

// What the layout window's core needs of the window around it.
class KOutputWndHost {
public:
    virtual ~KOutputWndHost() = default;
    virtual void Repaint() = 0;
    // The scroll ranges or positions changed.
    virtual void ScrollChanged() = 0;
};

// The layout window without the window: the world-to-screen transform, zoom,
// scroll arithmetic, hit tests and the mouse gestures of arranging and of the
// zoom rectangle. Screen = (world + offset) x scale, pixels; world in mm with
// y down across the fabric width. Mouse input comes in world millimetres.
class KOutputWndCore {
public:
    static constexpr int kArrangeMode = 0;
    static constexpr int kZoomMode = 1;
    // A zoom rectangle must be larger than this on both axes (mm).
    static constexpr double kMinZoomDrag = 5;
    // Scroll requests, numbered as the scroll bars send them.
    using enum KScrollCode::Code;
    struct ScrollBar {
        int min = 0;
        int max = 0;
        int pos = 0;
    };

    explicit KOutputWndCore(KOutputWndHost* host = nullptr) : m_host(host) {}

    void SetHost(KOutputWndHost* host) { m_host = host; }
    // The layout shown (not owned); the gesture and selection start afresh.
    void SetLayout(KOutputLayout* layout);
    KOutputLayout* GetLayout() const { return m_layout; }
    void SetClientSize(int width, int height);
    int GetClientWidth() const { return m_clientWidth; }
    int GetClientHeight() const { return m_clientHeight; }

    double GetScale() const { return m_scale; }
    double GetOffsetX() const { return m_offsetX; }
    double GetOffsetY() const { return m_offsetY; }
    void WorldToScreen(double x, double y, double& sx, double& sy) const;
    void ScreenToWorld(double sx, double sy, double& x, double& y) const;

    void SetMode(int mode);
    int GetMode() const { return m_mode; }
    // The fabric width fills the client height less a pixel each side.
    void ZoomFull();
    void ZoomRect(double x1, double y1, double x2, double y2);
    void SetScrollRanges();
    const ScrollBar& GetVScroll() const { return m_vScroll; }
    const ScrollBar& GetHScroll() const { return m_hScroll; }

    void RotateSelected(double radians);
    void AutoArrange();
    // The first item in item order whose placed outline holds the point.
    KOutputItem* HitItem(double x, double y) const;
    bool GetShowClean() const;
    void SetShowClean(bool show);
    bool GetOverlay() const;
    // Also normalises every current item.
    void SetOverlay(bool overlay);
    // After the layout rebuilt or pruned its items: nothing selected or held.
    void ItemsChanged();

    const std::vector<KOutputItem*>& GetSelection() const { return m_selection; }
    bool IsSelected(const KOutputItem* item) const;
    KOutputItem* GetHeld() const { return m_held; }
    // The drag points: none, or the first and the latest.
    bool HasDrag() const { return m_hasDrag; }
    void GetDrag(double& x1, double& y1, double& x2, double& y2) const;

    // Mouse input, world millimetres.
    void OnLButtonDown(double x, double y, bool shift);
    void OnLButtonUp(double x, double y);
    void OnMouseMove(double x, double y);
    void OnRButtonDown(double x, double y);
    // Scroll bars and the wheel (negative delta: toward the user).
    void OnVScroll(int code, int thumb);
    void OnHScroll(int code, int thumb);
    void OnMouseWheel(int delta);

private:
    void Scroll(ScrollBar& bar, double& offset, double extent, int code, int thumb);
    void EndDrag();
    void Repaint();
    void ScrollChanged();

    KOutputWndHost* m_host;
    double m_scale = 0.25;
    double m_offsetX = 0;
    double m_offsetY = 0;
    KOutputLayout* m_layout = nullptr;
    int m_mode = kArrangeMode;
    KOutputItem* m_held = nullptr;
    std::vector<KOutputItem*> m_selection;
    bool m_hasDrag = false;
    double m_dragX1 = 0, m_dragY1 = 0, m_dragX2 = 0, m_dragY2 = 0;
    int m_clientWidth = 0;
    int m_clientHeight = 0;
    ScrollBar m_vScroll;
    ScrollBar m_hScroll;
};
