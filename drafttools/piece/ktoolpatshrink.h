#pragma once

#include <vector>

#include "drafttools/base/kbasetool.h"
#include "drafttools/base/kpicklist.h"

class KPattern;
class KShrinkData;

// Shrinkage marks of the current piece: two points of the piece give the
// base direction, a third press the side, and the shrinkage dialog the two
// rates in per cent (stored as fractions). A click selects a mark (Shift or
// Ctrl toggles); a double click edits that one mark; Delete removes the
// selected ones.
class KToolPATShrink : public KBaseTool {
public:
    static constexpr unsigned kCommandId = 5116;
    // The rates a new mark offers, in per cent.
    static constexpr double kNewRate = 1.0;

    KToolPATShrink(KDocument* document, KScrollView* view);
    ~KToolPATShrink() override;

    void Enter() override;
    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnLButtonDblClk(unsigned flags, KDevicePoint device, KPoint world) override;
    int IsIdeal() override;
    int Delete() override;
    // Every mark into the tool's list only.
    int SelectAll() override;

    const std::vector<KShrinkData*>& GetSelection() const { return m_selection; }
    int GetPickCount() const { return m_picks.Count(); }

private:
    std::vector<KShrinkData*> m_selection;
    KPickList m_picks;

    void AddMark(KPattern* piece);
};
