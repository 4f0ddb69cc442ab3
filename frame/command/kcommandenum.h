#pragma once

#include <cstdint>

// What kind of change a command tells the main window about. Receivers may
// react to other values; these are the only ones sent.
enum KCommandEnum : int32_t {
    DocumentReset = 1,       // a new document, or the view's first update
    LayerReplaced = 2,       // undo, redo, open or import replaced the layer
    GroupAdded = 7,          // a pattern group was added and selected
    ObjectDeleted = 8,       // frames, pieces, groups or objects were deleted
    PatternsAdded = 11,      // pieces were added to the layer
    SewStructChanged = 13,   // the current piece's seam structure changed
    CurrPatternChanged = 14, // a click made another piece current
    ObjectsDragged = 17,     // a drag ended; always right after 18
    SelectionChanged = 18,   // the selection changed
    MeasureAdded = 20,       // a measurement was added; right after 18
};
