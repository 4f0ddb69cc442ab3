#pragma once

#include <cstddef>
#include <vector>

#include "apps/layport/mak/kmakrecord.h"

// A named polyline of an older marker file; its point list may be empty.
class KMakLine : public KMakRecord {
public:
    struct Point {
        double x = 0.0;
        double y = 0.0;
    };

    const std::vector<Point>& GetPoints() const { return m_points; }

    // Head, point count, then each point as x and y.
    bool Read(KMakReader& in);
    // The record version and the point count.
    static size_t MinBytes(double /*version*/) { return 8; }

private:
    std::vector<Point> m_points;
};
