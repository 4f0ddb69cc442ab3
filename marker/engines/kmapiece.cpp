#include "marker/engines/kmapiece.h"

#include <algorithm>
#include <vector>

#include "marker/model/bed/kmbed.h"

void KMAPiece::ForEachCopyNeeded(const KMBed& bed,
                                 const std::function<void(KMMarkEnding*, bool left)>& copy) {
    std::vector<KMMarkEnding*> sources;
    bed.GetFMakerendingA(sources);
    for (KMMarkEnding* piece : sources) {
        int plannedLeft = 0, plannedRight = 0, placedLeft = 0, placedRight = 0;
        bed.ComputerFPATPieceCount(piece, &plannedLeft, &plannedRight);
        bed.ComputerAPATPieceCount(piece, &placedLeft, &placedRight);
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
