#pragma once

#include <vector>

#include "core/model/geometry/kvertexlist.h"

// A compound line: independent straight segments stored as point pairs,
// segment k from point 2k to point 2k + 1 (hatching, notches, strokes). A
// trailing odd point is ignored by the segment operations.
class KComline : public KVertexList {
public:
    static const KRuntimeClass classRecord;
    static constexpr int kObjectID = 5;

    KComline();
    // A free, unnamed compound line with the other's points.
    KComline(const KComline& other);
    // Takes the points only.
    KComline& operator=(const KComline& other);
    ~KComline() override;

    // Appends the segment (x1, y1)-(x2, y2).
    void AddSegment(double x1, double y1, double x2, double y2);
    int GetSegmentCount() const;

    const KRuntimeClass* GetRuntimeClass() const override;
    KObject& Copy(const KObject& other) override;
    int GetObjectID() const override;
    // Sets the outputs to (x1, y1) and finds nothing.
    bool IntersectPoint(double* x, double* y, double x1, double y1, double x2, double y2,
                        int mode) const override;
    void DrawDelete(KDC* dc) const override;

private:
    void DrawVertices(KDC* dc) const override;
};
