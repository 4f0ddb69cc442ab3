#pragma once

#include "drafttools/spread/kspreadpicktool.h"

// Spreads the current piece along cut lines picked as point pairs on its
// outline: each strip beyond a cut moves so that the cut opens by two
// lengths, into a new piece "扇面多展" ("扇形多展" for a single cut).
class KToolPATMutiSpread : public KSpreadPickTool {
public:
    static constexpr unsigned kCommandId = 5103;

    KToolPATMutiSpread(KDocument* document, KScrollView* view);

    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    // Whole pairs commit; the picks always go.
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    // The spread piece; 1 when made.
    int AddToDocument() override;
};
