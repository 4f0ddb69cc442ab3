#pragma once

#include "marker/tools/ktoolmsplitruler.h"

// The Y ruler's tool: the horizontal auxiliary lines.
class KToolMSplitY : public KToolMSplitRuler {
public:
    explicit KToolMSplitY(KMScrollView& view) : KToolMSplitRuler(view, false) {}
};
