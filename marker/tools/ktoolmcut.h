#pragma once

#include <cstdint>

#include "marker/tools/kmaxislinetool.h"

class KMArrange;

// Cuts a placed group in two along a drawn line, with a seam allowance on
// both new edges: a left click selects the group, the next two clicks set
// the line's start and end; the seam dialog asks for the allowance (and,
// with Shift or Ctrl held for a horizontal or vertical line, the cut's
// exact place from the piece's left or top edge). The halves share a split
// id; after a cut the view returns to the linked tool.
class KToolMCut : public KMAxisLineTool {
public:
    static constexpr unsigned kId = 5006;
    static constexpr unsigned kCursorCut = 10010;
    static constexpr unsigned kCursorNoBed = 10013;
    // The seam allowance the dialog proposes, millimetres.
    static constexpr double kDefaultAllowance = 10;

    explicit KToolMCut(KMScrollView& view) : KMAxisLineTool(view) {}

    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnLButtonUp(unsigned, KDevicePoint, KPoint) override {}
    void OnLButtonDblClk(unsigned, KDevicePoint, KPoint) override {}
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    int AddToDocument() override { return 1; }
    int IsIdeal() override;
    int Delete() override { return 1; }

private:
    // The line through the dialog: true when the group was cut.
    bool CutAlongLine(KMArrange* group);
    bool FreeCut(KMArrange* group, int32_t sx, int32_t sy, int32_t ex, int32_t ey);
    bool AxisCut(KMArrange* group, int32_t sx, int32_t sy, int32_t ex, int32_t ey);
    // Replaces the group by its halves along a-b (thousandths) with the
    // allowance (mm); false, with nothing changed, when the line does not
    // divide it.
    bool Cut(KMArrange* group, int32_t ax, int32_t ay, int32_t bx, int32_t by, double allowance);
};
