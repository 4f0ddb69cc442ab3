#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "marker/model/geometry/kmoutline.h"

class KMBed;
class KMMarkEnding;

// One copy an engine is to place: its outline (at the origin until placed)
// and where it came from.
class KMAPiece : public KMOutline {
public:
    KMMarkEnding* piece = nullptr;  // the bed's source piece; null for an obstacle
    int32_t left = 1;               // 1 left copy, 0 right copy (mirrored top to bottom)
    int32_t flip = 0;
    int32_t rotate180 = 0;
    // Where the box minimum lies once placed (the vertex arrays are x and y).
    int32_t atX = 0;
    int32_t atY = 0;
    int32_t dx = 0;
    int32_t dy = 0;
    bool placed = false;

    // A copy of the piece's outer outline grown by half the spacing (mm;
    // dx, dy the growth at the box minimum), turned a half turn when asked,
    // mirrored top to bottom for a right copy and moved to the origin.
    static std::unique_ptr<KMAPiece> Make(KMMarkEnding* source, bool left, double spacing,
                                          bool turned);

    // The copies the bed still needs, in the engines' order: source pieces
    // as the bed lists them; for each the extra left copies, then a left and
    // a right copy for each pair, then the extra right copies.
    static void ForEachCopyNeeded(const KMBed& bed,
                                  const std::function<void(KMMarkEnding*, bool left)>& copy);
};
