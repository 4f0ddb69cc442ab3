#include "drafttools/outlines/kdartcorrection.h"

#include <vector>

#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/kcurvesource.h"
#include "core/model/rules/koutlinesource.h"
#include "drafttools/curves/klinkedcurves.h"
#include "drafttools/outlines/koutlinelist.h"
#include "drafttools/points/knewpoint.h"
#include "pattern/model/kframe.h"
#include "pattern/model/kpattern.h"
#include "rules/copy/ksourcesympoint.h"
#include "rules/dart/ksourcepleatecbpoint.h"
#include "rules/dart/ksourcepleatecepoint.h"
#include "rules/dart/ksourcepleatepoint.h"

namespace {

KOutlineSource* OutlineRule(const KPattern* piece) {
    const KPolygon* outline = piece ? piece->GetCleanOutline() : nullptr;
    return outline ? dynamic_cast<KOutlineSource*>(outline->GetSource()) : nullptr;
}

std::vector<KObject*> MembersOf(const KOutlineSource* rule) {
    std::vector<KObject*> members;
    for (int i = 0; i < rule->GetSize(); ++i) {
        members.push_back(rule->GetAt(i));
    }
    return members;
}

// A new point placed by its rule, added to the frame with the rule.
KPoint* AddRulePoint(KFrame* frame, KPoint* point, KSource* rule) {
    rule->Create();
    frame->AddPoint(point);
    frame->AddSource(rule);
    return point;
}

// Q1: where the seam beyond C, folded over the leg C-D, meets the bisector.
KPoint* PleatPoint(KFrame* frame, KObject* sideC, KPoint* a, KPoint* b, KPoint* c, KPoint* d) {
    auto* q1 = new KPoint(c->x, c->y);
    KSource* rule = nullptr;
    if (KPolyline* curve = AsCurve(sideC)) {
        rule = new KSourcePleatePoint(q1, a, b, c, d, curve);
    } else {
        rule = new KSourcePleatePoint(q1, a, b, c, d, c, KPoint::Cast(sideC));
    }
    return AddRulePoint(frame, q1, rule);
}

int DartVariant(KFrame* frame, KObject* sideA, KObject* sideC, KPoint* a, KPoint* b, KPoint* c,
                KPoint* d, KDartOutputs& outputs) {
    KPoint* q1 = PleatPoint(frame, sideC, a, b, c, d);
    KPolyline* curveA = AsCurve(sideA);
    KPoint* pointA = KPoint::Cast(sideA);

    auto* q2 = new KPoint(a->x, a->y);
    AddRulePoint(frame, q2,
                 curveA ? new KSourcePleateCBPoint(q2, a, b, c, d, q1, curveA)
                        : new KSourcePleateCBPoint(q2, a, b, c, d, q1, pointA, a));
    auto* q3 = new KPoint(a->x, a->y);
    AddRulePoint(frame, q3,
                 curveA ? new KSourcePleateCEPoint(q3, a, b, c, d, q1, q2, curveA)
                        : new KSourcePleateCEPoint(q3, a, b, c, d, q1, q2, pointA, a));
    auto* q4 = new KPoint(q1->x, q1->y);
    AddRulePoint(frame, q4, new KSourceSymPoint(q4, q1, c, d));

    KPolyline* curve1 = CreateCurvePolyline({q3, q2, q1}, {0, 6, 0}).AddTo(frame);
    KPolyline* curve2 = CreateCurvePolyline({q1, c, q4}, {0, 6, 0}).AddTo(frame);
    outputs = {q1, q3, q4, curve1, curve2, nullptr, nullptr};
    return 1;
}

int PleatVariant(KFrame* frame, KObject* sideC, KPoint* a, KPoint* b, KPoint* c, KPoint* d,
                 KDartOutputs& outputs) {
    KPoint* q1 = PleatPoint(frame, sideC, a, b, c, d);
    KPolyline* curveC = AsCurve(sideC);
    if (!curveC) {
        outputs = {q1, a, c, nullptr, nullptr, nullptr, nullptr};
        return 1;
    }
    KFrame* rules = frame->GetDataFrame() ? frame->GetDataFrame() : frame;
    KPolyline* s1 = CreateSymCurve(rules, frame, curveC, c, d, q1, c).AddTo(frame);
    KPolyline* s2 = CreateSymCurve2(frame, s1, a, b, c, d, a, q1).AddTo(frame);
    outputs = {q1, a, c, s2, s1, s1, curveC};
    return 1;
}

// Links a curve entry that stands for another curve to that curve's part
// between the entry's neighbours.
void LinkToPart(KObject* entry, KObject* standsFor, KObject* before, KObject* after) {
    KPolyline* curve = AsCurve(entry);
    auto* rule = curve ? dynamic_cast<KCurveSource*>(curve->GetSource()) : nullptr;
    if (rule) {
        rule->SetLinkObject(AsCurve(standsFor), KPoint::Cast(before), KPoint::Cast(after));
    }
}

// The end of a mouth element away from M: where a dart's corrected curve
// leaves the side (Q3, Q4); the leg point itself for any other element.
KPoint* MouthEnd(KObject* element, const KPoint* m, KPoint* leg) {
    KPolyline* curve = AsCurve(element);
    auto* rule = curve ? dynamic_cast<KCurveSource*>(curve->GetSource()) : nullptr;
    const int count = rule ? rule->GetPointSize() : 0;
    if (count < 2) {
        return leg;
    }
    KPoint* first = rule->GetAtPoint(0);
    KPoint* last = rule->GetAtPoint(count - 1);
    KPoint* end = first == m ? last : last == m ? first : nullptr;
    return end ? end : leg;
}

}  // namespace

