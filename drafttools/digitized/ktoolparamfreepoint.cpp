/*
 * Switches one interior point of a picked curve between a parametric key point
 * (KBParamPointSource) and a curve free point (KCurveFreePointSource) by putting a new rule into
 * that point's slot in the data frame's source list. The first press picks a polyline that carries
 * a rule; later presses find a point of that curve and pick the conversion by the point's rule ID.
 * After either conversion, Finish re-links every curve free point of the curve to its nearest
 * non-free neighbours, cleans the top layer and commits the edit, and the curve stays picked.
 * m_pCurve is only used through Curve(), which checks that the current frame still lists it.
 */
#include "drafttools/digitized/ktoolparamfreepoint.h"

#include <memory>
#include <vector>

#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/kbparampointsource.h"
#include "core/model/rules/kcurvefreepointsource.h"
#include "core/model/rules/kcurvesource.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/base/ktooledit.h"
#include "drafttools/drafting/kcurvetoolhelpers.h"
#include "frame/document/kdocument.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "platform/ui/kprompt.h"

namespace {

// The curve's rule, only when it is a KCurveSource; a null curve, a curve without a rule or any
// other rule kind gives null, so PointsOf then returns an empty list.
const KCurveSource* CurveRuleOf(const KPolyline* curve) {
    const KSource* rule = curve ? curve->GetSource() : nullptr;
    return rule && rule->GetSourceID() == KCurveSource::kSourceID
               ? static_cast<const KCurveSource*>(rule)
               : nullptr;
}

// The rule's points in order; the loop tests the rule first, so a null rule gives an empty vector.
std::vector<KPoint*> PointsOf(const KCurveSource* rule) {
    std::vector<KPoint*> points;
    for (int i = 0; rule && i < rule->GetPointSize(); ++i) {
        points.push_back(rule->GetAtPoint(i));
    }
    return points;
}

}  // namespace

KToolParamFreepoint::KToolParamFreepoint(KDocument* document, KScrollView* view)
    : KToolParamBase(document, view) {}

KToolParamFreepoint::~KToolParamFreepoint() = default;

bool KToolParamFreepoint::CanTrans() {
    return CheckDigitized("非数字层,不能作数字点转换!", "无数字点,不能作数字点转换!", "数字点转换");
}

void KToolParamFreepoint::Enter() { m_pCurve = nullptr; }

void KToolParamFreepoint::Exit() {
    // Only a usable tool drops the curve and repaints.
    if (!IsUsable()) {
        return;
    }
    m_pCurve = nullptr;
    Refresh(1);
}

KPolyline* KToolParamFreepoint::Curve() const {
    const KFrame* frame = KDocument::GetCurrFrame();
    // An undo replaces the whole layer: a curve the frame no longer lists is
    // gone.
    return m_pCurve && frame && frame->FindPolyline(m_pCurve) >= 0 ? m_pCurve : nullptr;
}

void KToolParamFreepoint::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    KPoint local;
    // Picking a curve uses world coordinates, while finding its points below uses the frame-local
    // point from BeginClick.
    if (!BeginClick(world, local) || !CanTrans()) {
        return;
    }
    KDC* dc = m_pView->GetKDC();
    m_pCurve = Curve();
    // Without a live picked curve the press only tries to pick one; a polyline without a rule is
    // not picked.
    if (!m_pCurve) {
        KPolyline* found = KDocument::GetCurrFrame()->FindPolyline(
            dc, world.x, world.y, static_cast<int>(kPickTolerance));
        if (found && found->GetSource()) {
            m_pCurve = found;
            Refresh(0);
        }
        return;
    }
    KPoint* point = FindCurvePointAt(m_pCurve, dc, local.x, local.y);
    const KSource* rule = point ? point->GetSource() : nullptr;
    // A press beside the points, or on a point with no rule or another rule kind, changes nothing.
    if (!rule) {
        return;
    }
    if (rule->GetSourceID() == KBParamPointSource::kSourceID) {
        ToCurveFreePoint(point);
    } else if (rule->GetSourceID() == KCurveFreePointSource::kSourceID) {
        ToKeyPoint(point);
    }
}

