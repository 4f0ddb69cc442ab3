/*
 * Supplies the defaults for a source file joining a bed: the next free file id, and piece fill
 * colours cycled through a table of ten, with the flipped colour derived channel by channel.
 */
#include "marker/import/kmsourcedefaults.h"

#include <algorithm>
#include <memory>

#include "marker/model/bed/kmbed.h"

namespace {

// Red, green, blue as 0xBBGGRR.
constexpr int32_t kPieceColours[10] = {0x4080E1, 0xFFFFC0, 0x5BADFF, 0xFAE6E6, 0xEEEEAF,
                                       0xE4E1FF, 0xE4B4D2, 0x008B8B, 0xC07B7B, 0x32CD32};

}  // namespace

long NextFileID(const KMBed* bed) {
    long largest = 0;
    if (bed) {
        for (const std::unique_ptr<KMFile>& file : bed->GetFile()) {
            largest = std::max<long>(largest, file->GetFileID());
        }
    }
    return largest + 1;
}

int32_t DefaultPATColor(int i) {
    const int remainder = i % 10;
    return remainder < 0 ? 0 : kPieceColours[remainder];
}

int32_t DefaultPATRevColor(int i) {
    const int32_t colour = DefaultPATColor(i);
    int32_t doubled = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        // Each channel stays in its own byte. For example 0x80 doubles to 0x100 and the mask
        // leaves 0x00.
        doubled |= ((((colour >> shift) & 0xFF) * 2) & 0xFF) << shift;
    }
    return doubled;
}
