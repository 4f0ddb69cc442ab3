/*
 * Supplies the two references P1 and P2 as refs[0] and refs[1] to the move-transform point finder,
 * rule and curve builder. The preview shifts each copy by the step from P1 to the live rubber
 * band.
 */
#include "drafttools/transform/ktoolmovetransobject.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kformula.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "drafttools/curves/klinkedcurves.h"
#include "rules/copy/ksourcemovetranspoint.h"

KPoint* KToolMoveTransObject::FindCopy(KFrame* rules, KPoint* point, const References& refs) const {
    return FindMoveTransPoint(rules, point, refs[0], refs[1]);
}

std::unique_ptr<KSource> KToolMoveTransObject::MakeRule(KPoint* dest, KPoint* point,
                                      const References& refs) const {
    return std::make_unique<KSourceMoveTransPoint>(dest, point, refs[0], refs[1]);
}

KNewCurve KToolMoveTransObject::CopyCurve(KFrame* rules, KFrame* target, KPolyline* curve,
                        const References& refs) const {
    return CreateMoveTransCurve(rules, target, curve, refs[0], refs[1]);
}

// Before P2 is picked, the band stands for it. For example, P1 at (10, 20) and the band at (40,
// 60) move the copy by (30, 40).
bool KToolMoveTransObject::PreviewTransform(KObject& copy) const {
    const KPoint* first = m_picks.AtAs<KPoint>(0);
    const KPoint* band = m_picks.RubberBand();
    if (!first || !band) {
        return false;
    }
    copy.Move(band->x - first->x, band->y - first->y);
    return true;
}

void KToolMoveTransObject::DrawMarks(KDC* dc) const {
    const KPoint* first = m_picks.AtAs<KPoint>(0);
    const KPoint* band = m_picks.RubberBand();
    if (first && band) {
        dc->DrawLine(first->x, first->y, band->x, band->y, 0, 2);
    }
}
