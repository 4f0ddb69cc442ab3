/*
 * Builds a right-angle path of two straight segments into the current frame from the tool's pick
 * list. OnLButtonDown collects the start on the first click: a picked point, a ruled line with its
 * nearer end, or a free start. On the second click it adds the end or target, then calls
 * AddToDocument and Exit. BuildPath chooses a builder by what was picked: two points, a point with
 * a line or curve to end on, a base line with the moving point, a base line with a point, or a
 * base line with a line or curve. Most builders make new corner and end points, tie them to the
 * picks and to entered length values, ask for the values, and only then hand everything to the
 * frame and add two ruled lines. DrawPath previews the corner with the same formulas the builders
 * start their points from, and Hand chooses which segment comes first.
 */
#include "drafttools/drafting/dtooldrawrightangled.h"

#include <functional>
#include <memory>
#include <vector>

#include "core/draw/kdc.h"
#include "core/model/geometry/kformula.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/klinesource.h"
#include "core/model/rules/ksourcebeginpoint.h"
#include "core/model/values/kdata.h"
#include "core/view/kviewcore.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/base/ktooledit.h"
#include "drafttools/curves/kcurveedits.h"
#include "drafttools/drafting/kfigurebuild.h"
#include "frame/document/kdocument.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/kframe.h"
#include "rules/axis/ksource2px.h"
#include "rules/axis/ksource2py.h"
#include "rules/axis/ksourcexline.h"
#include "rules/axis/ksourceyline.h"
#include "rules/crossing/kcurveparallelpointsource.h"
#include "rules/crossing/kcurvevertintersectpointsource.h"
#include "rules/crossing/kcurvexyinsectpointsource.h"
#include "rules/intersect/ksourcedirectintersectpoint.h"
#include "rules/intersect/ksourceparallelpoint.h"
#include "rules/intersect/ksourcevertintersectpoint.h"
#include "rules/perpendicular/ksourcemeasurepoint.h"
#include "rules/perpendicular/ksourcevertfootpoint.h"
#include "rules/perpendicular/ksourcevertpoint.h"

namespace {


// A line or curve the second segment can end on: a line only with its line
// rule (its end points come from the rule).
bool IsTarget(const KObject* object) {
    // Null answers false, since both the dynamic_cast and LineRuleOf give null for it.
    return dynamic_cast<const KPolyline*>(object) || LineRuleOf(object);
}

// A new length-typed value, owned by nobody in the frame yet; Figure::values keeps it until AddTo
// releases it to the frame.
std::unique_ptr<KData> NewLength(const char* name) {
    return std::make_unique<KData>(name, kDataLength);
}

// Everything a build makes, in the order the frame receives it.
struct Figure {
    // Not owned here: entries may be picks from the document, tool-made points, or aliases of
    // entries in made, and AddTo passes each to handOver in this order.
    std::vector<KPoint*> points;  // document points and the pick list's
    // Owns the points this build creates until AddTo, so a build that returns early, such as on a
    // cancelled value entry, frees them with the Figure.
    std::vector<std::unique_ptr<KPoint>> made;
    std::vector<std::unique_ptr<KData>> values;
    // AddTo computes these in insertion order, so a rule that reads a point another rule places
    // must come after it; in BuildFromPoints the second rule reads the corner the first one
    // places.
    std::vector<std::unique_ptr<KSource>> rules;

