/*
 * Implements what the digitized-layer tools share. Points are sorted by the rule attached to them
 * and frames by their type. A gesture opens only after CheckDigitized or CheckDigitizedAsking
 * passes; otherwise a KPrompt warning is shown. Point lookups go through the current frame of
 * KDocument and the view's device context. Copy passes the user's flip choice to the top layer
 * between opening a KToolEdit and calling its Done.
 */
#include "drafttools/digitized/ktoolparambase.h"

#include <algorithm>

#include "core/model/geometry/kpoint.h"
#include "core/model/rules/kbparampointsource.h"
#include "core/model/rules/kcurvefreepointsource.h"
#include "drafttools/base/ktooledit.h"
#include "frame/document/kdocument.h"
#include "frame/ui/kuiservice.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "platform/ui/kprompt.h"

namespace {

// The rule id is compared before the dynamic_cast, so only a rule that reports the reference-point
// id is cast. A null object, a null rule or any other id gives null.
const KBParamPointSource* ReferenceRule(const KObject* object) {
    const KSource* rule = object ? object->GetSource() : nullptr;
    return rule && rule->GetSourceID() == KBParamPointSource::kSourceID
               ? dynamic_cast<const KBParamPointSource*>(rule)
               : nullptr;
}

// Walks the frame's points by index, in frame order, and keeps the non-null ones the predicate
// accepts. A null frame gives an empty list because the loop condition fails at once.
template <class Keep>
std::vector<KPoint*> PointsOf(const KFrame* frame, Keep keep) {
    std::vector<KPoint*> found;
    for (int i = 0; frame && i < frame->GetPointCount(); ++i) {
        KPoint* point = frame->GetAtPoint(i);
        if (point && keep(point)) {
            found.push_back(point);
        }
    }
    return found;
}

}  // namespace

KToolParamBase::KToolParamBase(KDocument* document, KScrollView* view)
    : KBaseTool(document, view) {}

KToolParamBase::~KToolParamBase() = default;

bool KToolParamBase::IsDigitized(const KFrame* frame) {
    return frame && frame->GetFrameTYPE() == kDigitizedFrame;
}

// Free and bound points differ only in whether the reference rule has a parameter point. A point
// without that rule is neither.
bool KToolParamBase::IsFreePoint(const KObject* object) {
    const KBParamPointSource* rule = ReferenceRule(object);
    return rule && !rule->GetParamPoint();
}

bool KToolParamBase::IsBoundPoint(const KObject* object) {
    const KBParamPointSource* rule = ReferenceRule(object);
    return rule && rule->GetParamPoint();
}

bool KToolParamBase::IsCurveFreePoint(const KObject* object) {
    const KSource* rule = object ? object->GetSource() : nullptr;
    return rule && rule->GetSourceID() == KCurveFreePointSource::kSourceID;
}

std::vector<KPoint*> KToolParamBase::GetUnParamObjectS(const KFrame* frame) {
    return PointsOf(frame, [](const KPoint* point) { return IsFreePoint(point); });
}

std::vector<KPoint*> KToolParamBase::GetParamObjectS(const KFrame* frame) {
    return PointsOf(frame, [](const KPoint* point) { return IsBoundPoint(point); });
}

// Passes any point that is neither a curve free point nor a free reference point. That includes
// bound reference points, constructed points and points with no rule at all.
std::vector<KPoint*> KToolParamBase::GetUnDigitObjectS(const KFrame* frame) {
    return PointsOf(
        frame, [](const KPoint* point) { return !IsCurveFreePoint(point) && !IsFreePoint(point); });
}

std::string KToolParamBase::CopyWarning() const { return "非数字层,不能作数字点转换!"; }
std::string KToolParamBase::CopyTitle() const { return "数字点转换"; }

void KToolParamBase::Warn(const std::string& text, const std::string& title) {
    KPrompt::Message(text, title, KPrompt::IconEnum::Warning);
}

KPattern* KToolParamBase::CurrentPiece() {
    return dynamic_cast<KPattern*>(KDocument::GetCurrFrame());
}

