/*
 * Measures lengths on the current piece without changing the document. In item mode PressItem
 * collects a start point, then either an end point or a curve through the start followed by a
 * point on it. AddItem turns each into a KMeasureItem, and a right press passes the items to the
 * measurement viewer. In seam mode PressSeam takes two presses and reports the length of the
 * shorter coarse-outline part between them. RunViewer wraps each viewer run in
 * KGradedPiecesKeeper, so the piece's graded pieces and lock come back as they were.
 */
#include "drafttools/piece/ktoolpatmeasure.h"

#include <cmath>
#include <memory>
#include <string>

#include "core/draw/kdc.h"
#include "core/model/geometry/kformula.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/values/kdata.h"
#include "core/model/values/klenunit.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/piece/kannotationselection.h"
#include "drafttools/piece/kpiecetoolframe.h"
#include "frame/command/kcommand.h"
#include "frame/document/kdocument.h"
#include "frame/ui/kuiservice.h"
#include "frame/view/kscrollview.h"
#include "pattern/grading/kmarkdata.h"
#include "pattern/grading/kmarkending.h"
#include "pattern/model/kpattern.h"
#include "platform/ui/kprompt.h"

KPolyline ShorterOutlinePart(const KVertexChain& outline, const KPoint& from, const KPoint& to) {
    KPolyline part = PartBetween(outline, from, to);
    if (part.m_x.empty()) {
        return part;
    }
    // Compares the found part with the rest of the loop. On an outline of length 100, a part of 60
    // leaves 40, so the reverse part is tried; at exactly 50 the reverse is tried too.
    if (part.GetLength() >= outline.GetLength() - part.GetLength()) {
        KPolyline other;
        // If the reverse part cannot be cut, the part found first is returned.
        if (outline.RevrseInterceptPolyline(from.x, from.y, to.x, to.y, other.m_x, other.m_y)) {
            return other;
        }
    }
    return part;
}

namespace {

// The piece's graded pieces and grading lock, kept while the viewer
// regrades and put back when it closes.
class KGradedPiecesKeeper {
public:
    explicit KGradedPiecesKeeper(KPattern& piece)
        : m_marks(piece.GetMarkData()), m_locked(m_marks.GetLocked()) {
        // Copies of each mark ending, so the viewer's changes to the live ones do not reach them.
        for (int i = 0; i < m_marks.GetMarkEndingCount(); ++i) {
            m_kept.push_back(std::make_unique<KMarkEnding>(*m_marks.GetAtMarkEnding(i)));
        }
    }
    KGradedPiecesKeeper(const KGradedPiecesKeeper&) = delete;
    KGradedPiecesKeeper& operator=(const KGradedPiecesKeeper&) = delete;
    // Runs when the viewer call returns or throws: the regraded endings are dropped, the copies
    // moved back, then the lock restored.
    ~KGradedPiecesKeeper() {
        m_marks.RemoveAllEnding();
        for (std::unique_ptr<KMarkEnding>& kept : m_kept) {
            m_marks.AddMarkEnding(std::move(kept));
        }
        m_marks.SetLocked(m_locked);
    }

private:
    // A reference, so the piece must outlive the keeper.
    KMarkData& m_marks;
    int m_locked;
    std::vector<std::unique_ptr<KMarkEnding>> m_kept;
};

void DrawMeasured(KDC* dc, const KPoint& from, const KPoint& to, const KPolyline* curve) {
    if (!curve) {
        KFormula::DrawTextLine(dc, from.x, from.y, to.x, to.y, 0, 0);
        return;
    }
    const KPolyline stretch = PartBetween(*curve, from, to);
    // A stretch of under two vertices draws nothing.
    if (stretch.m_x.size() > 1) {
        KFormula::DrawTextPolyline(dc, stretch, 0, 0);
    }
}

}  // namespace

KToolPATMeasure::KToolPATMeasure(KDocument* document, KScrollView* view)
    : KBaseTool(document, view) {}

KToolPATMeasure::~KToolPATMeasure() = default;