void KToolParamFreepoint::ToCurveFreePoint(KPoint* point) {
    KFrame* data = KDocument::GetDataFrame();
    KSource* old = point->GetSource();
    const int at = data ? data->FindSource(old) : -1;
    const std::vector<KPoint*> list = PointsOf(CurveRuleOf(m_pCurve));
    const int n = static_cast<int>(list.size());
    int i = 0;
    while (i < n && list[static_cast<size_t>(i)] != point) {
        ++i;
    }
    // The point must own a slot in the data frame and sit strictly inside the curve: for n = 5
    // only i = 1..3 pass. A point not on the curve leaves i = n, which the i >= n - 1 test also
    // refuses, and nothing is asked.
    if (at < 0 || i <= 0 || i >= n - 1 || !KPrompt::Ask("是否转换为曲线自由点?", "转换")) {
        return;
    }
    KToolEdit edit(*this);
    KPoint* before = list.front();
    // The new rule's anchors are the nearest preceding and following points that are not curve
    // free points, falling back to the curve's first and last points.
    for (int k = i - 1; k >= 0; --k) {
        if (!IsCurveFreePoint(list[static_cast<size_t>(k)])) {
            before = list[static_cast<size_t>(k)];
            break;
        }
    }
    KPoint* after = list.back();
    for (int k = i + 1; k < n; ++k) {
        if (!IsCurveFreePoint(list[static_cast<size_t>(k)])) {
            after = list[static_cast<size_t>(k)];
            break;
        }
    }
    auto rule = std::make_unique<KCurveFreePointSource>(point, before, after);
    point->SetVisible(0);
    // The new rule takes the old one's slot before the old rule is deleted, so the list never
    // points at a freed rule.
    data->SetAtSource(at, rule.release());
    delete old;
    Finish(edit);
}

void KToolParamFreepoint::ToKeyPoint(KPoint* point) {
    if (!KPrompt::Ask("是否转换为参数化点?", "转换")) {
        return;
    }
    KFrame* data = KDocument::GetDataFrame();
    KSource* old = point->GetSource();
    const int at = data ? data->FindSource(old) : -1;
    if (at < 0) {
        return;
    }
    KToolEdit edit(*this);
    auto rule = std::make_unique<KBParamPointSource>(point);
    // The new parametric rule is built with Create before it enters the source list, and the point
    // is shown again.
    rule->Create();
    point->SetVisible(1);
    data->SetAtSource(at, rule.release());
    delete old;
    Finish(edit);
}

void KToolParamFreepoint::ReattachFreePoints() const {
    const std::vector<KPoint*> list = PointsOf(CurveRuleOf(m_pCurve));
    const size_t n = list.size();
    // Fewer than three points leave no interior point to re-link.
    if (n < 3) {
        return;
    }
    // The nearest key point before and after each index, in two passes.
    std::vector<KPoint*> before(n, list.front());
    std::vector<KPoint*> after(n, list.back());
    for (size_t k = 1; k < n; ++k) {
        before[k] = IsCurveFreePoint(list[k - 1]) ? before[k - 1] : list[k - 1];
    }
    // Counts k from n - 2 down to 0 without wrapping the unsigned index.
    for (size_t k = n - 1; k-- > 0;) {
        after[k] = IsCurveFreePoint(list[k + 1]) ? after[k + 1] : list[k + 1];
    }
    // Only interior indices are re-linked; each curve free point gets both anchors set, then
    // rebuilds its data.
    for (size_t k = 1; k + 1 < n; ++k) {
        KSource* rule = list[k] ? list[k]->GetSource() : nullptr;
        if (rule && rule->GetSourceID() == KCurveFreePointSource::kSourceID) {
            rule->SetAtSrc(0, before[k]);
            rule->SetAtSrc(1, after[k]);
            rule->CreateData();
        }
    }
}

void KToolParamFreepoint::Finish(KToolEdit& edit) {
    // Re-linking runs before the layer cleanup and the commit, so the committed data already holds
    // the new anchors.
    ReattachFreePoints();
    if (KLayer* layer = KDocument::GetTopLayer()) {
        layer->CleanData();
    }
    KPolyline* curve = m_pCurve;
    edit.Done({}, KToolEdit::kCreateAll);
    m_pCurve = curve;  // the curve stays picked for the next point
    Refresh(1);
}

void KToolParamFreepoint::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    if (!IsUsable()) {
        return;
    }
    KDC* dc = m_pView->GetKDC();
    // Over a picked curve the cursor marks its points; otherwise it marks any polyline within
    // tolerance, even one without a rule, which the press would not pick.
    if (KPolyline* curve = Curve()) {
        const KPoint local = ToFrame(world);
        SetIconCursor(FindCurvePointAt(curve, dc, local.x, local.y) ? kCursorPoint
                                                                    : kCursorNothing);
        return;
    }
    const bool over = KDocument::GetCurrFrame()->FindPolyline(
                          dc, world.x, world.y, static_cast<int>(kPickTolerance)) != nullptr;
    SetIconCursor(over ? kCursorCurve : kCursorNothing);
}

void KToolParamFreepoint::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    // The right button only lets a picked curve go; with none it does nothing.
    if (IsUsable() && m_pCurve) {
        m_pCurve = nullptr;
        Refresh(1);
    }
}

void KToolParamFreepoint::OnDraw(KDC* dc) {
    KFrame* frame = KDocument::GetCurrFrame();
    // Goes through Curve() so a curve removed by an undo is not drawn.
    KPolyline* curve = Curve();
    if (!frame || !curve) {
        return;
    }
    KPreviewPen pen(dc, frame);
    curve->DrawSelect(dc);
    DrawCurveFreePoints(dc, curve);
}
