#pragma once

#include <cstdint>

class KMMarkEnding;

// One placement of an automatic marking run: the source piece whose copy is
// laid with its bounding-box minimum at (x, y) (thousandths of a
// millimetre), as a left copy (the piece unchanged) or a right one
// (mirrored top to bottom), turned a half turn or not. The end record of a
// run carries the end marker instead of a piece.
struct KMAutoMarkInfo {
    int32_t x = 0;
    int32_t y = 0;
    KMMarkEnding* piece = nullptr;
    int32_t left = 1;
    int32_t rotate180 = 0;

    // The piece of the end record: never a piece, never dereferenced.
    static KMMarkEnding* EndPiece() {
        return reinterpret_cast<KMMarkEnding*>(~static_cast<uintptr_t>(0));
    }
    static KMAutoMarkInfo End() { return {0, 0, EndPiece(), 0, 0}; }
    bool IsEnd() const { return piece == EndPiece(); }
};
