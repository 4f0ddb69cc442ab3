#pragma once

#include <cstdint>

#include "core/model/values/kdata.h"
#include "pattern/grading/kpointsewtypeeum.h"

class KPoint;

// The seam record of one edge of a piece's clean outline, copied by value.
// The edge is named by its two end points (not owned) and whether the curve
// between them or the straight segment is meant. Start and end are the ends
// where the clean outline, in its own order, enters and leaves the edge,
// whichever point is stored first.
struct KSewInfo {
    KSewInfo();

    // Whether the record names the edge p1-p2 (either order) of that kind.
    bool IsEdge(const KPoint* p1, const KPoint* p2, int curveFlag) const;

    KPoint* point1 = nullptr;
    KPoint* point2 = nullptr;
    int32_t curve = 0;  // 1: the curve between the points
    int32_t hem = 0;    // 1: the fold line of the piece
    int32_t startType = kSewTypeNormal;
    int32_t endType = kSewTypeNormal;
    KData startValue;  // seam allowance at the start end
    KData endValue;
    KData startCut;    // cut-corner amounts (type 3)
    KData endCut;
    KData startVert;   // perpendicular amounts (types 1 and 2)
    KData endVert;
    KData extend1;     // extension amounts of a parallelogram corner (type 7)
    KData extend2;
};
