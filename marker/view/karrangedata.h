#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/draw/integer/kipoint.h"
#include "marker/model/geometry/kmoutline.h"

class KArrangeData;
class KMMarkEnding;
class KMPattern;
class KMPatternGroup;

// The order of the pieces in the windows of pieces to place.
enum KMA_SORT {
    kSortNone = 0,  // as the bed lists them
    kSortArea = 1,  // largest area first
    kSortSize = 2,  // by size
};

// One piece of the chart as laid out: a copy of the piece's outer outline,
// never moved itself, and the offset the layout gives it. The group,
// pattern and piece are the bed's.
class A_KArrangeData {
public:
    A_KArrangeData() = default;
    A_KArrangeData(const A_KArrangeData& other) = default;
    A_KArrangeData& operator=(const A_KArrangeData& other) = default;
    ~A_KArrangeData() = default;

    // The offset that puts the placed outline's box at (0, 0).
    void Zero();
    void Move(int32_t dx, int32_t dy);
    // Inside or on the boundary of the placed outline.
    bool PtIsIn(int32_t x, int32_t y) const;
    // Whether the placed outline's box meets the rectangle, edges included.
    bool IsInRect(int32_t x1, int32_t x2, int32_t y1, int32_t y2) const;
    // The outline copy, neither turned nor moved.
    KMOutline GetMaxOutline() const { return m_outline; }
    // The centre of the unmoved outline's box, integer halves.
    void GetCenter(int32_t& cx, int32_t& cy) const;
    // The outline turned about the centre by the rotation, then moved by the
    // offset.
    KIPolygon GetPlacedOutline() const;

    KArrangeData* m_owner = nullptr;
    KMPatternGroup* m_group = nullptr;
    KMPattern* m_pattern = nullptr;
    KMMarkEnding* m_piece = nullptr;
    KMOutline m_outline;
    KIPoint m_offset;
    int32_t m_rotation = 0;  // radians
};

// The chart's layout: the pieces in columns across the fabric width, each
// column 5 thousandths right of the previous one, the pieces of a column
// touching.
class KArrangeData {
public:
    using Items = std::vector<std::unique_ptr<A_KArrangeData>>;

    KArrangeData() = default;
    KArrangeData(const KArrangeData&) = delete;
    KArrangeData& operator=(const KArrangeData&) = delete;
    ~KArrangeData() = default;

    // The length is kept but not used.
    void SetWidth(int32_t width, int32_t length) {
        m_width = width;
        m_length = length;
    }
    int32_t GetWidth() const { return m_width; }
    int IsEmpty() const { return m_items.empty() ? 1 : 0; }
    void RemoveAllAData() { m_items.clear(); }
    void RemoveAllData() { RemoveAllAData(); }
    void Add(std::unique_ptr<A_KArrangeData> item);
    const Items& GetItems() const { return m_items; }

    // Lays the items out in columns; by area (largest first) for kSortArea,
    // else in list order.
    void AutoMark(KMA_SORT sort);

private:
    int32_t m_width = 1440000;
    int32_t m_length = 5000000;
    Items m_items;
};
