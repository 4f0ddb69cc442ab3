#pragma once

#include "core/model/rules/ksource.h"

class KData;
class KPoint;
class KPolyline;

// Where the line from the centre C through P turned about C meets a curve.
// The amount turns by an angle (degrees), or, when it is a length, by an
// arc (length mode 1) or a chord (any other mode) on the radius |C P|.
// Sources: curve, C, P. Value: the amount. Constant: the length mode.
class KCurveRotatePointSource : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 9;
    static constexpr int kArcMode = 1;
    static constexpr int kChordMode = 2;
    static constexpr int kAngleMode = 0;

    KCurveRotatePointSource();
    KCurveRotatePointSource(KPoint* dest, KPolyline* curve, KPoint* c, KPoint* p, KData* amount);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    int IsValidate() const override;
    // 1 with the point staying when the line misses or no angle exists
    // (a length on a radius of 0, a chord longer than the diameter).
    int Create() override;
    // The amount from the angle at C from P to the point.
    int CreateData() override;
    int Draging(double dx, double dy) override { return DragAndRecord(dx, dy); }
    void Draw(KDC* dc) const override;
    // The curve, the line C-P, an arrow C->D and the arc from P to D.
    void DrawSelect(KDC* dc) const override;
    // The name, the choice "数据类型" and the amount.
    int Selected(int group) override;
    // Row 1 switches the meaning of the amount and recomputes it from the
    // point; row 2 takes a new amount.
    int PropertyChanged(int group, int property, int choice) override;

private:
    // 0 arc, 1 chord, 2 angle: the position in the choice list.
    int Choice() const;
    int LengthMode() const;
};
