#pragma once

#include "core/model/rules/ksource.h"

class KPoint;
class KPolygon;

// The crossing of the lines A-B and C-E, or where the line from A through B
// meets an outline (of the crossings on its edges not behind A, the one
// nearest B; the outline puts D on (0, 0) when there is none). Create
// answers 0 in both forms, as the tools that read it expect.
class KSourceIntersectPoint : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 28;

    KSourceIntersectPoint();
    KSourceIntersectPoint(KPoint* dest, KPoint* a, KPoint* b, KPolygon* outline);
    KSourceIntersectPoint(KPoint* dest, KPoint* a, KPoint* b, KPoint* c, KPoint* e);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    // One destination point and A, B, outline or A, B, C, E.
    int IsValidate() const override;
    int Create() override;
    int CreateData() override { return 1; }
    void Draw(KDC* dc) const override;
    // The lines A-B and C-E, or A-B alone.
    void DrawSelect(KDC* dc) const override;

private:
    KPolygon* Outline() const;
};
