/*
 * Builds new pieces from a frame in one of two modes held in m_mode, chosen by the first left
 * click. m_picks holds the clicked objects followed by a rubber-band point that tracks the mouse.
 * In cutting mode points and curves are chained, each curve only next to points lying on it, and a
 * click on the first point closes the chain; AddCutPiece then makes the piece through KNewPiece.
 * Tracing mode hands its box or selection to the shared KToolPATCreate and KPieceTracing helpers.
 * The static CopyPattern and _CopyPattern copy existing pieces, either plainly or through mirror
 * and symmetry rules on hidden axis points.
 */
#include "drafttools/piece/ptoolpatterncut.h"

#include <memory>
#include <vector>

#include "core/draw/kdc.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/registry/kundomanage.h"
#include "core/model/rules/kbparampointsource.h"
#include "core/model/rules/koutlinesource.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/base/ktooledit.h"
#include "drafttools/curves/klinkedcurves.h"
#include "drafttools/piece/knewpiece.h"
#include "drafttools/piece/kpieceparts.h"
#include "drafttools/piece/kpiecetoolframe.h"
#include "drafttools/piece/kpiecetracing.h"
#include "drafttools/piece/ktoolpatcreate.h"
#include "drafttools/points/knewpoint.h"
#include "frame/command/kcommand.h"
#include "frame/document/kdocument.h"
#include "frame/ui/kuiservice.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "rules/copy/ksourcemirrorpoint.h"
#include "rules/copy/ksourcesympoint.h"

namespace {

constexpr long kPoints = KFrame::kFindPoint;
constexpr long kPointsAndCurves = KFrame::kFindPoint | KFrame::kFindPolyline;
constexpr long kPatternCutCursorKinds = 7;

// Whether the curve passes through the point.
bool Through(const KObject* curve, const KObject* point) {
    const KPoint* p = KPoint::Cast(const_cast<KObject*>(point));
    return curve && p && curve->PtInLine(p->x, p->y);
}

// A new hidden point placed by the program, added with its rule.
KPoint* AxisPoint(KNewPiece& piece, double x, double y) {
    auto point = std::make_unique<KPoint>(x, y);
    point->SetVisible(0);
    // The raw pointer is taken before the move, since the unique_ptr is empty afterwards; the
    // point's own parameter rule refers to it.
    KPoint* kept = point.get();
    piece.AddPoint(std::move(point), std::make_unique<KBParamPointSource>(kept));
    return kept;
}

}  // namespace

PToolPatternCut::PToolPatternCut(KDocument* document, KScrollView* view)
    : KBaseTool(document, view) {
    // A constructor can only run this class's Enter, which starts the tool in cutting mode with
    // nothing picked.
    PToolPatternCut::Enter();
}

PToolPatternCut::~PToolPatternCut() { m_picks.Clear(KDocument::GetDataFrame()); }

int PToolPatternCut::IsUsable() {
    return m_pDocument && m_pView && KDocument::GetCurrFrame() ? 1 : 0;
}

void PToolPatternCut::Enter() {
    m_mode = kCutting;
    m_picks.Clear(KDocument::GetDataFrame());
    KDocument::RemoveAllSelObject();
    KCommand::SendCommand(SelectionChanged);
    Refresh(1);
}

void PToolPatternCut::Exit() {
    if (!IsUsable()) {
        return;
    }
    if (m_mode == kTracing) {
        m_picks.Clear();
        KDocument::RemoveAllSelObject();
        KCommand::SendCommand(SelectionChanged);
    } else {
        m_picks.Clear(KDocument::GetDataFrame());
    }
    m_mode = kCutting;
    Refresh(1);
}

int PToolPatternCut::IsIdeal() {
    if (m_mode == kCutting) {
        return m_picks.IsEmpty() ? 1 : 0;
    }
    // In tracing mode the picks are not consulted: the tool is idle when there is no current frame
    // or nothing is selected.
    return !KDocument::GetCurrFrame() || KDocument::GetSelObjectCount() == 0 ? 1 : 0;
}

