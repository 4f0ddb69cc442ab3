/*
 * Builds curves that copy a master curve and stay linked to it. Each builder goes through the
 * master's points and reuses or creates a point for each. Ends and key points get a rule tying
 * them to the master point, either a transform rule or a parametric one. Other points become
 * hidden free points anchored on the copy's points at neighbouring keys. Finally the list is
 * wrapped in a new curve rule that carries the master's types, a curve type and, for most
 * builders, a link. The finders search a rules frame for an existing transform result of given
 * parents. New points and rules go into the target frame, and the new curve and its rule return in
 * KNewCurve.
 */
#include "drafttools/curves/klinkedcurves.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <unordered_map>

#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/rules/kbparampointsource.h"
#include "core/model/rules/kcurvefreepointsource.h"
#include "pattern/model/kframe.h"
#include "rules/copy/ksourcecombinetranspoint.h"
#include "rules/copy/ksourcelikepoint.h"
#include "rules/copy/ksourcemirrorpoint.h"
#include "rules/copy/ksourcemovetranspoint.h"
#include "rules/copy/ksourcerotatetranspoint.h"
#include "rules/copy/ksourcesympoint.h"

namespace {

// The curve's rule when it is a sound curve rule (every point present).
const KCurveSource* MasterRule(const KPolyline* curve) {
    const auto* rule = curve ? dynamic_cast<const KCurveSource*>(curve->GetSource()) : nullptr;
    return rule && rule->IsValidate() ? rule : nullptr;
}

int PointCount(const KCurveSource* rule) {
    // A null rule counts as zero points. A builder given an unsound curve therefore produces an
    // empty curve and reads no points.
    return rule ? rule->GetPointSize() : 0;
}

// The rule's single result when it is of that kind and has exactly these
// parents; with lineEitherOrder the last two may stand swapped.
KPoint* ResultOf(const KSource* rule, long id, std::initializer_list<const KPoint*> parents,
                 bool lineEitherOrder = false) {
    // The kind, exactly one result and exactly as many parents as given must all hold before the
    // parents are compared in order.
    if (!rule || rule->GetSourceID() != id || rule->GetDestCount() != 1 ||
        rule->GetSrcCount() != static_cast<int>(parents.size())) {
        return nullptr;
    }
    auto at = [&](int i) { return parents.begin()[i]; };
    const int n = static_cast<int>(parents.size());
    bool same = true;
    for (int i = 0; i < n && same; ++i) {
        same = rule->GetAtSrc(i) == at(i);
    }
    // The swapped order is accepted only for three parents. Example: parents {p, A, B} also match
    // a rule built with {p, B, A}.
    if (!same && lineEitherOrder && n == 3) {
        same = rule->GetAtSrc(0) == at(0) && rule->GetAtSrc(1) == at(2) &&
               rule->GetAtSrc(2) == at(1);
    }
    return same ? KPoint::Cast(rule->GetAtDest(0)) : nullptr;
}

KPoint* FirstResult(KFrame* rules, long id, std::initializer_list<const KPoint*> parents,
                    bool lineEitherOrder = false) {
    if (!rules) {
        return nullptr;
    }
    // The whole rule list is scanned in order, and the first matching rule's result wins.
    for (int i = 0; i < rules->GetSourceCount(); ++i) {
        if (KPoint* result = ResultOf(rules->GetAtSource(i), id, parents, lineEitherOrder)) {
            return result;
        }
    }
    return nullptr;
}

// The rules of one kind by their first parent, in list order, so that a copy
// looks up each point without walking the whole rule list again.
class RulesByFirstParent {
public:
    RulesByFirstParent(KFrame* rules, long id) {
        for (int i = 0; rules && i < rules->GetSourceCount(); ++i) {
            KSource* rule = rules->GetAtSource(i);
            // A rule with no parents has no first parent to be keyed by, so it is left out.
            if (rule && rule->GetSourceID() == id && rule->GetSrcCount() > 0) {
                m_rules[rule->GetAtSrc(0)].push_back(rule);
            }
        }
    }
    KPoint* Find(long id, std::initializer_list<const KPoint*> parents,
                 bool lineEitherOrder = false) const {
        // The first parent given is the lookup key, matching how the constructor grouped the
        // rules. lineEitherOrder swaps only the last two, so the key stays valid.
        const auto found = m_rules.find(*parents.begin());
        if (found == m_rules.end()) {
            return nullptr;
        }
        for (const KSource* rule : found->second) {
            if (KPoint* result = ResultOf(rule, id, parents, lineEitherOrder)) {
                return result;
            }
        }
        return nullptr;
    }

private:
    std::unordered_map<const KObject*, std::vector<KSource*>> m_rules;
};

// Searches outward from i for the nearest key point on each side, leaving -1 where there is none;
// a null rule gives n = 0, so both stay -1. Example: with keys at 0, 3 and 6, i = 4 gives previous
// 3 and next 6.
void NeighbourKeys(const KCurveSource* rule, int i, int& previous, int& next) {
    previous = -1;
    next = -1;
    const int n = PointCount(rule);
    for (int k = i - 1; k >= 0 && previous < 0; --k) {
        if (k < n && rule->IsKeyPoint(k)) {
            previous = k;
        }
    }
    for (int k = i + 1; k < n && next < 0; ++k) {
        if (k >= 0 && rule->IsKeyPoint(k)) {
            next = k;
        }
    }
}

// The first and last indexes count as ends here even when the rule does not mark them as key
// points.
bool IsEndOrKey(const KCurveSource* master, int i) {
    return i == 0 || i == master->GetPointSize() - 1 || master->IsKeyPoint(i);
}

KPoint* NewPointLike(KFrame* target, const KPoint& master, double x, double y) {
    auto* point = new KPoint(x, y);  // the target frame owns it
    // The new point takes the master point's visibility, while its coordinates come from the
    // caller.
    point->SetVisible(master.GetVisible());
    target->AddPoint(point);
    return point;
}

// Every point of the copy that is neither an end nor a key point of the
// master and has no rule yet becomes a hidden free point between the copy's
// points at the master's neighbouring key points. A free point with no key
// point on one side (a damaged curve) is bound to that end of the curve.
void BindFreePoints(KFrame* target, const KCurveSource* master,
                    const std::vector<KPoint*>& copy) {
    const int n = static_cast<int>(copy.size());
    // The ends, indexes 0 and n-1, are never bound as free points.
    for (int i = 1; i < n - 1; ++i) {
        // A point that already has a rule, such as a reused earlier result, keeps that rule.
        if (master->IsKeyPoint(i) || copy[i]->GetSource()) {
            continue;
        }
        int previous = -1;
        int next = -1;
        NeighbourKeys(master, i, previous, next);
        // Example: when no key point lies before index 1, previous falls back to 0, the start of
        // the copy.
        previous = previous < 0 ? 0 : previous;
        next = next < 0 ? n - 1 : next;
        // The anchors are the copy's points at the master's key indexes, so the free point follows
        // the copy, not the master.
        auto* rule = new KCurveFreePointSource(copy[i], copy[previous], copy[next]);
        copy[i]->SetVisible(0);
        target->AddSource(rule);
    }
}

// One type per master point, in order; empty for a null master.
std::vector<double> TypesOf(const KCurveSource* master) {
    std::vector<double> types;
    for (int i = 0; i < PointCount(master); ++i) {
        types.push_back(master->GetAtType(i));
    }
    return types;
}

// How one transform places and binds a copied point.
struct Transform {
    // The earlier result for the master point, or null; empty for no reuse.
    std::function<KPoint*(KPoint* master)> reuse;
    // place receives x and y already set to the master point's coordinates and overwrites them
    // with the copied position.
    std::function<void(const KPoint& master, double& x, double& y)> place;
    // bind makes the rule tying a copied point to its master point. The caller adds the returned
    // rule to the target frame.
    std::function<KSource*(KPoint* copy, KPoint* master)> bind;
};

// The three passes of a transformed copy; the curve of the copy points with
// the master's types and the curve type.
KNewCurve TransformedCopy(KFrame* target, const KCurveSource* master, const Transform& transform,
                          EnumCurveType type) {
    // Pass one makes the copy's points, reusing an earlier result wherever reuse finds one. Pass
    // two binds ends and key points that have no rule. Pass three binds the remaining points as
    // free points.
    const int n = PointCount(master);
    std::vector<KPoint*> copy;
    for (int i = 0; i < n; ++i) {
        KPoint* point = master->GetAtPoint(i);
        // Reuse is tried for every master point, free points included.
        KPoint* reused = transform.reuse ? transform.reuse(point) : nullptr;
        if (reused) {
            copy.push_back(reused);
            continue;
        }
        double x = point->x;
        double y = point->y;
        transform.place(*point, x, y);
        copy.push_back(NewPointLike(target, *point, x, y));
    }
    for (int i = 0; i < n; ++i) {
        // The GetSource test keeps a reused point's existing rule, so only points without a rule
        // get a bind rule.
        if (IsEndOrKey(master, i) && !copy[i]->GetSource()) {
            target->AddSource(transform.bind(copy[i], master->GetAtPoint(i)));
        }
    }
    BindFreePoints(target, master, copy);
    KNewCurve made = CreateCurvePolyline(copy, TypesOf(master));
    made.rule->SetCurveType(type);
    return made;
}

// Links a mirrored or carried copy to the master, or to its part between
// head and tail when both are given.
void LinkToPart(KNewCurve& made, KPolyline* master, KPoint* head, KPoint* tail) {
    // With both ends given, the link covers only the part between them, and the rule is created
    // again to apply it. With either end missing, the whole master is linked.
    if (head && tail) {
        made.rule->SetLinkObject(master, head, tail);
        made.rule->Create();
    } else {
        made.rule->SetLinkObject(master);
    }
}

// The copy for the parametric layer: `place` puts a new point.
KNewCurve ParamCopy(KFrame* target, KPolyline* curve, const std::vector<KPoint*>& oldPoints,
                    const std::vector<KPoint*>& newPoints,
                    const std::function<void(const KPoint&, double&, double&)>& place) {
    // A point is mapped only when it is an end or a key point. Every free point is a new point.
    const KCurveSource* master = MasterRule(curve);
    const int n = PointCount(master);
    std::vector<KPoint*> copy;
    for (int i = 0; i < n; ++i) {
        KPoint* point = master->GetAtPoint(i);
        KPoint* mapped =
            IsEndOrKey(master, i) ? FindMappedPoint(oldPoints, newPoints, point) : nullptr;
        if (mapped) {
            copy.push_back(mapped);
            continue;
        }
        double x = point->x;
        double y = point->y;
        place(*point, x, y);
        copy.push_back(NewPointLike(target, *point, x, y));
    }
    for (int i = 0; i < n; ++i) {
        if (IsEndOrKey(master, i) && !copy[i]->GetSource()) {
            // Ends and key points get a parametric point rule when no point was mapped for them,
            // or when the mapped point has no rule.
            target->AddSource(new KBParamPointSource(copy[i]));
        }
    }
    BindFreePoints(target, master, copy);
    KNewCurve made = CreateCurvePolyline(copy, TypesOf(master));
    // A parametric copy is a plain curve, and no link is set on it.
    made.rule->SetCurveType(kCurvePlain);
    return made;
}

}  // namespace