int FindDartSideCurves(KPattern* piece, KPoint* a, KPoint* b, KPoint* c, KPoint* d,
                       KDartOutputs& outputs) {
    outputs = {};
    const KOutlineSource* rule = OutlineRule(piece);
    if (!rule) {
        return 0;
    }
    KOutlineList list(MembersOf(rule));
    if (list.InsertPoint(a) < 0 || list.InsertPoint(c) < 0) {
        return 0;
    }
    const int iA = list.Find(a);
    const int iC = list.Find(c);
    const int n = list.GetSize();
    if (iA < 0 || iC < 0) {
        return 0;
    }
    int sideA = 0;
    int sideC = 0;
    if (iA != 0 && iC != 0) {
        sideA = iA < iC ? iA - 1 : iA + 1;
        sideC = iA < iC ? iC + 1 : iC - 1;
    } else if (iC == 0) {
        const bool turnsLeft = KMath::Direct(b->x, b->y, a->x, a->y, c->x, c->y) < 0;
        sideA = turnsLeft ? iA - 1 : iA + 1;
        sideC = turnsLeft ? 1 : n - 2;
    } else {
        const bool turnsLeft = KMath::Direct(b->x, b->y, a->x, a->y, c->x, c->y) < 0;
        sideA = turnsLeft ? n - 2 : 1;
        sideC = turnsLeft ? iC + 1 : iC - 1;
    }
    KObject* elementA = list.GetAt(sideA);
    KObject* elementC = list.GetAt(sideC);
    if (!elementA || !elementC) {
        return 0;
    }
    return CreateDartCorrection(piece, elementA, elementC, a, b, c, d, outputs);
}

int CreateDartCorrection(KFrame* frame, KObject* sideA, KObject* sideC, KPoint* a, KPoint* b,
                         KPoint* c, KPoint* d, KDartOutputs& outputs) {
    outputs = {};
    double x = 0;
    double y = 0;
    if (KMath::IntersectPoint(x, y, a->x, a->y, b->x, b->y, c->x, c->y, d->x, d->y) != 0) {
        return DartVariant(frame, sideA, sideC, a, b, c, d, outputs);
    }
    return PleatVariant(frame, sideC, a, b, c, d, outputs);
}

