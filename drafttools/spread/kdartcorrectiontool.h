#pragma once

#include "drafttools/spread/kspreadpicktool.h"

// What the dart and pleat correction tools share: picking the side element
// before the dart, the leg points and the side element after it (on a piece
// or a design frame), the correction of the picked dart, and the correction
// of a recorded dart or pleat by a double click.
class KDartCorrectionTool : public KSpreadPickTool {
public:
    // `legPoints`: 3 (L1, apex, L2) or 4 (Q1..Q4).
    KDartCorrectionTool(KDocument* document, KScrollView* view, int legPoints);

    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnLButtonDblClk(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    // The correction of the picked dart; 1 with every pick there.
    int AddToDocument() override;

private:
    int m_legPoints;
};

// Corrects the outline of the current piece at a dart: the picks E1, L1,
// apex X, L2, E2 (legs L1-X and L2-X), or a double click on a dart.
class KToolPATPleateM : public KDartCorrectionTool {
public:
    static constexpr unsigned kCommandId = 5133;

    KToolPATPleateM(KDocument* document, KScrollView* view)
        : KDartCorrectionTool(document, view, 3) {}
};

// Corrects the outline of the current piece at a pleat: the picks E1, Q1,
// Q2, Q3, Q4, E2 (legs Q1-Q2 and Q4-Q3), or a double click on a pleat.
class KToolPATPlyM : public KDartCorrectionTool {
public:
    static constexpr unsigned kCommandId = 5134;

    KToolPATPlyM(KDocument* document, KScrollView* view)
        : KDartCorrectionTool(document, view, 4) {}
};
