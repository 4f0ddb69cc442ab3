/*
 * Turns presses on the current piece into mark lines. With nothing picked, a press on a point
 * starts a pick list that ends with a moving point, a press on a line or curve marks it whole, and
 * a press on a mark line goes to the selection; later presses close the stretch. KToolFlagLine
 * finishes after a point and a point, or after a point, a curve and a point. KToolFlagLineMuti
 * keeps adding steps and builds one mark line with an entry per step. Both share the pick list and
 * the selection, add through AddFlagLine, and draw the selection plus a preview of the stretch
 * under way.
 */
#include "drafttools/piece/ktoolflagline.h"

#include <string>
#include <utility>

#include "core/draw/kdc.h"
#include "core/model/geometry/kformula.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/klinesource.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/piece/kannotationselection.h"
#include "drafttools/piece/kpiecetoolframe.h"
#include "frame/command/kcommand.h"
#include "frame/document/kdocument.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/kflaglinedata.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterndata.h"
#include "platform/ui/kprompt.h"

namespace {

// The sign of a cut mark line: a small cross in a ring, drawn in device
// pixels around the point.
void DrawCutSign(KDC* dc, double x, double y) {
    // The radius is 4 device pixels turned into logical length, so the sign keeps its screen size
    // at any zoom.
    const double r = dc->DToLLen(4);
    // The sweep of 2π closes the ring around the point.
    dc->DrawCircle(x, y, x + r, y, 6.28318530718, 0, 0);
    dc->DrawCross(x, y);
}

}  // namespace

KToolFlagLine::KToolFlagLine(KDocument* document, KScrollView* view)
    : KAnnotationTool(document, view) {}

KToolFlagLine::~KToolFlagLine() = default;

// Entering clears the selection but keeps any picks; KToolFlagLineMuti::Enter releases them as
// well.
void KToolFlagLine::Enter() { m_selection.clear(); }

void KToolFlagLine::Exit() {
    if (!IsUsable()) {
        return;
    }
    m_selection.clear();
    ReleasePicks();
    Refresh(1);
}

void KToolFlagLine::ReleasePicks() { m_picks.Clear(KDocument::GetDataFrame()); }

// Null when the pick at i is not a point, such as the curve at index 1 of a point-curve-point
// stretch; callers use this to tell points from curves.
KPoint* KToolFlagLine::PickedPoint(int i) const { return KPoint::Cast(m_picks.At(i)); }

void KToolFlagLine::AddFlagLine(KPattern* piece, std::unique_ptr<KFlagLineData> line,
                                bool testDuplicate) {
    // A repeat is thrown away, freed with its unique_ptr, and the view only redraws; chains from
    // KToolFlagLineMuti skip this test.
    if (testDuplicate && IsDuplicateFlagLine(piece, line.get())) {
        Refresh(1);
        return;
    }
    AddAnnotation(*piece, std::move(line), &KPatternData::AddFlagLineData);
}

void KToolFlagLine::PressIdle(KPattern* piece, unsigned flags, const KPoint& world,
                              const KPoint& local) {
    KDC* dc = m_pView->GetKDC();
    // The lookup order sets priority: a point beats a mark line, a mark line beats a line, and a
    // line beats a curve, so a press where a point lies on a line always starts a pick.
    if (auto* point = KPoint::Cast(
            piece->FindObject(dc, world.x, world.y, KFrame::kFindPoint, nullptr))) {
        // The point becomes pick 0 and the moving point starts at the press, so the picks count
        // two and the next press is read as ending a stretch.
        m_picks.Add(point);
        m_picks.StartRubberBand(local.x, local.y);
        Refresh(0);
        return;
    }
    if (KFlagLineData* marked =
            piece->FindFlagLineData(dc, world.x, world.y, kAnnotationTolerance)) {
        PressOnAnnotation(marked, flags);
        return;
    }
    if (auto* line = dynamic_cast<KLine*>(
            piece->FindObject(dc, world.x, world.y, KFrame::kFindLine, nullptr))) {
        // A line of a piece carries its rule; one without is left alone.
        const auto* rule = dynamic_cast<const KLineSource*>(line->GetSource());
        if (!rule) {
            return;
        }
        auto mark = std::make_unique<KFlagLineData>();
        // The mark runs from the rule's head point to its tail point with no curve, following the
        // line's defining points rather than the pressed spot.
        mark->AddEntry(nullptr, rule->GetHeadPoint(), rule->GetTailPoint());
        mark->GetDest().SetLineType(line->GetLineType());
        AddFlagLine(piece, std::move(mark), true);
        return;
    }
    if (auto* curve = dynamic_cast<KPolyline*>(
            piece->FindObject(dc, world.x, world.y, KFrame::kFindPolyline, nullptr))) {
        auto mark = std::make_unique<KFlagLineData>();
        // A curve entry with no end points marks the whole curve.
        mark->AddEntry(curve, nullptr, nullptr);
        mark->GetDest().SetLineType(curve->GetLineType());
        AddFlagLine(piece, std::move(mark), true);
    }
}

