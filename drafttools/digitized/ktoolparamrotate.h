#pragma once

#include "drafttools/digitized/ktoolparamsnaptool.h"

// Turns a digitized piece about a picked centre by the angle from a first to
// a second reference direction: exactly as picked (snapped to the axes and
// diagonals) while Shift or Ctrl is held, otherwise as confirmed or typed in
// the angle dialog "旋转角度". A picked line gives the centre (its end nearer
// the press) and the first reference at once.
class KToolParamRotate : public KToolParamSnapTool {
public:
    static constexpr unsigned kCommandId = 5121;

    KToolParamRotate(KDocument* document, KScrollView* view);
    ~KToolParamRotate() override;

    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    // The turn by the picks [centre, reference 1, reference 2, rubber]; 0
    // when the angle dialog was cancelled.
    int AddToDocument() override;

private:
    static bool CanRotate();
};