// Each finder scans the whole rules frame. The builders use RulesByFirstParent instead, so they
// avoid one scan per point.
KPoint* FindMirrorPoint(KFrame* rules, KPoint* point, KPoint* centre) {
    return FirstResult(rules, KSourceMirrorPoint::kSourceID, {point, centre});
}

// This is the only finder that accepts the two line points in either order.
KPoint* FindSymPoint(KFrame* rules, KPoint* point, KPoint* line1, KPoint* line2) {
    return FirstResult(rules, KSourceSymPoint::kSourceID, {point, line1, line2}, true);
}

KPoint* FindMoveTransPoint(KFrame* rules, KPoint* point, KPoint* from, KPoint* to) {
    return FirstResult(rules, KSourceMoveTransPoint::kSourceID, {point, from, to});
}

KPoint* FindRotateTransPoint(KFrame* rules, KPoint* point, KPoint* centre, KPoint* ref1,
                             KPoint* ref2) {
    return FirstResult(rules, KSourceRotateTransPoint::kSourceID, {point, centre, ref1, ref2});
}

KPoint* FindCombineTransPoint(KFrame* rules, KPoint* point, KPoint* b1, KPoint* b2, KPoint* r1,
                              KPoint* r2) {
    return FirstResult(rules, KSourceCombineTransPoint::kSourceID, {point, b1, b2, r1, r2});
}

