#pragma once

#include <cstdint>
#include <vector>

// Separate two-point segments of integer points: (0, 1), (2, 3), ...; an odd
// last point belongs to no segment. The arrays are open to users and
// subclasses.
class KIComline {
public:
    KIComline() = default;
    KIComline(const KIComline& other) = default;
    KIComline& operator=(const KIComline& other) = default;
    virtual ~KIComline();

    void Move(int32_t dx, int32_t dy);
    void Rotate(int32_t cx, int32_t cy, double a);
    void Symmetry(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // Bounding box; the outputs are left as they were when there are no points.
    void Rect(int32_t& l, int32_t& t, int32_t& r, int32_t& b) const;
    // Mean of the points (toward zero); nothing written when empty.
    void GetCenter(int32_t* cx, int32_t* cy) const;
    int FindPoint(int32_t px, int32_t py) const;
    // Whether one of the pairs crosses the rectangle.
    bool PtInRect(int32_t l, int32_t t, int32_t r, int32_t b) const;

    std::vector<int32_t> x;
    std::vector<int32_t> y;
};
