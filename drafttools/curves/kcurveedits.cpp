/*
 * Implements the point edits of linked curves. Each edit first changes the curve's own curve rule,
 * then hands the resulting value to a KCurveLinkWalk whose step applies it to each linked curve's
 * rule, often reading back what that rule stored so the next curve receives it. Insertion and
 * deletion also create or gather the point objects themselves. The remaining helpers find the
 * frame holding a curve and pick near points for mouse hits.
 */
#include "drafttools/curves/kcurveedits.h"

#include <unordered_set>
#include <vector>

#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/kcurvefreepointsource.h"
#include "core/model/rules/kcurvesource.h"
#include "core/model/rules/klinesource.h"
#include "drafttools/curves/kcurvelinkwalk.h"
#include "pattern/model/kcollect.h"
#include "pattern/model/kdeleteobject.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterngroup.h"

namespace {

using Step = KCurveLinkWalk::Step;
using Values = KCurveLinkWalk::Values;

KCurveSource* CurveRule(const KObject* curve) {
    KSource* rule = curve ? curve->GetSource() : nullptr;
    // The source ID is checked first, so only curve rules reach the dynamic_cast. Any other rule,
    // or an object without one, gives null.
    return rule && rule->GetSourceID() == KCurveSource::kSourceID
               ? dynamic_cast<KCurveSource*>(rule)
               : nullptr;
}

// Null when the rule is null, when index i has no point, or when that point is made by something
// other than a free-point rule.
KCurveFreePointSource* FreeRuleAt(const KCurveSource* rule, int i) {
    const KPoint* point = rule ? rule->GetAtPoint(i) : nullptr;
    return point ? dynamic_cast<KCurveFreePointSource*>(point->GetSource()) : nullptr;
}

// A hidden free point inserted at index i of the curve between the key
// points around that index, added to the frame with its rule just before
// the curve's rule. Null when the curve lacks a key point on either side.
KPoint* InsertFreePoint(KFrame* frame, KCurveSource* rule, int i, double type, double x,
                        double y) {
    KPoint* before = nullptr;
    KPoint* after = nullptr;
    // before and after are the key points around index i. They become the anchors of the new free
    // point's rule.
    rule->GetPortPoint(i, &before, &after);
    if (!before || !after) {
        return nullptr;
    }
    auto* point = new KPoint(x, y);  // the frame owns it
    auto* free = new KCurveFreePointSource(point, before, after);
    point->SetVisible(0);
    rule->InsertAt(i, point, type);
    frame->AddPoint(point);
    frame->InsertAtSource(rule, free, -1);
    return point;
}

}  // namespace

void ToggleCurvePointType(KFrame* rules, KPolyline* curve, int i) {
    KCurveSource* rule = CurveRule(curve);
    if (!rule) {
        return;
    }
    // The curve's own rule is stepped once, and its new type value is what every linked curve
    // receives. Links therefore end up with the same type, rather than each stepping its own type.
    rule->ReverseType(i);
    KCurveLinkWalk walk(rules);
    // Only a carries the type, and from is ignored: the type is copied as it is, whichever way the
    // walk goes.
    walk.Run(curve, {rule->GetAtType(i), 0}, [i](KPolyline* linked, KPolyline*, Values& values) {
        KCurveSource* linkedRule = CurveRule(linked);
        if (!linkedRule) {
            return Step::Skipped;
        }
        linkedRule->SetAtType(i, values.a);
        return Step::Applied;
    });
}

void UpdateCurveFreePoint(KFrame* rules, KPolyline* curve, int i) {
    const KCurveFreePointSource* free = FreeRuleAt(CurveRule(curve), i);
    if (!free) {
        return;
    }
    Values start;
    // The walk is seeded with the dragged free point's data as its rule holds it after the drag.
    free->GetData(start.a, start.b);
    KCurveLinkWalk walk(rules);
    walk.Run(curve, start, [i](KPolyline* linked, KPolyline* from, Values& values) {
        KCurveSource* linkedRule = CurveRule(linked);
        if (!linkedRule) {
            return Step::Skipped;
        }
        // from is null when descending and is the previous curve when ascending, so the linked
        // rule can tell which side of the link the data comes from.
        linkedRule->SetFreePointData(i, values.a, values.b, from);
        // The values passed on are read back from the updated rule. A curve further on therefore
        // receives what this one stored, not the start's data.
        if (const KCurveFreePointSource* updated = FreeRuleAt(linkedRule, i)) {
            updated->GetData(values.a, values.b);
        }
        return Step::Applied;
    });
}

