/*
 * Defines forty named colours, each with red, green and blue components from 0 to 255, as one
 * constant array that Colors hands out as a span in table order.
 */
#include "apps/draftor/widgets/draftorcolortable.h"

namespace DraftorColorTable {
namespace {
// "Light Green " keeps the blank its stored name has.
constexpr NamedColor kColors[] = {
    {"Black", 0, 0, 0},           {"Brown", 165, 42, 0},          {"Dark Olive Green", 0, 64, 64},
    {"Dark Green", 0, 85, 0},     {"Dark Teal", 0, 0, 94},        {"Dark Blue", 0, 0, 139},
    {"Indigo", 75, 0, 130},       {"Gray-80%", 40, 40, 40},       {"Dark Red", 139, 0, 0},
    {"Orange", 255, 104, 32},     {"Dark Yellow", 139, 139, 0},   {"Green", 0, 147, 0},
    {"Teal", 56, 142, 142},       {"Blue", 0, 0, 255},            {"Blue-Gray", 123, 123, 192},
    {"Gray-50%", 102, 102, 102},  {"Red", 255, 0, 0},             {"Light Orange", 255, 173, 91},
    {"Lime", 50, 205, 50},        {"Sea Green", 60, 179, 113},    {"Aqua", 51, 204, 204},
    {"Light Blue", 125, 158, 192}, {"Violet", 128, 0, 128},       {"Gray-40%", 127, 127, 127},
    {"Pink", 255, 192, 203},      {"Gold", 255, 215, 0},          {"Yellow", 255, 255, 0},
    {"Bright Green", 0, 255, 0},  {"Turquoise", 0, 255, 255},     {"Sky Blue", 0, 204, 255},
    {"Plum", 234, 128, 102},      {"Gray-25%", 192, 192, 192},    {"Rose", 255, 228, 225},
    {"Tan", 255, 254, 153},       {"Light Yellow", 255, 255, 224}, {"Light Green ", 204, 255, 204},
    {"Light Turquoise", 204, 255, 255}, {"Pale Blue", 153, 204, 255}, {"Lavender", 204, 153, 255},
    {"White", 255, 255, 255},
};
// Fixes the count, so adding or removing a colour stops the build until this number is changed
// too.
static_assert(std::size(kColors) == 40);
}  // namespace

// The span covers the whole array in order, so a position in it always refers to the same name and
// components.
std::span<const NamedColor> Colors() { return kColors; }
}  // namespace DraftorColorTable
