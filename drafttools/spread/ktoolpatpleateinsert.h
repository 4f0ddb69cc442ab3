#pragma once

#include <vector>

#include "drafttools/spread/kspreadpicktool.h"

class KObject;
class KPoint;
class KSpreadBuild;

// Inserts one or two darts into the current piece: each dart (apex, outline
// points A and B) turns the shorter stretch of outline between A and B about
// the apex by the dart amount, into a new piece "插入省". No program gives it
// a command; the id below only names it in a tool table.
class KToolPATPleateInsert : public KSpreadPickTool {
public:
    static constexpr unsigned kCommandId = 0;

    KToolPATPleateInsert(KDocument* document, KScrollView* view);

    void OnDraw(KDC* dc) override;
    // Apex 1, A1, B1, apex 2, A2, B2; the sixth point inserts two darts.
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    // One dart picked: inserts it; else cancels, or clears the selection.
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    // One dart with four entries, two with seven; 1 when a piece was made.
    int AddToDocument() override;

private:
    int AddOneDart(KPoint* apex, KPoint* a, KPoint* b);
    int AddTwoDarts(KPoint* apex1, KPoint* a1, KPoint* b1, KPoint* apex2, KPoint* a2, KPoint* b2);
};