    // The raw pointer stays valid after AddTo, because the point is released there, not deleted.
    KPoint* Make(double x, double y) {
        made.push_back(std::make_unique<KPoint>(x, y));
        return made.back().get();
    }
    KSource* Rule(std::unique_ptr<KSource> rule) {
        rules.push_back(std::move(rule));
        return rules.back().get();
    }
    // Computes the rules with the entered values, then hands everything to
    // the frame: the points (through the tool, which may own some), the
    // values and the rules.
    void AddTo(KFrame* frame, const std::function<void(KPoint*)>& handOver) {
        // Rules are computed before any hand-over, so the points already stand at the places the
        // entered values give when the frame receives them.
        for (const auto& rule : rules) {
            rule->Create();
        }
        for (KPoint* point : points) {
            handOver(point);
        }
        // Released only, not deleted: in every build that uses AddTo, each made point is also
        // listed in points, so handOver has already passed it on.
        for (auto& point : made) {
            static_cast<void>(point.release());  // the frame holds it now
        }
        for (auto& value : values) {
            frame->AddData(value.release());
        }
        for (auto& rule : rules) {
            frame->AddSource(rule.release());
        }
    }
};

}  // namespace

// The tool starts in the state DToolDrawBox::Enter sets up; the destructor pairs it with
// DToolDrawBox::Exit.
DToolDrawRightAngled::DToolDrawRightAngled(KDocument* document, KScrollView* view)
    : DToolDrawBox(document, view) {
    DToolDrawBox::Enter();
}

DToolDrawRightAngled::~DToolDrawRightAngled() { DToolDrawBox::Exit(); }

// A path takes exactly two clicks. The first click fills the pick list with the start, or does
// nothing when nothing usable is hit. The second click may append an end or target, and then
// always builds and exits.
void DToolDrawRightAngled::OnLButtonDown(unsigned flags, KDevicePoint, KPoint world) {
    KPoint local;
    // When BeginClick answers false the click does nothing; otherwise local holds the place the
    // frame is searched at.
    if (!BeginClick(world, local)) {
        return;
    }
    KFrame* frame = KDocument::GetCurrFrame();
    KDC* dc = m_pView->GetKDC();
    // First click. An empty frame or Shift gives a free start at the click. Otherwise a point
    // under the mouse is picked, or failing that a line together with its end nearer the click.
    // When neither is found, the click is dropped.
    if (m_arrObject.IsEmpty()) {
        // Unlike the box, Ctrl does not force a free start.
        if (frame->IsEmpty() || (flags & KViewCore::kFlagShift)) {
            StartFree(local);
            return;
        }
        if (KObject* point = frame->FindObject(dc, local.x, local.y, KFrame::kFindPoint, nullptr)) {
            m_arrObject.Add(point);
        } else {
            KObject* line = frame->FindObject(dc, local.x, local.y, KFrame::kFindLine, nullptr);
            // The end nearest the click becomes the start, stored after the line, which is the
            // layout BuildFromLine reads: the line at index 0 and the start at index 1.
            KPoint* end = GetNearLineEndPoint(line, local.x, local.y);
            if (!end) {
                return;
            }
            m_arrObject.Add(line);
            m_arrObject.Add(end);
        }
        // From here the moving point follows the mouse; the builders and DrawPath read it as the
        // second segment's end.
        m_arrObject.StartRubberBand(local.x, local.y);
        Refresh(0);
        return;
    }
    // A free start searches nothing, so the second click only places the moving point.
    KObject* hit = m_bFreeStart ? nullptr : frame->FindObject(dc, local.x, local.y, KFrame::kFindPointLineOrPolyline, nullptr);
    if (m_bFreeStart) {
        m_arrObject.MoveRubberBand(local.x, local.y);
    } else if (m_arrObject.AtAs<KPoint>(0)) {
        if (KPoint::Cast(hit) && hit != m_arrObject.At(0)) {
            m_arrObject.Add(hit);  // the end, in place of the moving point
        } else {
            m_arrObject.MoveRubberBand(local.x, local.y);
            if (IsTarget(hit)) {
                m_arrObject.Add(hit);
            }
        }
    } else if (m_arrObject.Count() == 3 && (KPoint::Cast(hit) || IsTarget(hit))) {
        m_arrObject.Add(hit);  // the moving point keeps its last place
    }
    // Every second click ends in a build attempt and Exit, even when nothing was hit, so a path
    // never waits for a third click.
    AddToDocument();
    Exit();
}

