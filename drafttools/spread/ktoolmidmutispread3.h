#pragma once

#include "drafttools/spread/kmidspreadtool.h"

// Symmetric spread by length: the middle cut (odd count) or middle strip
// (even count) is shifted along the normal of the middle line, and the cuts
// open outwards from it towards both ends by two lengths each, those on the
// E1 side in the mirror sense; both ends of the middle line move.
class KToolMidMutiSpread3 : public KMidSpreadTool {
public:
    static constexpr unsigned kCommandId = 5138;

    using KMidSpreadTool::KMidSpreadTool;

    // The spread piece; 1 when made.
    int AddToDocument() override;
};