void KToolPATMeasure::Enter() {
    m_picks.Clear(KDocument::GetDataFrame());
    m_items.clear();
}

void KToolPATMeasure::Exit() {
    if (!IsUsable()) {
        return;
    }
    m_picks.Clear(KDocument::GetDataFrame());
    m_items.clear();
    Refresh(1);
}

int KToolPATMeasure::IsIdeal() {
    // Busy (0) only with a current frame and either a pick in progress or a selection; 1
    // otherwise.
    return KDocument::GetCurrFrame() &&
                   (!m_picks.IsEmpty() || KDocument::GetSelObjectCount() > 0)
               ? 0
               : 1;
}

void KToolPATMeasure::AddItem(KPattern* piece, KPoint* end, KPolyline* curve) {
    KMeasureItem item;
    // The start is the first pick. Picks are cleared so the next press begins a new item.
    item.First = m_picks.At(0);
    item.Second = end;
    item.Curve = curve;
    item.Pattern = piece;
    item.Sign = 1;
    m_items.push_back(item);
    m_picks.Clear(KDocument::GetDataFrame());
    Refresh(0);
}

void KToolPATMeasure::PressItem(KPattern* piece, const KPoint& world, const KPoint& local) {
    KDC* dc = m_pView->GetKDC();
    auto* point =
        KPoint::Cast(piece->FindObject(dc, world.x, world.y, KFrame::kFindPoint, nullptr));
    // With no pick, only a point starts an item, and the rubber band follows from it.
    if (m_picks.IsEmpty()) {
        if (point) {
            m_picks.Add(point);
            m_picks.StartRubberBand(local.x, local.y);
            Refresh(0);
        }
        return;
    }
    const KPoint* start = KPoint::Cast(m_picks.At(0));
    // A start point plus the band: a second point makes a straight item. Otherwise a curve passing
    // through the start is picked and sits at index 1, before the band.
    if (m_picks.Count() == 2) {
        if (point) {
            AddItem(piece, point, nullptr);
            return;
        }
        auto* curve = dynamic_cast<KPolyline*>(
            piece->FindObject(dc, world.x, world.y, KFrame::kFindPolyline, nullptr));
        if (curve && curve->PtInLine(start->x, start->y)) {
            m_picks.MoveRubberBand(local.x, local.y);
            m_picks.Add(curve);
            Refresh(0);
        }
        return;
    }
    auto* curve = m_picks.AtAs<KPolyline>(1);
    // With a curve picked, only a point lying on it ends the item.
    if (point && curve && curve->PtInLine(point->x, point->y)) {
        AddItem(piece, point, curve);
    }
}

void KToolPATMeasure::PressSeam(KPattern* piece, const KPoint& local) {
    const KPolygon* coarse = piece->GetCoarseOutline();
    if (!coarse) {
        return;
    }
    if (m_picks.IsEmpty()) {
        // The first seam press need not hit an object; a temporary point holds its place.
        m_picks.AddTemporary(std::make_unique<KPoint>(local.x, local.y));
        m_picks.StartRubberBand(local.x, local.y);
        return;
    }
    m_picks.MoveRubberBand(local.x, local.y);
    const KPoint first = *KPoint::Cast(m_picks.At(0));
    const KPoint moving = *m_picks.RubberBand();
    KDC* dc = m_pView->GetKDC();
    // The cancel distance is converted to logical units and checked on each axis separately.
    const double near = dc->DToLLen(kSeamCancelPixels);
    if (std::fabs(moving.x - first.x) <= near && std::fabs(moving.y - first.y) <= near) {
        Exit();
        return;
    }
    KData length(kDataLength);
    length.InitValue(ShorterOutlinePart(*coarse, first, moving).GetLength(), 1);
    const KLenUnit* unit = KGlobalData::GetSysCurrLenUnit();
    // Without a current length unit, the millimetre name is used.
    const std::string message =
        "测量毛缝:" + length.GetData() + " " + (unit ? unit->GetUintName() : "毫米");
    // The picks are released and the view redrawn before the modal message appears.
    Exit();
    KPrompt::Message(message, "放缝测量", KPrompt::IconEnum::Information);
}

