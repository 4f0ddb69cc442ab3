#pragma once

#include "marker/tools/ktoolmsplitruler.h"

// The X ruler's tool: the vertical auxiliary lines.
class KToolMSplitX : public KToolMSplitRuler {
public:
    explicit KToolMSplitX(KMScrollView& view) : KToolMSplitRuler(view, true) {}
};
