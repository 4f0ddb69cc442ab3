/*
 * Draws the drag preview shared by the shape tools. DraggedRadius reads the centre and rubber band
 * out of the picks, and DrawRadiusAndCircle strokes the radius line and a 37-point polygon
 * standing in for the circle.
 */
#include "drafttools/shapes/kshapepreview.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "drafttools/base/kpicklist.h"

namespace {
constexpr int kCirclePoints = 37;
// Ten degrees as the preview has always stepped them.
constexpr double kCircleStep = 0.17453292519888888;
}  // namespace

bool DraggedRadius(const KPickList& picks, KPoint*& centre, KPoint*& band) {
    // Both out-parameters are written before the count check, so after a false return they may
    // still be non-null; callers must test the result, not the pointers.
    centre = picks.AtAs<KPoint>(0);
    band = picks.RubberBand();
    return picks.Count() == 2 && centre && band;
}

void DrawRadiusAndCircle(KDC* dc, const KPoint& centre, const KPoint& band, const KPoint& about,
                         double r) {
    KPolyline circle;
    for (int i = 0; i < kCirclePoints; ++i) {
        double x = 0;
        double y = 0;
        KMath::Rotate(x, y, about.x + r, about.y, about.x, about.y, i * kCircleStep);
        circle.m_x.push_back(x);
        circle.m_y.push_back(y);
    }
    dc->DrawLine(centre.x, centre.y, band.x, band.y, 0, 2);
    circle.Draw(dc);
}
