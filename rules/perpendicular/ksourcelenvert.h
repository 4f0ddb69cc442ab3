#pragma once

#include "core/model/rules/ksource.h"

class KData;
class KPoint;
class KPolyline;

// The point where the parallel to A-B at distance |length|, on the side of a
// reference point M, crosses the line C-E (sources A, B, C, E; M the midpoint
// of C-E) or the curve (sources A, B, curve; M the curve's middle vertex).
// The length is kept unsigned: the side always comes from M.
class KSourceLenVert : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 64;
    // How far the parallel is pushed out at both ends to reach the curve, mm.
    static constexpr double kCurveReach = 10000;

    KSourceLenVert();
    KSourceLenVert(KPoint* dest, KPoint* a, KPoint* b, KPoint* c, KPoint* e, KData* length);
    KSourceLenVert(KPoint* dest, KPoint* a, KPoint* b, KPolyline* curve, KData* length);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    // One destination point and one value; the sources are checked by the
    // computation.
    int IsValidate() const override;
    // 0 for sources of neither form, and in the curve form for an empty curve
    // or a parallel that misses it (the point stays).
    int Create() override;
    // |distance of the point from A-B|; 0 for sources of neither form.
    int CreateData() override;
    // Follows the drag.
    int Draging(double dx, double dy) override;
    void Draw(KDC* dc) const override;
    // The line A-B and an arrow from the point's foot on it to the point.
    void DrawSelect(KDC* dc) const override;

private:
    // Which form the sources have: 4 (points), 3 (curve) or 0 (neither).
    int Form() const;
};
