/*
 * Builds a curved dart on the current piece from two legs picked one after the other. Each leg
 * holds its points in click order: document points found under the cursor, and free points the
 * tool owns for clicks on empty space. While a leg is being drawn, an owned rubber-band end sits
 * last and OnMouseMove moves it. A right-click ends the first leg on its last document pick, the
 * apex. A click on that apex then closes the second leg and commits, and AddToDocument turns both
 * legs into curves of the piece before Exit frees every owned point.
 */
#include "drafttools/spread/ktoolpatcpleate.h"

#include <algorithm>

#include "core/draw/kdc.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/kcurvefreepointsource.h"
#include "core/model/rules/kcurvesource.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/base/ktooledit.h"
#include "drafttools/curves/klinkedcurves.h"
#include "drafttools/drafting/kfigurebuild.h"
#include "drafttools/piece/kpiecetoolframe.h"
#include "drafttools/spread/kfoldmarks.h"
#include "frame/command/kcommand.h"
#include "frame/document/kdocument.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/kouterflag.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpleatedata.h"

namespace {

// The type of every leg point: a plain curve point.
constexpr double kLegType = -1.0;
// Where a free point goes from the click, millimetres in x and in y.
constexpr double kFreeOffset = 1.0;

// The curve through a leg from its last entry back to its first: document
// points as they are, the tool's free points as new points of the piece
// bound between the nearest document points beside them.
KNewCurve LegCurve(KPattern* piece, const std::vector<KPoint*>& leg) {
    // Walks the leg backwards, so the curve runs from the last entry (the apex, for the first leg)
    // to the first.
    std::vector<KPoint*> points;
    const int n = static_cast<int>(leg.size());
    for (int i = n - 1; i >= 0; --i) {
        KPoint* entry = leg[static_cast<size_t>(i)];
        if (IsHeldByDataFrame(entry)) {
            points.push_back(entry);
            continue;
        }
        // A free entry is bound between the nearest document points below and above it in leg
        // order. For leg [P, f1, f2, Q], both f1 and f2 get P before and Q after. A side with no
        // document point stays null.
        KPoint* before = nullptr;
        for (int j = i - 1; j >= 0 && !before; --j) {
            before = IsHeldByDataFrame(leg[static_cast<size_t>(j)]) ? leg[static_cast<size_t>(j)]
                                                                    : nullptr;
        }
        KPoint* after = nullptr;
        for (int j = i + 1; j < n && !after; ++j) {
            after = IsHeldByDataFrame(leg[static_cast<size_t>(j)]) ? leg[static_cast<size_t>(j)]
                                                                   : nullptr;
        }
        // The curve gets a new point at the entry's place, so Exit can delete the tool's own free
        // point without touching the piece.
        auto* free = new KPoint(entry->x, entry->y);
        piece->AddPoint(free);
        piece->AddSource(new KCurveFreePointSource(free, before, after));
        points.push_back(free);
    }
    return CreateCurvePolyline(points, std::vector<double>(points.size(), kLegType));
}

}  // namespace

KToolPATCPleate::KToolPATCPleate(KDocument* document, KScrollView* view)
    : KBaseTool(document, view) {
    KToolPATCPleate::Enter();
}

KToolPATCPleate::~KToolPATCPleate() = default;

// Clearing m_owned deletes every free point and band end the tool made, so both legs are emptied
// in the same call to leave no pointer to them.
void KToolPATCPleate::Enter() {
    m_startOnOutline = true;
    m_firstActive = true;
    m_first.clear();
    m_second.clear();
    m_owned.clear();
}

void KToolPATCPleate::Exit() {
    Enter();
    Refresh(1);
}

// Idle only with no current frame, or with no first leg started and nothing selected. A second leg
// in progress still counts as busy, because m_first is then non-empty.
int KToolPATCPleate::IsIdeal() {
    return !KDocument::GetCurrFrame() ||
                   (m_first.empty() && KDocument::GetSelObjectCount() == 0)
               ? 1
               : 0;
}

int KToolPATCPleate::Delete() { return DeleteSelectedFolds(*this, false); }

int KToolPATCPleate::SelectAll() { return SelectAllFolds(*this, false); }

KPoint* KToolPATCPleate::Own(double x, double y) {
    m_owned.push_back(std::make_unique<KPoint>(x, y));
    return m_owned.back().get();
}

// A document point is never in m_owned, so nothing is deleted for it; the caller still has to drop
// the entry from its leg.
void KToolPATCPleate::Forget(KPoint* point) {
    const auto owned = std::find_if(m_owned.begin(), m_owned.end(),
                                    [point](const auto& made) { return made.get() == point; });
    if (owned != m_owned.end()) {
        m_owned.erase(owned);
    }
}

void KToolPATCPleate::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    KPattern* piece = CurrentPieceWithOutline();
    if (!IsUsable() || !piece) {
        return;
    }
    const KPoint local = ToFrame(world);
    SetFoldCursor(m_pView->GetKDC(), piece, local.x, local.y, false);
    std::vector<KPoint*>& leg = Active();
    if (!leg.empty()) {
        leg.back()->x = local.x;
        leg.back()->y = local.y;
        Refresh(0);
    }
}

