#pragma once

#include <vector>

#include "drafttools/base/kbasetool.h"
#include "drafttools/base/kpicklist.h"

class KData;
class KPolyline;

// The parallel of a path strung from points and curves: straight pieces
// between consecutive points, curve pieces between two points on a curve.
// Phase 0 picks the path (a right click closes it), phase 1 the side and
// optional limits as the parallel curve tool does; the width "平行宽度" is
// asked once. The parallel is one curve whose points follow the path and
// the one width value through their rules, corners joined by corner rules.
class KToolPallelCurve2 : public KBaseTool {
public:
    static constexpr unsigned kCommandId = 5024;
    static constexpr double kProposedWidth = 10;

    KToolPallelCurve2(KDocument* document, KScrollView* view);
    ~KToolPallelCurve2() override;
    KToolPallelCurve2(const KToolPallelCurve2&) = delete;
    KToolPallelCurve2& operator=(const KToolPallelCurve2&) = delete;

    void Enter() override;
    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    // 0 when not usable or without path or side; 0 when the path holds no
    // piece; else 1, also when the width was cancelled.
    int AddToDocument() override;
    int IsIdeal() override;

    // 0 while the path is picked, 1 while side and limits are.
    int Phase() const { return m_phase; }
    // The path in click order, in phase 0 with the rubber-band end last.
    const KPickList& Path() const { return m_path; }
    // The offset pick step: 0 idle, 3 with the side shown, 4 and 5 with one
    // or two limits.
    int OffsetCount() const;

private:
    struct Segment;

    void ClickPath(const KPoint& local);
    void ClickOffset(const KPoint& local);
    void ClearSelection();
    std::vector<Segment> Segments() const;
    // Builds on the confirmed width; the entered value is assigned back
    // after each rule (the rules take it from their unplaced points).
    void Build(std::vector<Segment>& segments, KData* width, const KData& entered,
               KObject* atHead, KObject* atTail);

    int m_phase = 0;
    KPickList m_path;
    // [F, R1, R2]: F starts the side indicator and is otherwise unused;
    // the limits are kept beside them.
    KPickList m_offsets;
    std::vector<KObject*> m_limits;
};
