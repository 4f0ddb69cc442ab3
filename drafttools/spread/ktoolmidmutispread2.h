#pragma once

#include "drafttools/spread/kmidspreadtool.h"

// Fan spread by length: the part before the first cut turns about E1 by an
// angle, then every cut opens as a fan by two lengths, one at the middle
// line and one at the outline, each cut with its own pair of values.
class KToolMidMutiSpread2 : public KMidSpreadTool {
public:
    static constexpr unsigned kCommandId = 5137;

    using KMidSpreadTool::KMidSpreadTool;

    // The spread piece; 1 when made.
    int AddToDocument() override;
};
