#pragma once

#include "core/model/rules/ksource.h"

class KData;
class KPoint;
class KPolyline;

// The corner of a run of edges offset by one distance: where the offset of
// the first edge (the sources, arriving at the corner with its last point)
// meets the offset of the second edge (the extra sources, leaving it with
// its first point), with fall-backs for offsets that do not cross. An edge
// is a curve, two points A, B, or A, a curve, B (the curve's part between
// the places nearest A and B). A second value, when present, is kept and
// not read.
class KPALConerSource : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 70;

    KPALConerSource();
    // Omits every null argument; computes nothing (the tool recomputes).
    KPALConerSource(KPoint* dest, KPoint* a1, KPolyline* curve1, KPoint* b1, KPoint* a2,
                    KPolyline* curve2, KPoint* b2, KData* distance, KData* second);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    int IsValidate() const override { return 1; }
    // 0 (D stays) when an edge has fewer than two distinct points.
    int Create() override;
    int CreateData() override { return 1; }
    void Draw(KDC* dc) const override;
    // A solid pen in the selection colour, and no construction line.
    void DrawSelect(KDC* dc) const override;
};
