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
    // Keeps a copy of the outline (its rectangle must be current); its
    // index for Remove and Put.
    int Add(const KMOutline& outline);
    void Clear();
    size_t GetCount() const { return m_outlines.size(); }

    // Takes the outline of the index out of the tests (its copy stays for
    // GetOutline); Put keeps a new outline under an index removed before.
    void Remove(int index);
    void Put(int index, const KMOutline& outline);
    const KMOutline& GetOutline(int index) const { return m_outlines[index]; }
    // The indexes of the outlines kept whose boxes meet the rectangle
    // (touching counts), each once, in no particular order.
    void Near(int64_t left, int64_t top, int64_t right, int64_t bottom, std::vector<int>& indexes) const;

    // Every placed piece's outer outline of the bed against the others and
    // the bed's range: one line per fault, none for a sound layout.
    static std::vector<std::string> CheckBed(const KMBed& bed, int64_t length, int64_t width);

private:
    int64_t Key(int64_t column, int64_t row) const { return column * 1000003 + row; }
    template <class Visit>
    void ForBuckets(int64_t left, int64_t top, int64_t right, int64_t bottom, Visit visit) const;
    // Each outline kept in the rectangle's buckets once, while visit(index)
    // says go on.
    template <class Visit>
    void ForKept(int64_t left, int64_t top, int64_t right, int64_t bottom, Visit visit) const;
    template <class Visit>
    void ForBuckets(const KMOutline& outline, Visit visit) const {
        ForBuckets(outline.m_left, outline.m_top, outline.m_right, outline.m_bottom, visit);
    }

    int64_t m_length;
    int64_t m_width;
    int32_t m_bucket;
    std::vector<KMOutline> m_outlines;
    std::unordered_map<int64_t, std::vector<int>> m_buckets;
    // The query that last looked at each outline, so each is tested once.
    mutable std::vector<uint64_t> m_seen;
    mutable uint64_t m_query = 0;
};
