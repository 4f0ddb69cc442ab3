/*
 * Drags the grain line of one placed group. A left click on a grain line grip selects its group
 * and starts an edit, each move changes the line in place by grip, and the next left or right
 * click ends it. m_points keeps the previous pointer position that each move's delta starts from.
 * EditedLine yields the line only while the starting group is still first selected and on the
 * selected bed; otherwise the move ends the edit. OnDraw draws the edited line, shrunk for
 * display.
 */
#include "marker/tools/ktoolmsiliu.h"

#include "core/draw/integer/kipoint.h"
#include "core/draw/kdc.h"
#include "core/draw/kdcscopes.h"
#include "core/model/geometry/kmath.h"
#include "marker/model/geometry/kmcoords.h"
#include "marker/model/maker/kmaker.h"
#include "marker/tools/kmselectionsteps.h"
#include "marker/view/kmdraw.h"
#include "marker/view/kmscrollview.h"

namespace {
constexpr KColorRef kEditColor = KRgb(255, 0, 0);
}  // namespace

KToolMSiLiu::KToolMSiLiu(KMScrollView& view) : KMBaseTool(view) {}

int KToolMSiLiu::IsIdeal() {
    if (!Maker().GetLayer()) return 1;
    // With no layer the tool is idle; otherwise an edit or any selection makes it busy.
    return !IsEditing() && Maker().GetSelectCount() == 0 ? 1 : 0;
}

KMComline* KToolMSiLiu::EditedLine() const {
    const KMaker& maker = Maker();
    if (!m_group || maker.GetSelectCount() == 0 || maker.GetSelectAt(0) != m_group) return nullptr;
    // Undo or a change of bed may have left the pointer behind.
    const KMBed* bed = SelBed();
    // The stored pointer is checked against the bed before any use.
    if (!bed || bed->FindMArrange(m_group) < 0) return nullptr;
    KMArrange* group = maker.GetSelectAt(0);
    if (group->GetCount() == 0) return nullptr;
    KMComline& line = group->GetAt(0)->GetSiliuLine();
    // A line with fewer than two points has no segment to move along, so it is not edited.
    return line.GetPointCount() >= 2 ? &line : nullptr;
}

void KToolMSiLiu::EndEdit() {
    m_points.clear();
    m_group = nullptr;
    View().EraseBkgnd();
}

void KToolMSiLiu::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    if (!IsUsable() || !SelBed() || Maker().GetDraging()) return;
    if (IsEditing()) {
        EndEdit();
        return;
    }
    int grip = -1;
    KMArrange* group = SelBed()->FindMSL(View().GetKDC(), MarkerUnits(world.x),
                                         MarkerUnits(world.y), &grip);
    if (!group) return;
    m_grip = grip;
    // Both entries start at the click; only the first is updated afterwards, as the base of the
    // next move's delta.
    m_points = {world, world};
    m_group = group;
    Maker().RemoveSelectAll();
    Maker().AddSelect(group);
    View().DelayEraseBkgnd(1);
}

void KToolMSiLiu::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    if (!IsUsable()) return;
    KMBed* bed = SelBed();
    if (!bed) {
        SetIconCursor(kCursorNoBed);
        return;
    }
    if (!IsEditing()) {
        int grip = -1;
        const bool on = bed->FindMSL(View().GetKDC(), MarkerUnits(world.x), MarkerUnits(world.y),
                                     &grip) != nullptr;
        // The grip index from FindMSL offsets the cursor id, one cursor per grip.
        SetIconCursor(on ? kCursorGrip0 + grip : kCursorPlain);
        return;
    }
    SetIconCursor(kCursorGrip0 + m_grip);
    KMComline* line = EditedLine();
    if (!line) {
        // The group the edit began on is no longer the first selected (another
        // tool changed the selection): the edit ends, the line unchanged.
        EndEdit();
        return;
    }
    const KPoint& last = m_points[0];
    if (m_grip == kFirstEnd) {
        double fx = 0, fy = 0;
        // The pointer is mapped against the segment from point 0 to point 1, converted to
        // millimetres; the result, back in units, becomes the new first end.
        KMath::MapPoint(fx, fy, world.x, world.y, line->x[0] * kmcoords::kMillimetresPerUnit,
                        line->y[0] * kmcoords::kMillimetresPerUnit, line->x[1] * kmcoords::kMillimetresPerUnit,
                        line->y[1] * kmcoords::kMillimetresPerUnit);
        line->x[0] = MarkerUnits(fx);
        line->y[0] = MarkerUnits(fy);
    } else {
        // Each position is converted before subtracting, so the delta is the difference of integer
        // positions rather than a truncated millimetre difference.
        const int32_t dx = MarkerUnits(world.x) - MarkerUnits(last.x);
        const int32_t dy = MarkerUnits(world.y) - MarkerUnits(last.y);
        // The second-end grip moves only point 1; the whole-line grip moves every point by the
        // same delta.
        const size_t from = m_grip == kSecondEnd ? 1 : 0;
        const size_t to = m_grip == kSecondEnd ? 2 : line->x.size();
        for (size_t i = from; i < to; ++i) {
            line->x[i] += dx;
            line->y[i] += dy;
        }
    }
    m_points[0] = world;
    View().SetModified();
    View().EraseBkgndOT();
}

void KToolMSiLiu::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    if (!IsUsable() || !SelBed()) return;
    if (IsEditing()) {
        EndEdit();
    } else if (Maker().GetSelectCount() > 0) {
        Maker().RemoveSelectAll();
        View().EraseBkgnd();
    }
}

void KToolMSiLiu::OnDraw(KDC* dc) {
    if (!IsUsable() || Maker().GetSelectCount() == 0) return;
    KPenScope pen(dc, kEditColor);
    const KMComline* line = IsEditing() ? EditedLine() : nullptr;
    if (!line) return;
    // A shrunk copy is drawn so the stored line keeps its unshrunk units.
    KMComline shown(*line);
    for (size_t i = 0; i < shown.x.size(); ++i) {
        double x = shown.x[i], y = shown.y[i];
        KMaker::ShrinkPoint(x, y, 0, 0);
        shown.x[i] = KIPoint::Trunc(x);
        shown.y[i] = KIPoint::Trunc(y);
    }
    kmdraw::DrawGrainArrow(dc, shown, true, kmdraw::Placement{});
}
