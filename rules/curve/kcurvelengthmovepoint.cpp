/*
 * Finds the new place D for a curve's end point Q so that the curve has a required length. The
 * curve is rebuilt through its construction points with D in Q's slot. Search copies the curve
 * rule's points into a trial rule, moves D along the chosen direction and measures the trial curve
 * after each rebuild. A probe on each side of Q tells which way the length grows, which narrows
 * the range before bisection. Create wraps the search; Selected and PropertyChanged edit the
 * direction type and the length.
 */
#include "rules/curve/kcurvelengthmovepoint.h"

#include <memory>
#include <string>
#include <vector>

#include "core/draw/kdc.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/registry/kproperty.h"
#include "core/model/registry/kpropertygroup.h"
#include "core/model/rules/kcurvesource.h"
#include "core/model/values/kdata.h"
#include "rules/library/kruleaids.h"
#include "rules/library/krulechoice.h"

const KRuntimeClass KCurveLengthMovePoint::classRecord = {"KCurveLengthMovePoint",
                                                          &kRootObjectClass};

namespace {
constexpr char kCurveLengthMovePointRuleName[] = "移动点";
constexpr char kDirectionCaption[] = "定向类型";
constexpr int kHorizontalDirection = 0;
constexpr int kVerticalDirection = 1;
constexpr int kTangent = 2;

const std::vector<std::string>& DirectionEntries() {
    static const std::vector<std::string> entries = {"水平定向", "竖直定向", "切线定向"};
    return entries;
}

// How the length changes as D moves forward along the direction.
enum class Growth { Forwards, Backwards, Neither };
}  // namespace

KCurveLengthMovePoint::KCurveLengthMovePoint() {
    SetSourceName(kCurveLengthMovePointRuleName);
}

KCurveLengthMovePoint::KCurveLengthMovePoint(KPoint* dest, KPolyline* curve, KPoint* q,
                                             KData* type, KData* length)
    : KSource(dest) {
    SetSourceName(kCurveLengthMovePointRuleName);
    AddSrc(curve);
    AddSrc(q);
    AddData(type);
    AddData(length);
}

bool KCurveLengthMovePoint::Search(KPolyline& curve, KPoint& q, KPoint& dest) const {
    // Only a curve built by a curve rule over its points can be rebuilt.
    auto* rule = curve.GetSource() && curve.GetSource()->GetSourceID() == KCurveSource::kSourceID
                     ? dynamic_cast<KCurveSource*>(curve.GetSource())
                     : nullptr;
    // Without a curve rule n is 0, so the search stops before rule is ever dereferenced.
    const int n = rule ? rule->GetPointSize() : 0;
    if (n < 1) {
        return false;
    }
    const double qx = q.x;
    const double qy = q.y;
    double dx = 0;
    double dy = 0;
    // Each unit of t moves D by (dx, dy). Horizontal moves t along x and vertical moves t along y.
    // Tangent moves t along x and t times the slope along y, so there kRange bounds the horizontal
    // shift, not the path length.
    switch (KRuleChoice::Whole(GetAtData(0))) {
    case kHorizontalDirection: dx = 1; break;
    case kVerticalDirection: dy = 1; break;
    case kTangent: {
        KPoint t1, t2;
        // A failed tangent, or one whose two points coincide, leaves no direction, so the search
        // is given up.
        if (!KRuleAids::Tangent(curve, qx, qy, t1, t2) || (t1.x == t2.x && t1.y == t2.y)) {
            return false;
        }
        // A vertical tangent has no slope: the search runs along the vertical.
        if (t1.x == t2.x) {
            dy = 1;
        } else {
            dx = 1;
            dy = (t2.y - t1.y) / (t2.x - t1.x);
        }
        break;
    }
    default: return false;
    }

    // The trial curve shares the real curve's points, D standing in for Q.
    KPolyline trialCurve;
    KCurveSource trialRule(&trialCurve);
    // D takes the first slot when Q is the rule's first point, and the last slot otherwise.
    const int replaced = rule->GetAtPoint(0) == &q ? 0 : n - 1;
    for (int i = 0; i < n; ++i) {
        KPoint* point = i == replaced ? &dest : rule->GetAtPoint(i);
        if (!point) {
            return false;
        }
        trialRule.Add(point, rule->GetAtType(i));
    }
    // Each trial writes D, so D always sits at the last t tried. Creating the trial rule again
    // rebuilds the trial curve through the moved D.
    auto lengthAt = [&](double t) {
        dest.x = qx + t * dx;
        dest.y = qy + t * dy;
        trialRule.Create();
        return trialCurve.GetLength();
    };

    const double present = curve.GetLength();
    const double target = KRuleAids::Value(*this, 1);
    // Example: present 100, ahead 101, behind 99 gives Forwards. Ahead and behind both above 100,
    // as at a length minimum, gives Neither.
    const double ahead = lengthAt(kProbe);
    const double behind = lengthAt(-kProbe);
    Growth growth = Growth::Neither;
    if (ahead > present && behind < present) {
        growth = Growth::Forwards;
    } else if (ahead <= present && behind >= present) {
        growth = Growth::Backwards;
    }
    // With a known growth the range is cut to the side of 0 where the target lies. Forwards growth
    // with target 120 over present 100 searches 0..1000 and tries t = 500 first.
    double low = -kRange;
    double high = kRange;
    if (growth == Growth::Forwards) {
        (target > present ? low : high) = 0;
    } else if (growth == Growth::Backwards) {
        (target <= present ? low : high) = 0;
    }
    // Neither counts as growing, so its bisection assumes the length rises with t.
    const bool grows = growth != Growth::Backwards;
    auto halve = [&](double lo, double hi) {
        for (int round = 0; round < kRounds; ++round) {
            const double t = (lo + hi) / 2;
            const double length = lengthAt(t);
            if (length >= target - kTolerance && length <= target + kTolerance) {
                return true;
            }
            // When the length rises with t and the trial is too long, the target lies at smaller
            // t, so hi drops; for backwards growth the sides swap.
            if (grows == (length >= target)) {
                hi = t;
            } else {
                lo = t;
            }
        }
        return false;
    };
    // The whole range is tried again when the narrowed one gives no length within kTolerance in
    // kRounds halvings.
    return halve(low, high) || halve(-kRange, kRange);
}

