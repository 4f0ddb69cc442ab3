/*
 * Builds a point at a length along a base and a height square to it, driven by the click sequence
 * in OnLButtonDown. The first click takes the base and a start and opens the rubber band. Later
 * clicks add a second point for a point base, move the start, or pick a target, and Finish then
 * hands the picks to AddToDocument. StraightBase and Projection turn the picks and the rubber band
 * into the base direction and the foot M, which both the OnDraw preview and the initial values
 * use. AddToDocument keeps new points, values and rules in unique_ptrs until the values are
 * confirmed, then hands them to the current frame.
 */
#include "drafttools/drafting/ktoolmvertpoint.h"

#include <memory>
#include <vector>

#include "core/draw/kdc.h"
#include "core/model/geometry/kformula.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/klinesource.h"
#include "core/model/values/kdata.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/base/ktooledit.h"
#include "drafttools/curves/kcurveedits.h"
#include "drafttools/drafting/kfigurebuild.h"
#include "frame/document/kdocument.h"
#include "pattern/model/kframe.h"
#include "rules/crossing/kcurvevertintersectpointsource.h"
#include "rules/curvepoint/kcurvemeasurepointsource.h"
#include "rules/intersect/ksourcevertintersectpoint.h"
#include "rules/perpendicular/ksourcemeasurepoint.h"
#include "rules/perpendicular/ksourcevertfootpoint.h"
#include "rules/perpendicular/ksourcevertpoint.h"

// Entering the pick state here and exiting it in the destructor ties the pick list's life to the
// tool's.
KToolMVertPoint::KToolMVertPoint(KDocument* document, KScrollView* view)
    : KPointPickTool(document, view) {
    KPointPickTool::Enter();
}

KToolMVertPoint::~KToolMVertPoint() { KPointPickTool::Exit(); }

void KToolMVertPoint::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    KPoint local;
    // BeginClick maps the click into local; when it refuses, the click changes nothing.
    if (!BeginClick(world, local)) {
        return;
    }
    // n counts the rubber band too: a point base gives 2 after the first click and 3 after Q; a
    // line or curve base gives 3 (figure, start, rubber band) at once; a target makes 4.
    const int n = m_picks.Count();
    KObject* base = m_picks.At(0);
    // First click: a point is the whole pick; a line takes its nearer end and a curve its nearest
    // key point as the start.
    if (n == 0) {
        KObject* hit = Find(local, KFrame::kFindPointLineOrPolyline);
        KPoint* start = nullptr;
        if (KPoint::Cast(hit)) {
            m_picks.Add(hit);
        } else if (dynamic_cast<KLine*>(hit)) {
            start = GetNearLineEndPoint(hit, local.x, local.y);
        } else {
            start = GetNearCurveKeyPoint(hit, local.x, local.y);
        }
        // A line or curve with no start found adds nothing, so the next click starts over.
        if (!KPoint::Cast(hit)) {
            if (!start) {
                return;
            }
            m_picks.Add(hit);
            m_picks.Add(start);
        }
        m_picks.StartRubberBand(local.x, local.y);
        Refresh(0);
    } else if (n == 2) {
        if (KObject* point = Find(local, KFrame::kFindPoint)) {
            m_picks.Add(point);
            Refresh(0);
        }
    } else if (n == 3 && KPoint::Cast(base)) {
        KObject* target = Find(local, KFrame::kFindPointLineOrPolyline);
        // A target that IsUnruledLine reports leaves the picks as they are, so another click can
        // follow.
        if (!IsUnruledLine(target)) {
            Finish(target);
        }
    } else if (n == 3) {
        if (KPoint* point = KPoint::Cast(Find(local, KFrame::kFindPoint))) {
            // A new start: any point on a line base, a point of the curve on
            // a curve base.
            if (dynamic_cast<KLine*>(base) || base->PtInLine(point->x, point->y)) {
                m_picks.Replace(1, point);
                Refresh(0);
            }
            // A point that fails the test still returns here, so a point is never taken as a
            // target on this base.
            return;
        }
        KObject* target = Find(local, KFrame::kFindLineOrPolyline);
        if (!IsUnruledLine(target)) {
            Finish(target);
        }
    }
}

// A null target adds nothing, so AddToDocument sees three picks and asks for both values; Exit
// follows whatever the build returned.
void KToolMVertPoint::Finish(KObject* target) {
    if (target) {
        m_picks.Add(target);  // before the rubber band
    }
    AddToDocument();
    Exit();
}

