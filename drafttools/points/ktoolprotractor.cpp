/*
 * Runs the protractor as a pick sequence in m_picks, with the rubber band last. OnLButtonDown
 * collects the vertex A and the direction B, then a final click whose object, or empty space,
 * decides what AddToDocument builds before Exit clears the picks. OnDraw previews the ray from A
 * to the pointer and, once B is known, the angle between AB and the pointer. AddToDocument picks
 * one rule by the kind of the final pick and asks its values through KNewPoint. Only then does it
 * open a KToolEdit, add the point and select it.
 */
#include "drafttools/points/ktoolprotractor.h"

#include <algorithm>

#include "core/draw/kdc.h"
#include "core/model/geometry/kformula.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/kcurvesource.h"
#include "core/model/rules/klinesource.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/base/ktooledit.h"
#include "drafttools/curves/kcurveedits.h"
#include "drafttools/drafting/kfigurebuild.h"
#include "drafttools/points/knewpoint.h"
#include "frame/command/kcommand.h"
#include "frame/document/kdocument.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/kframe.h"
#include "rules/crossing/kcurverotatepointsource.h"
#include "rules/rotate/ksourceanglepartpoint.h"
#include "rules/rotate/ksourcerotatepoint.h"

namespace {

constexpr long kFindPointOrLine = 3;

}  // namespace

KToolProtractor::KToolProtractor(KDocument* document, KScrollView* view)
    : KPickTool(document, view) {
    KToolProtractor::Enter();
}

KToolProtractor::~KToolProtractor() = default;

void KToolProtractor::Enter() { m_picks.Clear(KDocument::GetDataFrame()); }

void KToolProtractor::Exit() {
    ClearPicks();
}

void KToolProtractor::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    KPoint local;
    if (!BeginClick(world, local)) {
        return;
    }
    KFrame* frame = KDocument::GetCurrFrame();
    KDC* dc = m_pView->GetKDC();
    switch (m_picks.Count()) {
    case 0: {
        // A point becomes A, and a straight line gives both A and B at once, so the sequence skips
        // to [A, B, R]; anything else is ignored.
        KObject* picked = frame->FindObject(dc, world.x, world.y, kFindPointOrLine, nullptr);
        if (KPoint* a = KPoint::Cast(picked)) {
            m_picks.Add(a);
        } else if (const KLineSource* rule = GetStraightRule(picked)) {
            // The end nearer the click is the vertex, and the other end is the zero direction.
            KPoint* near = GetNearLineEndPoint(picked, local.x, local.y);
            m_picks.Add(near);
            m_picks.Add(near == rule->GetHeadPoint() ? rule->GetTailPoint()
                                                     : rule->GetHeadPoint());
        } else {
            return;
        }
        m_picks.StartRubberBand(local.x, local.y);
        Refresh(0);
        return;
    }
    case 2:
        // Count 2 is [A, R], and only a point is accepted as B.
        if (KPoint* b = KPoint::Cast(frame->FindObject(dc, world.x, world.y, KFrame::kFindPoint, nullptr))) {
            m_picks.Add(b);
            Refresh(0);
        }
        return;
    case 3:
        // Every click at this stage builds: an object becomes X, while a click on empty space
        // moves the rubber band there, so the turned point starts exactly at the click.
        if (KObject* x = frame->FindObject(dc, world.x, world.y, KFrame::kFindPointLineOrPolyline, nullptr)) {
            m_picks.Add(x);
        } else {
            m_picks.MoveRubberBand(local.x, local.y);
        }
        AddToDocument();
        Exit();
        return;
    default:
        return;
    }
}

void KToolProtractor::OnDraw(KDC* dc) {
    KFrame* frame = KDocument::GetCurrFrame();
    const KPoint* r = m_picks.RubberBand();
    const KPoint* a = m_picks.AtAs<KPoint>(0);
    if (!r || !a || !IsUsable() || !frame) {
        return;
    }
    KPreviewPen pen(dc, frame);
    dc->DrawLine(a->x, a->y, r->x, r->y, 0, 2);
    // The angle is drawn only once B is picked.
    if (m_picks.Count() >= 3) {
        const KPoint* b = m_picks.AtAs<KPoint>(1);
        dc->DrawLine(a->x, a->y, b->x, b->y, 0, 0);
        KFormula::DrawTextCircle(dc, a->x, a->y, b->x, b->y, r->x, r->y, 0, 2);
    }
}

int KToolProtractor::AddToDocument() {
    if (!IsUsable()) {
        return 1;
    }
    KPoint* a = m_picks.AtAs<KPoint>(0);
    KPoint* b = m_picks.AtAs<KPoint>(1);
    const KPoint* r = m_picks.RubberBand();
    // With [A, R], At(1) is the rubber band, so the count test is what rejects a missing B.
    if (!a || !b || !r || m_picks.Count() < 3) {
        return 0;
    }
    // X exists only in [A, B, X, R].
    KObject* x = m_picks.Count() >= 4 ? m_picks.At(2) : nullptr;
    KNewPoint built(r->x, r->y);
    bool lineFromA = true;
    // With no X, B is turned about A by the asked angle, and the point starts at R.
    if (!x) {
        KData* angle = built.AddValue("旋转角度", kDataAngle);
        built.SetRule(std::make_unique<KSourceRotatePoint>(built.get(), a, b, angle));
    } else if (KPoint* arm = KPoint::Cast(x)) {
        // For a point X, the start position is reset to the origin, the ratio starts at 1/2 and
        // the length at the shorter arm: |AB| = 30 and |AX| = 20 give 20.
        built = KNewPoint(0, 0);
        KData* ratio = built.AddValue("比例", kDataNumber);
        ratio->InitValue(0.5, 1);
        ratio->SetData("1/2");
        const double ab = KMath::Distance(a->x, a->y, b->x, b->y);
        const double ax = KMath::Distance(a->x, a->y, arm->x, arm->y);
        KData* length = built.AddValue("长度", kDataLength);
        length->InitValue(ab < ax ? ab : ax, 1);
        built.SetRule(
            std::make_unique<KSourceAnglePartPoint>(built.get(), a, b, arm, ratio, length));
        lineFromA = false;
    } else if (const KLineSource* line = GetStraightRule(x)) {
        KData* angle = built.AddValue("旋转角度", kDataAngle);
        built.SetRule(std::make_unique<KSourceRotatePoint>(
            built.get(), a, b, line->GetHeadPoint(), line->GetTailPoint(), angle));
    } else if (x->GetObjectID() == KPolyline::kObjectID && x->GetSource() &&
               x->GetSource()->GetSourceID() == KCurveSource::kSourceID) {
        KData* angle = built.AddValue("旋转角度", kDataAngle);
        built.SetRule(
            std::make_unique<KCurveRotatePointSource>(built.get(), AsCurve(x), a, b, angle));
    } else {
        // Nothing to build on: the selection is emptied all the same, the
        // document stays unmodified.
        KDocument::SetSelObject(nullptr);
        KCommand::SendCommand(SelectionChanged);
        return 1;
    }
    if (!built.Ask(*this)) {
        return 0;
    }
    KToolEdit edit(*this);
    KFrame* frame = KDocument::GetCurrFrame();
    KPoint* added = built.AddTo(frame);
    // The new point is joined to A by a ruled line, except when it divides an angle.
    if (lineFromA) {
        AddRuledLine(frame, a, added);
    }
    KDocument::SetSelObject(added);
    edit.Done({SelectionChanged});
    return 1;
}