void PToolPatternCut::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    KPoint local;
    if (!BeginClick(world, local)) {
        return;
    }
    KFrame* frame = KDocument::GetCurrFrame();
    KDC* dc = m_pView->GetKDC();
    // The first click decides the mode. A point starts a cut chain; outside a piece frame, a ruled
    // side is selected for tracing, and empty space drops a temporary corner for a tracing box.
    if (m_picks.IsEmpty()) {
        if (KObject* point = frame->FindObject(dc, local.x, local.y, kPoints, nullptr)) {
            m_picks.Add(point);
            m_picks.StartRubberBand(local.x, local.y);
            m_mode = kCutting;
            Refresh(0);
            return;
        }
        // Inside a piece frame only cutting is offered, so a click that missed every point does
        // nothing.
        if (IsPiece(frame)) {
            return;
        }
        KObject* side =
            frame->FindObject(dc, local.x, local.y, KToolPATCreate::kSideKinds, nullptr);
        if (!side) {
            m_picks.AddTemporary(std::make_unique<KPoint>(local.x, local.y));
            m_picks.StartRubberBand(local.x, local.y);
            m_mode = kTracing;
        } else if (side->GetSource()) {
            KToolPATCreate::AddSelObject(side);
            KCommand::SendCommand(SelectionChanged);
            m_mode = kTracing;
            Refresh(1);
        }
        return;
    }
    if (m_mode == kTracing) {
        KToolPATCreate::CompleteBox(*this, dc, frame, m_picks);
        return;
    }
    PickCutting(dc, frame, local);
}

void PToolPatternCut::PickCutting(KDC* dc, KFrame* frame, const KPoint& local) {
    KObject* hit = frame->FindObject(dc, local.x, local.y, kPointsAndCurves, nullptr);
    // Picks hold the clicked entries and then the rubber band, so At(Count() - 2) is the last
    // clicked entry; with fewer than two there is no chain to extend.
    if (!hit || m_picks.Count() < 2) {
        return;
    }
    KObject* last = m_picks.At(m_picks.Count() - 2);
    const bool lastIsCurve = AsCurve(last) != nullptr;
    if (KPoint::Cast(hit)) {
        // A point after a curve must lie on that curve, so each curve ends at a point it passes
        // through.
        if (lastIsCurve && !Through(last, hit)) {
            return;
        }
        if (hit != m_picks.At(0)) {
            m_picks.Add(hit);
            Refresh(0);
            return;
        }
        // Closing: the rubber-band end gives way to the first point again.
        std::vector<KObject*> chain;
        // For picks [P0, P1, C, P2, band] and a click on P0, chain becomes [P0, P1, C, P2], and
        // the picks end as [P0, P1, C, P2, P0], the closed chain AddCutPiece reads.
        for (int i = 0; i + 1 < m_picks.Count(); ++i) {
            chain.push_back(m_picks.At(i));
        }
        m_picks.Clear(KDocument::GetDataFrame());
        for (KObject* entry : chain) {
            m_picks.Add(entry);
        }
        m_picks.Add(hit);
        // The mode is cutting here, so AddToDocument goes to AddCutPiece; Exit then clears the
        // picks and redraws.
        AddToDocument();
        Exit();
        return;
    }
    // A curve is accepted only right after a point it passes through, so two curves in a row are
    // refused.
    if (AsCurve(hit) && !lastIsCurve && Through(hit, last)) {
        m_picks.Add(hit);
        Refresh(0);
    }
}

void PToolPatternCut::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    if (!IsUsable()) {
        SetIconCursor(kCursorNothing);
        return;
    }
    SetIconCursor(m_pView->GetKDC(), world.x, world.y, KDocument::GetCurrFrame(), kPatternCutCursorKinds,
                  nullptr);
    if (m_picks.RubberBand()) {
        const KPoint local = ToFrame(world);
        m_picks.MoveRubberBand(local.x, local.y);
        Refresh(0);
    }
}

