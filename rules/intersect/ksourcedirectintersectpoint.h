#pragma once

#include "core/model/rules/ksource.h"

class KPoint;

// Where a probe from P in one of eight fixed directions meets the line A-B.
// The direction flag is the rule's one constant: 1 left, 2 right, 4 up,
// 8 down, 16 up-left, 32 down-left, 64 up-right, 128 down-right (up is
// towards smaller y). Only the line of the probe matters, so opposite
// flags give the same point.
class KSourceDirectIntersectPoint : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 23;
    // How far the probe point lies from P (mm); only its line is used.
    static constexpr double kProbeLength = 200;

    KSourceDirectIntersectPoint();
    KSourceDirectIntersectPoint(KPoint* dest, KPoint* p, KPoint* a, KPoint* b, int direction);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    // One destination point, the points P, A, B and one constant.
    int IsValidate() const override;
    // The answer of the line intersection: 0 when parallel (D stays).
    int Create() override;
    int CreateData() override { return 1; }
    void Draw(KDC* dc) const override;
    // The line A-B and an arrow from P to D.
    void DrawSelect(KDC* dc) const override;
};
