#pragma once

#include <string>

#include "marker/tools/kmaxislinetool.h"

// Measures the distance between two clicked points as the marker shows
// (fabric shrink applied), in the display unit; with Shift or Ctrl held
// only along the longer axis. The answer comes in a message box. Changes
// nothing in the marker.
class KTooMeasureLen : public KMAxisLineTool {
public:
    static constexpr unsigned kId = 5011;
    static constexpr unsigned kCursorNoBed = 10013;
    static constexpr KColorRef kLineColor = KRgb(255, 0, 0);
    static constexpr const char* kDefaultUnit = "毫米";

    explicit KTooMeasureLen(KMScrollView& view) : KMAxisLineTool(view) {}

    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnLButtonUp(unsigned, KDevicePoint, KPoint) override {}
    void OnLButtonDblClk(unsigned, KDevicePoint, KPoint) override {}
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    int AddToDocument() override { return 1; }
    int IsIdeal() override;
    int Delete() override { return 1; }

    // "测量长度 %.3f %s": the distance (display mm) in the display unit.
    std::string ReportText(double distanceMm) const;
};
