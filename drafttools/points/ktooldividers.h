#pragma once

#include <cstdint>

#include "drafttools/points/kpicktool.h"

// The dividers: in division mode the segment between two points, or the part
// of a curve between two of its points, cut into N equal steps (N from the
// digit keys 2 to 9, one more with each click on empty space; with N = 2 the
// ratio and an offset are asked instead); in length mode a point at typed
// distances from two points (two arcs' crossing), or at a typed straight
// distance from a point on a line or curve. Shift or Ctrl switches the mode.
class KToolDividers : public KPickTool {
public:
    static constexpr unsigned kCommandId = 5011;
    static constexpr std::uint8_t kModeDivision = 0;
    static constexpr std::uint8_t kModeLength = 1;

    KToolDividers(KDocument* document, KScrollView* view);
    ~KToolDividers() override;
    KToolDividers(const KToolDividers&) = delete;
    KToolDividers& operator=(const KToolDividers&) = delete;

    void Enter() override;
    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnKeyDown(unsigned key, unsigned repeat, unsigned flags) override;
    // 0 when the value entry was cancelled, else 1.
    int AddToDocument() override;

    int GetMode() const { return m_mode; }
    int GetPartCount() const { return m_parts; }

private:
    int BuildDivision();
    int BuildLength();
    // A flat arc over the chord from (px, py) to (qx, qy): one divider step.
    static void DrawStep(KDC* dc, double px, double py, double qx, double qy);

    std::uint8_t m_mode = kModeDivision;
    // Picks: [P0, R], [P0, P1, R], [P0, c, R], [P0, c, P1, R] or [P0, X, R].
    int m_parts = 2;
};