KPattern* KToolFlagLine::PressWithPicks(unsigned flags, const KPoint& world, KPoint& local) {
    // BeginClick fills local with the press in the piece's coordinates; false stops the press
    // here.
    if (!BeginClick(world, local)) {
        return nullptr;
    }
    auto* piece = dynamic_cast<KPattern*>(KDocument::GetCurrFrame());
    // A first pick is handled here and null is returned, so callers go on only with a pick list
    // under way; a frame that is not a piece also yields null.
    if (piece && m_picks.IsEmpty()) {
        PressIdle(piece, flags, world, local);
        return nullptr;
    }
    return piece;
}

void KToolFlagLine::OnLButtonDown(unsigned flags, KDevicePoint, KPoint world) {
    KPoint local;
    KPattern* piece = PressWithPicks(flags, world, local);
    if (!piece) {
        return;
    }
    KDC* dc = m_pView->GetKDC();
    auto* point =
        KPoint::Cast(piece->FindObject(dc, world.x, world.y, KFrame::kFindPoint, nullptr));
    // Pick 0 is always a point, since only PressIdle starts the list and it starts it with one.
    KPoint* first = PickedPoint(0);
    // Two picks are the first point plus the moving point: a second point ends a straight stretch,
    // a curve joins to wait for the closing point, and a press on anything else is ignored.
    if (m_picks.Count() == 2) {
        if (point) {
            auto mark = std::make_unique<KFlagLineData>();
            mark->AddEntry(nullptr, first, point);
            ReleasePicks();
            AddFlagLine(piece, std::move(mark), true);
            Refresh(1);
        } else if (auto* curve = dynamic_cast<KPolyline*>(piece->FindObject(
                       dc, world.x, world.y, KFrame::kFindPolyline, nullptr))) {
            // The curve is read back at index 1, below and in OnDraw, with the moving point still
            // last.
            m_picks.Add(curve);
            Refresh(0);
        }
        return;
    }
    // Three picks are point, curve and moving point; the closing point ends the curve stretch from
    // the first point and lends the mark its line type. A press on no point keeps the picks.
    if (point) {
        auto mark = std::make_unique<KFlagLineData>();
        mark->AddEntry(m_picks.At(1), first, point);
        mark->GetDest().SetLineType(point->GetLineType());
        ReleasePicks();
        AddFlagLine(piece, std::move(mark), true);
        Refresh(1);
    }
}

void KToolFlagLine::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    auto* piece = dynamic_cast<KPattern*>(KDocument::GetCurrFrame());
    if (!IsUsable() || !piece) {
        return;
    }
    KDC* dc = m_pView->GetKDC();
    // The cursor checks lines and curves before mark lines, unlike PressIdle, which looks for mark
    // lines right after points.
    if (piece->FindObject(dc, world.x, world.y, KFrame::kFindPoint, nullptr)) {
        SetIconCursor(kCursorPoint);
    } else if (piece->FindObject(dc, world.x, world.y, KFrame::kFindLine, nullptr)) {
        SetIconCursor(kCursorLine);
    } else if (piece->FindObject(dc, world.x, world.y, KFrame::kFindPolyline, nullptr)) {
        SetIconCursor(kCursorCurve);
    } else if (piece->FindFlagLineData(dc, world.x, world.y, kAnnotationTolerance)) {
        SetIconCursor(kCursorAnnotation);
    } else {
        SetIconCursor(kCursorNothing);
    }
    FollowMouse(world);
}

