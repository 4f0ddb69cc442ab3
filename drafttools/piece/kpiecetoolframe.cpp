/*
 * Shared checks used by the piece tools: whether a frame is a piece, the current piece and its
 * clean-outline rule, a rule's parents, and whether a point lies on the clean outline.
 */
#include "drafttools/piece/kpiecetoolframe.h"

#include "core/model/geometry/kpolygon.h"
#include "core/model/rules/koutlinesource.h"
#include "drafttools/base/kpicklist.h"
#include "frame/document/kdocument.h"
#include "pattern/model/kpattern.h"

bool IsPieceToolIdle(const KPickList& picks) {
    // With no current frame the tool also counts as idle, whatever is picked.
    return !KDocument::GetCurrFrame() ||
           (picks.IsEmpty() && KDocument::GetSelObjectCount() == 0);
}

bool IsPiece(const KFrame* frame) { return dynamic_cast<const KPattern*>(frame) != nullptr; }

KOutlineSource* CleanOutlineRule(const KPattern* piece) {
    const KPolygon* outline = piece ? piece->GetCleanOutline() : nullptr;
    // Null when there is no piece, no clean outline, or the outline's rule is not an outline rule.
    return outline ? dynamic_cast<KOutlineSource*>(outline->GetSource()) : nullptr;
}

KPattern* CurrentPieceWithOutline() {
    auto* piece = dynamic_cast<KPattern*>(KDocument::GetCurrFrame());
    return CleanOutlineRule(piece) ? piece : nullptr;
}

std::vector<KObject*> ParentsOf(const KSource* rule) {
    std::vector<KObject*> parents;
    for (int i = 0; rule && i < rule->GetSrcCount(); ++i) {
        parents.push_back(rule->GetAtSrc(i));
    }
    return parents;
}

bool IsOnCleanOutline(const KPattern* piece, double x, double y) {
    const KPolygon* outline = piece ? piece->GetCleanOutline() : nullptr;
    // A piece without a clean outline has no point on it.
    return outline && outline->PtInLine(x, y);
}