void GetNeighbourKeyPoints(KPolyline* curve, int i, int& previous, int& next) {
    // A curve without a curve rule gives -1 for both, through the null-rule case of NeighbourKeys.
    // This check does not require the rule to be valid.
    const auto* rule = curve ? dynamic_cast<const KCurveSource*>(curve->GetSource()) : nullptr;
    NeighbourKeys(rule, i, previous, next);
}

KNewCurve CreateCurvePolyline(const std::vector<KPoint*>& points,
                              const std::vector<double>& types) {
    KNewCurve made;
    // The rule is built on the new curve, and both are handed to the caller in KNewCurve.
    made.curve = std::make_unique<KPolyline>();
    made.rule = std::make_unique<KCurveSource>(made.curve.get());
    for (size_t i = 0; i < points.size(); ++i) {
        // A point without a matching entry in types gets type 0.
        made.rule->Add(points[i], i < types.size() ? types[i] : 0);
    }
    // Create runs once all points are in, so the curve is built from the full list.
    made.rule->Create();
    return made;
}

KNewCurve CreateLinkCopyCurve(KFrame* target, KPolyline* curve) {
    const KCurveSource* master = MasterRule(curve);
    const int n = PointCount(master);
    std::vector<KPoint*> copy;
    for (int i = 0; i < n; ++i) {
        // Key points are the master's own point objects. Every point the rule does not mark as
        // key, which may include the ends, is a new point at the same place.
        KPoint* point = master->GetAtPoint(i);
        copy.push_back(master->IsKeyPoint(i) ? point
                                             : NewPointLike(target, *point, point->x, point->y));
    }
    // A null master gives an empty point list. BindFreePoints reads the master, hence the check.
    if (master) {
        BindFreePoints(target, master, copy);
    }
    KNewCurve made = CreateCurvePolyline(copy, TypesOf(master));
    made.rule->SetCurveType(kCurveWholeCopy);
    // A whole copy is linked to the whole master curve.
    made.rule->SetLinkObject(curve);
    return made;
}

