#pragma once

#include "core/model/rules/ksource.h"

class KData;
class KObject;
class KPoint;

// Where the parallel to A-B at a distance meets the line C-E, or a line or
// curve target. For a direction A -> B towards +x a positive distance puts
// the parallel towards smaller y. Accepts a drag and moves nothing.
class KSourcePrallelIntersect : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 59;

    KSourcePrallelIntersect();
    KSourcePrallelIntersect(KPoint* dest, KPoint* a, KPoint* b, KPoint* c, KPoint* e,
                            KData* distance);
    KSourcePrallelIntersect(KPoint* dest, KPoint* a, KPoint* b, KObject* target, KData* distance);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    // Three or four sources and one value.
    int IsValidate() const override;
    // 0 when nothing was computed: parallel lines, a missed curve (which
    // puts D on the shifted A as its own operation does) or another target.
    int Create() override;
    int CreateData() override { return 1; }
    int Draging(double, double) override { return 1; }
    // Only when valid.
    void Draw(KDC* dc) const override;
    // The target and an arrow from the shifted line to D.
    void DrawSelect(KDC* dc) const override;

private:
    // A and B shifted across A -> B by the distance; false for a list of
    // the wrong kinds.
    bool Shifted(KPoint& a, KPoint& b) const;
};
