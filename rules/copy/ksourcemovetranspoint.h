#pragma once

#include "core/model/rules/ksource.h"

class KPoint;

// P moved by the vector from F to T.
class KSourceMoveTransPoint : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 54;

    KSourceMoveTransPoint();
    KSourceMoveTransPoint(KPoint* dest, KPoint* p, KPoint* f, KPoint* t);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    // One destination point and exactly the 3 points.
    int IsValidate() const override;
    int Create() override;
    int CreateData() override { return 1; }
    // In the solid pen of moved copies.
    void Draw(KDC* dc) const override;
    // The vector F-T and an arrow from P to D.
    void DrawSelect(KDC* dc) const override;

private:
    const KPoint& Src(int index) const;
};
