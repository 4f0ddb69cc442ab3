/*
 * Two constructions on curves, chosen by the first click. A point starts a link; the second click
 * must end it on a point made by KCurveLengthMovePoint, and AddToDocument1 then adds a linked
 * point under a KCurveLengthOtherPoint rule. A curve clicked near a key point starts a rebuild,
 * which AddToDocument turns into a moving end point, a new curve through it, and an entered type
 * and length. m_arrLink and m_arrCurve hold the two kinds of picks, at most one of them in use,
 * and Exit clears both. A double click on a curve whose rule has no values gives that rule a
 * switch value and a length instead.
 */
#include "drafttools/drafting/ktooldingchangcurve.h"

#include <memory>

#include "core/draw/kdc.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/values/kdata.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/base/ktooledit.h"
#include "drafttools/curves/kcurveedits.h"
#include "drafttools/curves/klinkedcurves.h"
#include "frame/command/kcommand.h"
#include "frame/document/kdocument.h"
#include "frame/ui/kuiservice.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/kframe.h"
#include "platform/ui/kprompt.h"
#include "rules/curve/kcurvelengthmovepoint.h"
#include "rules/curve/kcurvelengthotherpoint.h"

namespace {
constexpr long kFixedLengthCurveCursorKinds = KFrame::kFindPoint | KFrame::kFindPolyline;
}  // namespace

KToolDingchangCurve::KToolDingchangCurve(KDocument* document, KScrollView* view)
    : KBaseTool(document, view) {
    // The tool starts with both lists cleared against the data frame.
    KToolDingchangCurve::Enter();
}

KToolDingchangCurve::~KToolDingchangCurve() = default;

// Usable only with a document, a view and a current frame.
int KToolDingchangCurve::IsUsable() {
    return m_pDocument && m_pView && KDocument::GetCurrFrame() ? 1 : 0;
}

// Busy (0) within a current frame while either list holds picks or anything is selected; idle
// otherwise, including when there is no current frame.
int KToolDingchangCurve::IsIdeal() {
    if (KDocument::GetCurrFrame() &&
        (!m_arrLink.IsEmpty() || !m_arrCurve.IsEmpty() || KDocument::GetSelObjectCount() > 0)) {
        return 0;
    }
    return 1;
}

void KToolDingchangCurve::Enter() {
    m_arrLink.Clear(KDocument::GetDataFrame());
    m_arrCurve.Clear(KDocument::GetDataFrame());
}

void KToolDingchangCurve::Exit() {
    if (!IsUsable()) {
        return;
    }
    m_arrLink.Clear();  // the moving points go; the rest is the document's
    m_arrCurve.Clear();
    Refresh(1);
}

void KToolDingchangCurve::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    KPoint local;
    if (!BeginClick(world, local)) {
        return;
    }
    KFrame* frame = KDocument::GetCurrFrame();
    KDC* dc = m_pView->GetKDC();
    // No picks yet: this click decides which list is used. A click on neither a point nor a curve
    // near a key point leaves both lists empty.
    if (m_arrLink.IsEmpty() && m_arrCurve.IsEmpty()) {
        // A curve's end point is a point first: it starts a link.
        if (KObject* point = frame->FindObject(dc, local.x, local.y, KFrame::kFindPoint, nullptr)) {
            m_arrLink.Add(point);
            m_arrLink.StartRubberBand(local.x, local.y);
            return;
        }
        KObject* curve = frame->FindObject(dc, local.x, local.y, KFrame::kFindPolyline, nullptr);
        // The curve counts only near one of its key points; the curve goes first and the key point
        // second, the order AddToDocument reads.
        if (KPoint* key = GetNearCurveKeyPoint(curve, local.x, local.y)) {
            m_arrCurve.Add(curve);
            m_arrCurve.Add(key);
            m_arrCurve.StartRubberBand(local.x, local.y);
            Refresh(0);
        }
        return;
    }
    if (!m_arrLink.IsEmpty()) {
        // The second click of a link must hit a point made by KCurveLengthMovePoint; any other
        // click is ignored and the link stays open.
        KObject* fixed = frame->FindObject(dc, local.x, local.y, KFrame::kFindPoint, nullptr);
        const KSource* rule = fixed ? fixed->GetSource() : nullptr;
        if (!rule || rule->GetSourceID() != KCurveLengthMovePoint::kSourceID) {
            return;
        }
        // Source 1 of that rule is the key point AddToDocument1 reads. When it is the link's own
        // start, a message refuses the click and the link stays open.
        if (rule->GetAtSrc(1) == m_arrLink.At(0)) {
            KPrompt::Message(kLinkOwnStart);
            return;
        }
        m_arrLink.Add(fixed);
        AddToDocument1();
        Exit();
        return;
    }
    // A curve pick builds on the second click wherever it lands; AddToDocument does not read the
    // click's place.
    AddToDocument();
    Exit();
}

void KToolDingchangCurve::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    if (!IsUsable()) {
        return;
    }
    SetIconCursor(m_pView->GetKDC(), world.x, world.y, KDocument::GetCurrFrame(), kFixedLengthCurveCursorKinds,
                  nullptr);
    if (m_arrLink.IsEmpty() && m_arrCurve.IsEmpty()) {
        return;
    }
    const KPoint local = ToFrame(world);
    m_arrLink.MoveRubberBand(local.x, local.y);
    m_arrCurve.MoveRubberBand(local.x, local.y);
    Refresh(0);
}

void KToolDingchangCurve::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    if (!IsUsable()) {
        return;
    }
    // As in the point pick tools: picks are dropped first, and the selection is cleared only when
    // there are none.
    if (!m_arrLink.IsEmpty() || !m_arrCurve.IsEmpty()) {
        Exit();
    } else if (KDocument::GetSelObjectCount() > 0) {
        KDocument::SetSelObject(nullptr);
        KCommand::SendCommand(SelectionChanged);
        Refresh(1);
    }
}

