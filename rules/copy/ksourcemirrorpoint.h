#pragma once

#include "core/model/rules/ksource.h"

class KPoint;

// P turned half a turn about C: D = 2C - P.
class KSourceMirrorPoint : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 47;

    KSourceMirrorPoint();
    KSourceMirrorPoint(KPoint* dest, KPoint* p, KPoint* c);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    // One destination point and exactly the 2 points.
    int IsValidate() const override;
    int Create() override;
    int CreateData() override { return 1; }
    void Draw(KDC* dc) const override;
    // An arrow from P through C to D.
    void DrawSelect(KDC* dc) const override;

private:
    const KPoint& Src(int index) const;
};