void PToolPatternCut::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    if (!IsUsable()) {
        return;
    }
    if (m_mode == kTracing) {
        KToolPATCreate::TracingRightClick(*this, m_picks);
    } else if (!m_picks.IsEmpty()) {
        // In cutting mode a right click abandons the unfinished chain without making a piece.
        Exit();
    }
}

int PToolPatternCut::AddToDocument() {
    if (!IsUsable()) {
        return 0;
    }
    if (m_mode == kTracing) {
        KPieceTracing::Options options;
        options.straightLines = true;
        options.mayBecomeCurrent = false;
        return KPieceTracing::Trace(*this, options);
    }
    return AddCutPiece();
}

int PToolPatternCut::AddCutPiece() {
    if (m_picks.IsEmpty()) {
        return 0;
    }
    std::vector<KObject*> chain;
    for (int i = 0; i < m_picks.Count(); ++i) {
        chain.push_back(m_picks.At(i));
    }
    KToolEdit edit(*this);
    KFrame* frame = KDocument::GetCurrFrame();
    KNewPiece piece("剪切", frame);
    for (size_t i = 0; i < chain.size(); ++i) {
        KPolyline* curve = AsCurve(chain[i]);
        if (!curve) {
            piece.Append(chain[i]);
            continue;
        }
        // A curve stands between two picked points on it.
        KPoint* from = i > 0 ? KPoint::Cast(chain[i - 1]) : nullptr;
        // For [P0, P1, C, P2, P0] the curve at index 2 gets from P1 and to P2; at either end of
        // the chain the missing side stays null.
        KPoint* to = i + 1 < chain.size() ? KPoint::Cast(chain[i + 1]) : nullptr;
        piece.Append(piece.AddCurve(CreatePartLinkCopyCurve(piece.Piece(), curve, from, to)));
    }
    piece.Finish(KNewPiece::kComputeOutline | KNewPiece::kListElements |
                 KNewPiece::kStraightLines);
    piece.AddToLayer(false);
    edit.Done({PatternsAdded}, KToolEdit::kCreateAll);
    return 1;
}

void PToolPatternCut::OnDraw(KDC* dc) {
    KFrame* frame = KDocument::GetCurrFrame();
    if (!IsUsable() || !frame || m_picks.IsEmpty()) {
        return;
    }
    if (m_mode == kTracing) {
        // In tracing mode only a box is shown, between the first corner and the rubber band, and
        // only while exactly those two picks exist.
        if (m_picks.Count() == 2) {
            KToolPATCreate::DrawBox(dc, frame, *KPoint::Cast(m_picks.At(0)),
                                    *m_picks.RubberBand());
        }
        return;
    }
    std::vector<double> xs;
    std::vector<double> ys;
    // The chain's vertices, rubber band included, are joined by straight segments; fewer than two
    // vertices draw nothing.
    ChainVertices(PickEntries(m_picks, 0, m_picks.Count()), xs, ys);
    KPreviewPen pen(dc, frame);
    for (size_t i = 1; i < xs.size(); ++i) {
        dc->DrawLine(xs[i - 1], ys[i - 1], xs[i], ys[i], 0, 0);
    }
}

int PToolPatternCut::CopyPattern(const std::vector<KPattern*>& pieces) {
    KLayer* layer = KDocument::GetTopLayer();
    KUiService* ui = KUiService::Installed();
    if (!layer) {
        return 0;
    }
    bool flipH = false;
    bool flipV = false;
    if (!ui || !ui->ChoosePATCopy(flipH, flipV)) {
        return 0;
    }
    // One undo entry is added before any copy is made, so the whole batch forms a single undo
    // step.
    if (KUndoManage::GetEnableUndo()) {
        KUndoManage::AddTail();
    }
    for (KPattern* piece : pieces) {
        // Pieces of frame type 1 that the layer agrees to copy go through the layer; every other
        // piece is copied by _CopyPattern.
        if (piece && piece->GetFrameTYPE() == 1 && layer->CanCopyPattern(piece)) {
            layer->CopyPattern(piece, flipH, flipV, true);
        } else {
            _CopyPattern(piece, flipH, flipV);
        }
    }
    if (KDocument* document = KDocument::GetCurrent()) {
        document->SetModifiedFlag(1);
    }
    KCommand::SendCommand(PatternsAdded);
    KDocument::CreateAll(nullptr);
    return 1;
}

