/*
 * Measures one piece from the points it holds: an angle from three points, or a length as a
 * straight distance or along a curve. UpdateText turns that internal value into the current unit's
 * text and reads it back, so the dialogs show and add up the same figures.
 */
#include "drafttools/dialogs/kmeasureitem.h"

#include <numbers>
#include <vector>

#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/values/kdata.h"
#include "platform/text/knumbertext.h"

double KMeasureItem::Measure(int dataType) const {
    const auto* first = dynamic_cast<const KPoint*>(First);
    const auto* second = dynamic_cast<const KPoint*>(Second);
    if (!first || !second) {
        return 0;
    }
    if (dataType == kDataAngle) {
        const auto* third = dynamic_cast<const KPoint*>(Third);
        if (!third) {
            return 0;
        }
        // The angle from KMath::Angle is scaled by 180/pi, so pi/2 gives 90.
        return KMath::Angle(first->x, first->y, second->x, second->y, third->x, third->y) * 180 /
               std::numbers::pi;
    }
    if (!Curve) {
        return KMath::Distance(first->x, first->y, second->x, second->y);
    }
    std::vector<double> xs;
    std::vector<double> ys;
    // A failed interception gives 0, not the straight distance.
    if (!Curve->InterceptPolyline(first->x, first->y, second->x, second->y, xs, ys)) {
        return 0;
    }
    double length = 0;
    // The segments between successive intercepted points are added up. Fewer than two points give
    // 0.
    for (size_t i = 1; i < xs.size(); ++i) {
        length += KMath::Distance(xs[i - 1], ys[i - 1], xs[i], ys[i]);
    }
    return length;
}

double KMeasureItem::UpdateText(int dataType) {
    KData value(dataType == kDataAngle ? kDataAngle : kDataLength);
    value.InitValue(Measure(dataType), 1);
    Text = value.GetData();
    // The number is taken from the text, so it carries the text's rounding.
    return KNumberText::ParseDouble(Text);
}
