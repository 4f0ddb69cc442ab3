#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class KSurface;

// One cell of the marker grid, one header cell, or the record a change
// notice carries (row, column, text and check state). Numbers and colours
// are kept as text; a colour is the decimal number of its 32-bit RGB value.
// A cell owns its picture.
struct KPATGridCell {
    enum Type : int32_t {
        kShown = 0,    // text shown only
        kWhole = 1,    // whole number with up and down buttons
        kDecimal = 2,  // decimal number with up and down buttons
        kFree = 3,     // free text
        kCheck = 5,    // check box with text
        kPicture = 6,  // picture followed by text
        kColor = 7,
    };

    KPATGridCell();
    KPATGridCell(KPATGridCell&&) noexcept;
    KPATGridCell& operator=(KPATGridCell&&) noexcept;
    ~KPATGridCell();

    int32_t row = -1;  // notices only
    int32_t column = -1;
    std::string text;
    int32_t width = 0;
    int32_t height = 0;
    int32_t type = kShown;
    std::unique_ptr<KSurface> picture;  // kPicture
    int32_t check = 0;                  // kCheck: 0 or 1
    std::vector<std::string> strings;   // kept for owners; the grid uses none
    int32_t minimum = -1;               // the buttons' bounds; -1 none
    int32_t maximum = -1;
};
