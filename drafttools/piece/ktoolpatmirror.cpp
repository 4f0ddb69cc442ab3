/*
 * Builds a symmetric piece from one side of the current piece's clean outline. Two presses on
 * outline points P and Q fix the mirror line, and the outline is split along P-Q into two
 * temporary polygons. The user chooses which parts to keep, and AddToDocument(part, p, q) makes
 * one new piece for each. Each piece lists that part's outline elements between P and Q, followed
 * by the inner elements mirrored about P-Q in reverse order. Points are bound by symmetric-point
 * rules and curves by symmetric-curve copies. Once the choice is made, the picks are released.
 */
#include "drafttools/piece/ktoolpatmirror.h"

#include <memory>
#include <vector>

#include "core/draw/kdc.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/koutlinesource.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/base/ktooledit.h"
#include "drafttools/curves/klinkedcurves.h"
#include "drafttools/outlines/koutlinelist.h"
#include "drafttools/outlines/kpolygonsplit.h"
#include "drafttools/piece/knewpiece.h"
#include "drafttools/piece/kpieceparts.h"
#include "drafttools/piece/kpiecetoolframe.h"
#include "drafttools/piece/ktoolpatseparate.h"
#include "frame/document/kdocument.h"
#include "frame/ui/kuiservice.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/kpattern.h"
#include "rules/copy/ksourcesympoint.h"

namespace {

constexpr long kMirrorPieceCursorKinds = 7;

// A point found near the press counts only when it lies on the clean outline.
KPoint* OutlinePointAt(KDC* dc, KPattern* piece, double x, double y) {
    KPoint* point = KPoint::Cast(piece->FindObject(dc, x, y, KFrame::kFindPoint, nullptr));
    return point && IsOnCleanOutline(piece, point->x, point->y) ? point : nullptr;
}

}  // namespace

KToolPATMirror::KToolPATMirror(KDocument* document, KScrollView* view)
    : KBaseTool(document, view) {
    // Qualified so that this class's Enter runs from the constructor.
    KToolPATMirror::Enter();
}

KToolPATMirror::~KToolPATMirror() { m_picks.Clear(KDocument::GetDataFrame()); }

void KToolPATMirror::Enter() { m_picks.Clear(KDocument::GetDataFrame()); }

void KToolPATMirror::Exit() { KToolPATSeparate::ReleasePicks(*this, m_picks); }

int KToolPATMirror::IsIdeal() { return IsPieceToolIdle(m_picks) ? 1 : 0; }

void KToolPATMirror::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    KPoint local;
    if (!BeginClick(world, local)) {
        return;
    }
    KPattern* piece = CurrentPieceWithOutline();
    KDC* dc = m_pView->GetKDC();
    KPoint* point = piece ? OutlinePointAt(dc, piece, local.x, local.y) : nullptr;
    if (!point) {
        return;
    }
    if (m_picks.IsEmpty()) {
        m_picks.Add(point);
        m_picks.StartRubberBand(local.x, local.y);
        Refresh(0);
        return;
    }
    KPoint* first = KPoint::Cast(m_picks.At(0));
    // A press after the split, or a press on P itself, is ignored.
    if (m_picks.Count() != 2 || point == first) {
        return;
    }
    auto part1 = std::make_unique<KPolygon>();
    auto part2 = std::make_unique<KPolygon>();
    double x1 = first->x;
    double y1 = first->y;
    double x2 = point->x;
    double y2 = point->y;
    if (!SplitPolygonByLine(*part1, *part2, *piece->GetCleanOutline(), x1, y1, x2, y2)) {
        return;  // the first point stays picked
    }
    // The picks now run P, Q, band, part 1, part 2.
    m_picks.MoveRubberBand(local.x, local.y);
    m_picks.Add(point);  // before the rubber-band end: index 1
    const KPolygon* one = m_picks.AddTemporary(std::move(part1));
    const KPolygon* two = m_picks.AddTemporary(std::move(part2));
    bool chooseFirst = false;
    bool chooseSecond = false;
    KUiService* ui = KUiService::Installed();
    if (ui && ui->SelectSplitPart(one, two, true, "镜像选择", chooseFirst, chooseSecond)) {
        // Each piece is one change whose end releases the picks.
        if (chooseFirst) {
            AddToDocument(1, first, point);
        }
        if (chooseSecond) {
            AddToDocument(2, first, point);
        }
    }
    // The picks are released whether or not a part was chosen or a piece made.
    Exit();
}

void KToolPATMirror::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    KFrame* frame = CurrentPieceWithOutline();
    if (!IsUsable() || !frame) {
        return;
    }
    SetIconCursor(m_pView->GetKDC(), world.x, world.y, frame, kMirrorPieceCursorKinds, nullptr);
    // Count 2 means P and the band, so the band follows only until Q is picked.
    if (m_picks.Count() == 2) {
        const KPoint local = ToFrame(world);
        m_picks.MoveRubberBand(local.x, local.y);
        Refresh(0);
    }
}