KNewCurve CreatePartLinkCopyCurve(KFrame* target, KPolyline* curve, KPoint* point1,
                                  KPoint* point2) {
    // The curve is built as a whole copy first, then retyped, relinked to the part between the two
    // points and created again.
    KNewCurve made = CreateLinkCopyCurve(target, curve);
    made.rule->SetCurveType(kCurvePartCopy);
    made.rule->SetLinkObject(curve, point1, point2);
    made.rule->Create();
    return made;
}

KNewCurve CreateMirrorCurve(KFrame* rules, KFrame* target, KPolyline* curve, KPoint* centre,
                            KPoint* head, KPoint* tail) {
    // Earlier mirror rules of the rules frame are indexed once. A point mirrored before through
    // the same centre is therefore reused instead of being made again.
    const RulesByFirstParent earlier(rules, KSourceMirrorPoint::kSourceID);
    Transform transform{
        [&](KPoint* p) { return earlier.Find(KSourceMirrorPoint::kSourceID, {p, centre}); },
        [&](const KPoint& p, double& x, double& y) {
            // Example: centre (5,5) sends point (2,1) to (8,9).
            x = 2 * centre->x - p.x;
            y = 2 * centre->y - p.y;
        },
        [&](KPoint* copy, KPoint* p) { return new KSourceMirrorPoint(copy, p, centre); }};
    KNewCurve made = TransformedCopy(target, MasterRule(curve), transform, kCurveMirrorPoint);
    LinkToPart(made, curve, head, tail);
    return made;
}

