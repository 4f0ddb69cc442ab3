#pragma once

#include "drafttools/spread/kmidspreadtool.h"

// Slash-and-spread by two angles: the middle line E1-E2 is bent into a curve
// through E1, P1, P2 and E2 (the first cut's foot turned about E1, the last
// one's about E2), the strips between the cuts slide along it and the cuts
// open; optional pleats and notches at the openings.
class KToolMidMutiSpread : public KMidSpreadTool {
public:
    static constexpr unsigned kCommandId = 5105;

    using KMidSpreadTool::KMidSpreadTool;

    // The spread piece; 1 when made.
    int AddToDocument() override;
};
