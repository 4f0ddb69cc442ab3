/*
 * Builds a point A on a target line or curve and its foot B on a base line, tied to them by rules.
 * A length value is asked for, offered as the cursor's distance from the base. Ruled lines join
 * the base's first point to B and B to A. Clicks add the base points, or a ruled line's nearer end
 * and then its other end, ahead of a rubber band following the mouse. The target comes last and
 * triggers AddToDocument and Exit.
 */
#include "drafttools/drafting/ktoollvertpoint.h"

#include <cmath>
#include <memory>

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
#include "rules/perpendicular/ksourcelenvert.h"
#include "rules/perpendicular/ksourcevertfootpoint.h"

namespace {

// Foot of the perpendicular from r onto the line through p and q: p (0,0), q (10,0), r (3,4) give
// (3,0).
KPoint FootOnBase(const KPoint& r, const KPoint& p, const KPoint& q) {
    return FootOnLine(KLine(p.x, p.y, q.x, q.y), r);
}
}  // namespace

KToolLVertPoint::KToolLVertPoint(KDocument* document, KScrollView* view)
    : KPointPickTool(document, view) {
    KPointPickTool::Enter();
}

KToolLVertPoint::~KToolLVertPoint() { KPointPickTool::Exit(); }

void KToolLVertPoint::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    KPoint local;
    if (!BeginClick(world, local)) {
        return;
    }
    const int n = m_picks.Count();
    if (n == 0) {
        // A point starts the base; otherwise a ruled line's nearer end and then its other end fill
        // both base entries in one click.
        if (KObject* point = Find(local, KFrame::kFindPoint)) {
            m_picks.Add(point);
        } else {
            KObject* line = Find(local, KFrame::kFindLine);
            KPoint* near = GetNearLineEndPoint(line, local.x, local.y);
            if (!near) {
                return;
            }
            const KLineSource* rule = LineRuleOf(line);
            m_picks.Add(near);
            m_picks.Add(near == rule->GetHeadPoint() ? rule->GetTailPoint() : rule->GetHeadPoint());
        }
        m_picks.StartRubberBand(local.x, local.y);
        Refresh(0);
    } else if (n == 2) {
        // Count 2 is a point and the band; a point click adds the base's second end ahead of the
        // band.
        if (KObject* point = Find(local, KFrame::kFindPoint)) {
            m_picks.Add(point);
            Refresh(0);
        }
    } else if (n == 3) {
        // Count 3 is a complete base and the band; only a ruled line or a curve ends the picking.
        KObject* target = Find(local, KFrame::kFindLineOrPolyline);
        if (!target || IsUnruledLine(target)) {
            return;
        }
        m_picks.Add(target);  // before the rubber band
        AddToDocument();
        Exit();
    }
}

int KToolLVertPoint::AddToDocument() {
    if (!IsUsable() || m_picks.Count() < 2) {
        return 0;
    }
    KPoint* p = m_picks.AtAs<KPoint>(0);
    KPoint* q = m_picks.AtAs<KPoint>(1);
    KObject* target = m_picks.At(2);
    const KPoint* r = m_picks.RubberBand();
    // Picks short of p, q, target and band mark the document modified and return 1 without
    // building.
    if (!p || !q || !r || m_picks.Count() != 4) {
        m_pDocument->SetModifiedFlag(1);
        return 1;
    }
    const KPoint foot = FootOnBase(*r, *p, *q);
    auto length = std::make_unique<KData>("垂直长度", kDataLength);
    // The offered length is the band point's distance from the base, 4 in the example above, made
    // non-negative by abs.
    length->InitValue(std::abs(KMath::Distance(r->x, r->y, p->x, p->y, q->x, q->y)), 1);
    // A cancelled value returns 0 before anything is created.
    if (!EditData(length.get(), nullptr)) {
        return 0;
    }
    KToolEdit edit(*this);
    KFrame* frame = KDocument::GetCurrFrame();
    auto* a = new KPoint(r->x, r->y);  // the frame owns them from here
    KSource* aRule = nullptr;
    // A ruled line target passes its end points; anything else is taken as a polyline.
    if (const KLineSource* line = LineRuleOf(target)) {
        aRule = new KSourceLenVert(a, p, q, line->GetHeadPoint(), line->GetTailPoint(),
                                   length.get());
    } else {
        aRule = new KSourceLenVert(a, p, q, static_cast<KPolyline*>(target), length.get());
    }
    auto* b = new KPoint(foot.x, foot.y);
    // B's rule reads A, so A's rule is created first; A starts at the band point and B at the
    // foot.
    auto* bRule = new KSourceVertFootPoint(b, p, q, a);
    aRule->Create();
    bRule->Create();
    frame->AddData(length.release());
    frame->AddPoint(a);
    frame->AddSource(aRule);
    frame->AddPoint(b);
    frame->AddSource(bRule);
    AddRuledLine(frame, p, b);
    AddRuledLine(frame, b, a);
    // B, then A, are left selected.
    KDocument::RemoveAllSelObject();
    KDocument::AddSelObject(b);
    KDocument::AddSelObject(a);
    edit.Done({SelectionChanged});
    return 1;
}

void KToolLVertPoint::OnDraw(KDC* dc) {
    KFrame* frame = KDocument::GetCurrFrame();
    const KPoint* p = m_picks.AtAs<KPoint>(0);
    const KPoint* r = m_picks.RubberBand();
    if (!p || !r || !IsUsable() || !frame) {
        return;
    }
    KPreviewPen pen(dc, frame);
    // With one base point, a line to the cursor; otherwise from p to the foot and from the foot to
    // the cursor.
    if (m_picks.Count() == 2) {
        KFormula::DrawTextLine(dc, p->x, p->y, r->x, r->y, 0, 2);
        return;
    }
    const KPoint foot = FootOnBase(*r, *p, *m_picks.AtAs<KPoint>(1));
    KFormula::DrawTextLine(dc, p->x, p->y, foot.x, foot.y, 0, 2);
    KFormula::DrawTextLine(dc, foot.x, foot.y, r->x, r->y, 0, 2);
}
