/*
 * Lets the user pick dimension-line segments of the selected bed's split grid and send them to the
 * measure list. The tool keeps its own copy of the grid in m_grid. Every press and move first
 * compares that copy's vertical lines with the bed's, and a change drops all picks, because their
 * indices belonged to the old lines. A left press adds a segment index. Drawing paints all lines,
 * then the picked ones over them. A right press hands the picks to the maker's UI and clears them.
 */
#include "marker/tools/ktoolsplitm.h"

#include <algorithm>

#include "core/draw/kdc.h"
#include "core/draw/kdcscopes.h"
#include "marker/dialogs/kmeasurelistpresenter.h"
#include "marker/model/maker/kmaker.h"
#include "marker/model/maker/kmakerui.h"
#include "marker/view/kmscrollview.h"

namespace {

// The vertical lines alone decide the sections.
bool SameXSplits(const KSplitGrid& a, const KSplitGrid& b) {
    // Differing counts decide at once, so the loop never indexes past the shorter list of lines.
    if (a.GetXSplitCount() != b.GetXSplitCount()) return false;
    for (int i = 0; i < a.GetXSplitCount(); ++i) {
        if (a.GetAtXSplit(i) != b.GetAtXSplit(i)) return false;
    }
    return true;
}

}  // namespace

KToolSplitM::~KToolSplitM() { m_picked.clear(); }

void KToolSplitM::Enter() {
    m_picked.clear();
    View().DelayEraseBkgnd(1);
}

void KToolSplitM::Exit() { m_picked.clear(); }

int KToolSplitM::IsIdeal() { return !KMaker::GetMaker() || m_picked.empty() ? 1 : 0; }

bool KToolSplitM::TakeChangedGrid(const KMBed& bed) {
    if (SameXSplits(m_grid, bed.GetSplitGrid())) return false;
    m_picked.clear();
    m_grid = bed.GetSplitGrid();
    View().DelayEraseBkgnd(1);
    return true;
}

int KToolSplitM::SegmentAt(const KMBed& bed, KPoint world) {
    // The dimension lines are drawn on the shown (shrunk) marker.
    KMaker::ShrinkPoint(world.x, world.y, 0, 0);
    return bed.FindSplitxMLine(View().GetKDC(), world.x, world.y);
}

void KToolSplitM::OnDraw(KDC* dc) {
    const KMBed* bed = SelBed();
    if (!IsUsable() || !bed || !dc) return;
    {
        KPenScope pen(dc, kAllColor);
        // Index -1 draws every line in the plain colour; the picked ones are then drawn over them,
        // so reversing the two scopes would hide the picks.
        bed->DrawSplitMLine(dc, -1);
    }
    if (m_picked.empty()) return;
    KPenScope pen(dc, kPickedColor);
    for (int i : m_picked) bed->DrawSplitMLine(dc, i);
}

void KToolSplitM::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    KMBed* bed = SelBed();
    if (!IsUsable() || !bed) return;
    // A press may come before any move shows the tool new lines.
    TakeChangedGrid(*bed);
    const int i = SegmentAt(*bed, world);
    // A negative index means no segment; a repeated one is ignored so each section counts once in
    // the total.
    if (i < 0 || std::find(m_picked.begin(), m_picked.end(), i) != m_picked.end()) return;
    m_picked.push_back(i);
    View().DelayEraseBkgnd(1);
}

void KToolSplitM::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    KMBed* bed = SelBed();
    if (!IsUsable() || !bed) return;
    // After a grid change this move only resets the picks; the cursor follows on the next move.
    if (TakeChangedGrid(*bed)) return;
    SetIconCursor(SegmentAt(*bed, world) >= 0 ? kCursorOnSegment : kCursorPlain);
}

void KToolSplitM::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    if (!IsUsable() || !SelBed() || m_picked.empty()) return;
    KMeasureListPresenter list(Maker().GetLenUnitTable()->GetCurrLenUnit());
    list.m_grid = m_grid;
    for (int i : m_picked) list.Add(i, 1);
    if (KMakerUi* ui = Maker().GetMakerUi()) ui->RunMeasureList(list);
    m_picked.clear();
    View().DelayEraseBkgnd(1);
}
