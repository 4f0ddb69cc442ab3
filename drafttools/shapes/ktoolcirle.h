#pragma once

#include "drafttools/points/kpicktool.h"

// The circle and ellipse: a centre point picked, the rubber band sets the
// radius shown; the second click asks the X and Y radii and builds four
// quadrant points on their rules and four quarter curves through five hidden
// points each, one closed figure that follows the two values.
class KToolCirle : public KPickTool {
public:
    static constexpr unsigned kCommandId = 5022;

    KToolCirle(KDocument* document, KScrollView* view);
    ~KToolCirle() override;
    KToolCirle(const KToolCirle&) = delete;
    KToolCirle& operator=(const KToolCirle&) = delete;

    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    // 0 when the value entry was cancelled, else 1.
    int AddToDocument() override;
    int IsIdeal() override;
    // Picks: [centre, rubber band]; the centre is the document's.
};
