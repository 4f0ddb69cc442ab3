/*
 * Supplies the four references B1, B2, R1 and R2 as refs[0..3], in pick order, to the combined
 * move-and-turn point finder, rule and curve builder. The preview and marks read the live picks,
 * with the rubber band standing for whichever point comes next.
 */
#include "drafttools/transform/ktoolcombinetransobject.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kformula.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "drafttools/curves/klinkedcurves.h"
#include "rules/copy/ksourcecombinetranspoint.h"

KPoint* KToolCombineTransObject::FindCopy(KFrame* rules, KPoint* point, const References& refs) const {
    return FindCombineTransPoint(rules, point, refs[0], refs[1], refs[2], refs[3]);
}

std::unique_ptr<KSource> KToolCombineTransObject::MakeRule(KPoint* dest, KPoint* point,
                                      const References& refs) const {
    return std::make_unique<KSourceCombineTransPoint>(dest, point, refs[0], refs[1], refs[2], refs[3]);
}

KNewCurve KToolCombineTransObject::CopyCurve(KFrame* rules, KFrame* target, KPolyline* curve,
                        const References& refs) const {
    return CreateCombineTransCurve(rules, target, curve, refs[0], refs[1], refs[2], refs[3]);
}

// The copy is carried by B2 - B1, then turned about B2 by the angle from the carried R1 to the
// band. For example, with B1 (0,0), B2 (10,0) and R1 (0,5), the carried R1 is (10,5), and the band
// at (15,0) lies a quarter turn from it about B2.
bool KToolCombineTransObject::PreviewTransform(KObject& copy) const {
    if (m_picks.Count() < 4) {
        return false;
    }
    const KPoint* b1 = m_picks.AtAs<KPoint>(0);
    const KPoint* b2 = m_picks.AtAs<KPoint>(1);
    const KPoint* r1 = m_picks.AtAs<KPoint>(2);
    const KPoint* band = m_picks.RubberBand();
    copy.Move(b2->x - b1->x, b2->y - b1->y);
    copy.Rotate(b2->x, b2->y,
                KMath::Angle(b2->x, b2->y, b2->x + r1->x - b1->x, b2->y + r1->y - b1->y, band->x,
                             band->y));
    return true;
}

// Marks B1 to B2, where the band stands for B2 until B2 is picked, and, once all four picks are
// in, R1 to the band.
void KToolCombineTransObject::DrawMarks(KDC* dc) const {
    const KPoint* first = m_picks.AtAs<KPoint>(0);
    const KPoint* second = m_picks.AtAs<KPoint>(1);
    if (!first || !second) {
        return;
    }
    dc->DrawLine(first->x, first->y, second->x, second->y, 0, 2);
    if (m_picks.Count() == 4) {
        const KPoint* r1 = m_picks.AtAs<KPoint>(2);
        const KPoint* band = m_picks.RubberBand();
        dc->DrawLine(r1->x, r1->y, band->x, band->y, 0, 2);
    }
}
