#pragma once

#include "core/draw/integer/kipolyline.h"
#include "marker/model/geometry/kmlinebase.h"

// An open line of a marker piece: mark, fill, zhikou and net lines.
class KMPolyline : public KMLineBase<KIPolyline> {
public:
    KMPolyline() = default;
    KMPolyline(const KMPolyline& other) = default;
    KMPolyline& operator=(const KMPolyline& other) = default;
    ~KMPolyline() override;
};
