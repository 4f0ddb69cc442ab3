#pragma once

#include "core/model/rules/ksource.h"

class KData;
class KPoint;

// A point turned about a centre C by an amount: an angle, an arc length or
// a chord length (the length mode, the rule's constant, says which; a
// positive amount turns towards smaller y). Forms: C, P (P turned);
// C, P, Q (Q turned, the radius taken from P); C, P, A, B (P turned, then
// the ray from C through it crossed with the line A-B).
class KSourceRotatePoint : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 27;

    KSourceRotatePoint();
    KSourceRotatePoint(KPoint* dest, KPoint* c, KPoint* p, KData* amount);
    KSourceRotatePoint(KPoint* dest, KPoint* c, KPoint* p, KPoint* q, KData* amount);
    KSourceRotatePoint(KPoint* dest, KPoint* c, KPoint* p, KPoint* a, KPoint* b, KData* amount);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    // One destination point, two to four points, one value, one constant.
    int IsValidate() const override;
    // 0 when there is no turning angle (no radius, a chord longer than the
    // diameter) or the ray misses A-B: D stays.
    int Create() override;
    // The amount from the angle at C from P (Q) to D.
    int CreateData() override;
    int Draging(double dx, double dy) override { return DragAndRecord(dx, dy); }
    void Draw(KDC* dc) const override;
    // The lines C-P and C-D with the arc between them, and A-B.
    void DrawSelect(KDC* dc) const override;
    // The group with the choice "数据类型" between the name and the amount.
    int Selected(int group) override;
    int PropertyChanged(int group, int property, int choice) override;

private:
    double Mode() const;
    // The point that is turned: P, or Q in the three-source form.
    const KPoint& Turned() const;
};
