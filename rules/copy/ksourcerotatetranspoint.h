#pragma once

#include "core/model/rules/ksource.h"

class KPoint;

// P turned about C by the angle at C from A to B (P itself when A = B).
class KSourceRotateTransPoint : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 55;

    KSourceRotateTransPoint();
    KSourceRotateTransPoint(KPoint* dest, KPoint* p, KPoint* c, KPoint* a, KPoint* b);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    // One destination point and exactly the 4 points.
    int IsValidate() const override;
    int Create() override;
    int CreateData() override { return 1; }
    // In the solid pen of moved copies.
    void Draw(KDC* dc) const override;
    // The arms C-A and C-B and an arrow from P to D.
    void DrawSelect(KDC* dc) const override;

private:
    const KPoint& Src(int index) const;
};
