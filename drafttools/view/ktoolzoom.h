#pragma once

#include <vector>

#include "core/model/geometry/kpoint.h"
#include "drafttools/base/kbasetool.h"

// Zooms the design view with a dragged box: downward fills the view with
// the box, downward with Shift or Ctrl shows the drawing at a chosen ratio
// of its true size about the box centre, upward halves the scale about the
// box; the right button returns to the view before. Each change is kept in a
// short history (the two oldest views and the one before the latest zoom)
// and animated with a sliding box drawn straight onto the shown image.
class KToolZoom : public KBaseTool {
public:
    static constexpr unsigned kCommandId = 5199;
    static constexpr unsigned kCursorZoom = 4017;
    // Boxes this small (millimetres, either way) zoom nothing.
    static constexpr double kLeastBox = 4;

    KToolZoom(KDocument* document, KScrollView* view);
    ~KToolZoom() override;
    KToolZoom(const KToolZoom&) = delete;
    KToolZoom& operator=(const KToolZoom&) = delete;

    void Enter() override;
    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnLButtonUp(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    int IsIdeal() override;

    // Zooms to a box in view coordinates (world millimetres of the view).
    void ZoomRect(KDC* dc, double x1, double y1, double x2, double y2);
    void ZoomPage(KDC* dc, double x1, double y1, double x2, double y2);
    void ZoomIn(KDC* dc, double x1, double y1, double x2, double y2);
    // Fits the layer's selected frame into the view less a tenth a side.
    void ZoomFull(KDC* dc);
    void ZoomBack(KDC* dc);

    int HistorySize() const { return static_cast<int>(m_arrScale.size()); }

private:
    // Records the view as it is, animates and applies the new scale and
    // viewport origin (world units).
    void Apply(KDC* dc, double scale, double ox, double oy);
    void DrawSlipBox(KDC* dc, int shrink);

    // The history: viewport origin and scale of each recorded view.
    std::vector<double> m_arrOrgX;
    std::vector<double> m_arrOrgY;
    std::vector<double> m_arrScale;
    // [press, current], local to the current frame.
    std::vector<KPoint> m_arrPoint;
};
