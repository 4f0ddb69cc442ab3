/*
 * Cuts one placed group in two along a line the user draws. The first left click selects the group
 * under the pointer, the next starts the line held by the axis-line base, and the one after passes
 * the line to CutAlongLine. CutAlongLine turns the line's millimetre ends into integer units and
 * calls AxisCut when the base reports an axis, else FreeCut. Both run the seam dialog and hand the
 * allowance in millimetres to Cut, which swaps in the halves, records undo and calls
 * GoForwardTool. A right click first drops the line, then the selection.
 */
#include "marker/tools/ktoolmcut.h"

#include <cstdlib>
#include <memory>

#include "core/model/registry/kundomanage.h"
#include "core/model/values/klenunit.h"
#include "marker/dialogs/khempresenter.h"
#include "marker/model/arrange/kmarrange.h"
#include "marker/model/cut/kcutarrange.h"
#include "marker/model/geometry/kmcoords.h"
#include "marker/model/maker/kcommand.h"
#include "marker/model/maker/kmaker.h"
#include "marker/model/maker/kmakerui.h"
#include "marker/view/kmscrollview.h"

namespace {


// Truncates toward zero, so positive coordinates round down and negative ones round up.
int32_t WorldToUnits(double mm) { return static_cast<int32_t>(mm * kmcoords::kUnitsPerMillimetre); }

}  // namespace

// A line in progress counts as busy even with a selection; otherwise the tool is idle only with an
// empty selection.
int KToolMCut::IsIdeal() {
    if (!KMaker::GetMaker()) return 1;
    if (m_line.HasLine()) return 0;
    return Maker().GetSelectCount() == 0 ? 1 : 0;
}

void KToolMCut::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    KMBed* bed = SelBed();
    if (!IsUsable() || !bed || Maker().GetDraging()) return;
    if (!m_line.HasLine()) {
        KMArrange* hit = bed->FindMArrange(View().GetKDC(), WorldToUnits(world.x), WorldToUnits(world.y));
        // A click on the group that is already the sole selection falls through so it can start
        // the line; a click on any other group replaces the selection and ends there.
        const bool onlySelected = Maker().GetSelectCount() == 1 && Maker().GetSelectAt(0) == hit;
        if (hit && !onlySelected) {
            Maker().RemoveSelectAll();
            Maker().AddSelect(hit);
            View().DelayEraseBkgnd(1);
            return;
        }
    }
    if (Maker().GetSelectCount() != 1) return;
    if (!m_line.HasLine()) {
        m_line.Start(world);
        return;
    }
    // The view may have gone on to the linked tool; the line ends here
    // either way.
    CutAlongLine(Maker().GetSelectAt(0));
    m_line.Clear();
    View().EraseBkgnd();
}

bool KToolMCut::CutAlongLine(KMArrange* group) {
    const int32_t sx = WorldToUnits(m_line.GetStart().x), sy = WorldToUnits(m_line.GetStart().y);
    const int32_t ex = WorldToUnits(m_line.GetEnd().x), ey = WorldToUnits(m_line.GetEnd().y);
    return m_line.GetAxis() ? AxisCut(group, sx, sy, ex, ey) : FreeCut(group, sx, sy, ex, ey);
}

bool KToolMCut::FreeCut(KMArrange* group, int32_t sx, int32_t sy, int32_t ex, int32_t ey) {
    const KLenUnit* unit = Maker().GetLenUnitTable()->GetCurrLenUnit();
    KHemPresenter hem(unit);
    hem.m_nFlag = 0;
    // The dialog works in the current length unit, so the default is converted out for display and
    // the answer converted back in. Without a unit, millimetres pass through unchanged.
    hem.m_dAllowance = unit ? unit->ConvertOut(kDefaultAllowance) : kDefaultAllowance;
    KMakerUi* ui = Maker().GetMakerUi();
    if (!ui || !ui->RunHemDlg(hem)) return false;
    const double allowance = unit ? unit->ConvertIn(hem.m_dAllowance) : hem.m_dAllowance;
    return Cut(group, sx, sy, ex, ey, allowance);
}

bool KToolMCut::AxisCut(KMArrange* group, int32_t sx, int32_t sy, int32_t ex, int32_t ey) {
    if (group->GetCount() == 0) return false;
    KMOutline outer = group->GetAt(0)->GetOuterOutline();
    outer._InitRect();
    const int32_t left = outer.m_left, top = outer.m_top;
    const bool vertical = std::abs(ex - sx) < std::abs(ey - sy);
    const int32_t p = vertical ? sx - left : sy - top;
    const KLenUnit* unit = Maker().GetLenUnitTable()->GetCurrLenUnit();
    const auto out = [unit](double mm) { return unit ? unit->ConvertOut(mm) : mm; };
    const auto in = [unit](double shown) { return unit ? unit->ConvertIn(shown) : shown; };
    KHemPresenter hem(unit);
    hem.m_nFlag = 1;
    hem.m_dPosition = out(p * kmcoords::kMillimetresPerUnit);
    hem.m_dAllowance = out(kDefaultAllowance);
    KMakerUi* ui = Maker().GetMakerUi();
    if (!ui || !ui->RunHemDlg(hem)) return false;
    const double allowance = in(hem.m_dAllowance);
    // The confirmed offset is measured again from the first piece's left or top edge, and the
    // straight cut keeps the drawn line's own y or x ends.
    const int32_t c = WorldToUnits(in(hem.m_dPosition));
    if (vertical) return Cut(group, left + c, sy, left + c, ey, allowance);
    return Cut(group, sx, top + c, ex, top + c, allowance);
}

bool KToolMCut::Cut(KMArrange* group, int32_t ax, int32_t ay, int32_t bx, int32_t by,
                    double allowance) {
    std::unique_ptr<KMArrange> half1, half2;
    if (!CutArrange(half1, half2, group, ax, ay, bx, by, allowance)) return false;
    // The undo step is recorded only after CutArrange succeeds, so a line that misses the group
    // adds none.
    if (KUndoManage* undo = Maker().GetUndoManage()) undo->_AddTail();
    Maker().CutMarkEnding(group, std::move(half1), std::move(half2));
    Maker().RemoveSelectAll();
    View().SetModified();
    KCommand::SendCommand(KMScrollView::kCmdPlacementsChanged, 0);
    KMScrollView::GoForwardTool();
    return true;
}

void KToolMCut::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    if (!IsUsable()) return;
    if (!SelBed()) {
        if (Maker().GetLayer()) SetIconCursor(kCursorNoBed);
        return;
    }
    SetIconCursor(kCursorCut);
    if (m_line.HasLine()) {
        m_line.SetEnd(world);
        View().DelayEraseBkgnd(0);
    }
}

void KToolMCut::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    if (!IsUsable() || !SelBed()) return;
    if (m_line.HasLine()) {
        m_line.Clear();
    } else if (Maker().GetSelectCount() > 0) {
        Maker().RemoveSelectAll();
    } else {
        return;
    }
    View().EraseBkgnd();
}

void KToolMCut::OnDraw(KDC* dc) {
    if (IsUsable()) DrawLine(dc);
}
