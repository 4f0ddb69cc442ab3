#pragma once

#include <vector>

#include "core/model/geometry/kpoint.h"
#include "marker/tools/kmbasetool.h"

// Changes what the marker view shows, also during an automatic run: a
// dragged box fills the view, a click (a box thinner than 16 mm) zooms to
// about a pixel a millimetre there; the right button goes back to the view
// before the last zoom-in, or zooms out by two when there is none. Each
// change is animated (KSlipBox). ZoomFullH and ZoomFullV fit the whole
// marker into the view: the longer side across or down.
class KToolMZoomFull : public KMBaseTool {
public:
    static constexpr unsigned kId = 32830;
    static constexpr unsigned kCursorZoom = 10009;
    // Scales beyond these are refused.
    static constexpr double kMinScale = 0.01;
    static constexpr double kMaxScale = 15;
    // A box thinner than this (display mm) either way is a click.
    static constexpr double kLeastBox = 16;

    explicit KToolMZoomFull(KMScrollView& view);
    ~KToolMZoomFull() override;

    int IsUsable() override { return 1; }
    void Enter() override;
    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnLButtonUp(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnLButtonDblClk(unsigned, KDevicePoint, KPoint) override {}
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonUp(unsigned, KDevicePoint, KPoint) override {}
    void OnRButtonDblClk(unsigned, KDevicePoint, KPoint) override {}
    int IsIdeal() override { return 0; }

    // Fits the world box (display mm) into the view with the animation; a
    // zoom-in keeps the view before it as the one entry of the history. A
    // scale beyond the limits changes nothing.
    void ZoomRect(KDC* dc, double x1, double y1, double x2, double y2);
    // Back to the history's view, which is then forgotten.
    void ZoomBack(KDC* dc);
    void DrawSlipBox(KDC* dc, int out);
    bool HasHistory() const { return !m_scales.empty(); }

    // The whole marker of the view's selected bed: ZoomFullH fits its longer
    // side across the view, ZoomFullV down. Nothing without a bed.
    static void ZoomFullH(KMScrollView& view);
    static void ZoomFullV(KMScrollView& view);

private:
    static void ZoomFull(KMScrollView& view, bool across);

    // The view before the last zoom-in: the negated scroll position (world
    // mm) and the scale.
    std::vector<double> m_originX;
    std::vector<double> m_originY;
    std::vector<double> m_scales;
    // Empty, or the box's start and current corner (bed mm).
    std::vector<KPoint> m_points;
};
