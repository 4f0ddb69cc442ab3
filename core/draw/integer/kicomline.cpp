#include "core/draw/integer/kicomline.h"

#include "core/draw/integer/kichain.h"

KIComline::~KIComline() = default;

void KIComline::Move(int32_t dx, int32_t dy) {
    KIChain::Move(x, y, dx, dy);
}

void KIComline::Rotate(int32_t cx, int32_t cy, double a) {
    KIChain::Rotate(x, y, cx, cy, a);
}

void KIComline::Symmetry(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    KIChain::Symmetry(x, y, x1, y1, x2, y2);
}

void KIComline::Rect(int32_t& l, int32_t& t, int32_t& r, int32_t& b) const {
    KIChain::Rect(x, y, l, t, r, b);
}

void KIComline::GetCenter(int32_t* cx, int32_t* cy) const {
    KIChain::GetCenter(x, y, cx, cy);
}

int KIComline::FindPoint(int32_t px, int32_t py) const {
    return KIChain::FindPoint(x, y, px, py);
}

bool KIComline::PtInRect(int32_t l, int32_t t, int32_t r, int32_t b) const {
    return KIChain::PtInRect(x, y, KIChain::Shape::Pairs, l, t, r, b);
}
