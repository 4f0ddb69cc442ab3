#pragma once

#include <vector>

#include "drafttools/drafting/kpointpicktool.h"

class KData;
class KLine;
class KPolyline;

// The parallel of a line or curve made by a rule: the base is clicked, the
// mouse shows the side, one or two lines or curves made by line or curve
// rules may cut the parallel off at its ends, and the width "平行宽度" is
// asked (+10 or -10 by the side). The parallel's points follow the base and
// the one width value through their rules.
class KToolPallelCurve : public KPointPickTool {
public:
    static constexpr unsigned kCommandId = 5016;
    static constexpr double kProposedWidth = 10;

    KToolPallelCurve(KDocument* document, KScrollView* view);
    ~KToolPallelCurve() override;
    KToolPallelCurve(const KToolPallelCurve&) = delete;
    KToolPallelCurve& operator=(const KToolPallelCurve&) = delete;

    void Enter() override;
    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    // 0 when not usable or with nothing picked; else 1, also when the width
    // was cancelled.
    int AddToDocument() override;

    // The pick step: 0 idle, 3 with the base, 4 and 5 with one or two limits.
    int Count() const;
    const std::vector<KObject*>& Limits() const { return m_limits; }

private:
    int BuildOnCurve(KPolyline* base, KData* width, const KData& entered);
    int BuildOnLine(KLine* base, KData* width, const KData& entered);

    // The picks are [base, R1 where it was clicked, R2 following the
    // mouse]; the limits are kept beside them.
    std::vector<KObject*> m_limits;
};
