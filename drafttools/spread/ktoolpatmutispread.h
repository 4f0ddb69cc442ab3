#pragma once

#include "drafttools/base/kbasetool.h"
#include "drafttools/base/kpicklist.h"

// Spreads the current piece along cut lines picked as point pairs on its
// outline: each strip beyond a cut moves so that the cut opens by two
// lengths, into a new piece "扇面多展" ("扇形多展" for a single cut).
class KToolPATMutiSpread : public KBaseTool {
public:
    static constexpr unsigned kCommandId = 5103;

    KToolPATMutiSpread(KDocument* document, KScrollView* view);
    ~KToolPATMutiSpread() override;
    KToolPATMutiSpread(const KToolPATMutiSpread&) = delete;
    KToolPATMutiSpread& operator=(const KToolPATMutiSpread&) = delete;

    void Enter() override;
    // Deletes the rubber-band end and forgets the picks.
    void Exit() override;
    int IsIdeal() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    // Whole pairs commit; the picks always go.
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    // The spread piece; 1 when made.
    int AddToDocument() override;

    const KPickList& Picks() const { return m_picks; }

private:
    KPickList m_picks;
};
