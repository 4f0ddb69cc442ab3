/*
 * Adds pleats to the current piece and lets clicks select and delete its folds. Picking starts on
 * a clean-outline point. A second outline point sets straight mode, where a click inside the clean
 * outline gives the depth and commits a four-corner pleat with perpendicular corners. An inner
 * point or a curve through the first point sets chain mode instead, which collects points and
 * curves until an outline point closes it. m_mode steers OnLButtonDown, OnDraw and AddToDocument,
 * and Enter and Exit reset it. A commit adds marks and notches and selects the new pleat.
 */
#include "drafttools/spread/ktoolply.h"

#include <memory>
#include <vector>

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/values/kdata.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/base/ktooledit.h"
#include "drafttools/curves/klinkedcurves.h"
#include "drafttools/piece/kpieceparts.h"
#include "drafttools/piece/kpiecetoolframe.h"
#include "drafttools/points/knewpoint.h"
#include "drafttools/spread/kfoldmarks.h"
#include "frame/command/kcommand.h"
#include "frame/document/kdocument.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/kouterflag.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kplydata.h"
#include "rules/perpendicular/ksourcevertpoint.h"

namespace {

// Lets one search find either a point or a curve under the click.
constexpr long kPointOrCurve = KFrame::kFindPoint | KFrame::kFindPolyline;

bool OnOutline(const KPattern* piece, const KPoint* point) {
    return point && IsOnCleanOutline(piece, point->x, point->y);
}

bool Passes(const KPolyline* curve, const KPoint* point) {
    return curve && point && curve->PtInLine(point->x, point->y);
}

}  // namespace

KToolPly::KToolPly(KDocument* document, KScrollView* view)
    : KSpreadPickTool(document, view, KFrame::kFindPoint) {}

void KToolPly::Enter() {
    m_mode = kFirst;
    KSpreadPickTool::Enter();
}

void KToolPly::Exit() {
    m_mode = kFirst;
    KSpreadPickTool::Exit();
}

// Without a current piece with an outline, nothing is deleted and 0 is returned.
int KToolPly::Delete() {
    return CurrentPieceWithOutline() ? DeleteSelectedFolds(*this, true) : 0;
}

int KToolPly::SelectAll() { return SelectAllFolds(*this, true); }

void KToolPly::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    KPattern* piece = CurrentPieceWithOutline();
    if (!IsUsable() || !piece) {
        return;
    }
    const KPoint local = ToFrame(world);
    // The fold cursor updates even with nothing picked; the band follows the mouse only during a
    // pick.
    SetFoldCursor(m_pView->GetKDC(), piece, local.x, local.y, true);
    if (!m_picks.IsEmpty()) {
        m_picks.MoveRubberBand(local.x, local.y);
        Refresh(0);
    }
}

void KToolPly::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    KPoint local;
    if (!BeginClick(world, local)) {
        return;
    }
    KPattern* piece = CurrentPieceWithOutline();
    if (!piece) {
        return;
    }
    KDC* dc = m_pView->GetKDC();
    const int count = m_picks.Count();
    // A first click resets the mode, appends an outline point if one is there, and also tries to
    // select a fold there, so a click off any point still selects.
    if (count == 0) {
        m_mode = kFirst;
        KPoint* point =
            KPoint::Cast(piece->FindObject(dc, local.x, local.y, KFrame::kFindPoint, nullptr));
        if (OnOutline(piece, point)) {
            Append(point, local);
        }
        SelectFoldAt(*this, dc, piece, local.x, local.y);
        return;
    }
    // In straight mode a further click counts only inside the clean outline; the band moves to it
    // so the depth comes from that spot.
    if (count >= 3 && m_mode == kStraight) {
        if (piece->GetCleanOutline()->PtIsIn(local.x, local.y)) {
            m_picks.MoveRubberBand(local.x, local.y);
            AddToDocument();
            Exit();
        }
        return;
    }
    KObject* picked = piece->FindObject(dc, local.x, local.y, kPointOrCurve, nullptr);
    KPoint* point = KPoint::Cast(picked);
    KPolyline* curve = AsCurve(picked);
    // New picks are compared with this entry and must connect to it.
    KObject* last = m_picks.At(count - 2);
    // The second pick chooses the mode: another outline point gives straight mode, while an inner
    // point, or a curve passing the first point, gives chain mode.
    if (count == 2) {
        if (point && point != last) {
            m_mode = OnOutline(piece, point) ? kStraight : kChain;
            m_picks.Add(point);
        } else if (Passes(curve, KPoint::Cast(last))) {
            m_mode = kChain;
            m_picks.Add(curve);
        }
        return;
    }
    // An outline point ends the chain when the entry before it is a point, or a curve that passes
    // through it.
    if (point && point != last && OnOutline(piece, point)) {
        KPolyline* before = AsCurve(last);
        if (!before || Passes(before, point)) {
            m_picks.Add(point);
            AddToDocument();
            Exit();
        }
    } else if (point && point != last) {
        m_picks.Add(point);
    } else if (curve && Passes(curve, KPoint::Cast(last))) {
        m_picks.Add(curve);
    }
}

void KToolPly::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    if (!IsUsable()) {
        return;
    }
    if (!m_picks.IsEmpty()) {
        Exit();
    } else {
        ClearSelection(*this);
    }
}