void KToolPATMeasure::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    KPoint local;
    if (!BeginClick(world, local)) {
        return;
    }
    KPattern* piece = CurrentPieceWithOutline();
    if (!piece) {
        return;
    }
    if (m_itemMode) {
        PressItem(piece, world, local);
    } else {
        PressSeam(piece, local);
    }
}

void KToolPATMeasure::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    auto* frame = KDocument::GetCurrFrame();
    if (!IsUsable() || !frame) {
        return;
    }
    SetIconCursor(m_pView->GetKDC(), world.x, world.y, frame,
                  KFrame::kFindPoint | KFrame::kFindLine | KFrame::kFindPolyline, nullptr);
    if (!m_picks.IsEmpty()) {
        const KPoint local = ToFrame(world);
        m_picks.MoveRubberBand(local.x, local.y);
        Refresh(0);
    }
}

void KToolPATMeasure::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    if (!IsUsable()) {
        return;
    }
    // A right press first drops an unfinished pick, else shows the finished items, else clears the
    // selection.
    if (!m_picks.IsEmpty()) {
        m_picks.Clear(KDocument::GetDataFrame());
        Refresh(1);
    } else if (!m_items.empty()) {
        AddToDocument();
        Exit();
    } else if (KDocument::GetSelObjectCount() > 0) {
        KDocument::RemoveAllSelObject();
        KCommand::SendCommand(SelectionChanged);
        Refresh(1);
    }
}

void KToolPATMeasure::RunViewer(KPattern* piece, int mode) {
    KGradedPiecesKeeper keeper(*piece);
    KUiService::Current().ViewPatMeasure(mode, piece, m_items);
}

int KToolPATMeasure::AddToDocument() {
    auto* piece = dynamic_cast<KPattern*>(KDocument::GetCurrFrame());
    if (!m_items.empty() && piece) {
        RunViewer(piece, 1);
    }
    // Returns 1 even when there are no items or no piece.
    return 1;
}

void KToolPATMeasure::OnLButtonDblClk(unsigned, KDevicePoint, KPoint) {
    KPattern* piece = CurrentPieceWithOutline();
    // Works only while no items are collected; the picks are released before the viewer opens.
    if (!IsUsable() || !piece || !m_items.empty()) {
        return;
    }
    Exit();
    RunViewer(piece, 2);
}

void KToolPATMeasure::OnKeyDown(unsigned key, unsigned, unsigned) {
    // Works only while idle, so a half-made pick is never read in the other mode.
    if ((key == kKeyShift || key == kKeyControl) && m_picks.IsEmpty() && m_items.empty()) {
        m_itemMode = !m_itemMode;
        Refresh(0);
    }
}

void KToolPATMeasure::OnDraw(KDC* dc) {
    KPattern* piece = CurrentPieceWithOutline();
    if (!IsUsable() || !piece || (m_picks.IsEmpty() && m_items.empty())) {
        return;
    }
    KPreviewPen pen(dc, piece);
    for (const KMeasureItem& item : m_items) {
        const KPoint* from = KPoint::Cast(item.First);
        const KPoint* to = KPoint::Cast(item.Second);
        if (from && to) {
            DrawMeasured(dc, *from, *to, item.Curve);
        }
    }
    const KPoint* first = KPoint::Cast(m_picks.At(0));
    const KPoint* moving = m_picks.RubberBand();
    if (!first || !moving) {
        return;
    }
    // The unfinished measure follows the rubber band: in item mode along the picked curve if any,
    // in seam mode along the shorter coarse-outline part.
    if (m_itemMode) {
        DrawMeasured(dc, *first, *moving, m_picks.AtAs<KPolyline>(1));
    } else if (const KPolygon* coarse = piece->GetCoarseOutline()) {
        const KPolyline part = ShorterOutlinePart(*coarse, *first, *moving);
        if (part.m_x.size() > 1) {
            dc->DrawPolyline(part.m_x.data(), part.m_y.data(), static_cast<int>(part.m_x.size()),
                             0, 0);
        }
    }
}
