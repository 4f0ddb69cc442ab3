#pragma once

#include "core/model/rules/ksource.h"

class KPoint;

// P carried with the segment A1-B1 onto the segment A2-B2: D stands to A2-B2
// as P stands to A1-B1 (a pure move by A2 - A1 when A1 and B1 coincide).
class KSourceLikePoint : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 39;

    KSourceLikePoint();
    KSourceLikePoint(KPoint* dest, KPoint* p, KPoint* a1, KPoint* b1, KPoint* a2, KPoint* b2);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    // One destination point and exactly the 5 points.
    int IsValidate() const override;
    int Create() override;
    int CreateData() override { return 1; }
    void Draw(KDC* dc) const override;
    // The two segments and an arrow from P to D.
    void DrawSelect(KDC* dc) const override;

private:
    const KPoint& Src(int index) const;
};
