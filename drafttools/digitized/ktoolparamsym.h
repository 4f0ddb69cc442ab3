#pragma once

#include <vector>

#include "drafttools/digitized/ktoolparamsnaptool.h"

// Mirrors a fully digitized piece about an axis through two picked points,
// or about a picked line in one press. While Shift or Ctrl is held the axis
// snaps to the horizontal, the vertical or a diagonal.
class KToolParamSym : public KToolParamSnapTool {
public:
    static constexpr unsigned kCommandId = 5125;

    KToolParamSym(KDocument* document, KScrollView* view);
    ~KToolParamSym() override;

    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    // The mirror by the picks [axis 1, axis 2] (a line) or [axis 1, axis 2,
    // rubber].
    int AddToDocument() override;

    // The frame's curve free points.
    static std::vector<KPoint*> GetFreeParamObjectS(const KFrame* frame);

private:
    static bool CanSym();
};