void KToolFlagLine::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    if (!IsUsable()) {
        return;
    }
    // A stretch under way is cancelled through Exit, which drops the selection too; only with no
    // picks is the selection dropped alone.
    if (!m_picks.IsEmpty()) {
        Exit();
    } else {
        DropAnnotationSelection(*this, m_selection);
    }
}

void KToolFlagLine::OnLButtonDblClk(unsigned, KDevicePoint, KPoint world) {
    auto* piece = dynamic_cast<KPattern*>(KDocument::GetCurrFrame());
    if (!IsUsable() || !piece) {
        return;
    }
    KFlagLineData* marked =
        piece->FindFlagLineData(m_pView->GetKDC(), world.x, world.y, kAnnotationTolerance);
    // A double click only redraws, and only when it lands on a selected mark line.
    if (marked && FindPtrIndex(m_selection, marked) >= 0) {
        Refresh(1);
    }
}

int KToolFlagLine::Delete() {
    return DeleteSelectedAnnotations(*this, m_selection, "是否删除选择标记线?");
}

int KToolFlagLine::SelectAll() {
    return SelectEvery(&KPatternData::GetFlagLineDataA, true);
}

int KToolFlagLine::SetLCut(int32_t cutType) {
    // Each selected line takes the cut type; an empty selection changes nothing and still answers
    // 1.
    for (KFlagLineData* line : m_selection) {
        line->GetDest().SetCutType(cutType);
    }
    return 1;
}

void KToolFlagLine::DrawSelection(KDC* dc) const {
    for (const KFlagLineData* line : m_selection) {
        line->DrawSelect(dc);
        double x = 0;
        double y = 0;
        // Only lines of kCutMarkType get the sign, placed at the point MapScalePoint finds at 0.5
        // along the line; when it finds none, no sign is drawn.
        if (line->GetDest().GetCutType() == kCutMarkType &&
            line->GetDest().MapScalePoint(&x, &y, 0.5, 1)) {
            DrawCutSign(dc, x, y);
        }
    }
}

void KToolFlagLine::OnDraw(KDC* dc) {
    auto* piece = dynamic_cast<KPattern*>(KDocument::GetCurrFrame());
    // The selection is drawn even when no stretch is under way.
    if (!IsUsable() || !piece || (m_selection.empty() && m_picks.IsEmpty())) {
        return;
    }
    KPreviewPen pen(dc, piece);
    DrawSelection(dc);
    const KPoint* first = PickedPoint(0);
    const KPoint* moving = m_picks.RubberBand();
    if (!first || !moving) {
        return;
    }
    // With two picks the preview is a straight segment to the mouse; with three it is the part of
    // curve pick 1 between the first point and the mouse, drawn only when it has at least two
    // vertices.
    if (m_picks.Count() == 2) {
        dc->DrawLine(first->x, first->y, moving->x, moving->y, 0, 2);
    } else if (const auto* curve = m_picks.AtAs<KPolyline>(1)) {
        const KPolyline stretch = PartBetween(*curve, *first, *moving);
        if (stretch.m_x.size() > 1) {
            KFormula::DrawTextPolyline(dc, stretch, 0, 2);
        }
    }
}

// The chain variant ----------------------------------------------------------

KToolFlagLineMuti::KToolFlagLineMuti(KDocument* document, KScrollView* view)
    : KToolFlagLine(document, view) {}

void KToolFlagLineMuti::Enter() {
    m_selection.clear();
    ReleasePicks();
}

// The moving point is last, so the pick before it sits at Count() - 2; reached only with picks
// under way.
KObject* KToolFlagLineMuti::LastPick() const { return m_picks.At(m_picks.Count() - 2); }

