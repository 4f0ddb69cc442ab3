/*
 * Tests placed outlines against the bed and against each other through a hash of square buckets
 * over their boxes. Put lists an index in every bucket its box reaches and Remove unlists it, so
 * Overlaps and Near visit only outlines sharing a bucket, each once per query through m_seen.
 * Overlaps filters by box before the exact test. CheckBed feeds a bed's pieces in order, testing
 * each against those before it.
 */
#include "marker/engines/kmalayoutcheck.h"

#include <algorithm>
#include <cstdio>

#include "marker/model/bed/kmbed.h"

namespace {

// Rounds toward minus infinity so that negative coordinates get buckets of their own: with d
// 100000, both -1 and -100000 give -1, not 0.
int64_t FloorDiv(int64_t v, int64_t d) { return v >= 0 ? v / d : -((-v + d - 1) / d); }

// The comparisons are strict, so boxes that only touch do not meet and touching outlines skip the
// exact test.
bool BoxesMeet(const KMOutline& a, const KMOutline& b) {
    return a.m_left < b.m_right && b.m_left < a.m_right && a.m_top < b.m_bottom &&
           b.m_top < a.m_bottom;
}

}  // namespace

KMALayoutCheck::KMALayoutCheck(int64_t length, int64_t width, int32_t bucket)
    : m_length(length), m_width(width), m_bucket(bucket > 0 ? bucket : 100000) {}

template <class Visit>
void KMALayoutCheck::ForBuckets(int64_t left, int64_t top, int64_t right, int64_t bottom,
                                Visit visit) const {
    const int64_t c0 = FloorDiv(left, m_bucket), c1 = FloorDiv(right, m_bucket);
    const int64_t r0 = FloorDiv(top, m_bucket), r1 = FloorDiv(bottom, m_bucket);
    // Bounds are inclusive, so an edge lying exactly on a bucket boundary also lists the next
    // bucket. A false from visit ends the whole walk.
    for (int64_t c = c0; c <= c1; ++c) {
        for (int64_t r = r0; r <= r1; ++r) {
            if (!visit(Key(c, r))) return;
        }
    }
}

bool KMALayoutCheck::Inside(const KMOutline& outline) const {
    if (outline.m_left < 0 || outline.m_top < 0 || outline.m_bottom > m_width) return false;
    return m_length < 0 || outline.m_right <= m_length;
}

template <class Visit>
void KMALayoutCheck::ForKept(int64_t left, int64_t top, int64_t right, int64_t bottom,
                             Visit visit) const {
    // A new query number makes every earlier m_seen stamp stale, so an outline listed in several
    // buckets is visited once.
    ++m_query;
    ForBuckets(left, top, right, bottom, [&](int64_t key) {
        const auto found = m_buckets.find(key);
        if (found == m_buckets.end()) return true;
        for (const int i : found->second) {
            if (m_seen[i] == m_query) continue;
            m_seen[i] = m_query;
            if (!visit(i)) return false;
        }
        return true;
    });
}

bool KMALayoutCheck::Overlaps(const KMOutline& outline) const {
    bool overlaps = false;
    ForKept(outline.m_left, outline.m_top, outline.m_right, outline.m_bottom, [&](int i) {
        const KMOutline& other = m_outlines[i];
        overlaps = BoxesMeet(outline, other) && outline._IsOverlap(&other, 0, 0);
        return !overlaps;
    });
    return overlaps;
}

int KMALayoutCheck::Add(const KMOutline& outline) {
    const int index = static_cast<int>(m_outlines.size());
    m_outlines.emplace_back();
    // A stamp of 0 never matches a query, since m_query is raised before any use.
    m_seen.push_back(0);
    Put(index, outline);
    return index;
}

void KMALayoutCheck::Remove(int index) {
    ForBuckets(m_outlines[index], [&](int64_t key) {
        std::vector<int>& bucket = m_buckets[key];
        // The index must currently be kept. Remove walks the same buckets that Put filled, since
        // both read the stored outline.
        bucket.erase(std::find(bucket.begin(), bucket.end(), index));
        return true;
    });
}

void KMALayoutCheck::Put(int index, const KMOutline& outline) {
    m_outlines[index] = outline;
    ForBuckets(outline, [&](int64_t key) {
        m_buckets[key].push_back(index);
        return true;
    });
}

void KMALayoutCheck::Near(int64_t left, int64_t top, int64_t right, int64_t bottom,
                          std::vector<int>& indexes) const {
    indexes.clear();
    ForKept(left, top, right, bottom, [&](int i) {
        const KMOutline& other = m_outlines[i];
        if (other.m_left <= right && left <= other.m_right && other.m_top <= bottom &&
            top <= other.m_bottom) {
            indexes.push_back(i);
        }
        return true;
    });
}

void KMALayoutCheck::Clear() {
    m_outlines.clear();
    m_buckets.clear();
    m_seen.clear();
}

std::vector<std::string> KMALayoutCheck::CheckBed(const KMBed& bed, int64_t length, int64_t width) {
    std::vector<std::string> faults;
    KMALayoutCheck check(length, width);
    char line[160];
    int index = 0;
    for (const auto& group : bed.GetArrange()) {
        for (int i = 0; i < group->GetCount(); ++i, ++index) {
            KMOutline outline = group->GetAt(i)->GetOuterOutline();
            outline._InitRect();
            // Pieces are counted across groups, and each is tested before it is added, so an
            // overlapping pair is reported once, at the later piece.
            if (!check.Inside(outline)) {
                std::snprintf(line, sizeof line, "piece %d off the bed: %d %d %d %d", index,
                              outline.m_left, outline.m_top, outline.m_right, outline.m_bottom);
                faults.push_back(line);
            }
            if (check.Overlaps(outline)) {
                std::snprintf(line, sizeof line, "piece %d overlaps a piece before it", index);
                faults.push_back(line);
            }
            check.Add(outline);
        }
    }
    return faults;
}
