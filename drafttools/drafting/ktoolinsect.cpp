/*
 * Builds a point where two picked operands cross and ties it to them with a rule. An operand is
 * two picked points, a line made by a line rule, or a curve. After the first of two points, a
 * rubber band follows the mouse until the second is clicked. m_nStart drops to 0 once the first
 * operand is complete. The click that completes the second operand is kept in m_lastClick and
 * triggers AddToDocument, then Exit. MakeRule reads the picks back through ReadOperand and chooses
 * the rule from the operands' kinds.
 */
#include "drafttools/drafting/ktoolinsect.h"

#include <limits>
#include <memory>
#include <vector>

#include "core/draw/kdc.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/kcurvesource.h"
#include "core/model/rules/klinesource.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/base/ktooledit.h"
#include "drafttools/drafting/kfigurebuild.h"
#include "frame/command/kcommand.h"
#include "frame/document/kdocument.h"
#include "pattern/model/kframe.h"
#include "rules/crossing/kcurveinsectpointsource.h"
#include "rules/intersect/ksourceintersectpoint.h"
#include "rules/intersect/ksourcetangentinsectpoint.h"

namespace {


// The 1-based place of the crossing nearest the click (the first of equals);
// 0 without crossings.
int NearestCrossing(const std::vector<double>& xs, const std::vector<double>& ys,
                    const KPoint& click) {
    // Strict < keeps the first of equals: distances 5, 2, 2 give 2; no crossings give 0.
    int nearest = 0;
    double best = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < xs.size(); ++i) {
        const double d = KMath::Distance(xs[i], ys[i], click.x, click.y);
        if (d < best) {
            best = d;
            nearest = static_cast<int>(i) + 1;
        }
    }
    return nearest;
}

// The crossings of the segment a-b with the curve, in the curve's order.
int SegmentCrossing(const KPolyline& curve, const KPoint& a, const KPoint& b, const KPoint& click) {
    std::vector<double> xs;
    std::vector<double> ys;
    // KMath::IntersectPoint fills xs and ys with the crossings; only the place of the nearest is
    // returned.
    KMath::IntersectPoint(xs, ys, a.x, a.y, b.x, b.y, curve.m_x, curve.m_y);
    return NearestCrossing(xs, ys, click);
}

}  // namespace

KToolInsect::KToolInsect(KDocument* document, KScrollView* view) : KPointPickTool(document, view) {
    KToolInsect::Enter();
}

// Runs Exit so m_nStart and the base tool are reset.
KToolInsect::~KToolInsect() { KToolInsect::Exit(); }

void KToolInsect::Enter() {
    KPointPickTool::Enter();
    m_nStart = 1;
}

void KToolInsect::Exit() {
    m_nStart = 1;
    KPointPickTool::Exit();
}

void KToolInsect::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    KPoint local;
    if (!BeginClick(world, local)) {
        return;
    }
    // The count includes the rubber band. While starting, 2 means a point and its band await the
    // partner point. After the first operand, 3 (line or curve, point, band) or 4 (two points,
    // point, band) means the same for the second operand.
    const int n = m_picks.Count();
    // The second point of an operand replaces the rubber band.
    if ((m_nStart == 1 && n == 2) || (m_nStart == 0 && (n == 3 || n == 4))) {
        // Only a point can complete a two-point operand; other clicks are ignored.
        KObject* point = Find(local, KFrame::kFindPoint);
        if (!point) {
            return;
        }
        m_picks.DropRubberBand();
        m_picks.Add(point);
        if (m_nStart == 1) {
            m_nStart = 0;
            Refresh(0);
            return;
        }
        m_lastClick = local;
        AddToDocument();
        Exit();
        return;
    }
    if (n > 2) {
        return;
    }
    KObject* hit = Find(local, KFrame::kFindPointLineOrPolyline);
    // Lines without a rule are refused; while starting, a pick here must be the first.
    if (!hit || IsUnruledLine(hit) || (m_nStart == 1 && n != 0)) {
        return;
    }
    // A point opens a two-point operand with a rubber band from the click.
    if (KPoint::Cast(hit)) {
        m_picks.Add(hit);
        m_picks.StartRubberBand(local.x, local.y);
        Refresh(0);
        return;
    }
    // A ruled line or a curve is a whole operand by itself.
    m_picks.Add(hit);
    if (m_nStart == 1) {
        m_nStart = 0;
        Refresh(0);
        return;
    }
    // Kept before building, since MakeRule chooses the crossing nearest it.
    m_lastClick = local;
    AddToDocument();
    Exit();
}

// Picks point, point, curve read as a straight operand from entry 0 with next 2, then the curve
// from entry 2; an entry that is no KPolyline leaves curve null.
KToolInsect::Operand KToolInsect::ReadOperand(int i) const {
    Operand operand;
    KObject* entry = m_picks.At(i);
    if (KPoint* point = KPoint::Cast(entry)) {
        operand.a = point;
        operand.b = m_picks.AtAs<KPoint>(i + 1);
        operand.next = i + 2;
    } else if (const KLineSource* rule = LineRuleOf(entry)) {
        operand.a = rule->GetHeadPoint();
        operand.b = rule->GetTailPoint();
        operand.next = i + 1;
    } else {
        operand.curve = dynamic_cast<KPolyline*>(entry);
        operand.next = i + 1;
    }
    return operand;
}

