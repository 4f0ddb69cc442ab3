#pragma once

#include "drafttools/spread/kspreadpicktool.h"

// Spreads the current piece in equal parts: two sides of its outline (P1 to
// P0 and P3 to P2) are divided into the number of parts asked, each pair of
// division points is a cut line, and the piece opens along them into a new
// piece "多展等份". The division points keep their ratios along the sides.
class KToolPATPMutiSpread : public KSpreadPickTool {
public:
    static constexpr unsigned kCommandId = 5104;

    KToolPATPMutiSpread(KDocument* document, KScrollView* view);

    void OnDraw(KDC* dc) override;
    // Picks P0..P3 on the clean outline; the fourth divides and spreads.
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    // The division and the spread of the four picked points; 1 when a piece
    // was made.
    int AddToDocument() override;
};
