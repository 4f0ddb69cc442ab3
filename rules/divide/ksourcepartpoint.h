#pragma once

#include <vector>

#include "core/model/rules/ksource.h"

class KData;
class KObject;
class KPoint;
class KPolyline;

// The point at the ratio t between A and B, moved on by an extra length
// along A -> B when there is one; or at the ratio t of the length of a chain
// of points and curves, flattened in order into one polyline.
class KSourcePartPoint : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 36;

    KSourcePartPoint();
    KSourcePartPoint(KPoint* dest, KPoint* a, KPoint* b, KData* t);
    KSourcePartPoint(KPoint* dest, KPoint* a, KPoint* b, KData* t, KData* length);
    KSourcePartPoint(KPoint* dest, const std::vector<KObject*>& chain, KData* t);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    int IsValidate() const override { return 1; }
    // 0 for lists of no form (D stays); a chain too short to measure leaves D.
    int Create() override;
    // Nothing: a dragged division point returns to its ratio when recomputed.
    int CreateData() override { return 1; }
    int Draging(double dx, double dy) override { return DragAndRecord(dx, dy); }
    void Draw(KDC* dc) const override;
    // The line A-B or the chain, and an arrow from its start to D.
    void DrawSelect(KDC* dc) const override;

private:
    // The chain flattened: points add their place, curves all their points.
    void Flatten(KPolyline& chain) const;
    bool IsPair() const;
};
