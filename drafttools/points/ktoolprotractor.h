#pragma once

#include "drafttools/base/kbasetool.h"
#include "drafttools/base/kpicklist.h"

// The protractor: a vertex A and a zero direction B (or the two ends of a
// straight line, the nearer one the vertex), then a click on empty space
// turns B about A by a typed angle, on a line or curve gives where the
// turned ray meets it, and on a point X divides the angle B A X.
class KToolProtractor : public KBaseTool {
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
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    // 0 when the value entry was cancelled, else 1 (also when the last pick
    // allowed no build).
    int AddToDocument() override;
    int IsIdeal() override;

    const KPickList& Picks() const { return m_picks; }

private:
    // [A, R], [A, B, R] or [A, B, X, R]; R the tool's rubber band.
    KPickList m_picks;
};
