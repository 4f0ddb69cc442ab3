#pragma once

#include "core/model/geometry/kpoint.h"

// A place on a curve where the curve carrier puts a point of its temporary
// curve rule: a graded point of the piece (source set) or a sample of the
// curve's present shape (source null).
struct KCurveStation {
    KPoint* source = nullptr;  // not owned
    KPoint position;
    int type = -1;
    // Arc-length position along the curve, 0 to 1.
    double fraction = 0;
    // Index of the curve segment holding the position.
    int segment = 0;
};
