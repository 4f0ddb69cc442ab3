/*
 * Replaces a span of a piece's clean outline with a drawn curve whose first and last rule points
 * sit exactly on outline points. When the pen's curve drag ends on a piece, EndCurveDrag hands the
 * edit curve and the release point to ReplacePATCurve. ReplacePATCurve finds both ends in the
 * outline's parent list, picks the span on the released side of their chord, and rebuilds the
 * outline rule with Between or Around.
 */
#include "drafttools/piece/ktoolpatm.h"

#include <vector>

#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/kcurvesource.h"
#include "core/model/rules/koutlinesource.h"
#include "core/model/rules/ksourceemptypoint.h"
#include "drafttools/piece/kpiecetoolframe.h"
#include "frame/document/kdocument.h"
#include "pattern/model/kpattern.h"

namespace {

// The index of the first point item of the list exactly at the point's
// place, -1.
int ExactPoint(const std::vector<KObject*>& items, const KPoint* point) {
    // Matches by coordinates, not identity, so any outline point at the same place counts.
    for (size_t i = 0; i < items.size(); ++i) {
        const KPoint* item = KPoint::Cast(items[i]);
        if (item && item->x == point->x && item->y == point->y) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The items with those strictly between `from` and `to` (from < to)
// replaced by the curve.
std::vector<KObject*> Between(const std::vector<KObject*>& items, int from, int to,
                              KObject* curve) {
    // Items up to and including `from`, the curve, then `to` onwards: A B C D E with from 1 and to
    // 3 gives A B curve D E.
    std::vector<KObject*> result(items.begin(), items.begin() + from + 1);
    result.push_back(curve);
    result.insert(result.end(), items.begin() + to, items.end());
    return result;
}

// The span from `from` forwards through the list's end round to `to`
// (to < from) replaced: Pfrom, curve, then the items to..from.
std::vector<KObject*> Around(const std::vector<KObject*>& items, int from, int to,
                             KObject* curve) {
    // A B C D E with from 3 and to 1 gives D, curve, B, C, D, and E and A are dropped.
    std::vector<KObject*> result = {items[static_cast<size_t>(from)], curve};
    result.insert(result.end(), items.begin() + to, items.begin() + from + 1);
    return result;
}

}  // namespace

KToolPATM::KToolPATM(KDocument* document, KScrollView* view) : KToolDrawCurve(document, view) {
    m_sendDeletionCommands = false;
}

std::unique_ptr<KSource> KToolPATM::StandalonePointRule(KPoint* point) {
    return std::make_unique<KSourceEmptyPoint>(point);
}

bool KToolPATM::EndCurveDrag(const KPoint& release) {
    auto* piece = dynamic_cast<KPattern*>(KDocument::GetCurrFrame());
    if (!piece) {
        return false;
    }
    // True once the current frame is a piece, whether or not the replacement took place.
    ReplacePATCurve(piece, GetEditCurve(), release);
    return true;
}

bool KToolPATM::ReplacePATCurve(KPattern* piece, KPolyline* curve, const KPoint& where) {
    KOutlineSource* outline = CleanOutlineRule(piece);
    const auto* rule = curve ? dynamic_cast<const KCurveSource*>(curve->GetSource()) : nullptr;
    if (!outline || !rule || rule->GetSrcCount() < 2) {
        return false;
    }
    const KPoint* f = KPoint::Cast(rule->GetAtSrc(0));
    const KPoint* l = KPoint::Cast(rule->GetAtSrc(rule->GetSrcCount() - 1));
    if (!f || !l) {
        return false;
    }
    // The sign tells which side of the chord f-l the click lies on. Zero, on the chord, takes the
    // span between the two indices without wrapping.
    const int side = KMath::Direct(f->x, f->y, l->x, l->y, where.x, where.y);
    const std::vector<KObject*> items = ParentsOf(outline);
    const int b = ExactPoint(items, f);
    const int n = ExactPoint(items, l);
    if (b < 0 || n < 0 || b == n) {
        return false;
    }
    AutoUndoSave();
    std::vector<KObject*> replaced;
    // Positive runs from f forwards to l, negative from l forwards to f, wrapping past the end
    // when the start index is larger: b 5, n 2 and a positive side use Around(5, 2).
    if (side > 0) {
        replaced = b < n ? Between(items, b, n, curve) : Around(items, b, n, curve);
    } else if (side < 0) {
        replaced = n < b ? Between(items, n, b, curve) : Around(items, n, b, curve);
    } else {
        replaced = b < n ? Between(items, b, n, curve) : Between(items, n, b, curve);
    }
    outline->RemoveAllSrc();
    for (KObject* item : replaced) {
        outline->Add(item);
    }
    // The rule is rebuilt from its new parents first, then the piece's data.
    outline->Create();
    piece->CreatePATData();
    if (m_pDocument) {
        m_pDocument->SetModifiedFlag(1);
    }
    return true;
}
