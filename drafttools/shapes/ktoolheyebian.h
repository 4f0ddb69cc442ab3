#pragma once

#include "drafttools/points/kpicktool.h"

// The ruffle edge: a free centre clicked on the design frame, the rubber
// band dragged to the right; the second click asks the width and length and
// builds a spiral of half-turns one width apart about two centres, the
// point at the length along it and the piece "自动生成" cut from the spiral
// between that point and where the normal there meets the spiral again, with
// a mark line along the spiral as long as the ruffle.
class KToolHeyebian : public KPickTool {
public:
    static constexpr unsigned kCommandId = 5140;
    // A quarter turn; the turn count is found with this value.
    static constexpr double kQuarterTurn = 1.57079632679;

    KToolHeyebian(KDocument* document, KScrollView* view);
    ~KToolHeyebian() override;
    KToolHeyebian(const KToolHeyebian&) = delete;
    KToolHeyebian& operator=(const KToolHeyebian&) = delete;

    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    // The rubber band keeps to the centre's horizontal, never left of it.
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    // 0 when the value entry was cancelled or its values give no spiral,
    // else 1.
    int AddToDocument() override;

    // The number of half-turn records for the width and length: n = m + 2
    // with m the smallest of at least 1 whose bound w·c·(1 + m(m - 1)/2)
    // reaches the length; 0 when no m does (a width of 0 or less below the
    // length) or a value is not finite.
    static int TurnCount(double width, double length);
    // Picks: [centre, rubber band], both the tool's own.
};
