/*
 * Builds a rounded corner from three left clicks: one on a line or curve, one on a second line or
 * curve, then one on the corner point. Each of the first two clicks is copied into m_clicks
 * alongside its pick, so OnDraw and AddToDocument can project the clicks onto their objects.
 * AddToDocument asks for both distances, places a measured point on each object, and joins the two
 * points with a curve through the corner, all inside one KToolEdit. Exit empties the picks and the
 * click copies after each attempt and when the tool is destroyed.
 */
#include "drafttools/shapes/ktoolyuanjiao.h"

#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/klinesource.h"
#include "core/model/values/kdata.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/base/ktooledit.h"
#include "drafttools/curves/klinkedcurves.h"
#include "drafttools/curves/knewcurve.h"
#include "drafttools/drafting/kfigurebuild.h"
#include "frame/document/kdocument.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/kframe.h"
#include "rules/curvepoint/kcurvemeasurepointsource.h"
#include "rules/perpendicular/ksourcemeasurepoint.h"

namespace {

// The point measured from the corner along the object: on a line from its
// other end towards the corner end, on a curve along it. Null for a line
// without its rule.
std::unique_ptr<KSource> MeasuredFromCorner(KPoint* point, KObject* object, KPoint* corner,
                                            KData* distance) {
    // A curve is measured along itself from the corner. Anything else must be a line whose rule
    // gives its two ends.
    if (auto* curve = dynamic_cast<KPolyline*>(object)) {
        return std::make_unique<KCurveMeasurePointSource>(point, curve, corner, distance);
    }
    const KLineSource* rule = LineRuleOf(object);
    if (!rule) {
        return nullptr;
    }
    KPoint* head = rule->GetHeadPoint();
    KPoint* tail = rule->GetTailPoint();
    // The measurement runs from the end that is not the corner towards the corner. A corner equal
    // to the head gives (tail, head); any other corner, including one that is neither end, gives
    // (head, tail).
    return corner == head
               ? std::make_unique<KSourceMeasurePoint>(point, tail, head, corner, distance)
               : std::make_unique<KSourceMeasurePoint>(point, head, tail, corner, distance);
}

// The click copy projected onto the object.
KPoint Projected(const KPoint& click, const KObject& object) {
    // Only the copy is mapped, so the stored click stays as picked for later redraws.
    KPoint at(click.x, click.y);
    object.MapPoint(&at.x, &at.y);
    return at;
}

}  // namespace

KToolYuanJiao::KToolYuanJiao(KDocument* document, KScrollView* view)
    : KPickTool(document, view) {
    // The qualified call skips virtual dispatch and runs the Enter this class inherits.
    KToolYuanJiao::Enter();
}

// Exit is called directly, so the picks and click copies are emptied when the tool goes away,
// provided IsUsable allows it.
KToolYuanJiao::~KToolYuanJiao() { KToolYuanJiao::Exit(); }

void KToolYuanJiao::Exit() {
    if (!IsUsable()) {
        return;
    }
    m_clicks.clear();
    ClearPicks();
}

void KToolYuanJiao::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    KPoint local;
    if (!BeginClick(world, local)) {
        return;
    }
    KFrame* frame = KDocument::GetCurrFrame();
    auto find = [&](long kind) {
        return frame->FindObject(m_pView->GetKDC(), world.x, world.y, kind, nullptr);
    };
    // n is 0 before any pick and 2 after the first object (the object plus the rubber band). At 3,
    // both objects are in and only the corner point is wanted.
    const int n = m_picks.Count();
    if (n == 0 || n == 2) {
        // A line before a curve; a line the build cannot read counts as none.
        KObject* hit = find(KFrame::kFindLine);
        if (!LineRuleOf(hit)) {
            hit = find(KFrame::kFindPolyline);
        }
        if (!hit) {
            return;
        }
        // The click copy is pushed in step with the object, so m_clicks[0] and m_clicks[1] belong
        // to At(0) and At(1).
        m_clicks.push_back(std::make_unique<KPoint>(local.x, local.y));
        m_picks.Add(hit);
        m_picks.StartRubberBand(local.x, local.y);
        Refresh(0);
    } else if (n == 3) {
        // A click that misses a point leaves the picks as they are, so the corner can be tried
        // again.
        if (KObject* corner = find(KFrame::kFindPoint)) {
            m_picks.Add(corner);
            // Exit runs even when AddToDocument returns 0, so cancelling the distances drops every
            // pick.
            AddToDocument();
            Exit();
        }
    }
}

