/*
 * Replaces points in the top layer through two gestures that share m_picks. A plain click on a
 * point and then on another point calls Replace. A press with Shift or Ctrl starts a rectangle,
 * and its release in OnLButtonUp calls MergeBox. m_boxMode, set on the first press, decides which
 * path later clicks and the preview take. Both paths repoint the users of a point with
 * ReplaceObject, delete the replaced points through KDeleteObject, and rebuild the layer with
 * CreateAll. They report ObjectDeleted and SelectionChanged through a KToolEdit.
 */
#include "drafttools/points/ktoolreplacepoint.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/draw/kdc.h"
#include "core/model/geometry/kpoint.h"
#include "core/view/kviewcore.h"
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

constexpr const char* kCannotReplace = "两点不能替换!";

// Hands the points to the cascading deletion of the layer.
void DeleteWithDependants(KLayer* layer, KCollect& points) {
    KDeleteObject deleter;
    deleter.SetLayer(layer);
    deleter.DeleteObject(points);
}

}  // namespace

KToolReplacePoint::KToolReplacePoint(KDocument* document, KScrollView* view)
    : KPickTool(document, view) {
    KToolReplacePoint::Enter();
}

// The destructor runs this class's Exit, which clears the picks, including a corner point the list
// owns.
KToolReplacePoint::~KToolReplacePoint() { KToolReplacePoint::Exit(); }

void KToolReplacePoint::Enter() { m_picks.Clear(KDocument::GetDataFrame()); }

void KToolReplacePoint::Exit() {
    ClearPicks();
}

int KToolReplacePoint::AddToDocument() { return IsUsable() && m_picks.Count() >= 2 ? 1 : 0; }

void KToolReplacePoint::OnLButtonDown(unsigned flags, KDevicePoint, KPoint world) {
    KPoint local;
    if (!BeginClick(world, local)) {
        return;
    }
    KFrame* frame = KDocument::GetCurrFrame();
    KDC* dc = m_pView->GetKDC();
    if (m_picks.IsEmpty()) {
        // m_boxMode is chosen anew on each first press, from that press's modifier flags.
        m_boxMode = 0;
        if (flags & (KViewCore::kFlagShift | KViewCore::kFlagControl)) {
            m_boxMode = 1;
            // The first corner is a point owned by the pick list, not an object of the frame; the
            // rubber band is the second corner.
            m_picks.AddTemporary(std::make_unique<KPoint>(local.x, local.y));
            m_picks.StartRubberBand(local.x, local.y);
            Refresh(0);
        } else if (KPoint* old = KPoint::Cast(
                       frame->FindObject(dc, world.x, world.y, KFrame::kFindPoint, nullptr))) {
            m_picks.Add(old);
            m_picks.StartRubberBand(local.x, local.y);
            Refresh(0);
        }
        return;
    }
    if (m_boxMode) {
        return;  // the release merges
    }
    KPoint* old = m_picks.AtAs<KPoint>(0);
    KPoint* by = KPoint::Cast(frame->FindObject(dc, world.x, world.y, KFrame::kFindPoint, nullptr));
    // A click on empty space, or on P itself, leaves the tool waiting.
    if (!by || by == old) {
        return;
    }
    Replace(old, by);
    Exit();
}

void KToolReplacePoint::Replace(KPoint* old, KPoint* by) {
    KLayer* layer = KDocument::GetTopLayer();
    // The layer decides whether old may be replaced by by; when it refuses, a message is shown and
    // nothing is changed or opened.
    if (!layer || !layer->CanReplaceObject(old, by)) {
        KPrompt::Message(kCannotReplace);
        return;
    }
    KToolEdit edit(*this);
    // Replacing first moves old's users to by; the cascading deletion then starts from old, and
    // CreateAll recomputes the layer.
    layer->ReplaceObject(old, by);
    KCollect deleted{old};
    DeleteWithDependants(layer, deleted);
    layer->CreateAll(nullptr);
    // The panes still show the deleted point until they hear of it.
    edit.Done({ObjectDeleted, SelectionChanged});
}

void KToolReplacePoint::OnLButtonUp(unsigned, KDevicePoint, KPoint) {
    // Only a rectangle started in box mode is merged on release; a plain pick waits for the next
    // press.
    if (!IsUsable() || !m_boxMode || m_picks.Count() < 2) {
        return;
    }
    MergeBox();
    Exit();
}

void KToolReplacePoint::MergeBox() {
    KFrame* frame = KDocument::GetCurrFrame();
    KLayer* layer = KDocument::GetTopLayer();
    const KPoint* c1 = m_picks.AtAs<KPoint>(0);
    const KPoint* c2 = m_picks.RubberBand();
    std::vector<KObject*> inside;
    // The corners are ordered by min and max, so the rectangle may be dragged in any direction.
    frame->FindObject(m_pView->GetKDC(), std::min(c1->x, c2->x), std::min(c1->y, c2->y),
                      std::max(c1->x, c2->x), std::max(c1->y, c2->y), KFrame::kFindPoint, inside);
    // With fewer than two points inside, everything stays as it was and no edit is opened.
    if (inside.size() < 2 || !layer) {
        return;
    }
    KToolEdit edit(*this);
    KCollect merged;
    // Each point in turn is tried as the keeper until one takes at least one other. With p, q and
    // s inside, if p takes neither, q is tried and takes each point it can, and points it cannot
    // take remain.
    for (size_t keep = 0; keep < inside.size() && merged.empty(); ++keep) {
        for (size_t i = 0; i < inside.size(); ++i) {
            if (i != keep && layer->CanReplaceObject(inside[i], inside[keep])) {
                layer->ReplaceObject(inside[i], inside[keep]);
                merged.push_back(inside[i]);
            }
        }
    }
    DeleteWithDependants(layer, merged);
    layer->CreateAll(nullptr);
    KDocument::RemoveAllSelObject();
    edit.Done({ObjectDeleted, SelectionChanged});
}

void KToolReplacePoint::OnDraw(KDC* dc) {
    KFrame* frame = KDocument::GetCurrFrame();
    const KPoint* first = m_picks.AtAs<KPoint>(0);
    const KPoint* r = m_picks.RubberBand();
    // Drawn only with exactly two picks: [P, R] or the two corners.
    if (m_picks.Count() != 2 || !first || !r || !IsUsable() || !frame) {
        return;
    }
    KPreviewPen pen(dc, frame, KPen::kDot);
    if (m_boxMode) {
        dc->DrawLine(first->x, first->y, r->x, first->y, 0, 0);
        dc->DrawLine(r->x, first->y, r->x, r->y, 0, 0);
        dc->DrawLine(r->x, r->y, first->x, r->y, 0, 0);
        dc->DrawLine(first->x, r->y, first->x, first->y, 0, 0);
    } else {
        dc->DrawLine(first->x, first->y, r->x, r->y, 0, 2);
    }
}