KPattern* PToolPatternCut::_CopyPattern(KPattern* piece, bool flipH, bool flipV) {
    const KOutlineSource* source = CleanOutlineRule(piece);
    if (!source) {
        return nullptr;
    }
    KNewPiece copy("复制" + piece->GetName(), piece);
    double l = 0;
    double t = 0;
    double r = 0;
    double b = 0;
    piece->GetCleanOutline()->Rect(l, t, r, b);
    KPoint* axis1 = nullptr;
    KPoint* axis2 = nullptr;
    // Both flips mirror about the centre point; flipH uses a vertical axis through the middle x,
    // flipV a horizontal one through the middle y. For l=0, t=0, r=10, b=20, flipH puts the axis
    // points at (5, 0) and (5, 20).
    if (flipH && flipV) {
        axis1 = AxisPoint(copy, (l + r) / 2, (t + b) / 2);
    } else if (flipH) {
        axis1 = AxisPoint(copy, (l + r) / 2, t);
        axis2 = AxisPoint(copy, (l + r) / 2, b);
    } else if (flipV) {
        axis1 = AxisPoint(copy, l, (t + b) / 2);
        axis2 = AxisPoint(copy, r, (t + b) / 2);
    }
    // Each outline point once, old to new.
    std::vector<KPoint*> olds;
    std::vector<KPoint*> news;
    // Each outline point is mapped once; a point met again reuses its first mapping through
    // FindMappedPoint.
    for (int i = 0; i < source->GetSrcCount(); ++i) {
        KPoint* old = KPoint::Cast(source->GetAtSrc(i));
        if (!old || FindMappedPoint(olds, news, old)) {
            continue;
        }
        KPoint* made = old;
        // A flipped copy gets a new point ruled as the mirror or symmetric image of the old one; a
        // plain copy adds the old point itself to the new piece.
        if (axis1) {
            auto point = std::make_unique<KPoint>(old->x, old->y);
            std::unique_ptr<KSource> rule;
            if (axis2) {
                rule = std::make_unique<KSourceSymPoint>(point.get(), old, axis1, axis2);
            } else {
                rule = std::make_unique<KSourceMirrorPoint>(point.get(), old, axis1);
            }
            rule->Create();
            made = copy.AddPoint(std::move(point), std::move(rule));
        } else {
            copy.Piece()->AddPoint(old);
        }
        olds.push_back(old);
        news.push_back(made);
    }
    for (int i = 0; i < source->GetSrcCount(); ++i) {
        KObject* element = source->GetAtSrc(i);
        KPolyline* curve = AsCurve(element);
        if (!curve) {
            copy.Append(FindMappedPoint(olds, news, KPoint::Cast(element)));
            continue;
        }
        KPoint* from = FindMappedPoint(olds, news, KPoint::Cast(source->GetAtSrc(i - 1)));
        KPoint* to = FindMappedPoint(olds, news, KPoint::Cast(source->GetAtSrc(i + 1)));
        KFrame* data = KDocument::GetDataFrame();
        // With no axis the curve is linked; with two axis points it is made symmetric, with one it
        // is mirrored, each between the mapped neighbours.
        KNewCurve made = !axis1  ? CreatePartLinkCopyCurve(copy.Piece(), curve, from, to)
                         : axis2 ? CreateSymCurve(data, copy.Piece(), curve, axis1, axis2, from, to)
                                 : CreateMirrorCurve(data, copy.Piece(), curve, axis1, from, to);
        copy.Append(copy.AddCurve(std::move(made)));
    }
    copy.Finish(KNewPiece::kComputeOutline | KNewPiece::kListElements |
                KNewPiece::kStraightLines);
    return copy.AddToLayer(false);
}
