/*
 * Builds a line or curve parallel to a base figure at a typed width. The first click takes a line
 * or curve that has its rule, plus a point that sets the side. One or two later clicks add limit
 * figures, and a further click builds; so does a click on nothing, or on an object without a rule,
 * before any limit. AddToDocument asks for the width, signed by Side, and then BuildOnLine or
 * BuildOnCurve makes the end points: either square to the base at its head and tail or, with two
 * limits, cut by them through LimitedEnd. A curve base also gets hidden points sampled and offset
 * along it. m_limits lives beside the pick list and is cleared on Enter and Exit.
 */
#include "drafttools/drafting/ktoolpallelcurve.h"

#include <memory>

#include "core/draw/kdc.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/kcurveslippointsource.h"
#include "core/model/rules/kcurvesource.h"
#include "core/model/rules/klinesource.h"
#include "core/model/values/kdata.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/base/ktooledit.h"
#include "drafttools/drafting/kfigurebuild.h"
#include "frame/document/kdocument.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/kframe.h"
#include "rules/corner/kpointcurveparinsect.h"
#include "rules/perpendicular/ksourcevertpoint.h"

namespace {

// Both lines and polylines can serve as bases and as limits.
constexpr long kFindFigure = KFrame::kFindLine | KFrame::kFindPolyline;

// True only for a line rule or a curve rule; a null figure or one without a rule gives false.
bool HasFigureRule(const KObject* figure) {
    const KSource* rule = figure ? figure->GetSource() : nullptr;
    return rule && (rule->GetSourceID() == KLineSource::kSourceID ||
                    rule->GetSourceID() == KCurveSource::kSourceID);
}

// The distance of the point from its projection on the limit (a curve, or
// the unbounded line through a line's ends).
double AwayFrom(const KObject* limit, const KPoint& point) {
    // Figures that are neither curve nor line leave x and y as given, so the distance is 0.
    double x = point.x;
    double y = point.y;
    if (const auto* curve = dynamic_cast<const KPolyline*>(limit)) {
        curve->MapPoint(&x, &y);
    } else if (const auto* line = dynamic_cast<const KLine*>(limit)) {
        // The point is projected onto the unbounded line: line (0,0)-(10,0) and point (20,3) give
        // 3, though the segment's nearest end is farther away.
        KMath::MapPoint(x, y, point.x, point.y, line->x1, line->y1, line->x2, line->y2);
    }
    return KMath::Distance(x, y, point.x, point.y);
}

// The end of the parallel at the anchor, cut by the limit: a curve limit
// itself, a line limit by the first two parents of its rule. The base is
// the curve, or the line a-b.
KSource* LimitedEnd(KPoint* end, KPolyline* curve, KPoint* a, KPoint* b, KPoint* anchor,
                    KData* width, KObject* limit) {
    if (auto* limitCurve = dynamic_cast<KPolyline*>(limit)) {
        return curve ? new KPointCurvePARInsect(end, curve, anchor, width, limitCurve)
                     : new KPointCurvePARInsect(end, a, b, anchor, width, limitCurve);
    }
    // Every limit passed HasFigureRule when it was added, so its rule is present here.
    const KSource* rule = limit->GetSource();
    KPoint* c = KPoint::Cast(rule->GetAtSrc(0));
    KPoint* e = KPoint::Cast(rule->GetAtSrc(1));
    return curve ? new KPointCurvePARInsect(end, curve, anchor, width, c, e)
                 : new KPointCurvePARInsect(end, a, b, anchor, width, c, e);
}

}  // namespace

KToolPallelCurve::KToolPallelCurve(KDocument* document, KScrollView* view)
    : KPointPickTool(document, view) {
    // The qualified call makes construction reset both the pick list and the limits.
    KToolPallelCurve::Enter();
}

KToolPallelCurve::~KToolPallelCurve() { KToolPallelCurve::Exit(); }

