#pragma once

#include "core/model/rules/ksource.h"

class KLine;
class KPoint;

// Where the line through P parallel to A-B meets the line C-E (sources A, B,
// P, C, E). Loaded files may hold the older form L0, L1, P: the parallel to
// the line L0 through P against the line or the curve L1.
class KSourceParallelPoint : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 35;

    KSourceParallelPoint();
    KSourceParallelPoint(KPoint* dest, KPoint* a, KPoint* b, KPoint* p, KPoint* c, KPoint* e);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    // One destination point and three or five sources, P a point.
    int IsValidate() const override;
    // 1 when the crossing exists; 0 leaves D where it stands.
    int Create() override;
    // Nothing to take back from D.
    int CreateData() override { return 0; }
    void Draw(KDC* dc) const override;
    // The reference line, the target line or curve and the parallel from P to D.
    void DrawSelect(KDC* dc) const override;

private:
    // P of either form.
    const KPoint* Through() const;
};
