/*
 * Selects, moves and copies placed groups on the selected bed. A left press records the start in
 * m_points and picks a mode: Shift or a press off any group starts a box, and a press on a group
 * starts a move, selecting the group first if needed. During a move the selection's ghost follows
 * the pointer. The next left click settles the move through MouseGRXYDown, or with Control or
 * Shift copies the selection through the copy dialog. A box ends on release. A right click drops a
 * move at the raw pointer offset, or with nothing pressed clears the selection.
 */
#include "marker/tools/ktoolmswitch.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "core/draw/kdc.h"
#include "core/draw/kdcscopes.h"
#include "marker/dialogs/kcopymodepresenter.h"
#include "marker/model/geometry/kmshrink.h"
#include "marker/model/maker/kmaker.h"
#include "marker/model/maker/kmakerui.h"
#include "marker/tools/kmghostscope.h"
#include "marker/tools/kmgroupcopies.h"
#include "marker/tools/kmselectionsteps.h"
#include "marker/tools/overlap/kmborderreport.h"
#include "marker/view/kmdraw.h"
#include "marker/view/kmscrollview.h"

namespace {

constexpr KColorRef kBoxColor = KRgb(0, 0, 0);

// The move from a to b (mm) in thousandths, truncated.
int32_t UnitsBetween(double a, double b) { return MarkerUnits(b - a); }

}  // namespace

// Looks a group up by pointer identity; -1 when absent.
int FindGroupIndex(const std::vector<KMArrange*>& groups, const KMArrange* group) {
    const auto it = std::find(groups.begin(), groups.end(), group);
    return it == groups.end() ? -1 : static_cast<int>(it - groups.begin());
}

// Forms the union of the groups' rectangles; with an empty list the outputs keep the values passed
// in.
void GetGroupsRect(const std::vector<KMArrange*>& groups, int32_t& left, int32_t& top,
                   int32_t& right, int32_t& bottom) {
    bool first = true;
    for (const KMArrange* group : groups) {
        int32_t l = 0, t = 0, r = 0, b = 0;
        group->_Rect(l, t, r, b);
        left = first ? l : std::min(left, l);
        top = first ? t : std::min(top, t);
        right = first ? r : std::max(right, r);
        bottom = first ? b : std::max(bottom, b);
        first = false;
    }
}

void GetGroupsCentre(const std::vector<KMArrange*>& groups, int32_t& xm, int32_t& ym) {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    GetGroupsRect(groups, left, top, right, bottom);
    // Summing in 64 bits keeps two large coordinates from overflowing before halving; left 100 and
    // right 301 give 200.
    xm = static_cast<int32_t>((int64_t{left} + right) / 2);
    ym = static_cast<int32_t>((int64_t{top} + bottom) / 2);
}

void MergeFoundGroups(KMaker& maker, const std::vector<KMArrange*>& found, bool shift,
                      bool single) {
    if (found.empty()) return;
    // A box finds a group once for each of its pieces; it is selected once.
    if (!shift) maker.RemoveSelectAll();
    const std::vector<KMArrange*>& selection = maker.GetSelectA();
    // The set mirrors the selection, so duplicates in found, and groups added earlier in this
    // loop, count as already selected.
    std::unordered_set<const KMArrange*> selected(selection.begin(), selection.end());
    for (KMArrange* group : found) {
        if (selected.insert(group).second) {
            maker.AddSelect(group);
        } else if (shift && single) {
            maker.RemoveAtSelect(FindGroupIndex(selection, group));
            selected.erase(group);
        }
    }
}

void DrawGhostPiece(KDC* dc, const KMMarkEnding& piece, const KMBed& bed) {
    double rx = 0, ry = 0;
    kmdraw::Placement at;
    bed.GetMaterial().GetMatRatio(rx, ry);
    // Ghosts use the bed material's shrink factors, as the placed pieces do.
    GetShrinkFactor(at.fx, at.fy, rx, ry);
    kmdraw::DrawPolygon(dc, piece.GetOuterOutline(), at);
    kmdraw::DrawGrainArrow(dc, piece.GetSiliuLine(), piece.GetDirect(), at);
}

void DrawMoveGhost(KDC* dc, const KMaker& maker, int32_t dx, int32_t dy) {
    const KMBed* bed = maker.GetLayer() ? maker.GetLayer()->GetSelBed() : nullptr;
    if (!bed) return;
    KMGhostScope ghost(dc);
    for (const KMArrange* group : maker.GetSelectA()) {
        for (int i = 0; i < group->GetCount(); ++i) {
            // Each piece is moved as a copy, so the real pieces stay put while the ghost shows the
            // offset.
            KMMarkEnding copy(*group->GetAt(i));
            copy._Move(dx, dy);
            DrawGhostPiece(dc, copy, *bed);
        }
    }
}