void KToolPATMirror::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    if (IsUsable() && !m_picks.IsEmpty()) {
        Exit();
    }
}

void KToolPATMirror::OnDraw(KDC* dc) {
    KFrame* frame = KDocument::GetCurrFrame();
    if (!IsUsable() || !dynamic_cast<KPattern*>(frame) || m_picks.Count() != 2) {
        return;
    }
    const KPoint* first = KPoint::Cast(m_picks.At(0));
    const KPoint* band = m_picks.RubberBand();
    KPreviewPen pen(dc, frame);
    dc->DrawLine(first->x, first->y, band->x, band->y, 0, 0);
}

int KToolPATMirror::AddToDocument() {
    // The picks hold (P, Q, band, part 1, part 2, the chosen part).
    if (m_picks.Count() < 6) {
        return 0;
    }
    // If the last pick is part 1 (index 3), part 1 is used; anything else means part 2.
    const int part = m_picks.At(m_picks.Count() - 1) == m_picks.At(3) ? 1 : 2;
    return AddToDocument(part, KPoint::Cast(m_picks.At(0)), KPoint::Cast(m_picks.At(1)));
}

int KToolPATMirror::AddToDocument(int part, KPoint* p, KPoint* q) {
    KPattern* current = CurrentPieceWithOutline();
    if (!current || !p || !q) {
        return 0;
    }
    KOutlineList list(ParentsOf(CleanOutlineRule(current)));
    // A negative InsertPoint result, or a point then not found, gives no piece; 1 marks a point
    // that fell on a curve.
    const int pOnCurve = list.InsertPoint(p);
    const int qOnCurve = list.InsertPoint(q);
    const int pi = list.Find(p);
    const int qi = list.Find(q);
    if (pOnCurve < 0 || qOnCurve < 0 || pi < 0 || qi < 0) {
        return 0;
    }
    KToolEdit edit(*this);
    KNewPiece piece("镜像", current);
    piece.Outline()->SetName("镜像");
    const std::vector<KObject*>& all = list.Elements();
    std::vector<KObject*> half;
    // Part 1 is always the forward span from the lower index to the higher, and part 2 the span
    // wrapping past the list's end. With P at 2 and Q at 6, part 1 runs 2..6 and part 2 runs 6
    // round to 2.
    if (qi < pi) {
        half = part == 2 ? ForwardPart(all, pi, qi) : ForwardPart(all, qi, pi);
    } else {
        half = part == 1 ? ForwardPart(all, pi, qi) : ForwardPart(all, qi, pi);
    }
    const size_t n = half.size();
    std::vector<KObject*> elements = half;
    // Parallel to elements, this holds the original each entry came from, which RelinkCurves uses
    // to reconnect copies.
    std::vector<KObject*> sources = half;
    // P or Q on a curve: the curve beside it becomes a linked copy.
    for (const auto& [end, onCurve] : {std::pair{p, pOnCurve}, std::pair{q, qOnCurve}}) {
        if (onCurve != 1 || n < 3) {
            continue;
        }
        // The curve next to that end is at 1 when the half starts there and at n - 2 when it ends
        // there; n means neither and is skipped. Fewer than three elements leave no inner curve.
        const size_t at = half.front() == end ? 1 : half.back() == end ? n - 2 : n;
        auto* curve = at < n ? dynamic_cast<KPolyline*>(half[at]) : nullptr;
        if (curve) {
            elements[at] = piece.AddCurve(CreateLinkCopyCurve(piece.Piece(), curve));
        }
    }
    // The inner elements mirrored, in reverse after the half.
    KFrame* data = KDocument::GetDataFrame();
    // P and Q are skipped because they lie on the line. Each mirror is inserted at n, ahead of
    // earlier ones, so P a b c Q becomes P a b c Q c' b' a'.
    for (size_t i = 1; i + 1 < n; ++i) {
        KObject* source = half[i];
        KObject* mirrored = nullptr;
        if (KPoint* point = KPoint::Cast(source)) {
            auto made = std::make_unique<KPoint>(point->x, point->y);
            // The new point starts at the source's place, and the symmetric-point rule binds it to
            // the source's image about P-Q.
            auto rule = std::make_unique<KSourceSymPoint>(made.get(), point, p, q);
            rule->Create();
            mirrored = piece.AddPoint(std::move(made), std::move(rule));
        } else if (auto* curve = dynamic_cast<KPolyline*>(source)) {
            mirrored = piece.AddCurve(CreateSymCurve(data, piece.Piece(), curve, p, q));
        }
        elements.insert(elements.begin() + static_cast<long>(n), mirrored);
        sources.insert(sources.begin() + static_cast<long>(n), source);
    }
    RelinkCurves(elements, sources);
    for (KObject* element : elements) {
        piece.Append(element);
    }
    piece.Close();
    piece.Finish(KNewPiece::kListElements | KNewPiece::kStraightLines);
    piece.AddToLayer();
    edit.Done({PatternsAdded}, KToolEdit::kCreateAll);
    return 1;
}