void ChangeCurveBesizerW(KFrame* rules, KPolyline* curve, int i, double x, double y) {
    KCurveSource* rule = CurveRule(curve);
    if (!rule) {
        return;
    }
    // The weight is computed from (x, y) on this curve only. Linked curves receive the resulting
    // weight instead of computing their own from (x, y).
    rule->ChangeBesizerW(i, x, y);
    KCurveLinkWalk walk(rules);
    walk.Run(curve, {rule->GetBesizerW(i), 0},
             [i](KPolyline* linked, KPolyline*, Values& values) {
                 KCurveSource* linkedRule = CurveRule(linked);
                 if (!linkedRule) {
                     return Step::Skipped;
                 }
                 linkedRule->SetBesizerW(i, values.a);
                 return Step::Applied;
             });
}

KPoint* InsertCurveFreePoint(KLayer* layer, KPolyline* curve, int i, double type, double x,
                             double y) {
    KCurveSource* rule = CurveRule(curve);
    // Without a layer or a curve rule the frame lookup is skipped, and the call returns null.
    KFrame* frame = layer && rule ? FindCurveFrame(layer, curve) : nullptr;
    if (!frame) {
        return nullptr;
    }
    KPoint* point = InsertFreePoint(frame, rule, i, type, x, y);
    if (!point) {
        return nullptr;
    }
    Values start;
    // The new point's index is looked up again in the curve's list. The data of its free rule
    // seeds the walk.
    FreeRuleAt(rule, rule->FindPoint(point))->GetData(start.a, start.b);
    // Linked curves are looked up among the rules of the layer's data frame. Each new point still
    // goes into the frame that holds its own curve.
    KCurveLinkWalk walk(layer->GetDataFrame());
    walk.Run(curve, start, [&](KPolyline* linked, KPolyline* from, Values& values) {
        KFrame* linkedFrame = FindCurveFrame(layer, linked);
        // A linked curve that no frame of the layer holds stops the rest of its level of the walk.
        if (!linkedFrame) {
            return Step::Stopped;
        }
        KCurveSource* linkedRule = CurveRule(linked);
        // The linked curve first gets its own free point at index i and at (x, y). Its data is
        // then overwritten from values, and Create moves the point to where that data puts it.
        KPoint* added =
            linkedRule ? InsertFreePoint(linkedFrame, linkedRule, i, type, x, y) : nullptr;
        if (!added) {
            return Step::Skipped;
        }
        const int k = linkedRule->FindPoint(added);
        linkedRule->SetFreePointData(k, values.a, values.b, from);
        KCurveFreePointSource* free = FreeRuleAt(linkedRule, k);
        free->Create();  // the point where its ratios put it
        free->GetData(values.a, values.b);
        return Step::Applied;
    });
    return point;
}

bool DeleteCurveFreePoint(KLayer* layer, KPolyline* curve, KPoint* point) {
    if (!curve || !point) {
        // Null arguments count as nothing to do and report success.
        return true;
    }
    KCurveSource* rule = CurveRule(curve);
    const int i = rule ? rule->FindPoint(point) : -1;
    if (i < 0 || !rule->IsFreePoint(i)) {
        return false;
    }
    // The point is taken out of the curve's list before the walk. The point object itself is
    // deleted only at the end, together with the linked curves' points.
    rule->RemoveAt(i);
    KCollect removed{point};
    // With a null layer the walk indexes no copies, though it may still climb to masters, and no
    // point object is deleted at the end.
    KCurveLinkWalk walk(layer ? layer->GetDataFrame() : nullptr);
    walk.Run(curve, {}, [&](KPolyline* linked, KPolyline*, Values&) {
        KCurveSource* linkedRule = CurveRule(linked);
        // Only a free point goes: a key point at that index is shared.
        if (!linkedRule || !linkedRule->IsFreePoint(i)) {
            return Step::Skipped;
        }
        // The point at index i is gathered before RemoveAt, so it can still be deleted afterwards.
        removed.push_back(linkedRule->GetAtPoint(i));
        linkedRule->RemoveAt(i);
        return Step::Applied;
    });
    // A point gathered twice is kept once, in first-seen order, so the deletion gets each object
    // only once.
    KCollect once;
    std::unordered_set<const KObject*> seen;
    for (KObject* object : removed) {
        if (seen.insert(object).second) {
            once.push_back(object);
        }
    }
    if (layer) {
        KDeleteObject deletion;
        deletion.SetLayer(layer, 1);
        deletion.DeleteObject(once);
    }
    return true;
}