KSource* KToolInsect::MakeRule(KPoint* point, bool& tangent) const {
    tangent = false;
    const Operand a = ReadOperand(0);
    const Operand b = ReadOperand(a.next);
    const bool straightA = a.a && a.b;
    const bool straightB = b.a && b.b;
    // Two straight operands always get a rule, with no crossing test here.
    if (straightA && straightB) {
        return new KSourceIntersectPoint(point, a.a, a.b, b.a, b.b);
    }
    if (straightA && b.curve) {
        // The 1-based crossing place goes into the rule; 0 means the segment misses the curve and
        // nothing is built.
        const int k = SegmentCrossing(*b.curve, *a.a, *a.b, m_lastClick);
        return k ? new KCurveInsectPointSource(point, b.curve, a.a, a.b, k) : nullptr;
    }
    if (a.curve && straightB) {
        if (const int k = SegmentCrossing(*a.curve, *b.a, *b.b, m_lastClick)) {
            return new KCurveInsectPointSource(point, a.curve, b.a, b.b, k);
        }
        // Missed: the tangent at the end of the curve the line lies beyond.
        const auto* rule = dynamic_cast<const KCurveSource*>(a.curve->GetSource());
        // Only a curve ruled by a KCurveSource of kSourceID with at least two control points gets
        // the tangent fallback, and only when the curve is the first operand.
        if (!rule || rule->GetSourceID() != KCurveSource::kSourceID || rule->GetPointSize() < 2) {
            return nullptr;
        }
        const KPoint* first = rule->GetAtPoint(0);
        const KPoint* second = rule->GetAtPoint(1);
        double x = 0;
        double y = 0;
        // The line through the second and first control points is crossed with the operand's line;
        // the flags tell where that crossing lies.
        const int flags = KMath::IntersectPoint(x, y, second->x, second->y, first->x, first->y,
                                                b.a->x, b.a->y, b.b->x, b.b->y);
        KPoint* end = nullptr;
        // kBeyondFirst or kAtFirstEnd choose the head end, or the first control point when there
        // is no head point; any other result chooses the tail end or the last control point.
        if (flags & (KMath::kBeyondFirst | KMath::kAtFirstEnd)) {
            end = rule->GetHeadPoint() ? rule->GetHeadPoint() : rule->GetAtPoint(0);
        } else {
            end = rule->GetTailPoint() ? rule->GetTailPoint()
                                       : rule->GetAtPoint(rule->GetPointSize() - 1);
        }
        // Reported so AddToDocument leaves the new point unselected.
        tangent = true;
        return new KSourceTangentInsectPoint(point, a.curve, end, b.a, b.b);
    }
    if (a.curve && b.curve) {
        std::vector<double> xs;
        std::vector<double> ys;
        KMath::IntersectPoint(xs, ys, a.curve->m_x, a.curve->m_y, b.curve->m_x, b.curve->m_y);
        // Two curves: the crossing nearest the last click among all their crossings.
        const int k = NearestCrossing(xs, ys, m_lastClick);
        return k ? new KCurveInsectPointSource(point, a.curve, b.curve, k) : nullptr;
    }
    return nullptr;
}

int KToolInsect::AddToDocument() {
    if (!IsUsable() || m_picks.IsEmpty()) {
        return 0;
    }
    auto point = std::make_unique<KPoint>();
    bool tangent = false;
    // The point stays owned here until the frame takes it, so it is freed when no rule results.
    std::unique_ptr<KSource> rule(MakeRule(point.get(), tangent));
    if (!rule) {
        // Nothing to build: no undo step, no change.
        KDocument::SetSelObject(nullptr);
        KCommand::SendCommand(SelectionChanged);
        return 1;
    }
    // The edit is closed by Done with SelectionChanged once the point and rule are in the frame
    // and the selection is set.
    KToolEdit edit(*this);
    rule->Create();
    KFrame* frame = KDocument::GetCurrFrame();
    KPoint* added = point.release();  // the frame owns it and its rule
    frame->AddObject(added);
    frame->AddSource(rule.release());
    KDocument::SetSelObject(tangent ? nullptr : added);
    edit.Done({SelectionChanged});
    return 1;
}

void KToolInsect::OnDraw(KDC* dc) {
    KFrame* frame = KDocument::GetCurrFrame();
    if (m_picks.IsEmpty() || !IsUsable() || !frame) {
        return;
    }
    KPreviewPen pen(dc, frame);
    auto segment = [dc](const KPoint* a, const KPoint* b) {
        if (a && b) {
            dc->DrawLine(a->x, a->y, b->x, b->y, 0, 0);
        }
    };
    const int n = m_picks.Count();
    // First operand of points: its segment, to the band while the partner is awaited, then the
    // second operand as a segment or as the line or curve at entry 2.
    if (const KPoint* first = m_picks.AtAs<KPoint>(0)) {
        segment(first, m_picks.AtAs<KPoint>(1));
        if (n >= 4 && m_picks.AtAs<KPoint>(2)) {
            segment(m_picks.AtAs<KPoint>(2), m_picks.AtAs<KPoint>(3));
        } else if (n >= 3) {
            m_picks.At(2)->Draw(dc);
        }
        return;
    }
    // First operand a line or curve: drawn itself, then the second operand from entry 1 the same
    // way.
    m_picks.At(0)->Draw(dc);
    if (n >= 3 && m_picks.AtAs<KPoint>(1)) {
        segment(m_picks.AtAs<KPoint>(1), m_picks.AtAs<KPoint>(2));
    } else if (n >= 2) {
        m_picks.At(1)->Draw(dc);
    }
}
