#pragma once

#include <cstdint>

#include "plotserver/output/gpolyline.h"

// A plot file's polyline as the output paths read it: its points with the
// line type (0 solid, 1-3 dash patterns) and the pen in Data.
struct PenPolyline {
    int32_t lineType = 0;
    int32_t data = 0;  // the pen group: 0, 1, 2 in a PLT file
    GPolyline points;
};
