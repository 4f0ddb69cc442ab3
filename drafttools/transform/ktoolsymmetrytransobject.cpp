/*
 * Supplies the two references P1 and P2 as refs[0] and refs[1] to the symmetry point finder, rule
 * and curve builder. The curve builder's last two arguments are left null.
 */
#include "drafttools/transform/ktoolsymmetrytransobject.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kformula.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "drafttools/curves/klinkedcurves.h"
#include "rules/copy/ksourcesympoint.h"

KPoint* KToolSymmetryTransObject::FindCopy(KFrame* rules, KPoint* point, const References& refs) const {
    return FindSymPoint(rules, point, refs[0], refs[1]);
}

std::unique_ptr<KSource> KToolSymmetryTransObject::MakeRule(KPoint* dest, KPoint* point,
                                      const References& refs) const {
    return std::make_unique<KSourceSymPoint>(dest, point, refs[0], refs[1]);
}

KNewCurve KToolSymmetryTransObject::CopyCurve(KFrame* rules, KFrame* target, KPolyline* curve,
                        const References& refs) const {
    return CreateSymCurve(rules, target, curve, refs[0], refs[1], nullptr, nullptr);
}

// Until P2 is clicked, the band stands for it. The copy is therefore reflected across the line
// from P1 to the pointer, and DrawMarks draws that axis.
bool KToolSymmetryTransObject::PreviewTransform(KObject& copy) const {
    const KPoint* first = m_picks.AtAs<KPoint>(0);
    const KPoint* band = m_picks.RubberBand();
    if (!first || !band) {
        return false;
    }
    copy.Symmetry(first->x, first->y, band->x, band->y);
    return true;
}

void KToolSymmetryTransObject::DrawMarks(KDC* dc) const {
    const KPoint* first = m_picks.AtAs<KPoint>(0);
    const KPoint* band = m_picks.RubberBand();
    if (first && band) {
        dc->DrawLine(first->x, first->y, band->x, band->y, 0, 2);
    }
}
