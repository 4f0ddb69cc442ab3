#pragma once

#include <memory>
#include <vector>

#include "digitizer/tools/itool.h"

class KPoint;

// The digitizer view's magnifier: a box dragged with the left button zooms
// into it; a right click goes back to the view before the last zoom-in, or
// zooms out by half. ZoomFull fits the whole board into the view.
class IDigitZoomFullTool : public ITool {
public:
    // Boxes of this size or less (world millimetres a side) do not zoom.
    static constexpr double kMinBox = 4.0;
    // No zoom-out goes below this scale.
    static constexpr double kMinScale = 0.01;

    IDigitZoomFullTool();
    ~IDigitZoomFullTool() override;

    void OnDraw(KDC* dc) override;
    void Enter() override;
    void Exit() override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, const KPoint& world) override;
    void OnLButtonUp(unsigned flags, KDevicePoint device, const KPoint& world) override;
    void OnMouseMove(unsigned flags, KDevicePoint device, const KPoint& world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, const KPoint& world) override;
    int OnSetCursor(KBaseWnd*, unsigned, unsigned) override { return 1; }
    int IsIdeal() override { return 0; }

    void ZoomRect(KDC* dc, double x1, double y1, double x2, double y2);
    void ZoomBack(KDC* dc);
    // Ten boxes growing from (or shrinking to) the view's centre; skipped
    // while the view is not shown.
    void DrawSlipBox(KDC* dc, int shrinking);
    static void ZoomFull();

    bool HasHistory() const { return !m_scales.empty(); }

private:
    // The view before the last zoom-in: viewport origin and scale.
    std::vector<double> m_originX;
    std::vector<double> m_originY;
    std::vector<double> m_scales;
    // The box's fixed and moving corners while one is dragged.
    std::vector<std::unique_ptr<KPoint>> m_box;
};