// Once a base is taken, limits count as picks, so the click branches can read one number; an empty
// pick list gives 0 whatever m_limits holds.
int KToolPallelCurve::Count() const {
    return m_picks.IsEmpty() ? 0 : m_picks.Count() + static_cast<int>(m_limits.size());
}

void KToolPallelCurve::Enter() {
    KPointPickTool::Enter();
    // Limits left from an earlier run would otherwise be read by OrderLimits.
    m_limits.clear();
}

void KToolPallelCurve::Exit() {
    m_limits.clear();
    KPointPickTool::Exit();
}

void KToolPallelCurve::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    KPoint local;
    if (!BeginClick(world, local)) {
        return;
    }
    // n is 3 after the base click (figure, side point and rubber band), 4 with one limit and 5
    // with two.
    const int n = Count();
    // With two limits nothing is searched, because the next click only builds.
    KObject* hit = n == 5 ? nullptr
                          : KDocument::GetCurrFrame()->FindObject(m_pView->GetKDC(), local.x,
                                                                  local.y, kFindFigure, nullptr);
    if (n == 0) {
        // A figure without its rule gives nothing to build on.
        if (HasFigureRule(hit)) {
            m_picks.Add(hit);
            // The clicked point is kept as a temporary pick and is where OnDraw starts the side
            // line.
            m_picks.AddTemporary(std::make_unique<KPoint>(local.x, local.y));
            m_picks.StartRubberBand(local.x, local.y);
            Refresh(0);
        }
        return;
    }
    // With no limit yet, a figure with a line or curve rule becomes the first limit and one with
    // another rule is ignored; a click on nothing or on an object without a rule falls through and
    // builds without limits.
    if (n == 3 && hit && hit->GetSource()) {
        if (HasFigureRule(hit)) {
            m_limits.push_back(hit);
        }
        return;
    }
    // With one limit, only a second limit advances; every other click is ignored, so a single
    // limit never leads to a build.
    if (n == 4) {
        if (HasFigureRule(hit)) {
            m_limits.push_back(hit);
        }
        return;
    }
    // Reached at n 5 and at n 3 as above; Exit follows whatever AddToDocument returned.
    AddToDocument();
    Exit();
}

