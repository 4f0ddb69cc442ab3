#pragma once

#include "core/model/rules/ksource.h"

class KPoint;

// P moved by T - F, then turned about T so that the direction F -> F2
// carried to T lines up with T -> T2.
class KSourceCombineTransPoint : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 56;

    KSourceCombineTransPoint();
    KSourceCombineTransPoint(KPoint* dest, KPoint* p, KPoint* f, KPoint* t, KPoint* f2, KPoint* t2);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    // One destination point and exactly the 5 points.
    int IsValidate() const override;
    int Create() override;
    int CreateData() override { return 1; }
    // In the solid pen of moved copies.
    void Draw(KDC* dc) const override;
    // The two vectors and an arrow from P to D.
    void DrawSelect(KDC* dc) const override;

private:
    const KPoint& Src(int index) const;
};
