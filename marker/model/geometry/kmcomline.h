#pragma once

#include "core/draw/integer/kicomline.h"
#include "marker/model/geometry/kmlinebase.h"

// Separate segments of a marker piece: the hem line, the grain line and the
// inner and outer notches.
class KMComline : public KMLineBase<KIComline> {
public:
    KMComline() = default;
    KMComline(const KMComline& other) = default;
    KMComline& operator=(const KMComline& other) = default;
    ~KMComline() override;
};
