/*
 * Builds a new piece from the selected lines and curves of the current frame. FindCorners records
 * where each pair of sides meets, using an existing frame point where one lies on both sides,
 * otherwise a computed crossing. Prune drops records whose side appears only once, and Chain
 * orders the rest into a closed loop. Trace then creates the missing corner points with rules that
 * keep them on their two sides, links each curve side to its part between its corners, and
 * finishes the piece inside one tool edit.
 */
#include "drafttools/piece/kpiecetracing.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

#include "core/model/geometry/kline.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/ksource.h"
#include "drafttools/base/kbasetool.h"
#include "drafttools/base/ktooledit.h"
#include "drafttools/curves/klinkedcurves.h"
#include "drafttools/piece/knewpiece.h"
#include "frame/document/kdocument.h"
#include "pattern/model/kframe.h"
#include "pattern/model/kpattern.h"
#include "rules/crossing/kcurveinsectpointsource.h"
#include "rules/intersect/ksourceintersectpoint.h"

namespace {

// The object ID is checked before the cast, so only objects reporting exactly the line ID count as
// lines.
KLine* AsLine(KObject* side) {
    return side && side->GetObjectID() == KLine::kObjectID ? dynamic_cast<KLine*>(side) : nullptr;
}
KPolyline* AsCurve(KObject* side) {
    return side && side->GetObjectID() == KPolyline::kObjectID ? dynamic_cast<KPolyline*>(side)
                                                               : nullptr;
}

// The two points a line's rule places it between, when it has them.
bool LineEnds(KObject* side, KPoint*& head, KPoint*& tail) {
    // Only the first two parents of the rule are read; with fewer than two parents both ends are
    // null.
    const KSource* rule = side ? side->GetSource() : nullptr;
    head = rule && rule->GetSrcCount() >= 2 ? KPoint::Cast(rule->GetAtSrc(0)) : nullptr;
    tail = rule && rule->GetSrcCount() >= 2 ? KPoint::Cast(rule->GetAtSrc(1)) : nullptr;
    return head && tail;
}

bool SamePair(const PATTERN_CORNER& corner, const KObject* a, const KObject* b) {
    return (corner.side1 == a && corner.side2 == b) || (corner.side1 == b && corner.side2 == a);
}

bool HasPair(const std::vector<PATTERN_CORNER>& corners, const KObject* a, const KObject* b) {
    return std::ranges::any_of(corners,
                               [&](const PATTERN_CORNER& c) { return SamePair(c, a, b); });
}

// The new corner point with the rule that keeps it on both sides; null
// rule for a pair of kinds no rule joins.
std::unique_ptr<KSource> CornerRule(KPoint* point, KObject* side1, KObject* side2) {
    // The cases are tried in order: line-line, line-curve, curve-line, curve-curve. A line without
    // two point ends falls through to the next case and can end with a null rule.
    KPoint* a1 = nullptr;
    KPoint* a2 = nullptr;
    KPoint* b1 = nullptr;
    KPoint* b2 = nullptr;
    KPolyline* curve1 = AsCurve(side1);
    KPolyline* curve2 = AsCurve(side2);
    if (AsLine(side1) && AsLine(side2) && LineEnds(side1, a1, a2) && LineEnds(side2, b1, b2)) {
        return std::make_unique<KSourceIntersectPoint>(point, a1, a2, b1, b2);
    }
    if (AsLine(side1) && curve2 && LineEnds(side1, a1, a2)) {
        // The curve always comes first in the rule, so a line-curve pair and a curve-line pair
        // build the same kind of rule.
        return std::make_unique<KCurveInsectPointSource>(point, curve2, a1, a2, 0);
    }
    if (curve1 && AsLine(side2) && LineEnds(side2, b1, b2)) {
        return std::make_unique<KCurveInsectPointSource>(point, curve1, b1, b2, 0);
    }
    if (curve1 && curve2) {
        return std::make_unique<KCurveInsectPointSource>(point, curve1, curve2, 0);
    }
    return nullptr;
}

}  // namespace

