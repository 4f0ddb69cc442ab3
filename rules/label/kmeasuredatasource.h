#pragma once

#include "core/model/rules/ksource.h"

class KMeasureData;
class KPoint;
class KPolyline;

// Keeps a measurement up to date. A length measurement sums its items, read
// from the source list in order: a point pair (their distance) or two points
// and a curve (the length of the curve's part between them), each signed by
// the constant at the item's first source index (-1 when that constant is
// below 0). Any other kind of value measures the angle at source 0 from
// source 1 to source 2, in degrees.
class KMeasureDataSource : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 44;

    KMeasureDataSource();
    explicit KMeasureDataSource(KMeasureData* measure);
    KMeasureDataSource(KMeasureData* measure, KPoint* p, KPoint* q);
    KMeasureDataSource(KMeasureData* measure, KPoint* p, KPoint* q, KPolyline* curve);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    int IsValidate() const override { return 1; }
    // Stores the total. The walk over the items stops at the first source
    // that starts none (the sum so far is kept); 0, nothing stored, without a
    // measurement or, for an angle, without three points.
    int Create() override;
    int CreateData() override { return 1; }
    void Draw(KDC*) const override {}
    // The measured items as dimensions, or the angle's arms and arc.
    void DrawSelect(KDC* dc) const override;

private:
    KMeasureData* Measure() const;
    bool IsLength() const;
    // The items of a length measurement: calls item(first index, P, Q,
    // curve or null) for each.
    template <typename Visit>
    void WalkItems(Visit item) const;
    double Sign(int index) const;
};