// For a line base the direction is the line's head-to-tail vector moved onto the start, e.g. head
// (0,0), tail (10,0) and start (10,5) give from (10,5) and to (20,5).
bool KToolMVertPoint::StraightBase(KPoint& from, KPoint& to) const {
    const KPoint* start = m_picks.AtAs<KPoint>(1);
    if (const KPoint* p = m_picks.AtAs<KPoint>(0)) {
        from = *p;
        to = *start;
        return true;
    }
    const KLineSource* rule = LineRuleOf(m_picks.At(0));
    // A curve base has no line rule, so there is no straight direction.
    if (!rule) {
        return false;
    }
    const KPoint* head = rule->GetHeadPoint();
    const KPoint* tail = rule->GetTailPoint();
    from = *start;
    to = KPoint(start->x + tail->x - head->x, start->y + tail->y - head->y);
    return true;
}

// M is the foot of the rubber band on the straight base; on a curve base it is the rubber band
// moved by the curve's MapPoint, and with no object at index 0 it is the rubber band itself.
KPoint KToolMVertPoint::Projection() const {
    const KPoint* r = m_picks.RubberBand();
    KPoint from;
    KPoint to;
    if (StraightBase(from, to)) {
        return FootOnLine(KLine(from.x, from.y, to.x, to.y), *r);
    }
    KPoint on(r->x, r->y);
    if (KObject* curve = m_picks.At(0)) {
        curve->MapPoint(&on.x, &on.y);
    }
    return on;
}

int KToolMVertPoint::AddToDocument() {
    if (!IsUsable() || m_picks.Count() < 3 || !m_picks.RubberBand()) {
        return 0;
    }
    KObject* base = m_picks.At(0);
    auto* basePoint = KPoint::Cast(base);
    auto* baseCurve = dynamic_cast<KPolyline*>(base);
    const KLineSource* baseLine = LineRuleOf(base);
    if (!basePoint && !baseCurve && !baseLine) {
        return 0;
    }
    // The base as two points and a start: P-Q from P, H-T2 from E.
    KPoint* h = basePoint ? basePoint : (baseLine ? baseLine->GetHeadPoint() : nullptr);
    KPoint* t2 = basePoint ? m_picks.AtAs<KPoint>(1) : (baseLine ? baseLine->GetTailPoint() : nullptr);
    // The length counts from P on a point base and from the picked start otherwise.
    KPoint* start = basePoint ? basePoint : m_picks.AtAs<KPoint>(1);
    // Only a fourth pick is a target; with three picks the height is typed.
    KObject* target = m_picks.Count() == 4 ? m_picks.At(2) : nullptr;
    const KPoint* r = m_picks.RubberBand();
    const KPoint m = Projection();
    KFrame* frame = KDocument::GetCurrFrame();

    // A point target on a point base makes a single foot point with no values to ask; b starts at
    // M, and its rule is created before both go into the frame.
    if (KPoint* point = basePoint ? KPoint::Cast(target) : nullptr) {
        KToolEdit edit(*this);
        auto* b = new KPoint(m.x, m.y);  // the frame owns them from here
        auto* rule = new KSourceVertFootPoint(b, h, t2, point);
        rule->Create();
        frame->AddPoint(b);
        frame->AddSource(rule);
        KDocument::SetSelObject(b);
        edit.Done({SelectionChanged});
        return 1;
    }

    // The length is always asked; the height is asked only when no target ends it.
    std::vector<std::unique_ptr<KData>> values;
    values.push_back(std::make_unique<KData>("长度", kDataLength));
    if (!target) {
        values.push_back(std::make_unique<KData>("高度", kDataLength));
    }
    KPoint from;
    KPoint to;
    // Initial values are set only for a straight base: KMath::Length of M and KMath::Distance of
    // the rubber band, both against the line from-to.
    if (StraightBase(from, to)) {
        values[0]->InitValue(KMath::Length(m.x, m.y, from.x, from.y, to.x, to.y), 1);
        if (values.size() > 1) {
            values[1]->InitValue(KMath::Distance(r->x, r->y, from.x, from.y, to.x, to.y), 1);
        }
    }
    auto a = std::make_unique<KPoint>(m.x, m.y);
    auto b = std::make_unique<KPoint>(r->x, r->y);
    std::unique_ptr<KSource> aRule;
    if (baseCurve) {
        aRule = std::make_unique<KCurveMeasurePointSource>(a.get(), baseCurve, start, values[0].get());
    } else {
        aRule = std::make_unique<KSourceMeasurePoint>(a.get(), h, t2, start, values[0].get());
    }
    std::unique_ptr<KSource> bRule;
    const KLineSource* targetLine = LineRuleOf(target);
    auto* targetCurve = dynamic_cast<KPolyline*>(target);
    // B's rule: with no target, the height square to the base at A; with a line target, where the
    // square through A meets that line's head-tail; with a curve target, where it meets the curve.
    // baseCurve picks the overload.
    if (!target) {
        bRule = baseCurve ? std::make_unique<KSourceVertPoint>(b.get(), baseCurve, a.get(), values[1].get())
                          : std::make_unique<KSourceVertPoint>(b.get(), h, t2, a.get(), values[1].get());
    } else if (targetLine && baseCurve) {
        bRule = std::make_unique<KSourceVertIntersectPoint>(
            b.get(), baseCurve, a.get(), targetLine->GetHeadPoint(), targetLine->GetTailPoint());
    } else if (targetLine) {
        bRule = std::make_unique<KSourceVertIntersectPoint>(
            b.get(), h, t2, a.get(), targetLine->GetHeadPoint(), targetLine->GetTailPoint());
    } else if (baseCurve) {
        bRule = std::make_unique<KCurveVertIntersectPointSource>(b.get(), baseCurve, a.get(), targetCurve);
    } else {
        bRule = std::make_unique<KCurveVertIntersectPointSource>(b.get(), h, t2, a.get(), targetCurve);
    }
    // A cancel returns before anything touches the frame, and the unique_ptrs then free the
    // values, points and rules.
    if (!EditData(values[0].get(), values.size() > 1 ? values[1].get() : nullptr)) {
        return 0;
    }
    KToolEdit edit(*this);
    aRule->Create();
    bRule->Create();
    KPoint* pointA = a.release();  // the frame owns everything from here
    KPoint* pointB = b.release();
    for (auto& value : values) {
        frame->AddData(value.release());
    }
    frame->AddPoint(pointA);
    // With a target, A's rule and the start-A line go in before B; without one, both points go in
    // before both rules. A curve base gets no start-A line in either case, since its length runs
    // along the curve.
    if (target) {
        frame->AddSource(aRule.release());
        if (!baseCurve) {
            AddRuledLine(frame, start, pointA);
        }
        frame->AddPoint(pointB);
        frame->AddSource(bRule.release());
    } else {
        frame->AddPoint(pointB);
        frame->AddSource(aRule.release());
        frame->AddSource(bRule.release());
        if (!baseCurve) {
            AddRuledLine(frame, start, pointA);
        }
    }
    // The A-B line is the height; A and B end up selected.
    AddRuledLine(frame, pointA, pointB);
    KDocument::SetSelObject(pointA);
    KDocument::AddSelObject(pointB);
    edit.Done({SelectionChanged});
    return 1;
}

