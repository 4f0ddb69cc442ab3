#pragma once

#include "core/model/rules/ksource.h"

class KPoint;

// The union point: x from the second source, y from the first. It cannot be
// dragged; it keeps where the tool put it until the next recomputation.
class KSource2Px : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 17;

    KSource2Px();
    KSource2Px(KPoint* dest, KPoint* first, KPoint* second);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    // One destination point and two source points.
    int IsValidate() const override;
    int Create() override;
    // Nothing to take from the destination.
    int CreateData() override { return 1; }
    void Draw(KDC* dc) const override;
    // Arrows from both sources to the destination.
    void DrawSelect(KDC* dc) const override;
};
