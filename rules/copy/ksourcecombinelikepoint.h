#pragma once

#include "core/model/rules/ksource.h"

class KPoint;

// P carried with the reference segment C-E onto the segment A-B, as the
// joining tool places a copied piece against another. The mode (1, 2 or 3,
// the rule's constant) is stored for the tool and does not move D.
class KSourceCOMBINELikePoint : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 67;

    KSourceCOMBINELikePoint();
    KSourceCOMBINELikePoint(KPoint* dest, KPoint* a, KPoint* b, KPoint* c, KPoint* e, KPoint* p,
                            int mode);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    int IsValidate() const override { return 1; }
    // Only with exactly five points and one constant; otherwise 0 and D stays.
    int Create() override;
    int CreateData() override { return 1; }
    void Draw(KDC* dc) const override;
    // The two segments and an arrow from P to D.
    void DrawSelect(KDC* dc) const override;

private:
    bool Computes() const;
};
