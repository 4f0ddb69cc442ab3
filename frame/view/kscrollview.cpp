/*
 * Implements the windowless design view. Construction makes it the process-wide current view,
 * switches the view state to drafting and loads the piece background picture from the program's
 * folder. The space bar switches between the two piece views, and the wheel zooms about the
 * pointer. The static helpers act on whichever view was constructed last. ZoomFull collects the
 * world extent of what the view state shows (the frame, the piece with its ghosts, or all visible
 * pieces) and fits it into the window.
 */
#include "frame/view/kscrollview.h"

#include <algorithm>

#include "core/model/registry/kglobaldata.h"
#include "frame/document/kdocument.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"

namespace {

// Set by each constructor, so the newest view is current; cleared only by that same view's
// destructor.
KScrollView* g_currentView = nullptr;

constexpr char kBackgroundPicture[] = "SysData/DraftorPATBk.bmp";

}  // namespace

KScrollView::KScrollView() {
    g_currentView = this;
    KFrame::SetViewState(kViewDesign);
    // If the picture is missing, the bitmap is left invalid and FillOutline falls back to a fill
    // colour.
    m_bkBitmap.LoadFromFile((KGlobalData::GetSysExePath() / kBackgroundPicture).string());
}

KScrollView::~KScrollView() {
    // The tool leaves while this is still the current view.
    ExitCurrentTool();
    // An older view destroyed after a newer one leaves the newer one current.
    if (g_currentView == this) {
        g_currentView = nullptr;
    }
}

void KScrollView::OnChar(unsigned key, unsigned repeat, unsigned flags) {
    const KViewStateEnum state = KFrame::GetViewState();
    // Only in the piece views; in any other state the space bar goes to the core like any other
    // key.
    if (key == kSpaceKey && (state == kViewAllPieces || state == kViewOnePiece)) {
        // The toggle reads the saved piece-view state rather than the live one, and writes both so
        // they agree. For example, a saved all-pieces state becomes one-piece.
        const KViewStateEnum next =
            KFrame::GetViewPState() == kViewAllPieces ? kViewOnePiece : kViewAllPieces;
        KFrame::SetViewPState(next);
        KFrame::SetViewState(next);
        EraseBkgnd(nullptr);
        return;
    }
    KViewCore::OnChar(key, repeat, flags);
}

int KScrollView::OnMouseWheel(unsigned, int delta, KDevicePoint point) {
    if (!m_document || m_document->IsEmptyDocument()) {
        return 0;
    }
    // Only the sign of the delta matters: one step of kWheelFactor, in or out.
    ZoomAbout(point, delta > 0, kWheelFactor);
    return 0;
}

KScrollView* KScrollView::GetCurrentView() {
    return g_currentView;
}

void KScrollView::GoForwardTool() {
    if (g_currentView) {
        g_currentView->GetToolCommands().GoFoward();
    }
}

void KScrollView::GoBackTool() {
    if (g_currentView) {
        g_currentView->GetToolCommands().GoBack();
    }
}

void KScrollView::ZoomFull() {
    KScrollView* view = g_currentView;
    if (!view || !view->HasWindow()) {
        return;
    }
    KFrame* frame = KDocument::GetCurrFrame();
    if (!frame) {
        return;
    }
    // Starts inverted, with left/top at 99999 and right/bottom at -99999. The first merged box
    // therefore replaces it, and any side still at its sentinel means nothing was found.
    double l = kNoExtent, t = kNoExtent, r = -kNoExtent, b = -kNoExtent;
    // Merges a frame's box shifted by its origin; a frame whose box stays
    // unset adds nothing.
    auto merge = [&](const KFrame* part) {
        double pl = kNoExtent, pt = kNoExtent, pr = -kNoExtent, pb = -kNoExtent;
        part->Rect(pl, pt, pr, pb);
        if (pl == kNoExtent || pt == kNoExtent || pr == -kNoExtent || pb == -kNoExtent) {
            return;
        }
        // Boxes are in the part's local coordinates; adding the origin offset makes them world
        // ones. For example, a box spanning 0..100 with offsetX 250 spans 250..350.
        const KCoordinate origin = part->GetCoordinate();
        l = std::min(l, pl + origin.offsetX);
        t = std::min(t, pt + origin.offsetY);
        r = std::max(r, pr + origin.offsetX);
        b = std::max(b, pb + origin.offsetY);
    };
    switch (KFrame::GetViewState()) {
    case kViewDesign:
        if (!frame->IsEmpty()) {
            frame->Rect(l, t, r, b);
        }
        break;
    case kViewOnePiece: {
        // Id 0 is a plain frame, so the one-piece view has nothing to fit. Any other id is treated
        // as a piece.
        if (frame->GetFrameID() == 0) {
            return;
        }
        auto* piece = static_cast<KPattern*>(frame);
        if (!piece->IsEmpty()) {
            // The piece's own box is taken unshifted, while its visible ghosts are merged shifted
            // by their origins.
            piece->Rect(l, t, r, b);
        }
        for (int i = 0; i < piece->GetIllusionCount(); ++i) {
            const KFrame* ghost = piece->GetIllusionAction(i) ? piece->GetIllusionFrame(i) : nullptr;
            if (ghost && ghost->GetVisible() && !ghost->IsEmpty()) {
                merge(ghost);
            }
        }
        break;
    }
    case kViewAllPieces:
        if (KLayer* layer = KDocument::GetTopLayer()) {
            for (int i = 0; i < layer->GetPatternCount(); ++i) {
                const KPattern* piece = layer->GetAtPattern(i);
                if (piece && piece->GetVisible() && !piece->IsEmpty()) {
                    merge(piece);
                }
            }
        }
        break;
    default:
        break;
    }
    // A side left at its sentinel, or a box of zero width or height, leaves the zoom unchanged
    // instead of fitting an empty box.
    if (l == kNoExtent || t == kNoExtent || r == -kNoExtent || b == -kNoExtent || t == b ||
        l == r) {
        return;
    }
    view->FitBox(l, t, r, b);
}