// The right-hand tool fixes the hand here; the left-hand tool shares BuildPath and DrawPath with
// the other hand.
int DToolDrawRightAngled::AddToDocument() { return BuildPath(Hand::kRight); }

void DToolDrawRightAngled::OnDraw(KDC* dc) { DrawPath(dc, Hand::kRight); }

// The target's index depends on the start: 2 after a base line and its end, 1 after a start point.
// A list whose length is not that index plus two gives null, and so does a point in that place
// after a start point, since that point is an end and not a target.
KObject* DToolDrawRightAngled::Direction() const {
    const int place = m_arrObject.AtAs<KLine>(0) ? 2 : 1;
    if (m_arrObject.Count() != place + 2) {
        return nullptr;
    }
    KObject* target = m_arrObject.At(place);
    return KPoint::Cast(target) && place == 1 ? nullptr : target;
}

// Dispatch by what the picks hold. A line first means a base-line start. Otherwise a target from
// Direction means the end is found by intersection. Otherwise the two points fix the corner.
int DToolDrawRightAngled::BuildPath(Hand hand) {
    if (!IsUsable() || m_arrObject.Count() < 2) {
        return 0;
    }
    KFrame* frame = KDocument::GetCurrFrame();
    if (m_arrObject.AtAs<KLine>(0)) {
        return BuildFromLine(frame, hand);
    }
    if (KObject* target = Direction()) {
        return BuildTowards(frame, hand, target);
    }
    return BuildFromPoints(frame, hand);
}

// The corner is where the two picks' axes cross: (p2.x, p1.y) for the right hand, so the path runs
// horizontal then vertical, and (p1.x, p2.y) for the left hand. For example, p1 (0,0) and p2
// (30,40) give the corner (30,0) on the right and (0,40) on the left.
int DToolDrawRightAngled::BuildFromPoints(KFrame* frame, Hand hand) {
    KPoint* p1 = m_arrObject.AtAs<KPoint>(0);
    KPoint* p2 = m_arrObject.AtAs<KPoint>(1);
    const bool right = hand == Hand::kRight;
    Figure figure;
    KPoint* corner = right ? figure.Make(p2->x, p1->y) : figure.Make(p1->x, p2->y);
    // All three go through HandOver, because p1 and p2 may be the tool's own points rather than
    // the document's; IsHeldByDataFrame tests that next.
    figure.points = {p1, p2, corner};
    // A start the data frame does not hold is the tool's own free start, so it gets a begin-point
    // rule of its own.
    if (!IsHeldByDataFrame(p1)) {
        figure.Rule(std::make_unique<KSourceBeginPoint>(p1));
    }
    // An end the document already holds fixes the corner from both points, and no values are
    // asked. A new end gets two lengths: the first places the corner off p1, the second places p2
    // off the corner.
    const bool p2New = !IsHeldByDataFrame(p2);
    if (!p2New) {
        if (right) {
            figure.Rule(std::make_unique<KSource2Px>(corner, p1, p2));
        } else {
            figure.Rule(std::make_unique<KSource2Py>(corner, p1, p2));
        }
    } else {
        figure.values.push_back(NewLength("横向长度"));
        figure.values.push_back(NewLength("纵向长度"));
        KData* across = figure.values[0].get();
        KData* down = figure.values[1].get();
        if (right) {
            figure.Rule(std::make_unique<KSourceXLine>(corner, p1, across));
            figure.Rule(std::make_unique<KSourceYLine>(p2, corner, down));
        } else {
            figure.Rule(std::make_unique<KSourceYLine>(corner, p1, down));
            figure.Rule(std::make_unique<KSourceXLine>(p2, corner, across));
        }
        // Cancelling the entry returns 0 before anything reaches the frame; the Figure then frees
        // its points, values and rules.
        if (!EditData(across, down)) {
            return 0;
        }
    }
    // Every change to the frame falls between the creation of this KToolEdit and edit.Done.
    KToolEdit edit(*this);
    figure.AddTo(frame, [this, frame](KPoint* point) { HandOver(frame, point); });
    // The lines are added after their end points are in the frame, each with a line rule on those
    // two points.
    AddRuledLine(frame, p1, corner);
    AddRuledLine(frame, corner, p2);
    KDocument::SetSelObject(corner);
    // A new end is selected along with the corner; an end the document already held stays out of
    // the selection.
    if (p2New) {
        KDocument::AddSelObject(p2);
    }
    edit.Done({SelectionChanged});
    return 1;
}

