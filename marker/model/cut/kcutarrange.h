#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

class KMArrange;

// Cuts the first piece of g along the line A-B (thousandths of a
// millimetre) into two new groups, each outer half reaching e millimetres
// beyond the line. Both outputs are null first; false, with nothing
// created, when the line does not cut the piece's outer and clean outlines
// into two parts each.
bool CutArrange(std::unique_ptr<KMArrange>& half1, std::unique_ptr<KMArrange>& half2,
                const KMArrange* g, int32_t ax, int32_t ay,
                int32_t bx, int32_t by, double e);

// Removes the first element equal to item; nothing when absent.
template <class T>
void RemovePtrFromArray(std::vector<T*>& array, const T* item) {
    const auto it = std::find(array.begin(), array.end(), item);
    if (it != array.end()) array.erase(it);
}
