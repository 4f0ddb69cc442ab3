/*
 * Writes the identifier as upper-case hex groups of 8-4-4-4-12 digits in braces, in the same byte
 * order TryParse reads, so parsing the text gives back the same value.
 */
#include "platform/component/kguid.h"

std::string KGuid::ToString() const {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text = "{";
    auto put = [&text](uint64_t value, int digits) {
        // Takes one nibble per digit, from the highest down; for example Data2 = 0x1A2B with 4
        // digits gives "1A2B".
        for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
            text += kHex[(value >> shift) & 0xF];
        }
    };
    put(Data1, 8);
    text += '-';
    put(Data2, 4);
    text += '-';
    put(Data3, 4);
    text += '-';
    put(Data4[0], 2);
    put(Data4[1], 2);
    text += '-';
    for (int i = 2; i < 8; ++i) put(Data4[i], 2);
    text += '}';
    return text;
}