bool KPieceTracing::IntersectSides(KPoint& place, KObject* side1, KObject* side2) {
    KLine* line1 = AsLine(side1);
    KLine* line2 = AsLine(side2);
    KPolyline* curve1 = AsCurve(side1);
    KPolyline* curve2 = AsCurve(side2);
    KPoint* head = nullptr;
    KPoint* tail = nullptr;
    // A line side whose rule lacks two point ends is rejected outright. head and tail only serve
    // as scratch outputs for this check.
    if ((line1 && !LineEnds(line1, head, tail)) || (line2 && !LineEnds(line2, head, tail))) {
        return false;
    }
    if (line1 && line2) {
        const int flags = KMath::IntersectPoint(place.x, place.y, line1->x1, line1->y1,
                                                line1->x2, line1->y2, line2->x1, line2->y1,
                                                line2->x2, line2->y2);
        // The crossing counts only if it falls on both segments (at an end or inside), not merely
        // on their extensions.
        constexpr int kOnFirst = KMath::kAtFirstStart | KMath::kAtFirstEnd | KMath::kInsideFirst;
        constexpr int kOnSecond =
            KMath::kAtSecondStart | KMath::kAtSecondEnd | KMath::kInsideSecond;
        return (flags & kOnFirst) && (flags & kOnSecond);
    }
    if ((line1 && curve2) || (curve1 && line2)) {
        const KLine* line = line1 ? line1 : line2;
        const KPolyline* curve = curve1 ? curve1 : curve2;
        // The line's segment is handed to the curve's own intersection.
        return curve->IntersectPoint(&place.x, &place.y, line->x1, line->y1, line->x2, line->y2,
                                     0);
    }
    if (curve1 && curve2) {
        std::vector<double> xs;
        std::vector<double> ys;
        // Two curves are accepted only when they cross exactly once; zero or several crossings
        // give no corner.
        if (KMath::IntersectPoint(xs, ys, curve1->m_x, curve1->m_y, curve2->m_x, curve2->m_y) !=
            1) {
            return false;
        }
        place = KPoint(xs[0], ys[0]);
        return true;
    }
    return false;
}

// The first pass scans every frame point for each pair and keeps the first point lying on both
// sides. The second pass computes crossings only for pairs still without a record. At most one
// record per pair therefore results.
std::vector<PATTERN_CORNER> KPieceTracing::FindCorners(KFrame* frame,
                                                       const std::vector<KObject*>& sides) {
    std::vector<PATTERN_CORNER> corners;
    const size_t n = sides.size();
    for (size_t i = 0; i < n; ++i) {
        for (size_t k = i + 1; k < n; ++k) {
            if (HasPair(corners, sides[i], sides[k])) {
                continue;
            }
            for (int p = 0; p < frame->GetPointCount(); ++p) {
                KPoint* point = frame->GetAtPoint(p);
                if (sides[i]->PtInLine(point->x, point->y) &&
                    sides[k]->PtInLine(point->x, point->y)) {
                    corners.push_back({sides[i], sides[k], point, *point});
                    break;
                }
            }
        }
    }
    for (size_t i = 0; i < n; ++i) {
        for (size_t k = i + 1; k < n; ++k) {
            KPoint place;
            if (!HasPair(corners, sides[i], sides[k]) &&
                IntersectSides(place, sides[i], sides[k])) {
                corners.push_back({sides[i], sides[k], nullptr, place});
            }
        }
    }
    return corners;
}

void KPieceTracing::Prune(std::vector<PATTERN_CORNER>& corners) {
    // Sides in the order first met from the last record back.
    std::vector<KObject*> order;
    std::map<const KObject*, int> count;
    for (auto it = corners.rbegin(); it != corners.rend(); ++it) {
        for (KObject* side : {it->side1, it->side2}) {
            // The first time a side is counted, it is recorded in the order list.
            if (count[side]++ == 0) {
                order.push_back(side);
            }
        }
    }
    for (KObject* side : order) {
        // Example: records (A,B), (B,C), (C,A), (A,D) give D a count of 1, so (A,D) is erased. A,
        // B and C keep their records because their counts were taken before any erasure.
        if (count[side] != 1) {
            continue;
        }
        const auto lone = std::ranges::find_if(corners, [side](const PATTERN_CORNER& c) {
            return c.side1 == side || c.side2 == side;
        });
        if (lone != corners.end()) {
            corners.erase(lone);
        }
    }
}

