/*
 * Finds the point D either where the lines A-B and C-E cross, or where the line from A through B
 * meets a polygon outline. The constructor used decides the form: four points, or two points and
 * an outline. IsValidate accepts only these two forms, and Create picks between them by the number
 * of sources. Create always answers 0. DrawSelect draws A-B, and C-E when there is one, before
 * drawing D.
 */
#include "rules/intersect/ksourceintersectpoint.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KSourceIntersectPoint::classRecord = {"KSourceIntersectPoint",
                                                          &kRootObjectClass};

namespace {
constexpr char kIntersectPointRuleName[] = "交点";
// The four-point constructor sets this name. The default constructor always sets the outline name,
// whatever form is loaded afterward.
constexpr char kLinesName[] = "直线交点";
// Crossings not behind A.
constexpr int kAheadOfA = 1;
}  // namespace

KSourceIntersectPoint::KSourceIntersectPoint() {
    SetSourceName(kIntersectPointRuleName);
}

KSourceIntersectPoint::KSourceIntersectPoint(KPoint* dest, KPoint* a, KPoint* b,
                                             KPolygon* outline)
    : KSource(dest) {
    SetSourceName(kIntersectPointRuleName);
    AddSrc(a);
    AddSrc(b);
    AddSrc(outline);
    Create();
}

KSourceIntersectPoint::KSourceIntersectPoint(KPoint* dest, KPoint* a, KPoint* b, KPoint* c,
                                             KPoint* e)
    : KSource(dest) {
    SetSourceName(kLinesName);
    AddSrc(a);
    AddSrc(b);
    AddSrc(c);
    AddSrc(e);
    Create();
}

KPolygon* KSourceIntersectPoint::Outline() const {
    // This is null when the third source is not a KPolygon, which is how IsValidate rejects an
    // outline form that holds the wrong kind of object.
    return dynamic_cast<KPolygon*>(GetAtSrc(2));
}

int KSourceIntersectPoint::IsValidate() const {
    // A list of four points is accepted before the outline form is tried.
    if (KRuleAids::HasShape(*this, "PPPP", 0)) {
        return 1;
    }
    // The outline form: A and B are checked as points, the third as an outline.
    if (GetSrcCount() != 3 || !Outline()) {
        return 0;
    }
    // In the outline form, A and B must be points, there must be exactly one destination point,
    // and there must be no values.
    return KRuleAids::DestPoint(*this) && GetDestCount() == 1 && GetDataCount() == 0 &&
                   KRuleAids::SrcPoint(*this, 0) && KRuleAids::SrcPoint(*this, 1)
               ? 1
               : 0;
}

int KSourceIntersectPoint::Create() {
    if (!IsValidate()) {
        return 0;
    }
    KPoint* dest = KRuleAids::DestPoint(*this);
    const KPoint& a = *KRuleAids::SrcPoint(*this, 0);
    const KPoint& b = *KRuleAids::SrcPoint(*this, 1);
    // IsValidate has already made sure that four sources are all points and that any other valid
    // list has three sources with an outline third.
    if (GetSrcCount() == 4) {
        const KPoint& c = *KRuleAids::SrcPoint(*this, 2);
        const KPoint& e = *KRuleAids::SrcPoint(*this, 3);
        // The intersection's answer is ignored here, because this rule answers 0 either way.
        KMath::IntersectPoint(dest->x, dest->y, a.x, a.y, b.x, b.y, c.x, c.y, e.x, e.y);
    } else {
        // kAheadOfA keeps only the crossings that are not behind A.
        Outline()->IntersectPoint(&dest->x, &dest->y, a.x, a.y, b.x, b.y, kAheadOfA);
    }
    return 0;
}

void KSourceIntersectPoint::Draw(KDC* dc) const {
    DrawDestPoint(dc);
}

void KSourceIntersectPoint::DrawSelect(KDC* dc) const {
    if (IsValidate()) {
        const KPen previous = KRuleAids::SelectAidPen(dc);
        KRuleAids::Line(dc, *KRuleAids::SrcPoint(*this, 0), *KRuleAids::SrcPoint(*this, 1));
        // Only the four-point form has a second line to draw. The outline itself is not drawn.
        if (GetSrcCount() == 4) {
            KRuleAids::Line(dc, *KRuleAids::SrcPoint(*this, 2), *KRuleAids::SrcPoint(*this, 3));
        }
        dc->SelectObject(previous);
    }
    Draw(dc);
}
