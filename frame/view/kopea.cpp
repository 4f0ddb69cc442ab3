/*
 * Maps view points to pieces of the current document, using the process-wide view state and the
 * document's current frame and top layer. The coordinate conversions go through the current frame
 * only in the drafting and all-pieces views. The list searches convert the world point into each
 * piece's local coordinates before asking that piece's clean outline. FindPattern checks whether a
 * piece is in the layer's list or in any of its groups. No state of its own is kept.
 */
#include "frame/view/kopea.h"

#include "core/model/geometry/kpolygon.h"
#include "frame/document/kdocument.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterngroup.h"

namespace {

// True in the views where the current frame's coordinate block applies; the one-piece view and any
// other state leave points as they are.
bool ConvertsFrame() {
    const KViewStateEnum state = KFrame::GetViewState();
    return state == kViewDesign || state == kViewAllPieces;
}

}  // namespace

KOPEA::~KOPEA() = default;

void KOPEA::LToG(KDC* dc, double& x, double& y) {
    const KFrame* frame = KDocument::GetCurrFrame();
    if (frame && ConvertsFrame()) {
        frame->LToG(dc, x, y);
    }
}

void KOPEA::GToL(KDC* dc, double& x, double& y) {
    const KFrame* frame = KDocument::GetCurrFrame();
    if (frame && ConvertsFrame()) {
        frame->GToL(dc, x, y);
    }
}

KPattern* KOPEA::FindPatternIn(KDC* dc, double x, double y) {
    KLayer* layer = KDocument::GetTopLayer();
    if (!layer || KFrame::GetViewState() != kViewAllPieces) {
        return nullptr;
    }
    for (int i = 0; i < layer->GetPatternCount(); ++i) {
        KPattern* piece = layer->GetAtPattern(i);
        const KPolygon* outline = piece ? piece->GetCleanOutline() : nullptr;
        if (!outline) {
            continue;
        }
        // A fresh copy for each piece, so every piece is tested with the unconverted world point
        // rather than the previous piece's local one.
        double lx = x, ly = y;
        piece->GToL(dc, lx, ly);
        // Only a positive answer counts as a hit; any other value moves on to the next piece.
        if (outline->PtIsIn(lx, ly) > 0) {
            return piece;
        }
    }
    return nullptr;
}

KPattern* KOPEA::FindPatternOn(KDC* dc, double x, double y, int tolerance) {
    KLayer* layer = KDocument::GetTopLayer();
    if (!layer) {
        return nullptr;
    }
    const KViewStateEnum state = KFrame::GetViewState();
    if (state != kViewAllPieces && state != kViewOnePiece) {
        return nullptr;
    }
    if (state == kViewAllPieces) {
        for (int i = 0; i < layer->GetPatternCount(); ++i) {
            KPattern* piece = layer->GetAtPattern(i);
            const KPolygon* outline = piece ? piece->GetCleanOutline() : nullptr;
            if (!outline) {
                continue;
            }
            double lx = x, ly = y;
            piece->GToL(dc, lx, ly);
            if (outline->PtIsOn(dc, lx, ly, tolerance)) {
                return piece;
            }
        }
    }
    // Only a piece has a clean outline: a plain current frame is no answer.
    KFrame* frame = KDocument::GetCurrFrame();
    // Frame id 1 marks a piece and makes the cast below valid. In the all-pieces view this also
    // gives the current piece a second test after the list.
    if (!frame || frame->GetFrameID() != 1) {
        return nullptr;
    }
    auto* current = static_cast<KPattern*>(frame);
    const KPolygon* outline = current->GetCleanOutline();
    // Unlike the list loop, this tests the point as given, without converting it into the piece's
    // coordinates.
    return outline && outline->PtIsOn(dc, x, y, tolerance) ? current : nullptr;
}

bool KOPEA::FindPattern(KPattern* piece) {
    KLayer* layer = KDocument::GetTopLayer();
    if (!layer || !piece) {
        return false;
    }
    // A nonnegative index means the piece is in the top layer's own list. Otherwise every group is
    // searched, so a piece held only by a group still counts.
    if (layer->FindPattern(piece) >= 0) {
        return true;
    }
    for (int i = 0; i < layer->GetPatternGroupCount(); ++i) {
        const KPatternGroup* group = layer->GetAtPatternGroup(i);
        if (group && group->FindPattern(piece) >= 0) {
            return true;
        }
    }
    return false;
}
