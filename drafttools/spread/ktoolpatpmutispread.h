#pragma once

#include "drafttools/base/kbasetool.h"
#include "drafttools/base/kpicklist.h"

// Spreads the current piece in equal parts: two sides of its outline (P1 to
// P0 and P3 to P2) are divided into the number of parts asked, each pair of
// division points is a cut line, and the piece opens along them into a new
// piece "多展等份". The division points keep their ratios along the sides.
class KToolPATPMutiSpread : public KBaseTool {
public:
    static constexpr unsigned kCommandId = 5104;

    KToolPATPMutiSpread(KDocument* document, KScrollView* view);
    ~KToolPATPMutiSpread() override;
    KToolPATPMutiSpread(const KToolPATPMutiSpread&) = delete;
    KToolPATPMutiSpread& operator=(const KToolPATPMutiSpread&) = delete;

    void Enter() override;
    // Deletes the rubber-band end and forgets the picks.
    void Exit() override;
    int IsIdeal() override;
    void OnDraw(KDC* dc) override;
    // Picks P0..P3 on the clean outline; the fourth divides and spreads.
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    // The division and the spread of the four picked points; 1 when a piece
    // was made.
    int AddToDocument() override;

    const KPickList& Picks() const { return m_picks; }

private:
    KPickList m_picks;
};
