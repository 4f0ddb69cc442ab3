#pragma once

#include <memory>

#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/kcurvesource.h"

class KFrame;

// A curve just built with its rule, not yet in any frame. Whoever takes it
// hands both to a frame with AddTo; dropped, both are freed.
struct KNewCurve {
    std::unique_ptr<KPolyline> curve;
    std::unique_ptr<KCurveSource> rule;

    KPolyline* get() const { return curve.get(); }
    // Adds the curve (AddObject) and then its rule (AddSource) to the frame,
    // which owns them from then on; the curve.
    KPolyline* AddTo(KFrame* frame);
};
