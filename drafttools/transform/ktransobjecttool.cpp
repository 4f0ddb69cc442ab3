/*
 * Runs the click, preview and document-writing flow shared by the copy-transform tools, while
 * subclasses say how many references they need and how to find, build and preview one copy. Clicks
 * on points fill m_picks, and the first click also starts a rubber band. Once the references reach
 * the needed count, Finish writes rule-linked copies of the selected points, lines and curves in
 * one edit, clears the picks and moves to the next tool.
 */
#include "drafttools/transform/ktransobjecttool.h"

#include "core/draw/kdc.h"
#include "core/draw/kdcscopes.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/kcurvesource.h"
#include "core/model/rules/klinesource.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/base/ktooledit.h"
#include "drafttools/points/knewpoint.h"
#include "frame/command/kcommand.h"
#include "frame/document/kdocument.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/kframe.h"

namespace {

constexpr KColorRef kFixedPreviewColor = 255;

// A free copy of a point, line or curve to draw moved; null for others.
std::unique_ptr<KObject> PreviewCopy(const KObject* object) {
    // A null object falls to the default case, as does any kind other than point, line or
    // polyline, so it gets no preview.
    switch (object ? object->GetObjectID() : 0) {
    case KPoint::kObjectID: return std::make_unique<KPoint>(*static_cast<const KPoint*>(object));
    case KLine::kObjectID: return std::make_unique<KLine>(*static_cast<const KLine*>(object));
    case KPolyline::kObjectID:
        return std::make_unique<KPolyline>(*static_cast<const KPolyline*>(object));
    default: return nullptr;
    }
}

}  // namespace

KTransObjectTool::~KTransObjectTool() = default;

// With an empty selection there is nothing to copy, so the tool gives way at once.
void KTransObjectTool::Enter() {
    m_picks.Clear(KDocument::GetDataFrame());
    if (KDocument::GetSelObjectCount() == 0) {
        KScrollView::GoForwardTool();
    }
}

void KTransObjectTool::Exit() { ClearPicks(); }

int KTransObjectTool::IsIdeal() {
    return !KDocument::GetCurrFrame() || m_picks.IsEmpty() ? 1 : 0;
}

// The rubber band sits in m_picks with the clicked points, so it is skipped here. After clicks on
// C and R1, the picks are C, R1 and the band, which gives two references.
KTransObjectTool::References KTransObjectTool::GetReferences() const {
    References refs;
    for (int i = 0; i < m_picks.Count(); ++i) {
        if (m_picks.At(i) != m_picks.RubberBand()) {
            refs.push_back(m_picks.AtAs<KPoint>(i));
        }
    }
    return refs;
}

void KTransObjectTool::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    KPoint local;
    if (!BeginClick(world, local)) {
        return;
    }
    KPoint* point = KPoint::Cast(
        KDocument::GetCurrFrame()->FindObject(m_pView->GetKDC(), world.x, world.y, KFrame::kFindPoint,
                                              nullptr));
    if (!point) {
        return;
    }
    // The first point goes in together with a rubber band that starts at the frame position
    // BeginClick filled in.
    if (m_picks.IsEmpty()) {
        m_picks.Add(point);
        m_picks.StartRubberBand(local.x, local.y);
        Refresh(0);
        return;
    }
    if (point == m_picks.At(0)) {
        return;  // the first reference again
    }
    m_picks.Add(point);
    // Any point other than the first is taken, even one picked before. The tool finishes as soon
    // as the references, band excluded, reach ReferenceCount.
    if (static_cast<int>(GetReferences().size()) < ReferenceCount()) {
        Refresh(0);
        return;
    }
    Finish();
}

void KTransObjectTool::Finish() {
    AddToDocument();
    Exit();
    KScrollView::GoForwardTool();
}

void KTransObjectTool::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    if (!IsUsable()) {
        if (UnusableCursor()) {
            SetIconCursor(UnusableCursor());
        }
        return;
    }
    SetIconCursor(m_pView->GetKDC(), world.x, world.y, KDocument::GetCurrFrame(), KFrame::kFindPoint,
                  nullptr);
    if (!m_picks.IsEmpty() && BandFollows(m_picks.Count())) {
        const KPoint local = ToFrame(world);
        m_picks.MoveRubberBand(local.x, local.y);
        Refresh(0);
    }
}

void KTransObjectTool::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    if (IsUsable() && !m_picks.IsEmpty()) {
        Exit();
    }
}

void KTransObjectTool::OnDraw(KDC* dc) {
    KFrame* frame = KDocument::GetCurrFrame();
    if (IsIdeal() || !IsUsable() || !frame) {
        return;
    }
    KPreviewPen pen(dc, frame);
    // Move, rotate and combine draw in fixed red whatever the setting says.
    KPenScope fixed(dc, UsesOperationColor() ? KPreviewPen::Color() : kFixedPreviewColor);
    // Each preview is a throwaway duplicate transformed by the subclass. Objects with no
    // duplicate, or whose transform returns false, are skipped.
    for (int i = 0; i < KDocument::GetSelObjectCount(); ++i) {
        std::unique_ptr<KObject> copy = PreviewCopy(KDocument::GetAtSelObject(i));
        if (copy && PreviewTransform(*copy)) {
            copy->Draw(dc);
        }
    }
    DrawMarks(dc);
}

// An existing copy of this point under the same references, found in the data frame, is reused, so
// a point shared by a selected line and a selected point is copied once. Otherwise a new point
// starts at the source position, and its rule is created before the point joins the frame.
KPoint* KTransObjectTool::CopyPoint(KFrame* frame, KPoint* point, const References& refs) const {
    if (KPoint* earlier = FindCopy(KDocument::GetDataFrame(), point, refs)) {
        return earlier;
    }
    KNewPoint built(point->x, point->y);
    built.rule = MakeRule(built.get(), point, refs);
    built.rule->Create();
    return built.AddTo(frame);
}

int KTransObjectTool::AddToDocument() {
    if (!IsUsable()) {
        return 1;
    }
    const References refs = GetReferences();
    // While references are short, the method returns 0 and writes nothing.
    if (static_cast<int>(refs.size()) < ReferenceCount()) {
        return 0;
    }
    KFrame* frame = KDocument::GetCurrFrame();
    KToolEdit edit(*this);
    for (int i = 0; i < KDocument::GetSelObjectCount(); ++i) {
        KObject* object = KDocument::GetAtSelObject(i);
        if (KPoint* point = KPoint::Cast(object)) {
            CopyPoint(frame, point, refs);
        } else if (const KLineSource* rule = GetStraightRule(object)) {
            KPoint* head = CopyPoint(frame, rule->GetHeadPoint(), refs);
            KPoint* tail = CopyPoint(frame, rule->GetTailPoint(), refs);
            auto* line = new KLine(head->x, head->y, tail->x, tail->y);  // the frame owns it
            frame->AddLine(line);
            frame->AddSource(new KLineSource(line, head, tail));
        } else if (KPolyline* curve = AsCurve(object)) {
            // Only curves whose source is a curve rule are copied, and other curves are skipped.
            if (curve->GetSource() && curve->GetSource()->GetSourceID() == KCurveSource::kSourceID) {
                CopyCurve(KDocument::GetDataFrame(), frame, curve, refs).AddTo(frame);
            }
        }
    }
    KDocument::RemoveAllSelObject();
    edit.Done({SelectionChanged});
    return 1;
}
