#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "marker/model/geometry/kmoutline.h"

class KMBed;

// The exact test of a layout: placed outlines must lie inside the bed and
// share no area. The outlines kept are indexed by a grid of square buckets
// over their boxes, so a new outline is tested only against those whose
// boxes reach its own buckets and the cost grows with the neighbours, not
// with the layout.
class KMALayoutCheck {
public:
    // The bed is [0, length] by [0, width]; a negative length sets no limit
    // along x.
    KMALayoutCheck(int64_t length, int64_t width, int32_t bucket = 100000);

    // The outline's box (its cached rectangle) inside the bed.
    bool Inside(const KMOutline& outline) const;
    // Shares area with an outline kept.
    bool Overlaps(const KMOutline& outline) const;
    bool IsClear(const KMOutline& outline) const { return Inside(outline) && !Overlaps(outline); }
    // Keeps a copy of the outline (its rectangle must be current).
    void Add(const KMOutline& outline);
    void Clear();
    size_t GetCount() const { return m_outlines.size(); }

    // Every placed piece's outer outline of the bed against the others and
    // the bed's range: one line per fault, none for a sound layout.
    static std::vector<std::string> CheckBed(const KMBed& bed, int64_t length, int64_t width);

private:
    int64_t Key(int64_t column, int64_t row) const { return column * 1000003 + row; }
    template <class Visit>
    void ForBuckets(const KMOutline& outline, Visit visit) const;

    int64_t m_length;
    int64_t m_width;
    int32_t m_bucket;
    std::vector<KMOutline> m_outlines;
    std::unordered_map<int64_t, std::vector<int>> m_buckets;
    // The query that last looked at each outline, so each is tested once.
    mutable std::vector<uint64_t> m_seen;
    mutable uint64_t m_query = 0;
};
