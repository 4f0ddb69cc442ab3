#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "marker/model/geometry/kmoutline.h"

// Outlines for the marker tests, in thousandths of a millimetre, with their
// caches refreshed. closed repeats the first vertex at the end, as converted
// pieces and grown outlines do.
namespace kmsample {

inline KMOutline Outline(std::initializer_list<std::pair<int32_t, int32_t>> points,
                         bool closed = false) {
    KMOutline outline;
    for (const auto& [px, py] : points) outline.AddPoint(px, py);
    if (closed && outline.GetPointCount() > 0) outline.AddPoint(outline.x[0], outline.y[0]);
    outline._InitRect();
    outline._InitArea();
    return outline;
}

// The rectangle from (left, top) to (right, bottom), running clockwise as
// displayed.
inline KMOutline Rect(int32_t left, int32_t top, int32_t right, int32_t bottom,
                      bool closed = false) {
    return Outline({{left, top}, {right, top}, {right, bottom}, {left, bottom}}, closed);
}

}  // namespace kmsample