// The corner takes the moving point's x (right hand) or y (left hand), and the one entered length
// places it from p1. The end is found where the second segment, run from the corner in the chosen
// direction, meets the target.
int DToolDrawRightAngled::BuildTowards(KFrame* frame, Hand hand, KObject* target) {
    KPoint* p1 = m_arrObject.AtAs<KPoint>(0);
    KPoint* m = m_arrObject.RubberBand();
    const bool right = hand == Hand::kRight;
    Figure figure;
    KPoint* corner = right ? figure.Make(m->x, p1->y) : figure.Make(p1->x, m->y);
    // The right hand makes a new end at the moving point; the left hand uses the moving point
    // itself as the end, handed over with p1 and the corner.
    KPoint* end = right ? figure.Make(m->x, m->y) : m;
    figure.points = {p1, corner, end};
    figure.values.push_back(NewLength(right ? "横向长度" : "纵向长度"));
    KData* length = figure.values[0].get();
    int direction = 0;
    if (right) {
        figure.Rule(std::make_unique<KSourceXLine>(corner, p1, length));
        // The direction code follows the moving point's side of the corner. On the right hand the
        // second segment is vertical: 8 (down, larger y) or 4 (up). On the left hand it is
        // horizontal: 2 (right) or 1 (left). For example, corner (30,0) and moving point (30,40)
        // give 8.
        direction = m->y > corner->y ? 8 : 4;
    } else {
        figure.Rule(std::make_unique<KSourceYLine>(corner, p1, length));
        direction = m->x > corner->x ? 2 : 1;
    }
    // A ruled line is met through its head and tail points; anything else IsTarget accepted is a
    // polyline, so the static_cast below holds.
    if (const KLineSource* line = LineRuleOf(target)) {
        figure.Rule(std::make_unique<KSourceDirectIntersectPoint>(
            end, corner, line->GetHeadPoint(), line->GetTailPoint(), direction));
    } else {
        figure.Rule(std::make_unique<KCurveXYInsectPointSource>(
            end, static_cast<KPolyline*>(target), corner, direction));
    }
    // Only one length is asked, because the end's place comes from the intersection rule.
    if (!EditData(length, nullptr)) {
        return 0;
    }
    KToolEdit edit(*this);
    // The end follows the corner the entered length moved.
    figure.AddTo(frame, [this, frame](KPoint* point) { HandOver(frame, point); });
    AddRuledLine(frame, p1, corner);
    AddRuledLine(frame, corner, end);
    KDocument::SetSelObject(corner);
    KDocument::AddSelObject(end);
    edit.Done({SelectionChanged});
    return 1;
}

