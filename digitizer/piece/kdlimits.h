#pragma once

#include <cmath>

namespace KDLimits {

// No digitizer board is a hundred metres across. A file with coordinates or
// steps beyond that (or not numbers at all) is corrupt, and the curve fitting
// samples every few millimetres of a run, so a run out there would never end.
inline constexpr double kCoordinateLimit = 1e5;

inline bool Plausible(double value) {
    return std::isfinite(value) && std::abs(value) <= kCoordinateLimit;
}

}  // namespace KDLimits