KNewCurve CreateSymCurve(KFrame* rules, KFrame* target, KPolyline* curve, KPoint* line1,
                         KPoint* line2, KPoint* head, KPoint* tail) {
    const RulesByFirstParent earlier(rules, KSourceSymPoint::kSourceID);
    Transform transform{
        [&](KPoint* p) {
            return earlier.Find(KSourceSymPoint::kSourceID, {p, line1, line2}, true);
        },
        [&](const KPoint& p, double& x, double& y) {
            KMath::GetSymmetryPoint(x, y, line1->x, line1->y, line2->x, line2->y, p.x, p.y);
        },
        [&](KPoint* copy, KPoint* p) { return new KSourceSymPoint(copy, p, line1, line2); }};
    KNewCurve made = TransformedCopy(target, MasterRule(curve), transform, kCurveMirrorLine);
    LinkToPart(made, curve, head, tail);
    return made;
}

KNewCurve CreateSymCurve2(KFrame* target, KPolyline* curve, KPoint* a, KPoint* b, KPoint* c,
                          KPoint* d, KPoint* head, KPoint* tail) {
    // The line used runs through the midpoint of a and c and the midpoint of b and d. Example: a
    // (0,0) and c (2,0) give (1,0).
    const double x1 = (a->x + c->x) / 2;
    const double y1 = (a->y + c->y) / 2;
    const double x2 = (b->x + d->x) / 2;
    const double y2 = (b->y + d->y) / 2;
    // reuse is left empty, so every copied point is new. The carried copy below works the same
    // way.
    Transform transform{
        {},
        [&](const KPoint& p, double& x, double& y) {
            KMath::GetSymmetryPoint(x, y, x1, y1, x2, y2, p.x, p.y);
        },
        [&](KPoint* copy, KPoint* p) { return new KSourceSymPoint(copy, p, a, b, c, d); }};
    KNewCurve made = TransformedCopy(target, MasterRule(curve), transform, kCurveMirrorSixPoint);
    LinkToPart(made, curve, head, tail);
    return made;
}

KNewCurve CreateLikeCurve(KFrame* target, KPolyline* curve, KPoint* a, KPoint* b, KPoint* c,
                          KPoint* d, KPoint* head, KPoint* tail) {
    Transform transform{
        {},
        [&](const KPoint& p, double& x, double& y) {
            KMath::RelativePoint(x, y, a->x, a->y, b->x, b->y, c->x, c->y, d->x, d->y, p.x, p.y);
        },
        [&](KPoint* copy, KPoint* p) { return new KSourceLikePoint(copy, p, a, b, c, d); }};
    KNewCurve made = TransformedCopy(target, MasterRule(curve), transform, kCurveCarried);
    LinkToPart(made, curve, head, tail);
    return made;
}

KNewCurve CreateMoveTransCurve(KFrame* rules, KFrame* target, KPolyline* curve, KPoint* from,
                               KPoint* to) {
    const RulesByFirstParent earlier(rules, KSourceMoveTransPoint::kSourceID);
    Transform transform{
        [&](KPoint* p) { return earlier.Find(KSourceMoveTransPoint::kSourceID, {p, from, to}); },
        [&](const KPoint& p, double& x, double& y) {
            // Each point moves by to minus from. Example: from (1,1) and to (4,5) move (2,2) to
            // (5,6).
            x = p.x + (to->x - from->x);
            y = p.y + (to->y - from->y);
        },
        [&](KPoint* copy, KPoint* p) { return new KSourceMoveTransPoint(copy, p, from, to); }};
    KNewCurve made = TransformedCopy(target, MasterRule(curve), transform, kCurveMoved);
    // Moved, rotated and combined copies link to the whole master, and they take no head or tail.
    made.rule->SetLinkObject(curve);
    return made;
}

