#pragma once

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "core/model/geometry/kpolygon.h"
#include "platform/text/knumbertext.h"

// Whether a computed outline is a simple closed polygon: no two edges meet
// except neighbours at their shared vertex, and no edge turns straight back
// over the one before it. "" when simple, otherwise what is wrong.
inline std::string OutlineProblem(const KPolygon& outline) {
    struct P {
        double x, y;
    };
    std::vector<P> v;
    for (size_t i = 0; i < outline.m_x.size(); ++i) {
        const P p{outline.m_x[i], outline.m_y[i]};
        if (v.empty() || std::hypot(p.x - v.back().x, p.y - v.back().y) > 1e-9) {
            v.push_back(p);
        }
    }
    while (v.size() > 1 && std::hypot(v.front().x - v.back().x, v.front().y - v.back().y) <= 1e-9) {
        v.pop_back();
    }
    const size_t n = v.size();
    if (n < 3) {
        return "fewer than three vertices";
    }
    constexpr double kEps = 1e-9;
    const auto cross = [](P o, P a, P b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    const auto within = [](P a, P b, P p) {
        return std::fmin(a.x, b.x) - kEps <= p.x && p.x <= std::fmax(a.x, b.x) + kEps &&
               std::fmin(a.y, b.y) - kEps <= p.y && p.y <= std::fmax(a.y, b.y) + kEps;
    };
    const auto side = [&](P o, P a, P b) {
        const double c = cross(o, a, b);
        const double scale = std::hypot(a.x - o.x, a.y - o.y) * std::hypot(b.x - o.x, b.y - o.y);
        return std::fabs(c) <= kEps * (scale + 1) ? 0 : (c > 0 ? 1 : -1);
    };
    // Segments ab and cd meet, touching and overlapping included.
    const auto meet = [&](P a, P b, P c, P d) {
        const int d1 = side(a, b, c), d2 = side(a, b, d), d3 = side(c, d, a), d4 = side(c, d, b);
        if (d1 * d2 < 0 && d3 * d4 < 0) {
            return true;
        }
        return (d1 == 0 && within(a, b, c)) || (d2 == 0 && within(a, b, d)) ||
               (d3 == 0 && within(c, d, a)) || (d4 == 0 && within(c, d, b));
    };
    const auto at = [&](size_t i) {
        return "edge " + std::to_string(i) + " (" + KNumberText::FormatTrimmed(v[i].x) + ", " +
               KNumberText::FormatTrimmed(v[i].y) + ")";
    };
    for (size_t i = 0; i < n; ++i) {
        const P a = v[i], b = v[(i + 1) % n], c = v[(i + 2) % n];
        // The next edge running back along this one.
        if (side(a, b, c) == 0 && (b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y) < 0) {
            return "folds back at " + at((i + 1) % n);
        }
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) {
                continue;  // the closing edge meets the first at vertex 0
            }
            if (meet(a, b, v[j], v[(j + 1) % n])) {
                return at(i) + " meets " + at(j);
            }
        }
    }
    return "";
}
