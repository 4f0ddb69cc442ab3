#pragma once

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "marker/engines/kmalayoutcheck.h"
#include "marker/engines/kmaraster.h"

class KClock;
class KMArrange;
class KMBed;

// Improves a laid marker after any engine's greedy fill, in exact geometry:
// every copy slides left and down until it touches (the outlines' own
// contact distances), and the copies reaching past a shorter length are
// taken out and put into the first holes before it, found on a 2 mm raster
// and then slid to contact. A change stays only when the layout check
// passes; an attempt that cannot place all its copies is undone whole.
// Groups of one piece move; groups of several stay where they are and are
// worked around. A copy keeps its orientation unless the settings let it
// turn a half turn when it is put into a hole.
class KMAImprovePass {
public:
    struct Settings {
        // Picks the attempts' lengths and the order of their copies, so a
        // run is repeatable up to its time budget.
        uint32_t seed = 0;
        // Shortening attempts to make; 0 makes them until the time is up.
        int attempts = 0;
        double seconds = 10;
        // The gap between pieces, mm: outlines grow by half of it.
        double spacing = 0;
        // A copy put into a hole may turn a half turn (where the fabric
        // allows it).
        bool turn = false;
    };
    struct Result {
        int64_t lengthBefore = 0;  // the layout's used length, µm
        int64_t lengthAfter = 0;
        int attempts = 0;
        int kept = 0;  // attempts that shortened the layout
    };

    // The bed's placed groups on a fabric of the width (µm).
    KMAImprovePass(KMBed& bed, int64_t width);

    // Improves the layout and moves the bed's groups to their new places.
    Result Run(const Settings& settings, KClock& clock);

private:
    // An outline of the layout check, by the check's index.
    struct Copy {
        KMArrange* group = nullptr;  // null for a piece of a group of several
        // The outline where the group lay, and turned there as the group
        // turns (the same arithmetic, so the bed ends exactly as checked).
        KMOutline start;
        KMOutline turnedStart;
        int32_t centreX = 0;
        int32_t centreY = 0;
        bool turned = false;
    };

    void Collect(double spacing, bool turn);
    int64_t UsedLength() const;
    // Slides every copy left and down to contact until nothing moves.
    void Compact();
    // The contact displacement of the outline (not kept by the check) toward
    // -x (axis 0) or -y (axis 1): 0 or negative, never past the bed's edge.
    int32_t Slide(const KMOutline& outline, int axis) const;
    // The outline moved by (dx, dy), backed off toward where it stands by a
    // few thousandths where rounding makes the contact overlap; false when
    // no place along the way is clear.
    bool Settle(KMOutline& outline, int32_t dx, int32_t dy) const;
    // Moves a kept copy by the slide along the axis; true when it moved.
    bool SlideCopy(int index, int axis);
    // One attempt to lay the layout within the target length (µm).
    bool Shorten(int64_t target);
    // One copy of the later half into a hole that ends before it did, so
    // the copies after it can slide up.
    bool MoveForward();
    // The copy (taken out of the check and the raster) into the first hole
    // that ends before the target, turned where that ends sooner.
    bool Insert(int index, int64_t target);
    // The first hole for the outline (anywhere) that ends before the target,
    // slid to contact there.
    bool FindPlace(const KMOutline& outline, int64_t target, KMOutline& placed);
    // The raster keeps a stamp of each copy where it stood when last
    // marked. Copies that slid are touched and marked again, and the runs of
    // the columns changed refreshed, only when the raster is next searched,
    // so a copy sliding many times is stamped once.
    void Mark(int index);
    void Unmark(int index);
    void Touch(int index);
    void Refresh();
    void Stamp(const KMOutline& outline, int count);

    KMBed& m_bed;
    int64_t m_width;
    KMALayoutCheck m_check;
    KMARaster m_raster;
    std::vector<Copy> m_copies;
    bool m_turn = false;
    // Indexes of the check that stand for movable copies.
    std::vector<int> m_movable;
    std::vector<KMOutline> m_stamped;
    std::vector<char> m_marked;
    std::vector<char> m_touched;
    std::vector<int> m_moved;
    // The columns whose runs wait for a refresh.
    int m_firstColumn = 0;
    int m_lastColumn = -1;
    std::mt19937 m_random;
    mutable std::vector<int> m_near;
};
