#pragma once

#include "core/model/rules/ksource.h"

class KPoint;

// P mirrored in the line A-B (sources P, A, B), or in the line through the
// midpoints of A1, A2 and of B1, B2 (sources P, A1, B1, A2, B2). A line
// whose points coincide mirrors nothing: D stays.
class KSourceSymPoint : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 40;

    KSourceSymPoint();
    KSourceSymPoint(KPoint* dest, KPoint* p, KPoint* a, KPoint* b);
    KSourceSymPoint(KPoint* dest, KPoint* p, KPoint* a1, KPoint* b1, KPoint* a2, KPoint* b2);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    // One destination point and three or five points.
    int IsValidate() const override;
    int Create() override;
    int CreateData() override { return 1; }
    void Draw(KDC* dc) const override;
    // The mirror line and an arrow from P to D.
    void DrawSelect(KDC* dc) const override;

private:
    void MirrorLine(KPoint& a, KPoint& b) const;
};
