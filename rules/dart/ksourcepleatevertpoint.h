#pragma once

#include "core/model/rules/ksource.h"

class KData;
class KPoint;

// Where the line from E through P meets the line L1-L2, P being C moved
// across the direction A->B by the distance; P itself when the two lines
// are parallel. Sources: L1, L2, A, B, C, E.
class KSourcePleateVertPoint : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 85;

    KSourcePleateVertPoint();
    KSourcePleateVertPoint(KPoint* dest, KPoint* l1, KPoint* l2, KPoint* a, KPoint* b, KPoint* c,
                           KPoint* e, KData* distance);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    // Six points.
    int IsValidate() const override;
    // 0, the point staying, for other lists.
    int Create() override;
    int CreateData() override { return 1; }
    int Draging(double, double) override { return 1; }
    void Draw(KDC* dc) const override;
    // The line L1-L2, an arrow C->P and an arrow E->D.
    void DrawSelect(KDC* dc) const override;
};
