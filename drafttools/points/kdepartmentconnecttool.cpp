/*
 * Joins free points to the points that replace them, picked in alternation into m_picks, whose
 * last entry is the rubber band that tracks the mouse. A right click with complete pairs replaces
 * each free point by its target across the top layer. It then deletes the freed points in one
 * edit. A first click on a ruled point can instead turn its rule into an empty point rule.
 */
#include "drafttools/points/kdepartmentconnecttool.h"

#include <memory>

#include "core/draw/kdc.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/rules/ksourcebeginpoint.h"
#include "core/model/rules/ksourceemptypoint.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/base/ktooledit.h"
#include "frame/command/kcommand.h"
#include "frame/document/kdocument.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/kcollect.h"
#include "pattern/model/kdeleteobject.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "platform/ui/kprompt.h"

namespace {

constexpr double kEndPointTolerance = 4;
constexpr const char* kDisconnectQuestion = "是否断开连接?";
constexpr const char* kDisconnectCaption = "断开连接";
constexpr const char* kCannotReplaceMessage = "两点不能替换!";

}  // namespace

KDepartmentConnectTool::KDepartmentConnectTool(KDocument* document, KScrollView* view)
    : KPickTool(document, view) {
    KDepartmentConnectTool::Enter();
}

KDepartmentConnectTool::~KDepartmentConnectTool() = default;

void KDepartmentConnectTool::Exit() { ClearPicks(); }

bool KDepartmentConnectTool::IsFree(const KPoint* point) {
    const KSource* rule = point ? point->GetSource() : nullptr;
    return !rule || rule->GetSourceID() == KSourceEmptyPoint::kSourceID ||
           rule->GetSourceID() == KSourceBeginPoint::kSourceID;
}

void KDepartmentConnectTool::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    if (!IsUsable()) {
        return;
    }
    const KPoint local = ToFrame(world);
    KPoint* point =
        KDocument::GetCurrFrame()->FindPoint(m_pView->GetKDC(), world.x, world.y, kEndPointTolerance);
    if (!point) {
        return;
    }
    const int n = m_picks.Count();
    if (n == 0) {
        // A chain must start at a free point; a first click on a ruled one asks whether to
        // disconnect it.
        if (IsFree(point)) {
            m_picks.Add(point);
            m_picks.StartRubberBand(local.x, local.y);
            Refresh(0);
        } else if (KPrompt::Ask(kDisconnectQuestion, kDisconnectCaption)) {
            Disconnect(point);
        }
        return;
    }
    // An even count waits for a target (any ruled point), an odd one for the
    // next free point.
    if (n % 2 == 0 ? point->GetSource() != nullptr : IsFree(point)) {
        m_picks.Add(point);
        Refresh(0);
    }
}

void KDepartmentConnectTool::Disconnect(KPoint* point) {
    KFrame* data = KDocument::GetDataFrame();
    KSource* old = point->GetSource();
    KToolEdit edit(*this);
    auto* empty = new KSourceEmptyPoint(point);  // the data frame owns it
    point->SetSource(empty);
    // The empty rule takes the old rule's slot in the data frame when found there, otherwise it is
    // added to the current frame; the old rule is deleted only after being replaced.
    const int at = data ? data->FindSource(old) : -1;
    if (at >= 0) {
        data->SetAtSource(at, empty);
    } else {
        KDocument::GetCurrFrame()->AddSource(empty);
    }
    delete old;
    edit.Done({});  // no command goes out, but the document has changed
}

void KDepartmentConnectTool::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    if (!IsUsable()) {
        return;
    }
    // Picks [F1, T1, band] count 3 and are joined. Picks [F1, T1, F2, band] count 4, with F2 still
    // waiting for a target, and the right click then drops every pick without joining.
    if (m_picks.Count() % 2 == 1 && m_picks.Count() > 1) {
        JoinPairs();
    }
    Exit();
}

void KDepartmentConnectTool::JoinPairs() {
    KLayer* layer = KDocument::GetTopLayer();
    if (!layer) {
        return;
    }
    KToolEdit edit(*this);
    KCollect freed;
    bool skipped = false;
    // The bound leaves out the rubber band: with five picks [F1, T1, F2, T2, band], i takes 0 and
    // 2.
    for (int i = 0; i + 1 < m_picks.Count() - 1; i += 2) {
        KObject* from = m_picks.At(i);
        KObject* to = m_picks.At(i + 1);
        // A target built from its free point would lose itself with it.
        if (!layer->CanReplaceObject(from, to)) {
            skipped = true;
            continue;
        }
        layer->ReplaceObject(from, to);
        freed.push_back(from);
    }
    KDeleteObject deleter;
    deleter.SetLayer(layer);
    deleter.DeleteObject(freed);
    KDocument::RemoveAllSelObject();
    KCommand::SendCommand(SelectionChanged);
    layer->CleanData();
    layer->CreateAll(nullptr);
    edit.Done({});
    // Refused pairs are reported once, after the edit is done.
    if (skipped) {
        KPrompt::Message(kCannotReplaceMessage);
    }
}

void KDepartmentConnectTool::OnDraw(KDC* dc) {
    KFrame* frame = KDocument::GetCurrFrame();
    const KPoint* band = m_picks.RubberBand();
    if (!band || !IsUsable() || !frame) {
        return;
    }
    KPreviewPen pen(dc, frame);
    for (int i = 0; i + 1 < m_picks.Count(); i += 2) {
        const KPoint* from = m_picks.AtAs<KPoint>(i);
        const KPoint* to = m_picks.AtAs<KPoint>(i + 1);
        // Each pair is drawn, and a free point still waiting for its target is drawn to the rubber
        // band, as in [F1, T1, F2, band].
        dc->DrawLine(from->x, from->y, to->x, to->y, 0, 2);
    }
}
