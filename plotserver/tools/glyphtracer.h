#pragma once

#include "plotserver/tools/glyphbitmap.h"

// Reduces a rendered character to the strokes of a font record. The
// character is thinned to its centre lines and traced as a graph: a chain
// runs from an end or junction to the next, every chain meeting at a junction
// ends on the same point, and closed lines stay closed. The chains are
// simplified and snapped to the grid, so strokes that meet in the character
// share an end point in the record. A character that needs more strokes than
// a record holds is simplified harder until it fits.
class GlyphTracer {
public:
    static constexpr size_t kMostStrokes = GlyphBitmap::kRecordBytes / 2;

    static GlyphBitmap::Record Trace(const GlyphBitmap& character);
};
