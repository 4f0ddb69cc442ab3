// The drawing of the document by view state: the drafting view of a frame,
// one piece, all pieces and the fill of a piece's clean outline. Each layer
// is drawn with its own pen in a fixed order, colours from the system
// setting.
#include <algorithm>

#include "core/draw/kdcscopes.h"
#include "core/model/base/kobject.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/ksystemsetting.h"
#include "frame/document/kdocument.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterngroup.h"
#include "platform/surface/ksurface.h"

namespace {

// Object kinds of KFrame::Draw.
constexpr int kPoints = 1;
constexpr int kLines = 2;
constexpr int kPolylines = 3;
constexpr int kOutlines = 4;
constexpr int kComlines = 5;
constexpr int kTexts = 11;
// Lines, curves, compound lines and outlines: the order of every pass.
constexpr int kLineKinds[] = {kLines, kPolylines, kComlines, kOutlines};
// Pen width of the grain line, for the current piece and for the others alike.
constexpr int kGrainLineWidth = 2;

// The colours when no setting is installed: the setting's own defaults.
struct Colours {
    // A fill in the background colour is skipped, since it would not show.
    KColorRef background = 0xFFFFFF;
    KColorRef object = 0;
    KColorRef select = 255;
    KColorRef cleanOutline = 139;
    KColorRef coarseOutline = 139;
    KColorRef grainLine = 255;
    KColorRef fill = 0xFFFFFF;
    KColorRef mark = 139;
    // Nonzero fills each piece with its group's colour instead of the picture or the fill colour.
    int fillByGroup = 0;
};

// Read afresh on every call, so a setting installed or changed between draws takes effect on the
// next draw.
Colours CurrentColours() {
    Colours colours;
    if (const KSystemSetting* s = KGlobalData::GetSystemSetting()) {
        // The values are assigned by position and follow the Colours member order; reordering
        // either side swaps colours without any error.
        colours = {s->BkColor,        s->ObjectColor, s->SelectColor,
                   s->CleanOutlineColor, s->CoarseOutlineColor, s->GrainLineColor,
                   s->FillColor,      s->MarkColor,   s->FillByGroup};
    }
    return colours;
}

void DrawKinds(KDC* dc, const KFrame* frame, bool withTexts) {
    // Draws with whatever pen the caller set, in kLineKinds order, so outlines come last and lie
    // over the lines.
    for (int kind : kLineKinds) {
        frame->Draw(dc, kind);
    }
    // Texts are drawn after the lines; ghosts pass false, so their texts never show.
    if (withTexts) {
        frame->Draw(dc, kTexts);
    }
}

// The ghost frames of a piece that are switched on and present.
template <class Visit>
void ForEachGhost(const KPattern* piece, Visit visit) {
    for (int i = 0; i < piece->GetIllusionCount(); ++i) {
        // A ghost counts only when its action is on and its frame exists.
        if (piece->GetIllusionAction(i)) {
            if (const KFrame* ghost = piece->GetIllusionFrame(i)) {
                visit(ghost);
            }
        }
    }
}

}  // namespace

void KScrollView::OnDraw(KSurface* dc) {
    OnDraw(dc, false);
}

void KScrollView::OnDraw(KSurface* dc, bool printing) {
    // A print pass or a null surface draws nothing.
    if (printing || !dc) {
        return;
    }
    KDC* kdc = GetKDC(dc);
    KFrame* frame = KDocument::GetCurrFrame();
    // Only a frame with id 1 is cast to a piece; otherwise piece stays null.
    KPattern* piece = frame && frame->GetFrameID() == 1 ? static_cast<KPattern*>(frame) : nullptr;
    switch (KFrame::GetViewState()) {
    case kViewDesign:
        // Drafting draws only a plain frame (id 0); a piece as the current frame draws nothing
        // here.
        if (frame && frame->GetFrameID() == 0) {
            DrawDesign(kdc, frame);
        }
        break;
    case kViewOnePiece:
        if (piece) {
            DrawPattern(kdc, piece, false);
        }
        break;
    case kViewAllPieces:
        // All other visible pieces are drawn first, then the current piece on top of them, at its
        // own origin.
        DrawPattern(kdc);
        if (piece) {
            DrawPattern(kdc, piece, true);
        }
        break;
    default:
        break;
    }
}