void KToolPATCPleate::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    KPoint local;
    if (!BeginClick(world, local)) {
        return;
    }
    KPattern* piece = CurrentPieceWithOutline();
    if (!piece) {
        return;
    }
    KDC* dc = m_pView->GetKDC();
    KPoint* point = KPoint::Cast(piece->FindObject(dc, local.x, local.y, KFrame::kFindPoint, nullptr));
    std::vector<KPoint*>& leg = Active();
    if (leg.empty()) {
        if (!point) {
            SelectFoldAt(*this, dc, piece, local.x, local.y);
            return;
        }
        // Only the first leg's start decides between a dart opening on the outline and a closed
        // one; starting the second leg leaves the choice as it is.
        if (m_firstActive) {
            m_startOnOutline = IsOnCleanOutline(piece, point->x, point->y);
        }
        leg.push_back(point);
        leg.push_back(Own(local.x, local.y));
        Refresh(0);
        return;
    }
    KPoint* band = leg.back();
    band->x = local.x;
    band->y = local.y;
    // An empty click adds an owned free point, offset by kFreeOffset in x and y from the click,
    // before the band; the band itself stays on the click.
    if (!point) {
        leg.insert(leg.end() - 1, Own(local.x + kFreeOffset, local.y + kFreeOffset));
        Refresh(0);
        return;
    }
    leg.insert(leg.end() - 1, point);
    // m_first.back() is the apex, because the first leg's band was removed when that leg ended.
    // Reaching the apex drops and frees the second leg's band, then commits and resets.
    if (!m_firstActive && point == m_first.back()) {
        leg.pop_back();
        Forget(band);
        AddToDocument();
        Exit();
        return;
    }
    Refresh(0);
}

void KToolPATCPleate::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    if (!IsUsable()) {
        return;
    }
    if (m_first.empty() && m_second.empty()) {
        ClearSelection(*this);
        return;
    }
    std::vector<KPoint*>& leg = Active();
    // When the last pick is a document point, a right-click ends the first leg instead of taking
    // that pick back. Free last picks go one per right-click until a document point is last. A leg
    // of just its start and band resets the tool.
    if (m_firstActive && leg.size() > 2 && IsHeldByDataFrame(leg[leg.size() - 2])) {
        // The first leg ends on a document point, the apex.
        Forget(leg.back());
        leg.pop_back();
        m_firstActive = false;
        Refresh(1);
        return;
    }
    if (leg.size() <= 2) {
        Exit();
        return;
    }
    // The last click taken back.
    KPoint* last = leg[leg.size() - 2];
    leg.erase(leg.end() - 2);
    Forget(last);
    Refresh(1);
}

void KToolPATCPleate::OnDraw(KDC* dc) {
    KFrame* frame = KDocument::GetCurrFrame();
    if (!IsUsable() || !dynamic_cast<KPattern*>(frame)) {
        return;
    }
    KPreviewPen pen(dc, frame);
    for (const std::vector<KPoint*>* leg : {&m_first, &m_second}) {
        if (leg->empty()) {
            continue;
        }
        KPolyline curve;
        KCurveSource rule(&curve);
        for (KPoint* point : *leg) {
            rule.Add(point, kLegType);
        }
        rule.Create();
        curve.Draw(dc);
    }
}

int KToolPATCPleate::AddToDocument() {
    KPattern* piece = CurrentPieceWithOutline();
    // Both bands are gone by now, so two first-leg entries mean at least a start and an apex.
    if (!piece || m_first.size() < 2 || m_second.empty()) {
        return 0;
    }
    KToolEdit edit(*this);
    KNewCurve first = LegCurve(piece, m_first);
    KNewCurve second = LegCurve(piece, m_second);
    KPolyline* curve1 = first.AddTo(piece);
    KPolyline* curve2 = second.AddTo(piece);
    KPoint* apex = m_first.back();
    KPoint* start1 = m_first.front();
    KPleateData* dart = nullptr;
    // On the outline, the dart runs from the apex down the first curve to its start, across to the
    // second leg's start and back up the second curve, with notches at both starts. Otherwise,
    // both curves meet at the first leg's start and at the apex, each marked inside, and the
    // second leg's start is not used.
    if (m_startOnOutline) {
        KPoint* start2 = m_second.front();
        dart = AddDart(piece, 3, {apex, curve1, start1, start2, curve2, apex});
        AddInnerMark(piece, apex);
        AddOuterNotch(piece, std::make_unique<KOuterFlag>(start1));
        AddOuterNotch(piece, std::make_unique<KOuterFlag>(start2));
    } else {
        dart = AddDart(piece, 4, {start1, curve1, apex, curve2, start1});
        AddInnerMark(piece, start1);
        AddInnerMark(piece, apex);
    }
    KDocument::SetSelObject(dart);
    edit.Done({PatternsAdded, SelectionChanged}, KToolEdit::kCreateAll);
    return 1;
}
