#pragma once

#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/model/geometry/kpoint.h"

// The rubber line of the cut and measure tools: empty, or a start point and
// the current end (bed millimetres), and the axis lock that Shift or Ctrl
// holds while pressed, which keeps the line horizontal or vertical.
class KMAxisLine {
public:
    static constexpr unsigned kKeyShift = 16;
    static constexpr unsigned kKeyControl = 17;

    // Lock off and no line.
    void Reset();

    bool HasLine() const { return m_points.size() == 2; }
    // Both ends at the point.
    void Start(const KPoint& at) { m_points = {at, at}; }
    void SetEnd(const KPoint& at) { m_points[1] = at; }
    const KPoint& GetStart() const { return m_points[0]; }
    const KPoint& GetEnd() const { return m_points[1]; }
    void Clear() { m_points.clear(); }

    int GetAxis() const { return m_axis; }
    void SetAxis(int axis) { m_axis = axis; }
    // Shift or Ctrl turning the lock on or off; true when it changed.
    bool KeyDown(unsigned key);
    bool KeyUp(unsigned key);

    // The end kept on the start's row when the line runs more across than
    // down, else on its column (world or device points).
    template <class Point>
    static Point Locked(const Point& start, const Point& end) {
        if (std::abs(end.x - start.x) > std::abs(end.y - start.y)) return Point{end.x, start.y};
        return Point{start.x, end.y};
    }

private:
    int m_axis = 0;
    std::vector<KPoint> m_points;
};
