#pragma once

#include <cstdint>

class KMMarkEnding;

// One copy of the own nesting engine, in its axes (y from the far fabric
// edge) and thousandths of a millimetre.
struct KNestPiece {
    enum FlagEnum : uint32_t {
        kPlaced = 1,
        // Found no place (or failed the exact check): the pass goes on
        // without it.
        kSkipped = 2,
        kTried = 4,
    };

    int32_t x = 0;  // the reference corner (the vertices' minimum) once placed
    int32_t y = 0;
    int32_t first = 0;  // its vertices in the engine's arrays
    int32_t count = 0;
    int32_t savedX = 0;
    int32_t savedY = 0;
    int64_t area = 0;  // 0.01 mm²
    int32_t width = 0;
    int32_t height = 0;
    uint32_t flags = 0;
    int32_t turn = 0;  // tenths of a degree: 0 or 1800
    KMMarkEnding* piece = nullptr;
    int32_t right = 0;  // 1 for a copy mirrored left to right

    bool IsPlaced() const { return (flags & kPlaced) != 0; }
};
