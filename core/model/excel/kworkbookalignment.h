#pragma once

#include <string_view>

// The horizontal alignments a workbook keeps: the code callers pass (the
// alignment constants of the automation interface they were written against)
// and the name an .xlsx file gives it. The writer module and the reader share
// it, so what is written reads back as the same code; any other code is
// general, written without an alignment and read back as none.
struct KWorkbookAlignment {
    long code;
    std::string_view xlsx;
};

inline constexpr KWorkbookAlignment kWorkbookAlignments[] = {
    {-4131, "left"},
    {-4108, "center"},
    {-4152, "right"},
};

// The .xlsx name of a code; empty for general.
constexpr std::string_view WorkbookAlignmentName(long code) {
    for (const KWorkbookAlignment& alignment : kWorkbookAlignments) {
        if (alignment.code == code) {
            return alignment.xlsx;
        }
    }
    return {};
}

// The code of an .xlsx name; false for general and names we never write.
constexpr bool WorkbookAlignmentCode(std::string_view xlsx, long& code) {
    for (const KWorkbookAlignment& alignment : kWorkbookAlignments) {
        if (alignment.xlsx == xlsx) {
            code = alignment.code;
            return true;
        }
    }
    return false;
}
