#pragma once

#include "drafttools/points/kpicktool.h"

// The protractor: a vertex A and a zero direction B (or the two ends of a
// straight line, the nearer one the vertex), then a click on empty space
// turns B about A by a typed angle, on a line or curve gives where the
// turned ray meets it, and on a point X divides the angle B A X.
class KToolProtractor : public KPickTool {
public:
    static constexpr unsigned kCommandId = 5012;

    KToolProtractor(KDocument* document, KScrollView* view);
    ~KToolProtractor() override;
    KToolProtractor(const KToolProtractor&) = delete;
    KToolProtractor& operator=(const KToolProtractor&) = delete;

    void Enter() override;
    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    // 0 when the value entry was cancelled, else 1 (also when the last pick
    // allowed no build).
    int AddToDocument() override;
    // Picks: [A, R], [A, B, R] or [A, B, X, R]; R the tool's rubber band.
};