// A null current frame passes this test and then stops at the piece test below, with no warning.
// Only a non-null frame of another type gets the warning.
void KToolParamBase::Copy() {
    KFrame* frame = KDocument::GetCurrFrame();
    if (frame && !IsDigitized(frame)) {
        Warn(CopyWarning(), CopyTitle());
        return;
    }
    KLayer* layer = KDocument::GetTopLayer();
    auto* piece = dynamic_cast<KPattern*>(frame);
    if (!layer || !piece) {
        return;
    }
    // The layer decides whether the piece can be copied. The flip question is asked only after the
    // layer agrees.
    if (!layer->CanCopyPattern(piece)) {
        Warn("包含非数字化点或者已被参数化,不能复制!", "复制");
        return;
    }
    bool mirrorH = false;
    bool mirrorV = false;
    // A cancelled choice leaves the document unchanged, because the edit is opened only after this
    // point.
    if (!KUiService::Current().ChoosePATCopy(mirrorH, mirrorV)) {
        return;
    }
    // The edit is opened just before the layer changes. Done is then given PatternsAdded together
    // with kCreateAll.
    KToolEdit edit(*this);
    layer->CopyPattern(piece, mirrorH, mirrorV, true);
    edit.Done({PatternsAdded}, KToolEdit::kCreateAll);
}

bool KToolParamBase::CheckDigitized(const char* notDigitized, const char* noFreePoint,
                                    const char* title) {
    const KFrame* frame = KDocument::GetCurrFrame();
    // IsDigitized accepts null, so having no current frame gives the not-digitized warning.
    if (!IsDigitized(frame)) {
        Warn(notDigitized, title);
        return false;
    }
    // Only free reference points count here. A frame that holds only bound or constructed points
    // fails.
    if (GetUnParamObjectS(frame).empty()) {
        Warn(noFreePoint, title);
        return false;
    }
    return true;
}

bool KToolParamBase::CheckDigitizedAsking(const char* notDigitized, const char* noFreePoint,
                                          const char* boundQuestion, const char* title) {
    if (!CheckDigitized(notDigitized, noFreePoint, title)) {
        return false;
    }
    // The question is asked only when bound points exist; a frame without them passes without
    // asking. A no answer gives false.
    return GetParamObjectS(KDocument::GetCurrFrame()).empty() || KPrompt::Ask(boundQuestion, title);
}

KPoint* KToolParamBase::PointAt(const KPoint& world) const {
    const KFrame* frame = KDocument::GetCurrFrame();
    // The world point goes straight to FindPoint with kPickTolerance. Without a frame or a view,
    // nothing is found.
    return frame && m_pView ? frame->FindPoint(m_pView->GetKDC(), world.x, world.y, kPickTolerance)
                            : nullptr;
}

std::vector<KObject*> KToolParamBase::PointsInBox(const KPoint& corner1,
                                                  const KPoint& corner2) const {
    std::vector<KObject*> found;
    KFrame* frame = KDocument::GetCurrFrame();
    if (!frame || !m_pView) {
        return found;
    }
    KDC* dc = m_pView->GetKDC();
    // The corners may arrive in any order. For example, (10,5) and (2,8) give l=2, t=5, r=10, b=8.
    // VLToG then converts both normalised corners before the search.
    double l = std::min(corner1.x, corner2.x);
    double t = std::min(corner1.y, corner2.y);
    double r = std::max(corner1.x, corner2.x);
    double b = std::max(corner1.y, corner2.y);
    KFrame::VLToG(frame, dc, l, t);
    KFrame::VLToG(frame, dc, r, b);
    frame->FindObject(dc, l, t, r, b, KFrame::kFindPoint, found);
    return found;
}

KPattern* KToolParamBase::ChooseOtherPiece(const KPattern* current) {
    KLayer* layer = KDocument::GetTopLayer();
    if (!current || !layer) {
        return nullptr;
    }
    std::vector<KPattern*> others;
    // Every pattern of the layer except the current one, compared by pointer and kept in layer
    // order.
    for (int i = 0; i < layer->GetPatternCount(); ++i) {
        if (layer->GetAtPattern(i) != current) {
            others.push_back(layer->GetAtPattern(i));
        }
    }
    KPattern* chosen = nullptr;
    // chosen stays null unless the dialog reports success.
    return KUiService::Current().SelectPattern(others, chosen) ? chosen : nullptr;
}

bool KToolParamBase::AskTurnGrading(const KPattern* piece, const char* question) {
    // With no point grading records the question is skipped and false is returned, so the caller
    // turns nothing.
    return piece && piece->GetMarkData().GetMPointDataCount() > 0 && KPrompt::Ask(question, "更新");
}
