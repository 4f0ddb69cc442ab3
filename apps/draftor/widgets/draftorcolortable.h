#pragma once

#include <cstdint>
#include <span>

// The 40 named colours both colour buttons of the format bar offer, in the
// order their palette shows them (8 columns).
namespace DraftorColorTable {
struct NamedColor {
    const char* name;
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};

inline constexpr int kColumns = 8;

std::span<const NamedColor> Colors();
}  // namespace DraftorColorTable
