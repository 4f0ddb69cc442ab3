#pragma once

#include "core/model/rules/ksource.h"

class KPoint;
class KPolygon;
class KPolyline;

// The point at a ratio of the shorter or longer part of an outline between
// two of its points. Constants: the ratio t, then the part selector
// (-1 the shorter, -2 the longer; the backward part when they are equal).
class KSourceOUTLINEPartPoint : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 66;
    static constexpr double kShorter = -1;
    static constexpr double kLonger = -2;

    KSourceOUTLINEPartPoint();
    KSourceOUTLINEPartPoint(KPoint* dest, KPolygon* outline, KPoint* a, KPoint* b, double t,
                            double s);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    int IsValidate() const override { return 1; }
    // 1 without computing unless there are three sources and two constants;
    // 0 (D stays) when A or B is not a parent of the outline's rule or no
    // part can be cut.
    int Create() override;
    int CreateData() override { return 1; }
    void Draw(KDC* dc) const override;
    // The chosen part of the outline.
    void DrawSelect(KDC* dc) const override;

private:
    // The chosen part; false when there is none.
    bool Part(KPolyline& part) const;
};