void KToolYuanJiao::OnDraw(KDC* dc) {
    KFrame* frame = KDocument::GetCurrFrame();
    if (m_picks.IsEmpty() || !IsUsable() || !frame) {
        return;
    }
    KPreviewPen pen(dc, frame);
    m_picks.At(0)->Draw(dc);
    // The curve preview needs both objects and both clicks. With one object, only that object is
    // drawn.
    if (m_picks.Count() != 3 || m_clicks.size() != 2) {
        return;
    }
    const KObject& second = *m_picks.At(1);
    second.Draw(dc);
    KPoint from = Projected(*m_clicks[0], *m_picks.At(0));
    KPoint to = Projected(*m_clicks[1], second);
    // The preview runs from the first projected click over the rubber-band point to the second,
    // with the same numbers the built curve uses. The built curve has the corner in the middle
    // instead.
    KNewCurve preview = CreateCurvePolyline({&from, m_picks.RubberBand(), &to}, {0, 1.0, 0});
    preview.curve->Draw(dc);
}

int KToolYuanJiao::AddToDocument() {
    if (!IsUsable()) {
        return 1;
    }
    KObject* first = m_picks.At(0);
    KObject* second = m_picks.At(1);
    KPoint* corner = m_picks.AtAs<KPoint>(2);
    if (m_picks.Count() != 4 || !corner || m_clicks.size() != 2) {
        return 0;
    }
    const KPoint onFirst = Projected(*m_clicks[0], *first);
    const KPoint onSecond = Projected(*m_clicks[1], *second);
    auto d1 = std::make_unique<KData>("测量长度", kDataLength);
    auto d2 = std::make_unique<KData>("测量长度", kDataLength);
    auto p1 = std::make_unique<KPoint>(onFirst.x, onFirst.y);
    auto p2 = std::make_unique<KPoint>(onSecond.x, onSecond.y);
    // The rules measure both distances from the projected clicks; they go
    // before the points they place and values they read.
    std::unique_ptr<KSource> rule1 = MeasuredFromCorner(p1.get(), first, corner, d1.get());
    std::unique_ptr<KSource> rule2 = MeasuredFromCorner(p2.get(), second, corner, d2.get());
    // Cancelling the dialog, or a line without its rule, returns 0 before anything enters the
    // frame. The unique_ptrs then free the values, points and rules.
    if (!rule1 || !rule2 || !EditData(d1.get(), d2.get())) {
        return 0;
    }
    rule1->Create();
    rule2->Create();
    // The edit is opened before the frame changes, so the additions form one undo step, which is
    // closed by Done.
    KToolEdit edit(*this);
    KFrame* frame = KDocument::GetCurrFrame();
    frame->AddData(d1.release());  // the frame owns the values, points and rules from here
    frame->AddData(d2.release());
    KPoint* start = p1.release();
    KPoint* end = p2.release();
    frame->AddPoint(start);
    frame->AddSource(rule1.release());
    frame->AddPoint(end);
    frame->AddSource(rule2.release());
    CreateCurvePolyline({start, corner, end}, {0, 1.0, 0}).AddTo(frame);
    // The two new points replace the selection, and Done announces the change.
    KDocument::RemoveAllSelObject();
    KDocument::AddSelObject(start);
    KDocument::AddSelObject(end);
    edit.Done({SelectionChanged});
    return 1;
}