KToolMSwitch::KToolMSwitch(KMScrollView& view) : KMBaseTool(view) {}

void KToolMSwitch::Enter() { m_points.clear(); }

// Unlike Enter, leaving the tool also clears the selection.
void KToolMSwitch::Exit() {
    m_points.clear();
    Maker().RemoveSelectAll();
    View().DelayEraseBkgnd(1);
}

void KToolMSwitch::Finish() {
    m_points.clear();
    // Returning to box mode restores the hover cursor on the next move.
    m_mode = kModeBox;
    View().DelayEraseBkgnd(1);
}

int KToolMSwitch::PopBoderMessageTip(const std::vector<KMArrange*>& groups) {
    return ::PopBoderMessageTip(Maker(), groups);
}

int KToolMSwitch::PopBoderRBMessageTip(const std::vector<KMArrange*>& groups) {
    return ::PopBoderRBMessageTip(Maker(), groups);
}

void KToolMSwitch::OnLButtonDown(unsigned flags, KDevicePoint, KPoint world) {
    if (!IsUsable()) return;
    KMBed* bed = SelBed();
    if (!bed) return;
    KMaker& maker = Maker();
    if (m_points.empty()) {
        KMArrange* group =
            bed->FindMArrange(View().GetKDC(), MarkerUnits(world.x), MarkerUnits(world.y));
        m_points = {world, world};
        if (flags & KViewCore::kFlagShift) {
            // A Shift press is a pick or a box: the release adds or
            // deselects, which a move would never reach.
            m_mode = kModeBox;
        } else if (group && FindGroupIndex(maker.GetSelectA(), group) >= 0) {
            m_mode = kModeMove;
        } else if (group) {
            maker.RemoveSelectAll();
            maker.AddSelect(group);
            m_mode = kModeMove;
            // The ghost shows at once; the redraws that follow lay it anew.
            DrawMoveGhost(View().GetKDC(), maker, 0, 0);
            View().ShowNow();
        } else {
            m_mode = kModeBox;
        }
        return;
    }
    // A second click during a box does nothing; the release handles the box.
    if (m_mode != kModeMove) return;
    if (flags & (KViewCore::kFlagControl | KViewCore::kFlagShift)) {
        CopySelection(*bed);
        return;
    }
    const KPoint& start = m_points[0];
    const KPoint& current = m_points[1];
    int32_t dx = 0, dy = 0;
    // MouseGRXYDown yields the offset to apply. When it fails, the move stays pending with
    // m_points kept, and the ghost keeps following.
    if (!maker.MouseGRXYDown(dx, dy, maker.GetSelectA(), MarkerUnits(start.x),
                             MarkerUnits(start.y), MarkerUnits(current.x),
                             MarkerUnits(current.y), 1, 1)) {
        return;
    }
    // The snapshot comes before the groups move, so undo restores their places.
    RecordSnapshot(maker);
    for (KMArrange* group : maker.GetSelectA()) group->_Move(dx, dy);
    Finish();
    NoteMarkerChanged(View());
    PopBoderMessageTip(maker.GetSelectA());
}

void KToolMSwitch::CopySelection(KMBed& bed) {
    KMaker& maker = Maker();
    KCopyModePresenter mode;
    KMakerUi* ui = maker.GetMakerUi();
    if (!ui || !ui->RunCopyModeDlg(mode)) {
        Finish();
        return;
    }
    // Copies are offset by the drag from the press to the current pointer.
    const int32_t dxm = UnitsBetween(m_points[0].x, m_points[1].x);
    const int32_t dym = UnitsBetween(m_points[0].y, m_points[1].y);
    int32_t xm = 0, ym = 0;
    GetGroupsCentre(maker.GetSelectA(), xm, ym);
    KMGroupCopies copies;
    for (const KMArrange* group : maker.GetSelectA()) {
        // Split groups are skipped, so they are never copied.
        if (group->IsSplit()) continue;
        std::unique_ptr<KMArrange> copy = KMGroupCopies::CopyOf(*group);
        // Flips mirror about the selection's shared centre, so copies keep their relative layout;
        // an up-down flip updates the left-right state, and a left-right flip updates the up-down
        // state.
        if (mode.m_nUD) {
            copy->_RevUD(ym);
            copy->UpdateStateLR();
        }
        if (mode.m_nLR) {
            copy->_RevLR(xm);
            copy->UpdateStateUD();
        }
        copies.Add(std::move(copy), dxm, dym);
    }
    int32_t dx = 0, dy = 0;
    // Without a free place the copies stay where the pointer put them.
    if (!maker.MouseGRXYDown(dx, dy, copies.Groups(), 0, 0, 0, 0, 1, 1)) dx = dy = 0;
    RecordSnapshot(maker);
    copies.PutOn(bed, dx, dy);
    Finish();
    NoteMarkerChanged(View());
    PopBoderMessageTip(copies.Groups());
}