int KCurveLengthMovePoint::Create() {
    KPoint* dest = KRuleAids::DestPoint(*this);
    KPolyline* curve = KRuleAids::SrcCurve(*this, 0);
    KPoint* q = KRuleAids::SrcPoint(*this, 1);
    // All sources and both values are required, and D may not be the same object as Q.
    if (!dest || !curve || !q || !GetAtData(0) || !GetAtData(1) || dest == q) {
        return 0;
    }
    if (Search(*curve, *q, *dest)) {
        return 1;
    }
    // On failure D, left at the last trial, is put back on Q's place.
    dest->x = q->x;
    dest->y = q->y;
    return 0;
}

void KCurveLengthMovePoint::Draw(KDC* dc) const {
    if (const KPoint* dest = KRuleAids::DestPoint(*this)) {
        dc->DrawPoint(dest->x, dest->y, 2);
    }
}

void KCurveLengthMovePoint::DrawSelect(KDC* dc) const {
    dc->SelectObject(KRuleAids::SelectAidPen(dc));
    Draw(dc);
}

// Without both values the base class builds the group.
int KCurveLengthMovePoint::Selected(int group) {
    if (!GetAtData(0) || !GetAtData(1)) {
        return KSource::Selected(group);
    }
    std::unique_ptr<KPropertyGroup> created;
    KPropertyGroup* target = OpenGroup(group, created);
    if (!target) {
        return 0;
    }
    KRuleChoice::AddRow(target, kDirectionCaption, DirectionEntries(), KRuleChoice::Whole(GetAtData(0)));
    AddFormulaRow(target, GetAtData(1));
    CloseGroup(created);
    return 1;
}

int KCurveLengthMovePoint::PropertyChanged(int group, int property, int choice) {
    KProperty* row = GetEditedRow(group, property);
    if (!row || !GetAtData(0) || !GetAtData(1)) {
        return 0;
    }
    // Property 1 is the direction row, and a stored choice rebuilds the group. Any other row goes
    // to the length formula, and a rejected formula also calls Selected again.
    if (property == 1) {
        if (!KRuleChoice::Store(*GetAtData(0), row->GetValue(), DirectionEntries(), choice)) {
            return 0;
        }
        CreateData();
        Selected(group);
        return 1;
    }
    if (!ApplyFormula(GetAtData(1), row->GetValue())) {
        Selected(group);
        return 0;
    }
    return 1;
}
