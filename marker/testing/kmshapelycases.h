#pragma once

#include <cstdint>
#include <fstream>
#include <string>

#include "marker/model/bed/kmbed.h"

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

// "inside <length> <width> <n> x y ...": the outline lies in [0, length] by
// [0, width] (a negative length: no limit along x).
inline void WriteInsideCase(std::ostream& out, int64_t length, int64_t width, const KMOutline& a) {
    out << "inside " << length << ' ' << width << ' ' << a.x.size();
    for (size_t i = 0; i < a.x.size(); ++i) out << ' ' << a.x[i] << ' ' << a.y[i];
    out << '\n';
}

// Every placed piece of the bed inside the bed, and every pair whose boxes
// meet said to share no area: the file tests/shapely_check.py reads.
inline bool WriteLayoutCases(const std::string& path, const KMBed& bed, int64_t length,
                             int64_t width) {
    std::ofstream out(path);
    std::vector<KMOutline> placed;
    for (const auto& group : bed.GetArrange()) {
        for (int i = 0; i < group->GetCount(); ++i) {
            placed.push_back(group->GetAt(i)->GetOuterOutline());
            placed.back()._InitRect();
        }
    }
    for (size_t i = 0; i < placed.size(); ++i) {
        WriteInsideCase(out, length, width, placed[i]);
        for (size_t j = 0; j < i; ++j) {
            const KMOutline& a = placed[i];
            const KMOutline& b = placed[j];
            if (a.m_left <= b.m_right && b.m_left <= a.m_right && a.m_top <= b.m_bottom &&
                b.m_top <= a.m_bottom) {
                WriteOverlapCase(out, false, a, b);
            }
        }
    }
    return static_cast<bool>(out);
}

}  // namespace kmsample