KNewCurve CreateRotateTransCurve(KFrame* rules, KFrame* target, KPolyline* curve, KPoint* centre,
                                 KPoint* ref1, KPoint* ref2) {
    const RulesByFirstParent earlier(rules, KSourceRotateTransPoint::kSourceID);
    // The angle is computed once from the points as they are now, and every copied point uses it.
    const double angle = KMath::Angle(centre->x, centre->y, ref1->x, ref1->y, ref2->x, ref2->y);
    Transform transform{
        [&](KPoint* p) {
            return earlier.Find(KSourceRotateTransPoint::kSourceID, {p, centre, ref1, ref2});
        },
        [&](const KPoint& p, double& x, double& y) {
            KMath::Rotate(x, y, p.x, p.y, centre->x, centre->y, angle);
        },
        [&](KPoint* copy, KPoint* p) {
            return new KSourceRotateTransPoint(copy, p, centre, ref1, ref2);
        }};
    KNewCurve made = TransformedCopy(target, MasterRule(curve), transform, kCurveRotated);
    made.rule->SetLinkObject(curve);
    return made;
}

KNewCurve CreateCombineTransCurve(KFrame* rules, KFrame* target, KPolyline* curve, KPoint* b1,
                                  KPoint* b2, KPoint* r1, KPoint* r2) {
    const RulesByFirstParent earlier(rules, KSourceCombineTransPoint::kSourceID);
    // Each point is shifted by b2 minus b1, then rotated about b2. The angle is measured at b2,
    // with r1 shifted by the same offset.
    const double dx = b2->x - b1->x;
    const double dy = b2->y - b1->y;
    const double angle = KMath::Angle(b2->x, b2->y, r1->x + dx, r1->y + dy, r2->x, r2->y);
    Transform transform{
        [&](KPoint* p) {
            return earlier.Find(KSourceCombineTransPoint::kSourceID, {p, b1, b2, r1, r2});
        },
        [&](const KPoint& p, double& x, double& y) {
            KMath::Rotate(x, y, p.x + dx, p.y + dy, b2->x, b2->y, angle);
        },
        [&](KPoint* copy, KPoint* p) {
            return new KSourceCombineTransPoint(copy, p, b1, b2, r1, r2);
        }};
    KNewCurve made = TransformedCopy(target, MasterRule(curve), transform, kCurveMovedRotated);
    made.rule->SetLinkObject(curve);
    return made;
}

KPoint* FindMappedPoint(const std::vector<KPoint*>& oldPoints,
                        const std::vector<KPoint*>& newPoints, const KPoint* point) {
    // The two lists are paired by position: the point's index in oldPoints picks the entry of
    // newPoints. The result is null when the point is absent or newPoints is shorter.
    for (size_t i = 0; i < oldPoints.size(); ++i) {
        if (oldPoints[i] == point) {
            return i < newPoints.size() ? newPoints[i] : nullptr;
        }
    }
    return nullptr;
}

KNewCurve CreateParamCopyCurve(KFrame* target, KPolyline* curve,
                               const std::vector<KPoint*>& oldPoints,
                               const std::vector<KPoint*>& newPoints) {
    // No placement is done, so new points keep the master point's coordinates.
    return ParamCopy(target, curve, oldPoints, newPoints, [](const KPoint&, double&, double&) {});
}

KNewCurve CreateParamCopyCurve2(KFrame* target, KPolyline* curve, KPoint* a, KPoint* b,
                                KPoint* c, KPoint* d, const std::vector<KPoint*>& oldPoints,
                                const std::vector<KPoint*>& newPoints) {
    return ParamCopy(target, curve, oldPoints, newPoints,
                     [&](const KPoint& p, double& x, double& y) {
                         KMath::RelativePoint(x, y, a->x, a->y, b->x, b->y, c->x, c->y, d->x,
                                              d->y, p.x, p.y);
                     });
}

KNewCurve CreateCurveWithNewEnd(KPolyline* curve, KPoint* end, KPoint* replacement) {
    const KCurveSource* master = MasterRule(curve);
    const int n = PointCount(master);
    std::vector<KPoint*> points;
    for (int i = 0; i < n; ++i) {
        points.push_back(master->GetAtPoint(i));
    }
    if (n > 0) {
        // The first point is replaced when end is that point. Any other end, even one that is not
        // on the curve, replaces the last point.
        points[end == points.front() ? 0 : n - 1] = replacement;
    }
    KNewCurve made = CreateCurvePolyline(points, TypesOf(master));
    // The rebuilt curve is plain and gets no link.
    made.rule->SetCurveType(kCurvePlain);
    return made;
}