// The base line's rule supplies the head and tail that every rule of the figure measures against;
// a line without that rule builds nothing.
int DToolDrawRightAngled::BuildFromLine(KFrame* frame, Hand hand) {
    const KLineSource* base = LineRuleOf(m_arrObject.At(0));
    if (!base) {
        return 0;
    }
    KPoint* head = base->GetHeadPoint();
    KPoint* tail = base->GetTailPoint();
    // Four entries mean a target follows the line and its end. A point target builds a foot on it,
    // and anything else builds an intersection.
    if (KObject* target = m_arrObject.Count() == 4 ? m_arrObject.At(2) : nullptr) {
        if (KPoint* point = KPoint::Cast(target)) {
            return BuildFromLineToPoint(frame, hand, head, tail, point);
        }
        return BuildFromLineTowards(frame, hand, head, tail, target);
    }
    KPoint* start = m_arrObject.AtAs<KPoint>(1);
    const KPoint* m = m_arrObject.RubberBand();
    // The foot of the moving point on the base line, taken as unbounded; the left hand's corner
    // starts there.
    const KPoint foot = FootOnLine(*m_arrObject.AtAs<KLine>(0), *m);
    const bool right = hand == Hand::kRight;
    Figure figure;
    // Right hand: the corner is the start plus the offset from the foot to the moving point, so
    // the first segment runs across the line. For example, a base line along x, start (0,0) and
    // moving point (30,40) give foot (30,0) and corner (0,40), and the end then runs along the
    // line to (30,40). Left hand: the corner sits at the foot.
    KPoint* corner = right ? figure.Make(start->x + m->x - foot.x, start->y + m->y - foot.y)
                           : figure.Make(foot.x, foot.y);
    KPoint* end = figure.Make(m->x, m->y);
    // The two names swap with the hand, so first always belongs to the first segment and second to
    // the second.
    figure.values.push_back(NewLength(right ? "高度" : "长度"));
    figure.values.push_back(NewLength(right ? "长度" : "高度"));
    KData* first = figure.values[0].get();
    KData* second = figure.values[1].get();
    // Each rule places its point from the point before it (the start, then the corner) by its own
    // value and the base line.
    if (right) {
        figure.Rule(std::make_unique<KSourceVertPoint>(corner, head, tail, start, first));
        figure.Rule(std::make_unique<KSourceMeasurePoint>(end, head, tail, corner, second));
    } else {
        figure.Rule(std::make_unique<KSourceMeasurePoint>(corner, head, tail, start, first));
        figure.Rule(std::make_unique<KSourceVertPoint>(end, head, tail, corner, second));
    }
    if (!EditData(first, second)) {
        return 0;
    }
    KToolEdit edit(*this);
    // Both points here are new, so they go straight to the frame without HandOver; the start is
    // the line's own end, already in the document.
    figure.points = {corner, end};
    figure.AddTo(frame, [frame](KPoint* point) { frame->AddPoint(point); });
    AddRuledLine(frame, start, corner);
    AddRuledLine(frame, corner, end);
    KDocument::SetSelObject(corner);
    KDocument::AddSelObject(end);
    edit.Done({SelectionChanged});
    return 1;
}

// No value is asked: the corner comes only from the base line, the start and the picked point, so
// its rule is computed and added at once. The right hand also passes the start to the rule; the
// left hand passes only the base line and the target.
int DToolDrawRightAngled::BuildFromLineToPoint(KFrame* frame, Hand hand, KPoint* head,
                                               KPoint* tail, KPoint* target) {
    KPoint* start = m_arrObject.AtAs<KPoint>(1);
    KToolEdit edit(*this);
    auto* corner = new KPoint();  // the frame owns it and its rule
    KSource* rule = hand == Hand::kRight
                        ? new KSourceVertFootPoint(corner, head, tail, target, start)
                        : new KSourceVertFootPoint(corner, head, tail, target);
    // The rule is computed before the frame takes the corner, so the corner enters at its computed
    // place.
    rule->Create();
    frame->AddPoint(corner);
    frame->AddSource(rule);
    AddRuledLine(frame, start, corner);
    AddRuledLine(frame, corner, target);
    KDocument::SetSelObject(corner);
    edit.Done({SelectionChanged});
    return 1;
}

