#pragma once

#include <vector>

#include "drafttools/piece/kannotationtool.h"
#include "pattern/model/kshrinkdata.h"

// Shrinkage marks of the current piece: two points of the piece give the
// base direction, a third press the side, and the shrinkage dialog the two
// rates in per cent (stored as fractions). A click selects a mark (Shift or
// Ctrl toggles); a double click edits that one mark; Delete removes the
// selected ones.
class KToolPATShrink : public KAnnotationTool<KShrinkData> {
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
    int Delete() override;
    // Every mark into the tool's list only.
    int SelectAll() override;

private:
    // From the two picked points, the side from the moving point.
    void AddMark(KPattern* piece);
};
