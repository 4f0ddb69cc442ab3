#pragma once

#include "core/model/rules/ksource.h"

class KPoint;

// The foot of the perpendicular from P on the line A-B (sources A, B, P), or
// on the line through C parallel to A-B (A, B, C, P). It is always valid and
// cannot be dragged; with other sources it stays where it is.
class KSourceVertFootPoint : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 31;

    KSourceVertFootPoint();
    KSourceVertFootPoint(KPoint* dest, KPoint* a, KPoint* b, KPoint* p);
    KSourceVertFootPoint(KPoint* dest, KPoint* a, KPoint* b, KPoint* c, KPoint* p);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    int IsValidate() const override { return 1; }
    // 1 with the foot placed, or with a source count it does not compute
    // (nothing moves); 0 when an entry of a computed form is no point.
    int Create() override;
    int CreateData() override { return 1; }
    void Draw(KDC* dc) const override;
    // The line A-B and an arrow from P to the foot.
    void DrawSelect(KDC* dc) const override;

private:
    // Whether the destination and the sources are points of a computed form.
    bool HasPoints() const;
};
