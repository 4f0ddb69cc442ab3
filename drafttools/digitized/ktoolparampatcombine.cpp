#include "drafttools/digitized/ktoolparampatcombine.h"

#include "core/model/rules/koutlinesource.h"
#include "drafttools/piece/kpiecetoolframe.h"
#include "pattern/model/kpattern.h"

std::unique_ptr<PATTERN_NODE> KToolParamPATCombine::CreatePATNode(KPattern* piece, double dx,
                                                                  double dy) {
    const KOutlineSource* rule = CleanOutlineRule(piece);
    if (!rule) {
        return nullptr;
    }
    auto node = std::make_unique<PATTERN_NODE>();
    node->pattern = piece;
    for (int i = 0; i < rule->GetSrcCount(); ++i) {
        if (const KPoint* point = KPoint::Cast(rule->GetAtSrc(i))) {
            node->points.emplace_back(point->x + dx, point->y + dy);
        }
    }
    node->outline = *piece->GetCleanOutline();
    node->outline.Move(dx, dy);
    return node;
}

int KToolParamPATCombine::FindNodePoint(const PATTERN_NODE* node, const KPoint* point) {
    if (!node) {
        return -1;
    }
    for (size_t i = 0; i < node->points.size(); ++i) {
        if (&node->points[i] == point) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

KPoint* KToolParamPATCombine::GetNodePoint(const KPattern* piece, int n) {
    const KOutlineSource* rule = CleanOutlineRule(piece);
    for (int i = 0; rule && i < rule->GetSrcCount(); ++i) {
        KPoint* point = KPoint::Cast(rule->GetAtSrc(i));
        if (point && n-- == 0) {
            return point;
        }
    }
    return nullptr;
}
