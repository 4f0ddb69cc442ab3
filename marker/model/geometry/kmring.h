#pragma once

#include <cstdint>
#include <vector>

// Exact predicates on closed rings of integer points, shifted by an offset
// without copying: the overlap test of marker outlines runs them on the
// caller's outlines, which stay untouched (engines read them from worker
// threads). Products are formed in 128 bits, so no coordinate overflows.
namespace kmring {

struct Ring {
    const std::vector<int32_t>& x;
    const std::vector<int32_t>& y;
    int64_t dx = 0;
    int64_t dy = 0;

    int Count() const;
    int64_t X(int i) const { return x[i] + dx; }
    int64_t Y(int i) const { return y[i] + dy; }
};

// Where a point given in doubled coordinates (2x, 2y) lies: 1 strictly
// inside, 2 on the ring (edge is then the index of an edge holding it), 0
// outside.
int Locate(const Ring& ring, int64_t px2, int64_t py2, int* edge = nullptr);

// Whether an edge of a crosses an edge of b at a point inside both.
bool EdgesCrossProperly(const Ring& a, const Ring& b);

// Whether a's boundary runs through b's interior, or along b's boundary with
// both interiors on the same side. With no proper crossing, the interiors of
// two simple rings share area exactly when this holds for a against b or b
// against a.
bool BoundaryEntersInterior(const Ring& a, const Ring& b);

}  // namespace kmring
