#pragma once

#include <chrono>

class KDC;
class KViewCore;

// The zoom animation of the views: ten nested rectangles about the centre
// of the view, each drawn inverted onto the shown image, shown at once,
// held for a moment and drawn again to take it away; shrinking from the
// whole view (zooming out) or growing from its centre (zooming in). The
// shown image is as it was afterwards.
class KSlipBox {
public:
    static constexpr int kSteps = 10;
    static constexpr std::chrono::milliseconds kPause{10};

    // dc: the view's context, prepared for the shown image.
    static void Draw(KViewCore& view, KDC* dc, bool out);
};
