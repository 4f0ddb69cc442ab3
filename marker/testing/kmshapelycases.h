#pragma once

#include <ostream>

#include "marker/model/geometry/kmoutline.h"

// Lines of the case file that tests/shapely_check.py reads.
namespace kmsample {

// "overlap <0|1> <n> x y ... <m> x y ...": whether we say the two outlines
// share area.
inline void WriteOverlapCase(std::ostream& out, bool ours, const KMOutline& a, const KMOutline& b) {
    const auto ring = [&out](const KMOutline& o) {
        out << ' ' << o.x.size();
        for (size_t i = 0; i < o.x.size(); ++i) out << ' ' << o.x[i] << ' ' << o.y[i];
    };
    out << "overlap " << (ours ? 1 : 0);
    ring(a);
    ring(b);
    out << '\n';
}

}  // namespace kmsample
