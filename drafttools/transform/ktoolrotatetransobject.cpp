/*
 * Supplies the centre C, R1 and R2 as refs[0..2] to the rotate-transform point finder, rule and
 * curve builder. The preview reads C and R1 from the picks and lets the rubber band stand for R2.
 */
#include "drafttools/transform/ktoolrotatetransobject.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kformula.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "drafttools/curves/klinkedcurves.h"
#include "rules/copy/ksourcerotatetranspoint.h"

KPoint* KToolRotateTransObject::FindCopy(KFrame* rules, KPoint* point, const References& refs) const {
    return FindRotateTransPoint(rules, point, refs[0], refs[1], refs[2]);
}

std::unique_ptr<KSource> KToolRotateTransObject::MakeRule(KPoint* dest, KPoint* point,
                                      const References& refs) const {
    return std::make_unique<KSourceRotateTransPoint>(dest, point, refs[0], refs[1], refs[2]);
}

KNewCurve KToolRotateTransObject::CopyCurve(KFrame* rules, KFrame* target, KPolyline* curve,
                        const References& refs) const {
    return CreateRotateTransCurve(rules, target, curve, refs[0], refs[1], refs[2]);
}

bool KToolRotateTransObject::PreviewTransform(KObject& copy) const {
    // Nothing turns before R1 is picked.
    const KPoint* centre = m_picks.AtAs<KPoint>(0);
    const KPoint* band = m_picks.RubberBand();
    if (m_picks.Count() < 3 || !centre || !band) {
        return false;
    }
    // Pick 1 is R1 because the clicked points come first in pick order, while the band is read
    // through RubberBand.
    const KPoint* r1 = m_picks.AtAs<KPoint>(1);
    copy.Rotate(centre->x, centre->y,
                KMath::Angle(centre->x, centre->y, r1->x, r1->y, band->x, band->y));
    return true;
}

// The line from C to the band shows from the first click. Once R1 is in, the line from C to R1
// joins it, and KFormula::DrawTextCircle receives C, R1 and the band.
void KToolRotateTransObject::DrawMarks(KDC* dc) const {
    const KPoint* centre = m_picks.AtAs<KPoint>(0);
    const KPoint* band = m_picks.RubberBand();
    if (!centre || !band) {
        return;
    }
    dc->DrawLine(centre->x, centre->y, band->x, band->y, 0, 0);
    if (m_picks.Count() >= 3) {
        const KPoint* r1 = m_picks.AtAs<KPoint>(1);
        dc->DrawLine(centre->x, centre->y, r1->x, r1->y, 0, 0);
        KFormula::DrawTextCircle(dc, centre->x, centre->y, r1->x, r1->y, band->x, band->y, 0, 2);
    }
}
