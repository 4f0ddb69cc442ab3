#pragma once

#include "drafttools/digitized/ktoolparamsnaptool.h"

// Moves every free point of a digitized piece, with its grain line, by a
// vector picked with two presses (each on a point or anywhere). While Shift
// or Ctrl is held the vector snaps to the horizontal, the vertical or a
// diagonal.
class KToolParamMove : public KToolParamSnapTool {
public:
    static constexpr unsigned kCommandId = 5120;

    KToolParamMove(KDocument* document, KScrollView* view);
    ~KToolParamMove() override;

    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    // The move by the picks [start, end, moving point]; 1 when made.
    int AddToDocument() override;

private:
    static bool CanMove();
};