KFrame* FindCurveFrame(KLayer* layer, KPolyline* curve) {
    if (!layer || !curve) {
        return nullptr;
    }
    // When a piece holds the curve, the piece itself is returned as the frame.
    for (int i = 0; i < layer->GetFrameCount(); ++i) {
        KFrame* frame = layer->GetAtFrame(i);
        if (frame && frame->FindPolyline(curve) >= 0) {
            return frame;
        }
    }
    for (int i = 0; i < layer->GetPatternCount(); ++i) {
        KPattern* piece = layer->GetAtPattern(i);
        if (piece && piece->FindPolyline(curve) >= 0) {
            return piece;
        }
    }
    for (int g = 0; g < layer->GetPatternGroupCount(); ++g) {
        const KPatternGroup* group = layer->GetAtPatternGroup(g);
        for (int i = 0; group && i < group->GetPatternCount(); ++i) {
            KPattern* piece = group->GetAtPattern(i);
            if (piece && piece->FindPolyline(curve) >= 0) {
                return piece;
            }
        }
    }
    return nullptr;
}

KPoint* GetNearLineEndPoint(KObject* object, double x, double y) {
    KSource* source = object ? object->GetSource() : nullptr;
    const auto* rule = source && source->GetSourceID() == KLineSource::kSourceID
                           ? dynamic_cast<const KLineSource*>(source)
                           : nullptr;
    if (!rule) {
        return nullptr;
    }
    KPoint* head = rule->GetHeadPoint();
    KPoint* tail = rule->GetTailPoint();
    // With one end missing the other end is returned; with both missing the result is null.
    if (!head || !tail) {
        return head ? head : tail;
    }
    // Example: head (0,0), tail (10,0) and (4,0) give tail distance 6 and head distance 4, so the
    // head is returned.
    return KMath::Distance(tail->x, tail->y, x, y) < KMath::Distance(head->x, head->y, x, y)
               ? tail
               : head;
}

KPoint* GetNearCurveKeyPoint(KObject* object, double x, double y) {
    const KCurveSource* rule = CurveRule(object);
    if (!rule) {
        return nullptr;
    }
    // The candidates are the visible key points in list order, then the head and tail link points.
    // On an equal distance a key point therefore beats a link point.
    std::vector<KPoint*> candidates;
    for (int i = 0; i < rule->GetPointSize(); ++i) {
        KPoint* point = rule->GetAtPoint(i);
        if (point && !rule->IsFreePoint(i) && point->GetVisible()) {
            candidates.push_back(point);
        }
    }
    for (KPoint* link : {rule->GetHeadPoint(), rule->GetTailPoint()}) {
        if (link) {
            candidates.push_back(link);
        }
    }
    KPoint* nearest = nullptr;
    double best = 0;
    for (KPoint* point : candidates) {
        const double distance = KMath::Distance(point->x, point->y, x, y);
        // The first candidate is taken unconditionally. A later one replaces it only when strictly
        // nearer.
        if (!nearest || distance < best) {
            nearest = point;
            best = distance;
        }
    }
    return nearest;
}

int FindCurvePointIndex(KObject* curve, const KPoint* point) {
    const KCurveSource* rule = CurveRule(curve);
    return rule ? rule->FindPoint(point) : -1;
}
