#pragma once

#include "drafttools/drafting/kpointpicktool.h"

// The point of a line or curve at a given distance square from a base line:
// the base by two points (or the nearer end of a line made by a line rule,
// then its other end), the distance shown by the mouse and asked as
// "垂直长度", then the target line or curve. Builds the point A on the
// target, the foot B on the base and the lines from the base's first point
// to B and from B to A.
class KToolLVertPoint : public KPointPickTool {
public:
    static constexpr unsigned kCommandId = 5010;

    KToolLVertPoint(KDocument* document, KScrollView* view);
    ~KToolLVertPoint() override;
    KToolLVertPoint(const KToolLVertPoint&) = delete;
    KToolLVertPoint& operator=(const KToolLVertPoint&) = delete;

    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    // 0 when not usable, with fewer than two picks or a cancelled value.
    int AddToDocument() override;
};
