#pragma once

#include <cstdint>
#include <vector>

// An open chain of integer points (thousandths of a millimetre): points 0 to
// n - 1 joined in order. The arrays are open to users and subclasses.
class KIPolyline {
public:
    KIPolyline() = default;
    KIPolyline(const KIPolyline& other) = default;
    KIPolyline& operator=(const KIPolyline& other) = default;
    virtual ~KIPolyline();

    void Move(int32_t dx, int32_t dy);
    void Rotate(int32_t cx, int32_t cy, double a);
    void Symmetry(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // Bounding box; the outputs are left as they were when there are no points.
    void Rect(int32_t& l, int32_t& t, int32_t& r, int32_t& b) const;
    // Mean of the points (toward zero); nothing written when empty.
    void GetCenter(int32_t* cx, int32_t* cy) const;
    int FindPoint(int32_t px, int32_t py) const;
    bool PtInRect(int32_t l, int32_t t, int32_t r, int32_t b) const;
    void Swap();
    void Trim();
    double GetLength() const;
    // Snaps the point onto the chain; the segment's start or the vertex
    // index, -1 with fewer than 2 points.
    int MapPoint(int32_t* px, int32_t* py) const;
    // The part of the chain between the two points: 1 in the chain's
    // direction, -1 against it, 0 when a point cannot be snapped.
    int InterceptPolyline(int32_t x1, int32_t y1, int32_t x2, int32_t y2, std::vector<int32_t>& xs,
                          std::vector<int32_t>& ys) const;
    // The other way along the chain between the same two places.
    bool RevrseInterceptPolyline(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                 std::vector<int32_t>& xs, std::vector<int32_t>& ys) const;
    // The chain moved sideways, from d0 at the first point to d1 at the last.
    void ParallelPolyline(std::vector<int32_t>& xs, std::vector<int32_t>& ys, double d0,
                          double d1) const;
    // The crossing of A-B with the chain nearest to B, (ox, oy) = A first:
    // mode 0 on A-B, 1 not before A, other anywhere on the line.
    bool IntersectPoint(int32_t* ox, int32_t* oy, int32_t ax, int32_t ay, int32_t bx, int32_t by,
                        int mode) const;

    // The point at fraction t of the length (beyond the ends along the end
    // segments); clamp limits t to [0, 1].
    bool MapScalePoint(int32_t* px, int32_t* py, double t, int clamp) const;
    // The same with a length from the first point.
    bool MapLengthPoint(int32_t* px, int32_t* py, double len, int clamp) const;
    double ScaleMapPoint(int32_t px, int32_t py) const;
    // The length along the chain up to the point's projection.
    double LengthMapPoint(int32_t px, int32_t py) const;
    // The direction at point index: towards the next point that differs
    // from it, else from the previous such point.
    void GetTangent(int index, int32_t* sx, int32_t* sy, int32_t* ex, int32_t* ey) const;
    // The segment nearest the point.
    void GetTangent(int32_t* sx, int32_t* sy, int32_t* ex, int32_t* ey, int32_t px,
                    int32_t py) const;

    // Orientation of the ring of n points: 1 counterclockwise with y up, -1
    // clockwise, 0 none.
    static int Direct(const int32_t* xs, const int32_t* ys, int n);

    std::vector<int32_t> x;
    std::vector<int32_t> y;

private:
    // The point at length e along the chain, 0 < e < length.
    void WalkTo(int32_t* px, int32_t* py, double e) const;
};
