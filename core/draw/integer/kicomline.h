#pragma once

#include "core/draw/integer/kichain.h"
#include "core/draw/integer/kipointarrays.h"

// Separate two-point segments of integer points: (0, 1), (2, 3), ...; an odd
// last point belongs to no segment. The arrays are open to users and
// subclasses.
class KIComline : public KIPointArrays<KIChain::Shape::Pairs> {
public:
    KIComline() = default;
    KIComline(const KIComline& other) = default;
    KIComline& operator=(const KIComline& other) = default;
    ~KIComline() override;
};