int ReplaceOutlineAtDart(KPattern* piece, KPoint* m, KPoint* x, KPoint* a, KPoint* c,
                         KObject* e1, KObject* e2, KObject* r1, KObject* r2) {
    KOutlineSource* rule = OutlineRule(piece);
    if (!rule) {
        return 0;
    }
    KOutlineList list(MembersOf(rule));
    const int splitA = list.InsertPoint(a);
    const int splitC = list.InsertPoint(c);
    const int iA = list.Find(a);
    const int iC = list.Find(c);
    if (splitA < 0 || splitC < 0 || iA < 0 || iC < 0) {
        return 0;
    }
    const std::vector<KObject*>& l = list.Elements();
    const int n = list.GetSize();
    // The turn from X over A to C picks the part kept for an outline turning
    // the usual way (-1); one turning the other way is read mirrored, so the
    // same reference point keeps the same side of the piece.
    const KPolygon* shape = piece->GetCleanOutline();
    int turn = KMath::Direct(x->x, x->y, a->x, a->y, c->x, c->y);
    if (KMath::Direct(shape->m_x.data(), shape->m_y.data(),
                      static_cast<int>(shape->m_x.size())) > 0) {
        turn = -turn;
    }
    const bool fromC = turn > 0;
    // Where the mouth leaves the outline on each side. A dart's corrected
    // curves start on the sides beyond A and C (Q3, Q4): keeping A and C
    // there would run the outline out to them and back over itself.
    KPoint* endA = MouthEnd(e1, m, a);
    KPoint* endC = MouthEnd(e2, m, c);

    // N and, beside it, what each entry stands for (R).
    std::vector<KObject*> entries;
    std::vector<KObject*> standsFor;
    auto push = [&](KObject* entry, KObject* entryFor) {
        entries.push_back(entry);
        standsFor.push_back(entryFor ? entryFor : entry);
    };
    auto keep = [&](int from, int to) {
        for (int i = from; i <= to; ++i) {
            push(l[static_cast<size_t>(i)], nullptr);
        }
    };
    auto mouth = [&](KObject* first, KObject* firstFor, KObject* second, KObject* secondFor) {
        if (first) {
            push(first, firstFor);
        }
        push(m, nullptr);
        if (second) {
            push(second, secondFor);
        }
    };
    // The kept part runs from C round to A (or from A round to C), then the
    // mouth, E2, M, E1 (or E1, M, E2), closes it.
    KPoint* endFrom = fromC ? endC : endA;
    KPoint* endTo = fromC ? endA : endC;
    const int iFrom = fromC ? iC : iA;
    const int iTo = fromC ? iA : iC;
    const bool keepsRest = iFrom < iTo;
    if (!keepsRest && (endA != a || endC != c)) {
        return 0;  // the part inside the mouth cannot be closed by a dart's curves
    }
    // On a straight side the end must fall between the corner before it and
    // the leg point: past the corner the outline would run back over itself.
    auto withinSide = [&](int corner, const KPoint* end, const KPoint* leg) {
        const KPoint* p =
            corner >= 0 && corner < n ? KPoint::Cast(l[static_cast<size_t>(corner)]) : nullptr;
        if (!p || end == leg) {
            return true;
        }
        const double lx = leg->x - p->x;
        const double ly = leg->y - p->y;
        const double t = (end->x - p->x) * lx + (end->y - p->y) * ly;
        return t > 0 && t < lx * lx + ly * ly;
    };
    if (keepsRest && (!withinSide(iFrom - 1, endFrom, fromC ? c : a) ||
                      !withinSide(iTo + 1, endTo, fromC ? a : c))) {
        return 0;
    }
    keep(keepsRest ? 0 : iTo, iFrom - 1);
    push(endFrom, nullptr);
    if (fromC) {
        mouth(e2, r2, e1, r1);
    } else {
        mouth(e1, r1, e2, r2);
    }
    if (keepsRest) {
        push(endTo, nullptr);
        keep(iTo + 1, n - 1);
    } else {
        KPoint* to = fromC ? a : c;
        push(to, nullptr);
    }

    // The kept part of a curve that A or C split becomes a linked copy.
    const int count = static_cast<int>(entries.size());
    auto copyBeside = [&](KPoint* point, int split, bool after) {
        int at = -1;
        for (int k = 0; k < count && at < 0; ++k) {
            at = entries[static_cast<size_t>(k)] == point ? k : -1;
        }
        const int k = after ? at + 1 : at - 1;
        if (split != 1 || at < 0 || k < 0 || k >= count) {
            return;
        }
        KObject*& entry = entries[static_cast<size_t>(k)];
        KPolyline* curve = AsCurve(entry);
        if (curve && entry == standsFor[static_cast<size_t>(k)]) {
            entry = CreateLinkCopyCurve(piece, curve).AddTo(piece);
        }
    };
    copyBeside(endA, splitA, fromC);
    copyBeside(endC, splitC, !fromC);

    for (int k = 0; k < count; ++k) {
        KObject* entry = entries[static_cast<size_t>(k)];
        if (AsCurve(entry) && entry != standsFor[static_cast<size_t>(k)]) {
            LinkToPart(entry, standsFor[static_cast<size_t>(k)],
                       entries[static_cast<size_t>((k + count - 1) % count)],
                       entries[static_cast<size_t>((k + 1) % count)]);
        }
    }
    rule->RemoveAll();
    for (KObject* entry : entries) {
        rule->Add(entry);
    }
    return 1;
}
