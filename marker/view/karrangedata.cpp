/*
 * Places the chart's pieces. Each item keeps an unmoved copy of its outline plus a rotation and an
 * offset, and every query rebuilds the placed outline by turning that copy about its box centre
 * and then shifting it. AutoMark reads each item's placed box and orders the items by area when
 * asked. It stacks them into columns whose summed heights stay below the width, then moves each
 * item by the distance between its new and old box corners.
 */
#include "marker/view/karrangedata.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
struct Box {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// One item on its way through the column layout.
struct Record {
    A_KArrangeData* item = nullptr;
    Box box;      // where the item stands
    Box working;  // where the layout puts it
    int64_t key = 0;
};
}  // namespace

void A_KArrangeData::GetCenter(int32_t& cx, int32_t& cy) const {
    int32_t l = 0, t = 0, r = 0, b = 0;
    m_outline.Rect(l, t, r, b);
    // Sums in 64 bits so two large coordinates cannot overflow; the division truncates toward
    // zero, so a box from -3 to 0 has centre -1.
    cx = static_cast<int32_t>((int64_t{l} + r) / 2);
    cy = static_cast<int32_t>((int64_t{t} + b) / 2);
}

KIPolygon A_KArrangeData::GetPlacedOutline() const {
    KIPolygon placed = m_outline;
    if (m_rotation != 0) {
        int32_t cx = 0, cy = 0;
        GetCenter(cx, cy);
        placed.Rotate(cx, cy, m_rotation);
    }
    placed.Move(m_offset.x, m_offset.y);
    return placed;
}

// Measures the box of the turned but unshifted outline and negates its corner: for a turned box
// starting at (-200, 50) the offset becomes (200, -50), so the placed box starts at (0, 0).
void A_KArrangeData::Zero() {
    m_offset = KIPoint(0, 0);
    KIPolygon turned = m_outline;
    int32_t l = 0, t = 0, r = 0, b = 0;
    turned.Rect(l, t, r, b);
    if (m_rotation != 0) {
        turned.Rotate(static_cast<int32_t>((int64_t{l} + r) / 2),
                      static_cast<int32_t>((int64_t{t} + b) / 2), m_rotation);
        turned.Rect(l, t, r, b);
    }
    m_offset = KIPoint(KIPoint::Trunc(-double(l)), KIPoint::Trunc(-double(t)));
}

void A_KArrangeData::Move(int32_t dx, int32_t dy) { m_offset.Move(dx, dy); }

bool A_KArrangeData::PtIsIn(int32_t x, int32_t y) const {
    return GetPlacedOutline().PtIsIn(x, y) > 0;
}

bool A_KArrangeData::IsInRect(int32_t x1, int32_t x2, int32_t y1, int32_t y2) const {
    int32_t l = 0, t = 0, r = 0, b = 0;
    GetPlacedOutline().Rect(l, t, r, b);
    return !(l > x2 || r < x1 || t > y2 || b < y1);
}

void KArrangeData::Add(std::unique_ptr<A_KArrangeData> item) {
    // A null item is ignored; otherwise the item's owner is set to this layout before the list
    // takes it.
    if (!item) return;
    item->m_owner = this;
    m_items.push_back(std::move(item));
}

void KArrangeData::AutoMark(KMA_SORT sort) {
    std::vector<Record> pending;
    pending.reserve(m_items.size());
    for (const auto& item : m_items) {
        Record record;
        record.item = item.get();
        Box& box = record.box;
        item->GetPlacedOutline().Rect(box.left, box.top, box.right, box.bottom);
        record.working = box;
        record.key = static_cast<int64_t>(std::trunc(std::fabs(item->m_outline.m_area)));
        pending.push_back(record);
    }
    if (sort == kSortArea) {
        // An exchange sort, as the layout has always been ordered: equal keys
        // are never swapped with each other directly.
        for (size_t i = 0; i < pending.size(); ++i) {
            for (size_t q = i + 1; q < pending.size(); ++q) {
                if (pending[i].key < pending[q].key) std::swap(pending[i], pending[q]);
            }
        }
    }
    int64_t rightmost = 0;
    size_t next = 0;
    while (next < pending.size()) {
        size_t end = next;
        int64_t height = 0;
        while (end < pending.size()) {
            const Box& b = pending[end].box;
            const int64_t h = int64_t{b.bottom} - b.top;
            // A column takes items while the summed height stays strictly below the width: with
            // width 1000 and heights 400, 500, 200 it takes the first two (900) and stops before
            // 1100.
            if (height + h >= m_width) break;
            height += h;
            ++end;
        }
        // An item at least as tall as the width still gets a column of its own, so the outer loop
        // always advances.
        if (end == next) end = next + 1;
        const int64_t x = 5 + rightmost;
        int64_t y = 0;
        for (size_t i = next; i < end; ++i) {
            Box& w = pending[i].working;
            const int64_t width = int64_t{w.right} - w.left;
            const int64_t h = int64_t{w.bottom} - w.top;
            w.left = KIPoint::Trunc(double(x));
            w.top = KIPoint::Trunc(double(y));
            w.right = KIPoint::Trunc(double(x + width));
            w.bottom = KIPoint::Trunc(double(y + h));
            // Items in a column touch: each starts where the previous one ends, keeping its own
            // width and height.
            y += h;
        }
        for (size_t i = next; i < end; ++i) {
            rightmost = std::max<int64_t>(rightmost, pending[i].working.right);
        }
        next = end;
    }
    for (const Record& record : pending) {
        // Shifts by new corner minus old: a box at (300, 40) laid at (5, 0) gets Move(-295, -40).
        record.item->Move(KIPoint::Trunc(double(record.working.left) - record.box.left),
                          KIPoint::Trunc(double(record.working.top) - record.box.top));
    }
}
