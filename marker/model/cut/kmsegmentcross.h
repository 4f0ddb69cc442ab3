#pragma once

#include <cstdint>
#include <vector>

class KIPolygon;

// Crossing bits of KMSegmentCross: the position along the first segment
// (t) and along the second (u).
enum KMCrossBits : int {
    kCrossTBefore = 1,
    kCrossTAfter = 2,
    kCrossTStart = 16,
    kCrossTEnd = 32,
    kCrossTInside = 256,
    kCrossUBefore = 4,
    kCrossUAfter = 8,
    kCrossUStart = 64,
    kCrossUEnd = 128,
    kCrossUInside = 512,
};

// Where segment 1 (x1, y1)-(x2, y2) and segment 2 (x3, y3)-(x4, y4) meet,
// all in thousandths of a millimetre: the OR of one t bit and one u bit,
// with the crossing point in (ox, oy); 0 for parallel segments (point
// untouched). The point keeps full precision.
int KMSegmentCross(int32_t& ox, int32_t& oy, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                   int32_t x3, int32_t y3, int32_t x4, int32_t y4);

// The segment against the edges of a closed outline, last-to-first edge
// first: at the first edge crossed strictly inside both, appends the point
// to xs, ys and answers 1; else the number of entries already in xs.
int KMSegmentCrossOutline(std::vector<int32_t>& xs, std::vector<int32_t>& ys, int32_t x1,
                          int32_t y1, int32_t x2, int32_t y2, const KIPolygon& outline);
