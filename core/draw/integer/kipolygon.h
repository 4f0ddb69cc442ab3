#pragma once

#include <cstdint>
#include <vector>

// A closed outline of integer points (thousandths of a millimetre): edge i
// runs from point i to point (i + 1) mod n. The arrays are open to users and
// subclasses; the marker's pieces derive from this class.
class KIPolygon {
public:
    KIPolygon() = default;
    KIPolygon(const KIPolygon& other) = default;
    KIPolygon& operator=(const KIPolygon& other) = default;
    virtual ~KIPolygon();

    void Move(int32_t dx, int32_t dy);
    void Rotate(int32_t cx, int32_t cy, double a);
    void Symmetry(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // Bounding box; the outputs are left as they were when there are no points.
    void Rect(int32_t& l, int32_t& t, int32_t& r, int32_t& b) const;
    // Mean of the points (toward zero); nothing written when empty.
    void GetCenter(int32_t* cx, int32_t* cy) const;
    int FindPoint(int32_t px, int32_t py) const;
    // Whether an edge, the closing one included, crosses the rectangle.
    bool PtInRect(int32_t l, int32_t t, int32_t r, int32_t b) const;
    void Swap();
    void Trim();
    // The perimeter, closing edge included.
    double GetLength() const;
    int MapPoint(int32_t* px, int32_t* py) const;
    int InterceptPolyline(int32_t x1, int32_t y1, int32_t x2, int32_t y2, std::vector<int32_t>& xs,
                          std::vector<int32_t>& ys) const;
    bool RevrseInterceptPolyline(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                 std::vector<int32_t>& xs, std::vector<int32_t>& ys) const;
    // The open chain of the outline moved sideways, the rate taken over the
    // whole perimeter.
    void ParallelPolyline(std::vector<int32_t>& xs, std::vector<int32_t>& ys, double d0,
                          double d1) const;
    // The crossing of the ray from A through B with the outline nearest to B;
    // (ox, oy) = (0, 0) first. The mode is not used.
    bool IntersectPoint(int32_t* ox, int32_t* oy, int32_t ax, int32_t ay, int32_t bx, int32_t by,
                        int mode) const;
    // The outermost crossings of the infinite line A-B with the outline,
    // ordered by x (by y for a vertical line); false with fewer than two.
    bool IntersectPoint(int32_t* x1, int32_t* y1, int* edge1, int32_t* x2, int32_t* y2,
                        int* edge2, int32_t ax, int32_t ay, int32_t bx, int32_t by) const;

    // Signed area: negative for an outline running counterclockwise with y up.
    double GetArea() const;
    // 2 on the outline (vertices and crossings found by the ray), 1 inside,
    // 0 outside.
    int PtIsIn(int32_t px, int32_t py) const;

    std::vector<int32_t> x;
    std::vector<int32_t> y;
};