std::vector<PATTERN_CORNER> KPieceTracing::Chain(std::vector<PATTERN_CORNER> corners) {
    std::vector<PATTERN_CORNER> chain;
    // A single record cannot form a loop.
    if (corners.size() < 2) {
        return chain;
    }
    chain.push_back(corners.front());
    corners.erase(corners.begin());
    while (!corners.empty()) {
        // Greedy walk: each step takes the first remaining record that shares the open side of the
        // last record in the chain.
        const KObject* open = chain.back().side2;
        auto next = corners.begin();
        for (; next != corners.end(); ++next) {
            if (next->side1 == open) {
                break;
            }
            if (next->side2 == open) {
                // The record is turned so that its shared side becomes side1. Example: the chain
                // (A,B) followed by (C,B) becomes (A,B), (B,C).
                std::swap(next->side1, next->side2);
                break;
            }
        }
        if (next == corners.end()) {
            return {};
        }
        chain.push_back(*next);
        corners.erase(next);
    }
    // Every record was used, but the last record must also lead back to the first side. Example:
    // (A,B), (B,C), (C,A) closes because A ends the chain where it began.
    if (chain.front().side1 != chain.back().side2) {
        return {};
    }
    return chain;
}

int KPieceTracing::Trace(KBaseTool& tool, const Options& options) {
    KFrame* frame = KDocument::GetCurrFrame();
    const int n = KDocument::GetSelObjectCount();
    if (!frame || n == 0) {
        return 0;
    }
    std::vector<KObject*> sides;
    sides.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        sides.push_back(KDocument::GetAtSelObject(i));
    }
    std::vector<PATTERN_CORNER> corners = FindCorners(frame, sides);
    Prune(corners);
    const std::vector<PATTERN_CORNER> loop = Chain(std::move(corners));
    if (loop.empty()) {
        return 0;
    }

    // The edit wraps every change below, and Done at the end closes it.
    KToolEdit edit(tool);
    KNewPiece piece("套取", frame);
    std::vector<KObject*> elements;
    for (const PATTERN_CORNER& corner : loop) {
        KPoint* point = corner.existing;
        // A computed crossing gets a new point with a rule binding it to both sides; CornerRule
        // may return a null rule.
        if (!point) {
            auto made = std::make_unique<KPoint>(corner.place.x, corner.place.y);
            std::unique_ptr<KSource> rule = CornerRule(made.get(), corner.side1, corner.side2);
            point = piece.AddPoint(std::move(made), std::move(rule));
        }
        elements.push_back(point);
        // side2 is the side leaving this corner toward the next one, so a curve is placed between
        // this corner and the next corner.
        if (AsCurve(corner.side2)) {
            elements.push_back(corner.side2);
        }
    }
    // The first element is repeated at the end to close the list, so the last curve also has a
    // point after it.
    elements.push_back(elements.front());
    for (size_t i = 0; i < elements.size(); ++i) {
        KPolyline* curve = AsCurve(elements[i]);
        if (!curve) {
            piece.Append(elements[i]);
            continue;
        }
        // A curve stands between two corners: the previous and next elements.
        KPoint* from = KPoint::Cast(elements[i - 1]);
        KPoint* to = KPoint::Cast(elements[i + 1]);
        // Rather than the selected curve itself, a copy linked to its part between the two corners
        // is appended.
        piece.Append(piece.AddCurve(CreatePartLinkCopyCurve(piece.Piece(), curve, from, to)));
    }
    // Straight lines, and listing the elements, are only requested when the option asks for them.
    piece.Finish(KNewPiece::kComputeOutline |
                 (options.straightLines ? KNewPiece::kListElements | KNewPiece::kStraightLines
                                        : KNewPiece::kNothing));
    piece.AddToLayer(options.mayBecomeCurrent);
    edit.Done({PatternsAdded}, KToolEdit::kCreateAll);
    return 1;
}
