#pragma once

#include "drafttools/digitized/ktoolparambase.h"

class KPolyline;
class KToolEdit;

// Changes the role of one interior point of a curve of a digitized piece: a
// key point (free reference point) becomes a hidden curve free point, or a
// curve free point becomes a key point again. Afterwards every curve free
// point of the curve is attached anew to its nearest key points, so the
// curve keeps its shape. The first press picks the curve, the next ones its
// points; the right button lets the curve go.
class KToolParamFreepoint : public KToolParamBase {
public:
    static constexpr unsigned kCommandId = 5122;
    // The cursor over a curve still to pick.
    static constexpr unsigned kCursorCurve = 4004;

    KToolParamFreepoint(KDocument* document, KScrollView* view);
    ~KToolParamFreepoint() override;

    void Enter() override;
    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;

    // The picked curve while the current frame still holds it.
    KPolyline* Curve() const;

private:
    static bool CanTrans();
    // The point of the picked curve becomes a curve free point, or a key
    // point; whether it changed.
    void ToCurveFreePoint(KPoint* point);
    void ToKeyPoint(KPoint* point);
    // Each curve free point of the curve between its nearest key points.
    void ReattachFreePoints() const;
    void Finish(KToolEdit& edit);

    KPolyline* m_pCurve = nullptr;  // a document object
};
