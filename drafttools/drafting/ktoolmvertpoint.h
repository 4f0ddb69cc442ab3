#pragma once

#include "drafttools/drafting/kpointpicktool.h"

// A point by a length along a base and a height square to it. The base is
// two points, a line made by a line rule (from its nearer end, or a point
// clicked later) or a curve (from its nearest key point, or a point of the
// curve clicked later). A third click in space asks "长度" and "高度"; on a
// line or curve it asks the length and ends the height there; on a point
// (two-point base) it drops the perpendicular from that point.
class KToolMVertPoint : public KPointPickTool {
public:
    static constexpr unsigned kCommandId = 5009;

    KToolMVertPoint(KDocument* document, KScrollView* view);
    ~KToolMVertPoint() override;
    KToolMVertPoint(const KToolMVertPoint&) = delete;
    KToolMVertPoint& operator=(const KToolMVertPoint&) = delete;

    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    // 0 when not usable, with fewer than two picks, a base line without its
    // rule or a cancelled value.
    int AddToDocument() override;

private:
    // The base direction through the start (two points along it) and the
    // rubber band's projection M on the base; false for a curve base.
    bool StraightBase(KPoint& from, KPoint& to) const;
    KPoint Projection() const;
    // Ends the third click: the target (when any) goes in, then the build.
    void Finish(KObject* target);
};