// Asks for the type, then the length; cancelling either returns 0 with nothing added. The new end
// is ruled by the curve, the key point and both values, and CreateCurveWithNewEnd makes a new
// curve that ends at it.
int KToolDingchangCurve::AddToDocument() {
    auto* curve = m_arrCurve.AtAs<KPolyline>(0);
    KPoint* key = m_arrCurve.AtAs<KPoint>(1);
    if (!curve || !key) {
        return 0;
    }
    auto type = std::make_unique<KData>("类型", kDataGeneric);
    type->InitValue(0, 1);
    int chosen = 0;
    if (!KUiService::Current().ChooseDingchangType(chosen)) {
        return 0;
    }
    type->InitValue(chosen, 1);
    auto length = std::make_unique<KData>("定长", kDataLength);
    length->InitValue(0, 1);
    if (!EditData(length.get(), nullptr)) {
        return 0;
    }
    KToolEdit edit(*this);
    auto* end = new KPoint();  // the frame owns the point, values and rules from here
    auto* rule = new KCurveLengthMovePoint(end, curve, key, type.get(), length.get());
    KNewCurve fixed = CreateCurveWithNewEnd(curve, key, end);
    // Kept as a raw pointer before the release below, so the curve rule can still be computed once
    // the frame owns it.
    KSource* curveRule = fixed.rule.get();
    KFrame* frame = KDocument::GetCurrFrame();
    // The frame takes everything first; then the end's rule is computed before the curve rule that
    // was built with that end.
    frame->AddPoint(end);
    frame->AddObject(fixed.curve.release());
    frame->AddData(type.release());
    frame->AddData(length.release());
    frame->AddSource(rule);
    frame->AddSource(fixed.rule.release());
    rule->Create();
    curveRule->Create();
    edit.Done({SelectionChanged});
    return 1;
}

// The fixed point's rule gives the key point at source 1. Nothing is built without a start, or
// when that rule has no key point there. Only the type is asked, and the linked point stands at
// the start's place until its rule is computed.
int KToolDingchangCurve::AddToDocument1() {
    KPoint* start = m_arrLink.AtAs<KPoint>(0);
    KPoint* fixed = m_arrLink.AtAs<KPoint>(1);
    const KSource* fixedRule = fixed ? fixed->GetSource() : nullptr;
    auto* key = fixedRule ? KPoint::Cast(fixedRule->GetAtSrc(1)) : nullptr;
    if (!start || !key) {
        return 0;
    }
    auto type = std::make_unique<KData>("类型", kDataGeneric);
    type->InitValue(0, 1);
    int chosen = 0;
    if (!KUiService::Current().ChooseLinkType(chosen)) {
        return 0;
    }
    type->InitValue(chosen, 1);
    KToolEdit edit(*this);
    auto* linked = new KPoint(start->x, start->y);  // the frame owns them from here
    auto* rule = new KCurveLengthOtherPoint(linked, key, fixed, start, type.get());
    KFrame* frame = KDocument::GetCurrFrame();
    frame->AddData(type.release());
    frame->AddPoint(linked);
    frame->AddSource(rule);
    rule->Create();
    edit.Done({SelectionChanged});
    return 1;
}

// A double click on a curve whose rule has no values yet turns on a fixed length: a switch value
// set to 1 and an entered length. Cancelling adds no values, but the rule and the frame are
// recomputed either way, while a rule that already has values returns before any recompute.
void KToolDingchangCurve::OnLButtonDblClk(unsigned, KDevicePoint, KPoint world) {
    if (!IsUsable()) {
        return;
    }
    KFrame* frame = KDocument::GetCurrFrame();
    const KPoint local = ToFrame(world);
    KObject* curve =
        frame->FindObject(m_pView->GetKDC(), local.x, local.y, KFrame::kFindPolyline, nullptr);
    if (!curve) {
        return;
    }
    Exit();  // drops the pick the double click's first press made
    KSource* rule = curve->GetSource();
    if (!rule || rule->GetDataCount() > 0) {
        return;
    }
    auto fixedSwitch = std::make_unique<KData>("定长", kDataGeneric);
    fixedSwitch->InitValue(1, 1);
    auto length = std::make_unique<KData>("定长", kDataLength);
    length->InitValue(0, 1);
    if (EditData(length.get(), nullptr)) {
        // The rule reads the two values and the frame owns them, so each is added to both.
        rule->AddData(fixedSwitch.get());
        rule->AddData(length.get());
        frame->AddData(fixedSwitch.release());
        frame->AddData(length.release());
        // Saved data changed: the document must say so.
        m_pDocument->SetModifiedFlag(1);
    }
    rule->Create();
    frame->CreateAll(nullptr);
    Refresh(1);
}

// Link preview: a line from the start to the moving point. Curve preview: a line from the key
// point to the moving point, with the picked curve drawn over it.
void KToolDingchangCurve::OnDraw(KDC* dc) {
    KFrame* frame = KDocument::GetCurrFrame();
    if (!IsUsable() || !frame) {
        return;
    }
    KPreviewPen pen(dc, frame);
    if (const KPoint* moving = m_arrLink.RubberBand()) {
        const KPoint* start = m_arrLink.AtAs<KPoint>(0);
        dc->DrawLine(start->x, start->y, moving->x, moving->y, 0, 2);
    } else if (const KPoint* moving = m_arrCurve.RubberBand()) {
        const KPoint* key = m_arrCurve.AtAs<KPoint>(1);
        dc->DrawLine(key->x, key->y, moving->x, moving->y, 0, 2);
        m_arrCurve.At(0)->Draw(dc);
    }
}
