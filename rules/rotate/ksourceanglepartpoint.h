#pragma once

#include "core/model/rules/ksource.h"

class KData;
class KPoint;

// A point dividing the angle at O from A to B, taken the short way round:
// on the circle about O through A at the ratio t of the angle (O, A, B and
// t), at a length from O in that direction (O, A, B, t and the length), or
// P turned about O by t of the angle or by an arc length (O, A, B, P and
// one amount, whose value type says which).
class KSourceAnglePartPoint : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 62;

    KSourceAnglePartPoint();
    KSourceAnglePartPoint(KPoint* dest, KPoint* o, KPoint* a, KPoint* b, KData* ratio);
    KSourceAnglePartPoint(KPoint* dest, KPoint* o, KPoint* a, KPoint* b, KData* ratio,
                          KData* length);
    KSourceAnglePartPoint(KPoint* dest, KPoint* o, KPoint* a, KPoint* b, KPoint* p,
                          KData* amount);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    // One destination point and three or four points.
    int IsValidate() const override;
    // 0 without the values the form reads (D stays).
    int Create() override;
    // The amount from where D stands; only the four-point form with one value.
    int CreateData() override;
    int Draging(double dx, double dy) override { return DragAndRecord(dx, dy); }
    void Draw(KDC* dc) const override;
    // The arms O-A and O-B and an arrow from O to D.
    void DrawSelect(KDC* dc) const override;
    // The four-point form with one value shows "数据类型" ("比例", "长度").
    int Selected(int group) override;
    int PropertyChanged(int group, int property, int choice) override;

private:
    // The angle from O->A to O->B brought into (-pi, pi].
    double Delta() const;
    bool TurnsP() const;
};
