#pragma once

#include "drafttools/base/kbasetool.h"
#include "drafttools/base/kpicklist.h"

class KFrame;
class KPoint;

// The box: an axis-parallel rectangle as a parametric figure, four corners,
// four lines and the rules that keep it a rectangle. It spans two corners
// (each an existing point or a new one; the first is new in an empty frame
// or with Shift or Ctrl), or stands on a straight line as one side with the
// opposite side through the mouse. The sizes not fixed by picked points are
// asked, filled in from the rubber band.
class DToolDrawBox : public KBaseTool {
public:
    static constexpr unsigned kCommandId = 5001;

    DToolDrawBox(KDocument* document, KScrollView* view);
    ~DToolDrawBox() override;
    DToolDrawBox(const DToolDrawBox&) = delete;
    DToolDrawBox& operator=(const DToolDrawBox&) = delete;

    void Enter() override;
    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    // Builds the rectangle picked; 0 with nothing picked or when the value
    // entry was cancelled.
    int AddToDocument() override;
    int IsIdeal() override;

    const KPickList& Picks() const { return m_arrObject; }

protected:
    // The first pick (a point or a line), a second corner picked, and the
    // moving point last.
    KPickList m_arrObject;
    int m_bFreeStart = 0;

    // The first corner as a new free point at the local click, with the
    // moving point on it.
    void StartFree(const KPoint& local);
    // Adds the point to the frame, taking it from the pick list when the
    // list made it.
    void HandOver(KFrame* frame, KPoint* point);

private:
    int AddOnPoint(KFrame* frame);
    int AddOnLine(KFrame* frame);
};