const KFrame* KScrollView::PlaceOfCurrentFrame() {
    KFrame* frame = KDocument::GetCurrFrame();
    const bool isPiece = frame && frame->GetFrameID() == 1;
    switch (KFrame::GetViewState()) {
    case kViewDesign: return frame && !isPiece ? frame : nullptr;
    // The one-piece view draws the piece at its top frame's coordinates (DrawPattern with ownPlace
    // false), so tool feedback must use the same place.
    case kViewOnePiece: return isPiece ? static_cast<KPattern*>(frame)->GetTopFrame() : nullptr;
    case kViewAllPieces: return isPiece ? frame : nullptr;
    default: return nullptr;
    }
}

void KScrollView::DrawToolFeedback(KDC* dc) {
    // Where the picture places the current frame; a frame the view state
    // does not draw leaves the view's own coordinates.
    const KFrame* place = PlaceOfCurrentFrame();
    // The scope restores the device coordinates on return, after the core has drawn the feedback.
    KCoordScope coord(dc);
    if (place) {
        dc->Attach(place->GetCoordinate());
    }
    KViewCore::DrawToolFeedback(dc);
}

void KScrollView::DrawSelection(KDC* dc) {
    KPenScope pen(dc, CurrentColours().select);
    for (int i = 0; i < KDocument::GetSelObjectCount(); ++i) {
        if (const KObject* object = KDocument::GetAtSelObject(i)) {
            object->DrawSelect(dc);
        }
    }
}

void KScrollView::DrawDesign(KDC* dc, KFrame* frame) {
    const Colours colours = CurrentColours();
    // Everything of the frame is drawn in its coordinate block, which is restored when the
    // function returns.
    KCoordScope coord(dc, frame->GetCoordinate());
    {
        KPenScope pen(dc, colours.object);
        DrawKinds(dc, frame, true);
    }
    {
        // The frame data is dotted, drawn between the lines and the points so that the points lie
        // on top.
        KPenScope pen(dc, colours.object, KPen::kDot);
        frame->GetFrameData().Draw(dc);
    }
    {
        KPenScope pen(dc, colours.object);
        frame->Draw(dc, kPoints);
    }
    // The selection comes last and is still drawn inside the frame's coordinates.
    DrawSelection(dc);
}

void KScrollView::DrawPieceLayers(KDC* dc, KPattern* piece, bool withGhosts, KColorRef grainColor) {
    const Colours colours = CurrentColours();
    // The fill comes first, so every layer after it is drawn over it.
    FillOutline(dc, piece);
    {
        KPenScope pen(dc, colours.mark);
        piece->DrawPleate(dc);
        piece->DrawPly(dc);
    }
    {
        KPenScope pen(dc, colours.object);
        if (withGhosts) {
            // Ghosts draw their lines before the piece's own lines, and without their texts.
            ForEachGhost(piece, [dc](const KFrame* ghost) { DrawKinds(dc, ghost, false); });
        }
        DrawKinds(dc, piece, true);
    }
    {
        KPenScope pen(dc, colours.mark);
        piece->DrawInnerFlag(dc);
        piece->DrawOuterFlag(dc);
        piece->DrawFlagLineData(dc);
        piece->DrawNetData(dc);
        piece->DrawSymbolData(dc);
        piece->DrawZhikouData(dc);
    }
    {
        // The coarse outline comes before the clean one, so where the two meet the clean outline
        // shows.
        KPenScope pen(dc, colours.coarseOutline);
        piece->DrawCoarseOutline(dc);
    }
    {
        KPenScope pen(dc, colours.cleanOutline);
        piece->DrawCleanOutline(dc);
    }
    {
        // The grain colour comes from the caller: the current piece passes the select colour, the
        // other pieces the grain line colour.
        KPenScope pen(dc, grainColor, KPen::kSolid, kGrainLineWidth);
        piece->DrawSiLiuLine(dc);
    }
    {
        KPenScope pen(dc, colours.cleanOutline, KPen::kDash);
        piece->DrawSymmetryLine(dc);
    }
    {
        KPenScope pen(dc, colours.object);
        if (withGhosts) {
            // Points come last, so they lie over every outline and line.
            ForEachGhost(piece, [dc](const KFrame* ghost) { ghost->Draw(dc, kPoints); });
        }
        piece->Draw(dc, kPoints);
    }
}

