#pragma once

#include <ostream>

#include "marker/model/geometry/kmoutline.h"

// Lines of the case files that tests/shapely_check.py and tests/cut_check.py
// read.
namespace kmsample {

// "<tag> <n> x y ...": one outline.
inline void WriteOutline(std::ostream& out, const char* tag, const KMOutline& o) {
    out << tag << ' ' << o.x.size();
    for (size_t i = 0; i < o.x.size(); ++i) out << ' ' << o.x[i] << ' ' << o.y[i];
    out << '\n';
}

// One cut: the piece, the halves' clean outlines, then their outer ones.
inline void WriteCutCase(std::ostream& out, const KMOutline& piece, const KMOutline& clean1,
                         const KMOutline& clean2, const KMOutline& outer1,
                         const KMOutline& outer2) {
    WriteOutline(out, "piece", piece);
    WriteOutline(out, "clean1", clean1);
    WriteOutline(out, "clean2", clean2);
    WriteOutline(out, "outer1", outer1);
    WriteOutline(out, "outer2", outer2);
}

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