void KToolMVertPoint::OnDraw(KDC* dc) {
    KFrame* frame = KDocument::GetCurrFrame();
    const KPoint* r = m_picks.RubberBand();
    if (!r || !IsUsable() || !frame) {
        return;
    }
    KPreviewPen pen(dc, frame);
    // Two picks means a point base still waiting for Q, so only the line from P to the rubber band
    // is shown.
    if (m_picks.Count() == 2) {
        const KPoint* p = m_picks.AtAs<KPoint>(0);
        KFormula::DrawTextLine(dc, p->x, p->y, r->x, r->y, 0, 2);
        return;
    }
    const KPoint* start = m_picks.AtAs<KPoint>(1);
    const KPoint m = Projection();
    KPoint from;
    KPoint to;
    // The length part is a straight line from the second pick to M, or on a curve the piece of the
    // curve between the start (mapped onto the curve) and M.
    if (StraightBase(from, to)) {
        KFormula::DrawTextLine(dc, start->x, start->y, m.x, m.y, 0, 2);
    } else if (const auto* curve = m_picks.AtAs<KPolyline>(0)) {
        KPolyline piece;
        double sx = start->x;
        double sy = start->y;
        curve->MapPoint(&sx, &sy);
        if (curve->InterceptPolyline(sx, sy, m.x, m.y, piece.m_x, piece.m_y)) {
            KFormula::DrawTextPolyline(dc, piece, 0, 2);
        }
    }
    // The height part, from M to the rubber band, is drawn whenever there are more than two picks.
    KFormula::DrawTextLine(dc, m.x, m.y, r->x, r->y, 0, 2);
}
