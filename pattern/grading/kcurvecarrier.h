#pragma once

#include <memory>
#include <vector>

#include "pattern/grading/kcarriedcurve.h"
#include "pattern/grading/kcurvestation.h"

class KComline;
class KLine;
class KMarkData;
class KObject;
class KPattern;
class KPoint;
class KPolygon;
class KPolyline;

// Lets the curves of a piece follow its graded points during a grading run.
// Bind puts a temporary curve rule in place of the own rule of every curve
// that carries graded points: through the curve's ends, the graded points on
// it and samples of its present shape, each sample bound between its fixed
// neighbours. Update recomputes what depends on the graded points; Unbind
// gives every curve its own rule back and frees what the carrier made.
class KCurveCarrier {
public:
    // Smallest distance (mm) the samples keep from the curve's flattened shape.
    static constexpr double kSampleTolerance = 0.2;
    // Samples closer than this fraction of the length to a station are dropped.
    static constexpr double kStationGap = 0.01;
    // Segment number given to the tail station.
    static constexpr int kTailSegment = 999999;

    KCurveCarrier() = default;
    KCurveCarrier(const KCurveCarrier&) = delete;
    KCurveCarrier& operator=(const KCurveCarrier&) = delete;
    ~KCurveCarrier();

    // Collects the piece's objects and carries its curves; the grading data
    // read is the piece's own.
    void Bind(KPattern* pattern);
    // Nothing before Bind.
    void Update();
    void Unbind();

    KPattern* GetPattern() const { return m_pattern; }
    const std::vector<KPoint*>& GetPoints() const { return m_points; }
    const std::vector<KLine*>& GetLines() const { return m_lines; }
    const std::vector<KPolyline*>& GetPolylines() const { return m_polylines; }
    const std::vector<KComline*>& GetComlines() const { return m_comlines; }
    const std::vector<KPolygon*>& GetPolygons() const { return m_polygons; }
    int GetCarriedCount() const { return static_cast<int>(m_carried.size()); }
    const KCarriedCurve* GetAtCarried(int i) const { return m_carried[static_cast<size_t>(i)].get(); }

    // Where (x, y) lies along the polyline: the segment it falls on (mode 1)
    // with the smallest distance, the first on ties, and the arc-length
    // fraction of its foot there. Segment -1 and fraction 0 when it is on
    // none.
    static void LocateOnPolyline(double& fraction, int& segment, const KPolyline* polyline,
                                 double x, double y);
    // The point's type value in the curve rule, truncated; -1 when it is not
    // one of the rule's points.
    static int CurvePointType(const KCurveSource* rule, const KPoint* point);

private:
    void Bind(KPattern* pattern, KMarkData* markData);
    void AddObject(KObject* object);
    bool CollectGradedPoints(std::vector<KPoint*>& array, KPolyline* curve) const;
    std::vector<KCurveStation> BuildStations(KPolyline* curve,
                                             const std::vector<KPoint*>& array) const;
    static void BuildCurveRule(KCarriedCurve& entry, const std::vector<KCurveStation>& stations,
                               KPolyline* curve);
    void BuildCarriers();

    KPattern* m_pattern = nullptr;
    KMarkData* m_markData = nullptr;
    std::vector<KPoint*> m_points;
    std::vector<KLine*> m_lines;
    std::vector<KPolyline*> m_polylines;
    std::vector<KComline*> m_comlines;
    std::vector<KPolygon*> m_polygons;
    std::vector<std::unique_ptr<KCarriedCurve>> m_carried;
};
