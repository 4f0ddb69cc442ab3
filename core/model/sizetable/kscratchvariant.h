#pragma once

#include <cstdint>
#include <string>
#include <variant>

// Scratch cell for spreadsheet exchange: rows, columns, cells, groups and
// tables each carry one. It is copied with its owner and never saved.
using KScratchVariant = std::variant<std::monostate, int32_t, double, std::string>;
