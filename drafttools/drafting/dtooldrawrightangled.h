#pragma once

#include "drafttools/drafting/dtooldrawbox.h"

class KData;
class KLine;
class KObject;
class KSource;

// The right-hand square: a right-angle path of two straight segments as a
// parametric figure. It starts at a point (picked, or new in an empty frame
// or with Shift) or at the nearer end of a line made by a line rule; the
// first segment runs horizontally (across the line), the second vertically
// (along the line). The second click ends the path at the mouse (its sizes
// asked, filled in from the rubber band), at a picked point, or where it
// meets a picked line or curve. The left-hand square runs them the other way
// round and shares the clicks.
class DToolDrawRightAngled : public DToolDrawBox {
public:
    static constexpr unsigned kCommandId = 5002;

    DToolDrawRightAngled(KDocument* document, KScrollView* view);
    ~DToolDrawRightAngled() override;
    DToolDrawRightAngled(const DToolDrawRightAngled&) = delete;
    DToolDrawRightAngled& operator=(const DToolDrawRightAngled&) = delete;

    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    // Builds the path picked; 0 when not usable, with fewer than two picks,
    // a base line without its rule or a cancelled value entry.
    int AddToDocument() override;

protected:
    // Which way the two segments run.
    enum class Hand { kRight, kLeft };

    void DrawPath(KDC* dc, Hand hand);
    int BuildPath(Hand hand);

private:
    // The line or curve the second segment ends on; null when there is none.
    KObject* Direction() const;
    int BuildFromPoints(KFrame* frame, Hand hand);
    int BuildTowards(KFrame* frame, Hand hand, KObject* target);
    int BuildFromLine(KFrame* frame, Hand hand);
    int BuildFromLineToPoint(KFrame* frame, Hand hand, KPoint* head, KPoint* tail,
                             KPoint* target);
    int BuildFromLineTowards(KFrame* frame, Hand hand, KPoint* head, KPoint* tail,
                             KObject* target);
};
