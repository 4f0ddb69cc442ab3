#pragma once

#include "drafttools/spread/kspreadpicktool.h"

// Pleats on the current piece: a straight pleat between two outline points
// to the depth of a click inside, or a pleat along a chain of points and
// curves from one outline point to another. Clicks select darts and
// pleats; Delete removes selected pleats and darts, Select All selects the
// pleats.
class KToolPly : public KSpreadPickTool {
public:
    static constexpr unsigned kCommandId = 5112;

    // The pleat modes.
    enum Mode { kFirst = 0, kStraight = 1, kChain = 2 };

    KToolPly(KDocument* document, KScrollView* view);

    void Enter() override;
    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    // The pleat of the mode; 1 on a piece.
    int AddToDocument() override;
    int Delete() override;
    int SelectAll() override;

    int GetMode() const { return m_mode; }

private:
    int m_mode = kFirst;
};
