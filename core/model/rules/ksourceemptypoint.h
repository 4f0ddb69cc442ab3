/*
 * Declares the rule for a free point. It is always valid, and Create and CreateData succeed
 * without doing anything because the point's own position is its only data. A selected point is
 * drawn just like an unselected one.
 */
#pragma once

#include "core/model/rules/ksource.h"

class KPoint;

// Marks a free point that nothing else determines; dragging moves it.
class KSourceEmptyPoint : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 1001;

    KSourceEmptyPoint();
    explicit KSourceEmptyPoint(KPoint* point);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    int IsValidate() const override { return 1; }
    int Create() override { return 1; }
    int CreateData() override { return 1; }
    int Draging(double dx, double dy) override;
    // A green point.
    void Draw(KDC* dc) const override;
    // Selection keeps the green fill instead of the base class's red pen.
    void DrawSelect(KDC* dc) const override { Draw(dc); }
};
