#pragma once

#include "drafttools/spread/kspreadpicktool.h"

// Straight darts on the current piece from picked points: two outline
// points and an apex (or a click giving the depth), an outline point with a
// bend point and an apex, an outline point and an apex, or a double-pointed
// dart inside the piece. Clicks off a pick select darts and pleats; Delete
// and Select All work on darts.
class KToolPATPleate : public KSpreadPickTool {
public:
    static constexpr unsigned kCommandId = 5110;

    // The dart modes: idle, then by what was picked (see OnLButtonDown).
    enum Mode {
        kIdle = 0,
        kTwoOnOutline = 1,
        kOpening = 2,
        kBend = 3,
        kApex = 4,
        kDepth = 5,
        kBentDart = 6,
        kShortDart = 7,
        kInside = 8,
    };

    KToolPATPleate(KDocument* document, KScrollView* view);

    void Enter() override;
    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    // The dart of the mode; 1 when built.
    int AddToDocument() override;
    int Delete() override;
    int SelectAll() override;

    int GetMode() const { return m_mode; }

private:
    int m_mode = kIdle;
};
