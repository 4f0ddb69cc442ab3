#pragma once

#include <cstdint>

#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "pattern/grading/ksewinfo.h"

// The working record of one point of a clean outline while its seam
// allowance is built: the clean edge that starts there, that edge offset by
// its seam amounts, the corner values at the point (incoming: start fields,
// outgoing: end fields) and the corner points built there.
struct KPointSewInfo {
    KPolyline edgeLine;
    KPolyline sewLine;
    KSewInfo corner;
    KPolyline cornerLine;
    int32_t hemEnd = 0;  // 1 at an end of the fold edge
    // The point the fold line runs through at a fold end: the meeting point
    // of the two seam lines there, else the outline point itself.
    KPoint hemPoint;
};
