#pragma once

#include "core/model/rules/ksource.h"

class KData;
class KPoint;
class KPolyline;

// Where the line from E through P meets a curve, P being C moved across the
// direction A->B by the distance. Sources: curve, A, B, C, E.
class KCurvePleateVertPointSource : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 84;

    KCurvePleateVertPointSource();
    KCurvePleateVertPointSource(KPoint* dest, KPolyline* curve, KPoint* a, KPoint* b, KPoint* c,
                                KPoint* e, KData* distance);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    // A curve and four points.
    int IsValidate() const override;
    // 0, the point staying, for other lists, a curve of fewer than two
    // points or a line that misses it.
    int Create() override;
    int CreateData() override { return 1; }
    int Draging(double, double) override { return 1; }
    void Draw(KDC* dc) const override;
    // The curve, an arrow C->P and an arrow E->D.
    void DrawSelect(KDC* dc) const override;

    // C moved across the direction A->B by d.
    static void OffsetPoint(double& px, double& py, const KPoint& a, const KPoint& b,
                            const KPoint& c, double d);
};
