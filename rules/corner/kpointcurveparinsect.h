#pragma once

#include "core/model/rules/ksource.h"

class KData;
class KPoint;
class KPolyline;

// The end of an offset run: the line A-B, or the tangent of the curve K at
// its place nearest P, shifted sideways by the distance, against a curve or
// the line C-E. Forms (sources): A, B, P, curve; A, B, P, C, E; K, P,
// curve; K, P, C, E.
class KPointCurvePARInsect : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 63;

    KPointCurvePARInsect();
    KPointCurvePARInsect(KPoint* dest, KPoint* a, KPoint* b, KPoint* p, KData* distance,
                         KPolyline* curve);
    KPointCurvePARInsect(KPoint* dest, KPoint* a, KPoint* b, KPoint* p, KData* distance,
                         KPoint* c, KPoint* e);
    KPointCurvePARInsect(KPoint* dest, KPolyline* k, KPoint* p, KData* distance,
                         KPolyline* curve);
    KPointCurvePARInsect(KPoint* dest, KPolyline* k, KPoint* p, KData* distance, KPoint* c,
                         KPoint* e);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    int IsValidate() const override { return 1; }
    // 0 without sources or without the distance; a shifted line that misses
    // its target leaves D where it stands.
    int Create() override;
    int CreateData() override { return 1; }
    void Draw(KDC* dc) const override;
    // The reference and the target, dotted.
    void DrawSelect(KDC* dc) const override;

private:
    // 1 to 4 as in the list above; 0 for a list of no form.
    int Form() const;
};
