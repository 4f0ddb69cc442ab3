#pragma once

#include "core/model/geometry/kpoint.h"
#include "marker/tools/kmbasetool.h"

// What the two rulers of the marker view do with the auxiliary lines of the
// selected bed (its split grid): a left click away from every line adds one
// where the dialog says (preset with the pointer's place), a left click on a
// line moves it, a right click on a line removes it after a question. The X
// ruler works on the vertical lines along x, the Y ruler on the horizontal
// ones along y. The pointer is taken as displayed (with the fabric shrink).
class KToolMSplitRuler : public KMBaseTool {
public:
    static constexpr unsigned kCursorOnLine = 10021;
    static constexpr const char* kDeleteQuestion = "是否删除辅助线?";
    static constexpr const char* kDeleteCaption = "删除";

    KToolMSplitRuler(KMScrollView& view, bool xAxis) : KMBaseTool(view), m_xAxis(xAxis) {}

    void Enter() override {}
    void Exit() override {}
    void OnDraw(KDC*) override {}
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnLButtonUp(unsigned, KDevicePoint, KPoint) override {}
    void OnLButtonDblClk(unsigned, KDevicePoint, KPoint) override {}
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    int AddToDocument() override { return 1; }
    int IsIdeal() override { return 1; }
    int Delete() override { return 1; }
    using KMBaseTool::Command;
    int Command(unsigned) { return 1; }

private:
    // The line under the displayed point, -1 for none; the point's
    // coordinate along the ruler's axis in place.
    int FindLine(const KMBed& bed, KPoint& world, double& along);

    bool m_xAxis;
};
