/*
 * Builds the outlines engines place and counts the copies each source piece still needs. Make
 * grows, turns, mirrors and moves the copy to the origin, then takes its area. ForEachCopyNeeded
 * turns planned-minus-placed counts per hand into calls.
 */
#include "marker/engines/kmapiece.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/model/geometry/kangles.h"
#include "marker/model/bed/kmbed.h"

std::unique_ptr<KMAPiece> KMAPiece::Make(KMMarkEnding* source, bool left, double spacing,
                                         bool turned) {
    auto copy = std::make_unique<KMAPiece>();
    static_cast<KMOutline&>(*copy) = source->GetOuterOutline();
    copy->piece = source;
    copy->left = left ? 1 : 0;
    copy->rotate180 = turned ? 1 : 0;
    copy->_InitRect();
    // dx and dy hold how far growth moved the box minimum; with no spacing both stay 0.
    if (spacing != 0) {
        const int32_t l = copy->m_left, t = copy->m_top;
        copy->_Expand(spacing / 2);
        copy->dx = l - copy->m_left;
        copy->dy = t - copy->m_top;
    }
    // The turn is about the box centre, so the box keeps its place.
    if (turned) {
        copy->_Rotate(static_cast<int32_t>((int64_t{copy->m_left} + copy->m_right) / 2),
                      static_cast<int32_t>((int64_t{copy->m_top} + copy->m_bottom) / 2), kPi);
        copy->_InitRect();
    }
    if (!left) {
        // A right copy is mirrored about its box's horizontal centre line.
        copy->_RevUD(static_cast<int32_t>((int64_t{copy->m_top} + copy->m_bottom) / 2));
        copy->_InitRect();
    }
    copy->_Move(-copy->m_left, -copy->m_top);
    copy->_InitRect();
    // The area is taken last, on the final shape, which SortPieces reads.
    copy->_InitArea();
    return copy;
}

void KMAPiece::ForEachCopyNeeded(const KMBed& bed,
                                 const std::function<void(KMMarkEnding*, bool left)>& copy) {
    std::vector<KMMarkEnding*> sources;
    bed.GetFMakerendingA(sources);
    for (KMMarkEnding* piece : sources) {
        int plannedLeft = 0, plannedRight = 0, placedLeft = 0, placedRight = 0;
        bed.ComputerFPATPieceCount(piece, &plannedLeft, &plannedRight);
        bed.ComputerAPATPieceCount(piece, &placedLeft, &placedRight);
        // Surplus placed copies clamp to 0. With 3 left and 1 right planned and 1 left placed,
        // this gives left 2, right 1 and pairs 1: one extra left copy, then a left and right pair.
        const int left = std::max(plannedLeft - placedLeft, 0);
        const int right = std::max(plannedRight - placedRight, 0);
        const int pairs = std::min(left, right);
        for (int i = pairs; i < left; ++i) copy(piece, true);
        for (int i = 0; i < pairs; ++i) {
            copy(piece, true);
            copy(piece, false);
        }
        for (int i = pairs; i < right; ++i) copy(piece, false);
    }
}
