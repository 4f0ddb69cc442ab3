#pragma once

#include "core/model/rules/ksource.h"

class KPoint;
class KPolyline;

// Where the tangent of a curve at P meets the line C-E (curve, P, C, E) or,
// in files, a second curve (curve, P, curve2). Every computation first
// moves P itself onto its nearest place of the curve, and P keeps it.
class KSourceTangentInsectPoint : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 38;

    KSourceTangentInsectPoint();
    KSourceTangentInsectPoint(KPoint* dest, KPolyline* curve, KPoint* p, KPoint* c, KPoint* e);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    int IsValidate() const override;
    // 0 when the tangent misses (D stays) or the curve gives none.
    int Create() override;
    int CreateData() override { return 1; }
    void Draw(KDC* dc) const override;
    // An arrow from P to D and the line C-E when there is one.
    void DrawSelect(KDC* dc) const override;
};