void KToolMSwitch::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    if (!IsUsable()) return;
    KMBed* bed = SelBed();
    if (!bed) return;
    if (m_mode == kModeBox) {
        const bool onGroup =
            m_points.empty() &&
            bed->FindMArrange(View().GetKDC(), MarkerUnits(world.x), MarkerUnits(world.y));
        SetIconCursor(onGroup ? kCursorOnGroup : kCursorPlain);
    }
    // Without a press only the cursor changes; during a box or move the current point follows and
    // the view redraws.
    if (m_points.empty()) return;
    m_points[1] = world;
    View().DelayEraseBkgnd(0);
}

void KToolMSwitch::OnLButtonUp(unsigned flags, KDevicePoint, KPoint) {
    if (!IsUsable()) return;
    KMBed* bed = SelBed();
    if (!bed || m_points.size() != 2 || m_mode != kModeBox) return;
    KMaker& maker = Maker();
    KDC* dc = View().GetKDC();
    const KPoint& start = m_points[0];
    const KPoint& current = m_points[1];
    const double wx = dc->LToDLen(current.x - start.x);
    const double wy = dc->LToDLen(current.y - start.y);
    std::vector<KMArrange*> found;
    // The drag is measured in device pixels, so the click test holds at any zoom; a short drag
    // picks the group under the press point.
    const bool single = std::abs(wx) < kClickPixels && std::abs(wy) < kClickPixels;
    if (single) {
        if (KMArrange* group = bed->FindMArrange(dc, MarkerUnits(start.x), MarkerUnits(start.y))) {
            found.push_back(group);
        }
    } else {
        // Normalised corners let a box dragged up or left find the same groups.
        bed->FindMArrangeRect(found, dc, MarkerUnits(std::min(start.x, current.x)),
                              MarkerUnits(std::min(start.y, current.y)),
                              MarkerUnits(std::max(start.x, current.x)),
                              MarkerUnits(std::max(start.y, current.y)));
    }
    MergeFoundGroups(maker, found, (flags & KViewCore::kFlagShift) != 0, single);
    Finish();
}

void KToolMSwitch::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    if (!IsUsable()) return;
    if (!SelBed()) return;
    KMaker& maker = Maker();
    if (m_points.empty()) {
        maker.RemoveSelectAll();
        View().DelayEraseBkgnd(1);
        return;
    }
    // This drops the selection at the raw pointer offset without MouseGRXYDown and refreshes each
    // group's area and rectangle.
    if (m_mode == kModeMove) {
        RecordSnapshot(maker);
        const int32_t dx = UnitsBetween(m_points[0].x, m_points[1].x);
        const int32_t dy = UnitsBetween(m_points[0].y, m_points[1].y);
        for (KMArrange* group : maker.GetSelectA()) {
            group->_Move(dx, dy);
            group->_InitArea();
            group->_InitRect();
        }
        NoteMarkerChanged(View());
        PopBoderRBMessageTip(maker.GetSelectA());
    }
    // Any pending box or move ends here.
    Finish();
}

void KToolMSwitch::OnDraw(KDC* dc) {
    if (!IsUsable() || m_points.size() != 2) return;
    const KPoint& start = m_points[0];
    const KPoint& current = m_points[1];
    if (m_mode == kModeMove) {
        DrawMoveGhost(dc, Maker(), GhostOffset(start.x, current.x),
                      GhostOffset(start.y, current.y));
        return;
    }
    KPenScope pen(dc, kBoxColor, KPen::kDot);
    double x0 = start.x, y0 = start.y, x1 = current.x, y1 = current.y;
    // Both corners are shrunk to displayed positions before the four dotted sides are drawn.
    KMaker::ShrinkPoint(x0, y0, 0, 0);
    KMaker::ShrinkPoint(x1, y1, 0, 0);
    dc->DrawLine(x0, y0, x1, y0, KDC::kCapNone, KDC::kCapNone);
    dc->DrawLine(x1, y0, x1, y1, KDC::kCapNone, KDC::kCapNone);
    dc->DrawLine(x1, y1, x0, y1, KDC::kCapNone, KDC::kCapNone);
    dc->DrawLine(x0, y1, x0, y0, KDC::kCapNone, KDC::kCapNone);
}

// Returns 0 only when the tool is unusable; without a bed it still reports the command as handled.
int KToolMSwitch::Delete() {
    if (!IsUsable()) return 0;
    if (SelBed()) DeleteSelectedGroups(Maker(), View());
    return 1;
}

int KToolMSwitch::SelectAll() {
    if (!IsUsable()) return 0;
    if (KMBed* bed = SelBed()) SelectAllGroups(Maker(), *bed);
    return 1;
}