void KToolPly::OnDraw(KDC* dc) {
    KFrame* frame = KDocument::GetCurrFrame();
    if (!IsUsable() || !dynamic_cast<KPattern*>(frame) || m_picks.Count() < 2) {
        return;
    }
    KPreviewPen pen(dc, frame);
    const KPoint& r = *m_picks.RubberBand();
    const KPoint& a = *KPoint::Cast(m_picks.At(0));
    if (m_picks.Count() == 2) {
        dc->DrawLine(a.x, a.y, r.x, r.y, 0, 0);
        return;
    }
    if (m_mode == kStraight) {
        const KPoint& b = *KPoint::Cast(m_picks.At(1));
        // f starts at the band and is mapped against AB; t is the offset from the mapped point to
        // the band, so A, B, B+t, A+t is the previewed rectangle.
        double fx = r.x;
        double fy = r.y;
        KMath::MapPoint(fx, fy, r.x, r.y, a.x, a.y, b.x, b.y);
        const double tx = r.x - fx;
        const double ty = r.y - fy;
        const double xs[] = {a.x, b.x, b.x + tx, a.x + tx};
        const double ys[] = {a.y, b.y, b.y + ty, a.y + ty};
        FillHatched(dc, xs, ys, 4);
        dc->DrawLine(a.x, a.y, b.x, b.y, 0, 0);
        dc->DrawLine(a.x, a.y, a.x + tx, a.y + ty, 0, 0);
        dc->DrawLine(b.x, b.y, b.x + tx, b.y + ty, 0, 0);
        return;
    }
    std::vector<double> xs;
    std::vector<double> ys;
    // In chain mode the vertices of every entry are drawn as a closed loop, with the last one
    // joined back to the first.
    ChainVertices(PickEntries(m_picks, 0, m_picks.Count()), xs, ys);
    for (size_t i = 0; i < xs.size(); ++i) {
        const size_t j = (i + 1) % xs.size();
        dc->DrawLine(xs[i], ys[i], xs[j], ys[j], 0, 0);
    }
}

int KToolPly::AddToDocument() {
    KPattern* piece = CurrentPieceWithOutline();
    if (!piece) {
        return 0;
    }
    KToolEdit edit(*this);
    KPlyData* pleat = nullptr;
    if (m_mode == kStraight && m_picks.Count() >= 3) {
        KPoint* a = KPoint::Cast(m_picks.At(0));
        KPoint* b = KPoint::Cast(m_picks.At(1));
        const KPoint* r = m_picks.RubberBand();
        // Both corner rules share this one depth value.
        auto* depth = new KData("长度", kDataLength);
        piece->AddData(depth);
        KPoint* corners[2] = {};
        // Corner 0 stands off AB at A and corner 1 at B; both start at the band position.
        for (int i = 0; i < 2; ++i) {
            auto point = std::make_unique<KPoint>(r->x, r->y);
            auto rule = std::make_unique<KSourceVertPoint>(point.get(), a, b, i == 0 ? a : b, depth);
            corners[i] = point.release();
            piece->AddPoint(corners[i]);
            piece->AddSource(rule.release());
        }
        // Both corners and rules are in the piece before either is computed.
        for (KPoint* corner : corners) {
            corner->GetSource()->Create();
        }
        // The pleat runs A, the corner at A, the corner at B, then B; the corners get inner marks
        // and A and B get outer notches.
        pleat = AddPleat(piece, 0, {a, corners[0], corners[1], b});
        AddInnerMark(piece, corners[0]);
        AddInnerMark(piece, corners[1]);
        AddOuterNotch(piece, std::make_unique<KOuterFlag>(a));
        AddOuterNotch(piece, std::make_unique<KOuterFlag>(b));
    } else if (m_mode == kChain) {
        // The last entry is left out of the chain.
        const std::vector<KObject*> chain = PickEntries(m_picks, 0, m_picks.Count() - 1);
        const size_t n = chain.size();
        std::vector<KObject*> elements;
        for (size_t i = 0; i < n; ++i) {
            if (KPoint* point = KPoint::Cast(chain[i])) {
                elements.push_back(point);
            } else if (KPolyline* curve = AsCurve(chain[i])) {
                // Neighbours wrap around, so a curve at index 0 takes the last entry as its head;
                // for example, the chain [P, curve, Q] links the curve's hidden copy between P and
                // Q.
                KPolyline* copy = CreatePartLinkCopyCurve(piece, curve,
                                                          KPoint::Cast(chain[(i + n - 1) % n]),
                                                          KPoint::Cast(chain[(i + 1) % n]))
                                      .AddTo(piece);
                copy->SetVisible(0);
                elements.push_back(copy);
            }
        }
        // Chain pleats are added with kind 1, straight ones with kind 0.
        pleat = AddPleat(piece, 1, elements);
        for (size_t i = 0; i < n; ++i) {
            KPoint* point = KPoint::Cast(chain[i]);
            // The first and last points get outer notches; points between them get inner marks.
            if (point && (i == 0 || i + 1 == n)) {
                AddOuterNotch(piece, std::make_unique<KOuterFlag>(point));
            } else if (point) {
                AddInnerMark(piece, point);
            }
        }
        for (KObject* element : elements) {
            piece->AddObject(element);
        }
    }
    // The new pleat becomes the selection.
    if (pleat) {
        KDocument::SetSelObject(pleat);
    }
    edit.Done({SelectionChanged}, KToolEdit::kCreateAll);
    return 1;
}