void KToolFlagLineMuti::OnLButtonDown(unsigned flags, KDevicePoint, KPoint world) {
    KPoint local;
    KPattern* piece = PressWithPicks(flags, world, local);
    if (!piece) {
        return;
    }
    KObject* found = piece->FindObject(m_pView->GetKDC(), world.x, world.y,
                                       KFrame::kFindPoint | KFrame::kFindPolyline, nullptr);
    KObject* last = LastPick();
    const auto* lastPoint = KPoint::Cast(last);
    const auto* lastCurve = dynamic_cast<const KPolyline*>(last);
    if (auto* point = KPoint::Cast(found)) {
        // A point may follow a point directly as a straight step, but may follow a curve only if
        // it lies on that curve.
        const bool follows = lastPoint || (lastCurve && lastCurve->PtInLine(point->x, point->y));
        if (!follows) {
            return;
        }
        m_picks.Add(point);
        // Returning to the first pick closes the chain, as with [A, C, B, A, moving]: the mark is
        // added and Exit clears everything.
        if (point == m_picks.At(0)) {
            AddToDocument();
            Exit();
        } else {
            Refresh(0);
        }
    } else if (auto* curve = dynamic_cast<KPolyline*>(found)) {
        // A curve may follow only a point lying on it, so each curve step starts on the curve.
        if (lastPoint && curve->PtInLine(lastPoint->x, lastPoint->y)) {
            m_picks.Add(curve);
            Refresh(0);
        }
    }
}

void KToolFlagLineMuti::OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) {
    if (!IsUsable()) {
        return;
    }
    // Three or more picks are two real picks plus the moving point; ending on a point commits an
    // open chain, otherwise the base press cancels or deselects.
    if (m_picks.Count() >= 3 && KPoint::Cast(LastPick())) {
        AddToDocument();
        return;
    }
    KToolFlagLine::OnRButtonDown(flags, device, world);
}

int KToolFlagLineMuti::AddToDocument() {
    auto* piece = dynamic_cast<KPattern*>(KDocument::GetCurrFrame());
    if (m_picks.IsEmpty() || !piece) {
        return 0;
    }
    auto mark = std::make_unique<KFlagLineData>();
    // For [A, C, B, A, moving], steps is 4: i=0 sees curve C and gives entry (C, A, B) with i
    // moving to 2; i=2 gives straight (B, A) with i at 3; then 4 < 4 fails. A trailing curve
    // without a point after it hits the break and is left out.
    const int steps = m_picks.Count() - 1;  // the moving point last
    for (int i = 0; i + 1 < steps;) {
        KPoint* from = PickedPoint(i);
        if (KPoint* to = PickedPoint(i + 1)) {
            mark->AddEntry(nullptr, from, to);
            ++i;
        } else if (i + 2 < steps) {
            mark->AddEntry(m_picks.At(i + 1), from, PickedPoint(i + 2));
            i += 2;
        } else {
            break;
        }
    }
    // The picks are released before adding, and chains are never tested for repeats.
    ReleasePicks();
    AddFlagLine(piece, std::move(mark), false);
    return 1;
}

void KToolFlagLineMuti::OnDraw(KDC* dc) {
    auto* piece = dynamic_cast<KPattern*>(KDocument::GetCurrFrame());
    if (!IsUsable() || !piece || (m_selection.empty() && m_picks.IsEmpty())) {
        return;
    }
    KPreviewPen pen(dc, piece);
    DrawSelection(dc);
    KPolyline chain;
    // Every pick, the moving point included, joins one polyline in order; a curve adds its part
    // between its neighbours, so while the mouse is the next pick the curve part runs to the
    // mouse.
    for (int i = 0; i < m_picks.Count(); ++i) {
        if (const KPoint* point = PickedPoint(i)) {
            chain.m_x.push_back(point->x);
            chain.m_y.push_back(point->y);
        } else if (const auto* curve = m_picks.AtAs<KPolyline>(i)) {
            const KPoint* from = PickedPoint(i - 1);
            const KPoint* to = PickedPoint(i + 1);
            if (from && to) {
                const KPolyline stretch = PartBetween(*curve, *from, *to);
                chain.m_x.insert(chain.m_x.end(), stretch.m_x.begin(), stretch.m_x.end());
                chain.m_y.insert(chain.m_y.end(), stretch.m_y.begin(), stretch.m_y.end());
            }
        }
    }
    if (chain.m_x.size() > 1) {
        dc->DrawPolyline(chain.m_x.data(), chain.m_y.data(), static_cast<int>(chain.m_x.size()),
                         0, 2);
    }
}