// Gives the width's sign from the cross product of direction a-b and the point: with a (0,0) and b
// (10,0), point (5,3) gives c = 30 and -1, (5,-3) gives 1, and a point on the line gives 0, hence
// a zero width.
int KToolPallelCurve::Side(const KObject* figure, const KPoint& point) {
    KPoint a;
    KPoint b;
    if (const auto* curve = dynamic_cast<const KPolyline*>(figure)) {
        double x = point.x;
        double y = point.y;
        const int segment = curve->MapPoint(&x, &y);
        // A point the curve cannot map gets side 1, as does any figure that is neither curve nor
        // line.
        if (segment < 0) {
            return 1;
        }
        // On a curve the direction is the tangent of the segment the point maps to.
        curve->GetTangent(segment, &a.x, &a.y, &b.x, &b.y);
    } else if (const auto* line = dynamic_cast<const KLine*>(figure)) {
        a = KPoint(line->x1, line->y1);
        b = KPoint(line->x2, line->y2);
    } else {
        return 1;
    }
    const double c = (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
    return c > 0 ? -1 : (c < 0 ? 1 : 0);
}

void KToolPallelCurve::OrderLimits(const KPoint& head, const KPoint& tail, KObject*& atHead,
                                   KObject*& atTail) const {
    // Without exactly two limits, both ends stay square to the base.
    atHead = nullptr;
    atTail = nullptr;
    if (m_limits.size() != 2) {
        return;
    }
    // Only the first limit is measured.
    const bool tailNearer = AwayFrom(m_limits[0], tail) < AwayFrom(m_limits[0], head);
    atHead = tailNearer ? m_limits[1] : m_limits[0];
    atTail = tailNearer ? m_limits[0] : m_limits[1];
}

int KToolPallelCurve::AddToDocument() {
    // Returns 0 only for an unusable tool or too few picks; a base of another kind, or a cancelled
    // width, returns 1 with nothing built.
    if (!IsUsable() || m_picks.Count() < 2) {
        return 0;
    }
    KObject* base = m_picks.At(0);
    auto* curve = dynamic_cast<KPolyline*>(base);
    auto* line = dynamic_cast<KLine*>(base);
    if (!curve && !line) {
        return 1;
    }
    auto width = std::make_unique<KData>("平行宽度", kDataLength);
    // Where Side gives -1, the proposed value is -kProposedWidth, and a rubber band on the base
    // proposes 0.
    width->InitValue(kProposedWidth * Side(base, *m_picks.RubberBand()), 1);
    if (!EditData(width.get(), nullptr)) {
        return 1;
    }
    // entered copies the confirmed value so the builders can restore it after making their rules.
    const KData entered = *width;
    KData* kept = width.release();  // the frame owns it from the build on
    return curve ? BuildOnCurve(curve, kept, entered) : BuildOnLine(line, kept, entered);
}

int KToolPallelCurve::BuildOnCurve(KPolyline* base, KData* width, const KData& entered) {
    KToolEdit edit(*this);
    KFrame* frame = KDocument::GetCurrFrame();
    // The base passed HasFigureRule when it was picked; for a polyline its rule is read as a curve
    // rule.
    const auto* rule = static_cast<const KCurveSource*>(base->GetSource());
    // A rule without head or tail points uses its first and last points instead.
    KPoint* head = rule->GetHeadPoint() ? rule->GetHeadPoint() : rule->GetAtPoint(0);
    KPoint* tail = rule->GetTailPoint() ? rule->GetTailPoint()
                                        : rule->GetAtPoint(rule->GetPointSize() - 1);
    KObject* atHead = nullptr;
    KObject* atTail = nullptr;
    OrderLimits(*head, *tail, atHead, atTail);
    auto* first = new KPoint();  // the frame owns every point and rule made here
    auto* last = new KPoint();
    KSource* firstRule = atHead ? LimitedEnd(first, base, nullptr, nullptr, head, width, atHead)
                                : new KSourceVertPoint(first, base, head, width);
    KSource* lastRule = atTail ? LimitedEnd(last, base, nullptr, nullptr, tail, width, atTail)
                               : new KSourceVertPoint(last, base, tail, width);
    // The middle sampled from the base, at most twice its rule points on it.
    int samples = 0;
    // Counts the rule points whose ScaleMapPoint lies in 0..1; a null point gives -1 and is not
    // counted.
    for (int i = 0; i < rule->GetPointSize(); ++i) {
        const KPoint* point = rule->GetAtPoint(i);
        const double at = point ? base->ScaleMapPoint(point->x, point->y) : -1;
        samples += at >= 0 && at <= 1 ? 1 : 0;
    }
    std::vector<double> xs = base->m_x;
    std::vector<double> ys = base->m_y;
    // Resamples a copy of the base's coordinates and leaves the base itself untouched.
    KMath::GetOKeyPoint(xs, ys, 2 * samples);
    std::vector<KPoint*> slides;
    std::vector<KSource*> slideRules;
    std::vector<KPoint*> list = {first};
    std::vector<KSource*> listRules = {firstRule};
    // The ends of the resampled list are skipped because first and last take their places: six
    // resampled points give slides at indices 1 to 4 and a list of six, namely first, four offsets
    // and last.
    for (size_t i = 1; i + 1 < xs.size(); ++i) {
        // Each slide rides on the base through its slip rule, and each offset stands square to the
        // base at its slide, at the width.
        auto* slide = new KPoint(xs[i], ys[i]);
        slides.push_back(slide);
        slideRules.push_back(new KCurveSlipPointSource(slide, base));
        auto* offset = new KPoint();
        list.push_back(offset);
        listRules.push_back(new KSourceVertPoint(offset, base, slide, width));
    }
    list.push_back(last);
    listRules.push_back(lastRule);
    auto* parallel = new KPolyline();
    auto* parallelRule = new KCurveSource(parallel);
    for (KPoint* point : list) {
        parallelRule->Add(point, -1.0);
    }
    // Everything goes into the frame before any Create, parents first: the width, the slides and
    // their rules, then the list points and their rules.
    frame->AddData(width);
    for (size_t i = 0; i < slides.size(); ++i) {
        frame->AddPoint(slides[i]);
        frame->AddSource(slideRules[i]);
    }
    for (size_t i = 0; i < list.size(); ++i) {
        frame->AddPoint(list[i]);
        frame->AddSource(listRules[i]);
    }
    *width = entered;  // the offset rules took the width from the unplaced points
    // Create runs in dependency order: the slides first, since the offsets are built from them,
    // then the end and offset points, then the parallel curve through the list.
    for (KSource* made : slideRules) {
        made->Create();
    }
    for (KSource* made : listRules) {
        made->Create();
    }
    parallelRule->Create();
    // The slides and the inner offsets are hidden; first and last are left as made.
    for (KPoint* slide : slides) {
        slide->SetVisible(0);
    }
    for (size_t i = 1; i + 1 < list.size(); ++i) {
        list[i]->SetVisible(0);
    }
    frame->AddObject(parallel);
    frame->AddSource(parallelRule);
    KDocument::RemoveAllSelObject();
    KDocument::AddSelObject(first);
    KDocument::AddSelObject(last);
    edit.Done({SelectionChanged});
    return 1;
}

int KToolPallelCurve::BuildOnLine(KLine* base, KData* width, const KData& entered) {
    KToolEdit edit(*this);
    KFrame* frame = KDocument::GetCurrFrame();
    // The line base passed HasFigureRule, so its rule supplies head and tail.
    const KLineSource* rule = LineRuleOf(base);
    KPoint* head = rule->GetHeadPoint();
    KPoint* tail = rule->GetTailPoint();
    KObject* atHead = nullptr;
    KObject* atTail = nullptr;
    OrderLimits(*head, *tail, atHead, atTail);
    auto* first = new KPoint();  // the frame owns the points, the line and the rules
    auto* last = new KPoint();
    KSource* firstRule = nullptr;
    KSource* lastRule = nullptr;
    // atHead is set only when there are two limits, so atTail is set too.
    if (atHead) {
        firstRule = LimitedEnd(first, nullptr, head, tail, head, width, atHead);
        lastRule = LimitedEnd(last, nullptr, head, tail, tail, width, atTail);
    } else {
        // Without limits, the ends stand square to the line at head and tail, and their rules are
        // created once the width holds the entered value again.
        firstRule = new KSourceVertPoint(first, head, tail, head, width);
        lastRule = new KSourceVertPoint(last, head, tail, tail, width);
        *width = entered;
        firstRule->Create();
        lastRule->Create();
    }
    frame->AddData(width);
    frame->AddObject(first);
    frame->AddObject(last);
    frame->AddSource(firstRule);
    frame->AddSource(lastRule);
    // The parallel is a ruled line between the two ends, and the ends end up selected.
    AddRuledLine(frame, first, last);
    KDocument::RemoveAllSelObject();
    KDocument::AddSelObject(first);
    KDocument::AddSelObject(last);
    edit.Done({SelectionChanged});
    return 1;
}

void KToolPallelCurve::OnDraw(KDC* dc) {
    KFrame* frame = KDocument::GetCurrFrame();
    const KPoint* r2 = m_picks.RubberBand();
    if (!r2 || !IsUsable() || !frame) {
        return;
    }
    KPreviewPen pen(dc, frame);
    // The limits and the base are drawn with the preview pen, then the line from the side point to
    // the rubber band.
    for (const KObject* limit : m_limits) {
        limit->Draw(dc);
    }
    m_picks.At(0)->Draw(dc);
    const KPoint* r1 = m_picks.AtAs<KPoint>(1);
    dc->DrawLine(r1->x, r1->y, r2->x, r2->y, 0, 2);
}