// Works like BuildFromLine but with a single length: the corner is placed as there, and the end is
// found where the second segment from the corner meets the target. One of four end rules is chosen
// by hand and by target kind.
int DToolDrawRightAngled::BuildFromLineTowards(KFrame* frame, Hand hand, KPoint* head,
                                               KPoint* tail, KObject* target) {
    KPoint* start = m_arrObject.AtAs<KPoint>(1);
    const KPoint* m = m_arrObject.RubberBand();
    const KPoint foot = FootOnLine(*m_arrObject.AtAs<KLine>(0), *m);
    const bool right = hand == Hand::kRight;
    Figure figure;
    figure.values.push_back(NewLength(right ? "高度" : "长度"));
    KData* length = figure.values[0].get();
    KPoint* corner = nullptr;
    if (right) {
        corner = figure.Make(start->x + m->x - foot.x, start->y + m->y - foot.y);
        figure.Rule(std::make_unique<KSourceVertPoint>(corner, head, tail, start, length));
    } else {
        corner = figure.Make(foot.x, foot.y);
        figure.Rule(std::make_unique<KSourceMeasurePoint>(corner, head, tail, start, length));
    }
    KPoint* end = figure.Make(m->x, m->y);
    const KLineSource* line = LineRuleOf(target);
    // Null for a ruled line; otherwise the target is taken as a polyline, as IsTarget only lets
    // those two through.
    auto* curve = static_cast<KPolyline*>(line ? nullptr : target);
    if (right && line) {
        figure.Rule(std::make_unique<KSourceParallelPoint>(end, head, tail, corner,
                                                           line->GetHeadPoint(),
                                                           line->GetTailPoint()));
    } else if (right) {
        figure.Rule(std::make_unique<KCurveParallelPointSource>(end, head, tail, corner, curve));
    } else if (line) {
        figure.Rule(std::make_unique<KSourceVertIntersectPoint>(end, head, tail, corner,
                                                                line->GetHeadPoint(),
                                                                line->GetTailPoint()));
    } else {
        figure.Rule(
            std::make_unique<KCurveVertIntersectPointSource>(end, head, tail, corner, curve));
    }
    if (!EditData(length, nullptr)) {
        return 0;
    }
    KToolEdit edit(*this);
    // The end follows the corner the entered length moved.
    for (const auto& rule : figure.rules) {
        rule->Create();
    }
    // Handed over one by one, so that the first ruled line comes between the corner and the end.
    // The order is the value, the corner, its rule, the first line, the end, its rule, the second
    // line. Indices 0 and 1 follow the Make and Rule order above.
    frame->AddData(figure.values[0].release());
    frame->AddPoint(figure.made[0].release());
    frame->AddSource(figure.rules[0].release());
    AddRuledLine(frame, start, corner);
    frame->AddPoint(figure.made[1].release());
    frame->AddSource(figure.rules[1].release());
    AddRuledLine(frame, corner, end);
    KDocument::SetSelObject(corner);
    KDocument::AddSelObject(end);
    edit.Done({SelectionChanged});
    return 1;
}

// Preview only: a corner from the moving point by the builders' formulas, drawn as two lines.
// Nothing is drawn without a moving point, a usable tool or a current frame. Nothing is drawn
// either when the first pick is neither a point nor a line.
void DToolDrawRightAngled::DrawPath(KDC* dc, Hand hand) {
    KFrame* frame = KDocument::GetCurrFrame();
    const KPoint* m = m_arrObject.RubberBand();
    if (!m || !IsUsable() || !frame) {
        return;
    }
    KPreviewPen pen(dc, frame);
    KPoint corner;
    const KPoint* start = nullptr;
    if (const auto* p1 = m_arrObject.AtAs<KPoint>(0)) {
        start = p1;
        corner = hand == Hand::kRight ? KPoint(m->x, p1->y) : KPoint(p1->x, m->y);
    } else if (const auto* base = m_arrObject.AtAs<KLine>(0)) {
        start = m_arrObject.AtAs<KPoint>(1);
        const KPoint foot = FootOnLine(*base, *m);
        corner = hand == Hand::kRight
                     ? KPoint(start->x + m->x - foot.x, start->y + m->y - foot.y)
                     : foot;
    }
    if (start) {
        KFormula::DrawTextLine(dc, start->x, start->y, corner.x, corner.y, 0, 2);
        KFormula::DrawTextLine(dc, corner.x, corner.y, m->x, m->y, 0, 2);
    }
}
