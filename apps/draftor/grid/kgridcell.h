#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/surface/kdevicetypes.h"

class KFileBitmap;

// One cell of the grid, one column title, or a notification record (owner,
// row, column, reason and text set). Values are text; the owner formats and
// reads numbers. A cell owns its picture; copies copy it.
struct KGridCell {
    KGridCell();
    KGridCell(const KGridCell& other);
    KGridCell& operator=(const KGridCell& other);
    KGridCell(KGridCell&&) noexcept;
    KGridCell& operator=(KGridCell&&) noexcept;
    ~KGridCell();

    const void* owner = nullptr;  // the grid that sends a notification
    int32_t row = -1;
    int32_t column = -1;
    // Row notifications: 0 key, 1 click, 2 double click; a type-5 value
    // notification: the new check state.
    int32_t reason = 0;
    int32_t type = 0;
    int32_t width = 1;
    int32_t height = 1;
    int32_t rowTrigger = 0;     // a double click makes the row highlighted
    int32_t columnTrigger = 0;  // ... the column
    int32_t frozenRow = 0;      // stays put when scrolling down
    int32_t frozenColumn = 0;   // ... across
    KColorRef color = kColorWhite;
    std::unique_ptr<KFileBitmap> picture;  // type 6
    int32_t check = 0;                     // types 5 and 8
    std::string text;
    std::vector<std::string> choices;  // type 4
    int32_t minimum = -1;              // type 1; -1 none
    int32_t maximum = -1;
    int32_t phraseList = 0;  // type 3
    std::string phraseFile;
};