void KScrollView::DrawPattern(KDC* dc, KPattern* piece, bool ownPlace) {
    if (!piece) {
        return;
    }
    // With ownPlace true (all-pieces view) the piece is drawn at its own origin. With false
    // (one-piece view) it is drawn at its top frame's origin, or with a default coordinate block
    // when there is none.
    const KFrame* place = ownPlace ? piece : piece->GetTopFrame();
    KCoordScope coord(dc, place ? place->GetCoordinate() : KCoordinate());
    // A nonzero custom view mode skips every layer of the current piece and leaves only the
    // selection.
    if (KFrame::GetViewCustomMode() == 0) {
        DrawPieceLayers(dc, piece, true, CurrentColours().select);
    }
    DrawSelection(dc);
}

void KScrollView::DrawPattern(KDC* dc) {
    KLayer* layer = KDocument::GetTopLayer();
    if (!layer) {
        return;
    }
    const Colours colours = CurrentColours();
    const KFrame* current = KDocument::GetCurrFrame();
    for (int i = 0; i < layer->GetPatternCount(); ++i) {
        KPattern* piece = layer->GetAtPattern(i);
        // The current frame is skipped here because OnDraw draws it afterwards, with its ghosts
        // and the select-coloured grain line.
        if (!piece || !piece->GetVisible() || piece == current) {
            continue;
        }
        KCoordScope coord(dc, piece->GetCoordinate());
        // In custom view mode the other pieces show only their two outlines, clean first; this is
        // the reverse of the order in DrawPieceLayers.
        if (KFrame::GetViewCustomMode() != 0) {
            {
                KPenScope pen(dc, colours.cleanOutline);
                piece->DrawCleanOutline(dc);
            }
            KPenScope pen(dc, colours.coarseOutline);
            piece->DrawCoarseOutline(dc);
            continue;
        }
        DrawPieceLayers(dc, piece, false, colours.grainLine);
    }
}

void KScrollView::FillOutline(KDC* dc, KPattern* piece) {
    const KPolygon* outline = piece->GetCleanOutline();
    if (!outline) {
        return;
    }
    // Uses the shorter of the two coordinate arrays, so arrays of different lengths are never read
    // past their ends.
    const int n = static_cast<int>(std::min(outline->m_x.size(), outline->m_y.size()));
    const double* xs = outline->m_x.data();
    const double* ys = outline->m_y.data();
    const Colours colours = CurrentColours();
    // Group fill takes precedence over both the picture and the fill colour. A piece whose group
    // lookup gives null, or whose group colour equals the background, gets no fill at all.
    if (colours.fillByGroup) {
        KLayer* layer = KDocument::GetTopLayer();
        const KPatternGroup* group =
            layer ? layer->GetAtPatternGroup(layer->FindPatternGroup(piece)) : nullptr;
        if (group && static_cast<KColorRef>(group->GetColor()) != colours.background) {
            const KBrush brush{KBrush::kSolid, static_cast<KColorRef>(group->GetColor())};
            dc->FillPolygon(xs, ys, n, &brush, KSurface::kWinding);
        }
    } else if (m_bkBitmap.IsValid()) {
        // When the background picture loaded, the outline is filled with it, whatever the fill
        // colour.
        dc->FillPolygon(xs, ys, n, static_cast<const QImage*>(m_bkBitmap), 0);
    } else if (colours.fill != colours.background) {
        const KBrush brush{KBrush::kSolid, colours.fill};
        dc->FillPolygon(xs, ys, n, &brush, KSurface::kWinding);
    }
}
