/*
 * Carries out hand placement on the selected bed. A left click takes a group off the bed into the
 * controller's drag state, recording the undo snapshot first. Mouse moves then update m_current,
 * and the next left click drops the group through MouseDown or MouseSplitXDown, after phase,
 * stripe-grid or nearest-line snapping. A right press on a placed group opens a push line, and the
 * right release turns it into a move through MouseRDown. OnDraw draws the outline and also stores
 * the nearest stripe lines that the next left click snaps to.
 */
#include "marker/tools/ktoolhandmark.h"

#include <algorithm>
#include <cmath>

#include "core/draw/kdc.h"
#include "core/draw/kdcscopes.h"
#include "core/model/geometry/kangles.h"
#include "core/model/geometry/kmath.h"
#include "marker/dialogs/krotatetippresenter.h"
#include "marker/model/geometry/kmcoords.h"
#include "marker/model/geometry/kmshrink.h"
#include "marker/model/maker/kcommand.h"
#include "marker/model/maker/kmaker.h"
#include "marker/tools/kmselectionsteps.h"
#include "marker/tools/overlap/kmborderreport.h"
#include "marker/tools/overlap/kmoverlapmeasures.h"
#include "marker/view/kmscrollview.h"
#include "platform/ui/kprompt.h"

namespace {

constexpr KColorRef kGuideColor = KRgb(255, 0, 0);

}  // namespace

KToolHandMark::KToolHandMark(KMScrollView& view) : KMBaseTool(view) { Enter(); }

KToolHandMark::~KToolHandMark() { m_pushLine.clear(); }

// Runs on construction and whenever the tool becomes active: same-X on, same-Y off, no capture and
// no push in progress. The phase, m_current and any drag held by the controller are left as they
// are.
void KToolHandMark::Enter() {
    m_sameX = 1;
    m_sameY = 0;
    ReleaseCapture();
    m_pushGroup = nullptr;
    m_pushLine.clear();
}

void KToolHandMark::Exit() {
    // A grab left behind would keep every click in the view.
    ReleaseCapture();
    m_pushGroup = nullptr;
    m_pushLine.clear();
}

KMArrange* KToolHandMark::Dragged() const { return Maker().GetDraging(); }

int KToolHandMark::IsIdeal() {
    return Dragged() || Maker().GetSelectCount() > 0 ? 0 : 1;
}

int KToolHandMark::SelectAll() {
    if (!IsUsable()) return 0;
    if (KMBed* bed = SelBed()) SelectAllGroups(Maker(), *bed);
    return 1;
}

// Passes the pick point stored at pick-up and the target converted to thousandths. The
// controller's MouseDown decides whether the position is taken, and callers use that answer to
// decide on a drop.
int KToolHandMark::MoveTo(const KPoint& target) {
    const KIPoint pick = Maker().GetDragingPoint();
    return Maker().MouseDown(Dragged(), pick.x, pick.y, MarkerUnits(target.x),
                             MarkerUnits(target.y), 0);
}

// Starts from the mouse point and lets the bed replace it with the nearest grid cross, centre or
// mixed point, according to the controller's stripe type. Any other type returns the mouse point
// unchanged. Every caller has already checked that a bed is selected.
KPoint KToolHandMark::StripePoint(const KPoint& mouse) const {
    const KMBed* bed = SelBed();
    KPoint p = mouse;
    const KDC* dc = View().GetKDC();
    switch (KMaker::GetVStripType()) {
    case kStripeCross:
        bed->FindGridCrossPoint(dc, p.x, p.y, mouse.x, mouse.y);
        break;
    case kStripeCentre:
        bed->FindGridCenterPoint(dc, p.x, p.y, mouse.x, mouse.y);
        break;
    case kStripeMixed:
        bed->FindGridMixPoint(dc, p.x, p.y, mouse.x, mouse.y);
        break;
    default:
        break;
    }
    return p;
}

// The bed moves the point to the grid position matching the phase recorded by a click on a second
// matching point. An axis whose same flag is 0 passes true for that axis.
KPoint KToolHandMark::PhasePoint(const KPoint& mouse) const {
    KPoint p = mouse;
    SelBed()->_GetRevGridPointPos(p.x, p.y, m_phaseX, m_phaseY, m_sameX == 0, m_sameY == 0);
    return p;
}

// Without a group, no report is shown and 0 comes back. Otherwise the border report covers just
// this group, and the boolean tells the right-button variant apart.
int KToolHandMark::PopBoderMessageTip(KMArrange* group) {
    return group ? PopBorderReport(Maker(), {group}, false, kTipCaption) : 0;
}

int KToolHandMark::PopBoderRBMessageTip(KMArrange* group) {
    return group ? PopBorderReport(Maker(), {group}, true, kTipCaption) : 0;
}

// A snapshot is recorded here only when the dragged group did not come from this tool's own
// pick-up, which recorded one already. m_pickedFromBed is cleared either way, so the next drop
// decides afresh.
void KToolHandMark::Drop(bool rightButton) {
    KMaker& maker = Maker();
    if (Dragged() != m_pickedFromBed) RecordSnapshot(maker);
    m_pickedFromBed = nullptr;
    std::unique_ptr<KMArrange> group = maker.TakeDraging();
    KMArrange* placed = group.get();
    // When the controller refuses to place the group, it goes back into the drag state and stays
    // under the mouse, with capture and selection untouched.
    if (!maker.PushMarkEnding(group)) {
        maker.SetDraging(std::move(group));
        return;
    }
    // Once placed, the group becomes the only selection, the view is fully redrawn later and the
    // tip reports its borders.
    ReleaseCapture();
    maker.RemoveSelectAll();
    maker.AddSelect(placed);
    View().DelayEraseBkgnd(1);
    NoteMarkerChanged(View());
    rightButton ? PopBoderRBMessageTip(placed) : PopBoderMessageTip(placed);
}

void KToolHandMark::ReleaseCapture() {
    if (!m_capture) return;
    m_capture = false;
    View().ReleaseCapture();
}

void KToolHandMark::ClearPush() {
    m_pushLine.clear();
    m_pushGroup = nullptr;
}

// Only a push with a group and both line ends can move anything, and only when the line is longer
// than kPushMinPixels on screen. LToDLen turns the world distance into device pixels. For example,
// a line covering 40 pixels pushes, while one covering 16 only ends the push.
void KToolHandMark::FinishPush(bool rightTip) {
    if (m_pushGroup && m_pushLine.size() == 2) {
        const KPoint& a = m_pushLine[0];
        const KPoint& b = m_pushLine[1];
        const double pixels = View().GetKDC()->LToDLen(KMath::Distance(a.x, a.y, b.x, b.y));
        if (pixels > kPushMinPixels) {
            KMArrange* group = m_pushGroup;
            // Before the controller computes the push, the first piece's spacing is reset from its
            // source piece.
            if (group->GetCount() > 0 && group->GetSrcMarkEnding()) {
                group->GetAt(0)->SetSpace(group->GetSrcMarkEnding()->GetSpace());
            }
            int32_t dx = 0, dy = 0;
            // MouseRDown computes in dx, dy how far the group may travel from a toward b. The
            // snapshot is taken only when it reports a move, and it is taken before the group
            // moves.
            if (Maker().MouseRDown(dx, dy, group, MarkerUnits(a.x), MarkerUnits(a.y),
                                   MarkerUnits(b.x), MarkerUnits(b.y), 0)) {
                RecordSnapshot(Maker());
                group->_Move(dx, dy);
                NoteMarkerChanged(View());
                rightTip ? PopBoderRBMessageTip(group) : PopBoderMessageTip(group);
            }
        }
    }
    // The line is cleared in every case, so the next right press starts a new push.
    ClearPush();
    View().DelayEraseBkgnd(1);
}

void KToolHandMark::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    if (!IsUsable()) return;
    KMBed* bed = SelBed();
    if (!bed) return;
    KMaker& maker = Maker();
    // A left click during a push ends it with the left-button tip, then marks the document
    // modified even when nothing moved.
    if (!m_pushLine.empty()) {
        FinishPush(false);
        View().SetModified();
        return;
    }
    KMArrange* dragged = Dragged();
    KDC* dc = View().GetKDC();
    // With nothing dragged, the click picks a group: first a group's stripe matching point,
    // otherwise any group containing the point. A click on empty bed does nothing.
    if (!dragged) {
        KMPoint* unite = nullptr;
        KMArrange* group = bed->FindMUnite(dc, MarkerUnits(world.x), MarkerUnits(world.y), &unite);
        const bool atUnite = group != nullptr;
        if (!group) group = bed->FindMArrange(dc, MarkerUnits(world.x), MarkerUnits(world.y));
        if (!group) return;
        // The snapshot comes before the group leaves the bed, so undoing the
        // move brings it back where it was.
        RecordSnapshot(maker);
        m_pickedFromBed = group;
        maker.SetDraging(maker.TakeMarkEnding(group));
        // At a matching point, the pick point is that point itself, and the phase is reset to -1
        // so HasPhase stays false until a second matching point is clicked. Elsewhere, the pick
        // point is the click in thousandths.
        if (atUnite) {
            View().EraseBkgnd();
            maker.SetUnite(unite);
            maker.SetDragingPoint(KIPoint(unite->x, unite->y));
            m_phaseX = m_phaseY = -1;
        } else {
            View().DelayEraseBkgnd(1);
            maker.SetUnite(nullptr);
            maker.SetDragingPoint(KIPoint(MarkerUnits(world.x), MarkerUnits(world.y)));
            if (group->GetCount() > 0 && group->GetSrcMarkEnding()) {
                group->GetAt(0)->SetSpace(group->GetSrcMarkEnding()->GetSpace());
            }
        }
        View().SetModified();
        KCommand::SendCommand(KMScrollView::kCmdPlacementsChanged, 0);
        m_current = world;
        return;
    }
    // While a matching point is held, a click on another matching point only records the phase
    // from that point's position in millimetres, and the group stays dragged. Otherwise a stripe
    // type other than any snaps to the grid and drops whatever MoveTo answers; failing that, a
    // recorded phase snaps and drops only when MoveTo succeeds.
    if (maker.GetUnite()) {
        KMPoint* other = nullptr;
        if (bed->FindMUnite(dc, MarkerUnits(world.x), MarkerUnits(world.y), &other) && other) {
            int col = 0, row = 0;
            bed->_GetGridPointPos(col, row, m_phaseX, m_phaseY, other->x * kmcoords::kMillimetresPerUnit,
                                  other->y * kmcoords::kMillimetresPerUnit);
            return;
        }
        if (KMaker::GetVStripType() != kStripeAny) {
            MoveTo(StripePoint(world));
            Drop(false);
            return;
        }
        if (HasPhase()) {
            if (MoveTo(PhasePoint(world))) Drop(false);
            return;
        }
    }
    // Uses the lines that OnDraw found for the last drawn outline. Each axis whose outline edge
    // lies within kSnapReach of its line is shifted by the gap. For example, an edge at 103.5 mm
    // and a line at 100 mm shift that axis by -3.5 mm, while a 12 mm gap is ignored.
    if (maker.GetNearstGridLine()) {
        KPoint target = world;
        bool snapped = false;
        if (m_foundX && std::abs(m_lineX - m_edgeX) < kSnapReach) {
            target.x += m_lineX - m_edgeX;
            snapped = true;
        }
        if (m_foundY && std::abs(m_lineY - m_edgeY) < kSnapReach) {
            target.y += m_lineY - m_edgeY;
            snapped = true;
        }
        if (snapped) {
            if (MoveTo(target)) Drop(false);
            return;
        }
    }
    // Otherwise MouseSplitXDown works out the move from the pick point to the click. When it
    // accepts, Drop's snapshot rule is applied here first, before the move, and m_pickedFromBed is
    // set so Drop adds no second snapshot.
    const KIPoint pick = maker.GetDragingPoint();
    int32_t dx = 0, dy = 0;
    if (maker.MouseSplitXDown(dx, dy, dragged, pick.x, pick.y, MarkerUnits(world.x),
                              MarkerUnits(world.y), 1)) {
        if (dragged != m_pickedFromBed) RecordSnapshot(maker);
        m_pickedFromBed = dragged;  // recorded already
        dragged->_Move(dx, dy);
        Drop(false);
    }
}

// With a held matching point and a phase, the cursor shows which of the same-X and same-Y flags
// are on. Otherwise it shows whether the mouse is over a matching point. SetIconCursor ignores an
// unchanged id, so calling this on every move keeps the cursor steady.
void KToolHandMark::SetDragCursor(const KPoint& world) {
    if (Maker().GetUnite() && HasPhase()) {
        SetIconCursor(m_sameX && m_sameY ? kCursorSameXY
                      : m_sameX          ? kCursorSameX
                      : m_sameY          ? kCursorSameY
                                         : kCursorSameNone);
        return;
    }
    KMPoint* unite = nullptr;
    const bool onUnite =
        SelBed()->FindMUnite(View().GetKDC(), MarkerUnits(world.x), MarkerUnits(world.y),
                             &unite) != nullptr;
    SetIconCursor(onUnite ? kCursorOnUnite : kCursorIdle);
}

void KToolHandMark::OnMouseMove(unsigned, KDevicePoint device, KPoint world) {
    if (!IsUsable() || !SelBed()) return;
    // During a push, only the line's end follows the mouse.
    if (!m_pushLine.empty()) {
        m_pushLine[1] = world;
        View().DelayEraseBkgnd(0);
        return;
    }
    SetDragCursor(world);
    if (!Dragged()) return;
    // The mouse is captured while a dragged group is over the view's rectangle, so moves and the
    // drop click keep arriving. Leaving the rectangle gives the mouse back and skips the update,
    // so the outline stays at the last point inside.
    const KDeviceRect rect = View().GetKDC()->GetViewRect();
    const bool inside = device.x >= rect.left && device.x < rect.right && device.y >= rect.top &&
                        device.y < rect.bottom;
    if (inside) {
        if (!m_capture) m_capture = View().SetCapture();
    } else if (m_capture) {
        ReleaseCapture();
        View().DelayEraseBkgnd(1);
        return;
    }
    // With a matching point held, the outline follows the phase- or stripe-snapped point.
    // Otherwise it follows the raw point, and a single hemmed piece may be turned by OnPATHem.
    if (Maker().GetUnite()) {
        m_current = HasPhase() ? PhasePoint(world) : StripePoint(world);
    } else {
        m_current = world;
        OnPATHem();
    }
    View().DelayEraseBkgnd(0);
}

void KToolHandMark::OnRButtonDown(unsigned, KDevicePoint, KPoint world) {
    if (!IsUsable()) return;
    KMBed* bed = SelBed();
    if (!bed) return;
    KMaker& maker = Maker();
    // A right press while dragging snaps with the phase before the stripe grid, the reverse of the
    // left click's order. It then drops whatever MoveTo answers, showing the right-button border
    // tip.
    if (Dragged()) {
        KPoint target = world;
        if (maker.GetUnite() && HasPhase()) {
            target = PhasePoint(world);
        } else if (maker.GetUnite() && KMaker::GetVStripType() != kStripeAny) {
            target = StripePoint(world);
        }
        MoveTo(target);
        Drop(true);
        return;
    }
    // A right press while a push line is still open cancels it without moving anything.
    if (!m_pushLine.empty()) {
        ClearPush();
        View().DelayEraseBkgnd(1);
        return;
    }
    // On a placed group a push starts: the controller's drag state is cleared, the line starts and
    // ends at the click, and OnMouseMove then moves its end.
    if (KMArrange* group =
            bed->FindMArrange(View().GetKDC(), MarkerUnits(world.x), MarkerUnits(world.y))) {
        maker.SetDraging(nullptr);
        maker.SetUnite(nullptr);
        maker.SetDragingPoint(KIPoint(0, 0));
        View().DelayEraseBkgnd(1);
        NoteMarkerChanged(View());
        m_current = world;
        m_pushGroup = group;
        m_pushLine = {world, world};
        return;
    }
    // A right press on empty bed only clears the selection.
    if (maker.GetSelectCount() > 0) {
        maker.RemoveSelectAll();
        View().DelayEraseBkgnd(1);
    }
}

// Releasing the right button ends the push opened by OnRButtonDown, moving the group when the line
// is long enough.
void KToolHandMark::OnRButtonUp(unsigned, KDevicePoint, KPoint) {
    if (!IsUsable() || !SelBed() || !m_pushGroup) return;
    FinishPush(true);
}

void KToolHandMark::OnRButtonDblClk(unsigned, KDevicePoint, KPoint world) {
    // Does nothing during a push or a drag.
    if (!IsUsable() || m_pushGroup || Dragged()) return;
    KMBed* bed = SelBed();
    if (!bed) return;
    KMArrange* group =
        bed->FindMArrange(View().GetKDC(), MarkerUnits(world.x), MarkerUnits(world.y));
    if (!group) return;
    KMaker& maker = Maker();
    RecordSnapshot(maker);
    // Before the group is freed, it is taken out of the selection. For a split group, every
    // selected part with its UUID is removed, scanning from the end so removals keep lower indices
    // valid. For a plain group, only its one entry is removed.
    const std::vector<KMArrange*>& selection = maker.GetSelectA();
    for (int i = maker.GetSelectCount() - 1; i >= 0; --i) {
        const KMArrange* selected = selection[static_cast<size_t>(i)];
        const bool same = group->IsSplit() ? selected->GetUUID() == group->GetUUID()
                                           : selected == group;
        if (same) {
            maker.RemoveAtSelect(i);
            if (!group->IsSplit()) break;
        }
    }
    maker.CancelMarkEnding(maker.TakeMarkEnding(group));
    NoteMarkerChanged(View());
    View().DelayEraseBkgnd(1);
}

int KToolHandMark::Delete() {
    if (!IsUsable()) return 0;
    if (SelBed()) DeleteSelectedGroups(Maker(), View());
    return 1;
}

// Counts the source's placed left and right copies on the bed. Flipping a left group needs one
// more right copy within GetRDouble times GetPATCount, and a right group likewise for the left
// side. For example, with 2 sets, a factor of 1 and 2 right copies placed, 3 > 2, so the user is
// asked and the flip goes on only on agreement. Without a source or bed, the flip is allowed.
bool KToolHandMark::PairCheck(const KMArrange& group, bool upDown) {
    const KMMarkEnding* source = group.GetSrcMarkEnding();
    KMBed* bed = SelBed();
    if (!source || !bed) return true;
    const int sets = source->GetPATCount();
    int placedLeft = 0, placedRight = 0;
    bed->ComputerAPATPieceCount(source, &placedLeft, &placedRight);
    const char* question = nullptr;
    if (group.GetPATLeft() && placedRight + 1 > source->GetRDouble() * sets) {
        question = upDown ? "右片已经排完,不能上下翻转! 是否强制翻片?"
                          : "右片已经排完,不能左右翻转!是否强制翻片?";
    } else if (!group.GetPATLeft() && placedLeft + 1 > source->GetLDouble() * sets) {
        question = upDown ? "左片已经排完,不能上下翻转! 是否强制翻片?"
                          : "左片已经排完,不能左右翻转!是否强制翻片?";
    }
    return !question || KPrompt::Ask(question, upDown ? "上下翻转" : "左右翻转");
}

// Turns about the pick point, so the point under the mouse stays put. The local angle is read
// before _Rotate changes the group, then the state and rectangle follow. When CanRotateArrange
// refuses, nothing happens.
void KToolHandMark::TurnDragged(double degrees) {
    KMArrange* group = Dragged();
    if (!CanRotateArrange(Maker(), group)) return;
    const KIPoint pick = Maker().GetDragingPoint();
    const double angle = KMath::Radian(degrees);
    const double local = group->GetLocalRotateA(pick.x, pick.y, angle);
    group->_Rotate(pick.x, pick.y, angle);
    group->UpdateStateRotate(local);
    group->_InitRect();
}

int KToolHandMark::Command(unsigned message, unsigned key, int32_t value) {
    // Messages other than key down are accepted and ignored.
    if (message != kKeyDownMessage) return 1;
    if (!IsUsable()) return 0;
    KMBed* bed = SelBed();
    if (!bed) return 0;
    KMaker& maker = Maker();
    KMArrange* dragged = Dragged();
    // With nothing dragged, keys act on the whole selection through the controller's static calls.
    // For example, an arrow with value 500 moves it 0.5 mm. The flip and turn checks look only at
    // the first selected group. Any key, even one matching nothing, still renumbers, redraws and
    // marks the marker changed.
    if (!dragged) {
        if (maker.GetSelectCount() == 0) return 1;
        double degrees = 0;
        if (key >= kKeyLeft && key <= kKeyDown) {
            const double d = value * kmcoords::kMillimetresPerUnit;
            KMaker::MoveMarkEnding(key == kKeyLeft ? -d : key == kKeyRight ? d : 0,
                                   key == kKeyUp ? -d : key == kKeyDown ? d : 0);
        } else if (key == kKeyF9 || key == kKeyF10) {
            if (!PairCheck(*maker.GetSelectAt(0), key == kKeyF9)) return 1;
            key == kKeyF9 ? KMaker::RevUDMarkEnding() : KMaker::RevLRMarkEnding();
        } else if (key == kKeyF12 || TurnOfKey(key, degrees)) {
            // F12's value is read in thousandths of a degree, so 2500 turns 2.5 degrees.
            if (key == kKeyF12) degrees = value * kmcoords::kMillimetresPerUnit;
            if (CanRotateArrange(maker, maker.GetSelectAt(0))) {
                KMaker::RotateMarkEnding(KMath::Radian(degrees));
            }
        }
        bed->FillSuitN();
        View().DelayEraseBkgnd(1);
        NoteMarkerChanged(View());
        return 1;
    }
    // With a matching point and a phase, the arrows only toggle the flags (left sets same-X, right
    // clears it, up sets same-Y, down clears it) and refresh the cursor.
    if (maker.GetUnite() && HasPhase()) {
        if (key == kKeyLeft) m_sameX = 1;
        if (key == kKeyUp) m_sameY = 1;
        if (key == kKeyRight) m_sameX = 0;
        if (key == kKeyDown) m_sameY = 0;
        SetDragCursor(m_current);
        View().DelayEraseBkgnd(0);
        return 1;
    }
    // Otherwise keys turn or flip the dragged group about the pick point: F11 by minus half a
    // turn, F12 by value thousandths of a degree (none for 0). Other keys do nothing. A light
    // redraw follows, since the group is still only in the drag state.
    double degrees = 0;
    if (key == kKeyF11) {
        TurnDragged(-kHalfTurnDegrees);
    } else if (key == kKeyF12) {
        if (value != 0) TurnDragged(value * kmcoords::kMillimetresPerUnit);
    } else if (TurnOfKey(key, degrees)) {
        TurnDragged(degrees);
    } else if (key == kKeyF9 || key == kKeyF10) {
        if (!PairCheck(*dragged, key == kKeyF9)) return 1;
        const KIPoint pick = maker.GetDragingPoint();
        // Flips mirror about the pick point's row or column, so the pick point stays under the
        // mouse.
        if (key == kKeyF9) {
            dragged->_RevUD(pick.y);
            dragged->UpdateStateLR();
        } else {
            dragged->_RevLR(pick.x);
            dragged->UpdateStateUD();
        }
        dragged->_InitRect();
    } else {
        return 1;
    }
    View().DelayEraseBkgnd(0);
    return 1;
}

// Only a dragged single piece that can hem and whose hem state is not 1 is turned. A copy moved to
// the current point is measured against the borders, and the hem's first segment gives the foot
// fx, fy of the pick point. The target lies at that distance toward -x when left > 0, else -y when
// top > 0, else +y when bottom < 0; otherwise nothing happens. The group turns about the pick
// point by the angle from the foot to the target, unless that angle is 0.
void KToolHandMark::OnPATHem(long) {
    KMArrange* group = Dragged();
    if (!group || group->GetCount() != 1) return;
    const KMMarkEnding* piece = group->GetAt(0);
    if (!piece->CanHem() || piece->GetHemState() == 1) return;
    const KIPoint pick = Maker().GetDragingPoint();
    KMMarkEnding copy(*piece);
    copy._Move(MarkerUnits(m_current.x) - pick.x, MarkerUnits(m_current.y) - pick.y);
    int32_t left = 0, top = 0, bottom = 0;
    if (!GetPieceBorderDistance(Maker(), left, top, bottom, &copy)) return;
    const KMComline& hem = piece->GetHemLine();
    if (hem.x.size() < 2) return;
    const double px = pick.x, py = pick.y;
    double fx = 0, fy = 0;
    KMath::MapPoint(fx, fy, px, py, hem.x[0], hem.y[0], hem.x[1], hem.y[1]);
    const double d = KMath::Distance(px, py, fx, fy);
    double tx = px, ty = py;
    if (left > 0) {
        tx = px - d;
    } else if (top > 0) {
        ty = py - d;
    } else if (bottom < 0) {
        ty = py + d;
    } else {
        return;
    }
    const double angle = KMath::Angle(px, py, fx, fy, tx, ty);
    if (angle == 0) return;
    const double local = group->GetLocalRotateA(pick.x, pick.y, angle);
    group->_Rotate(pick.x, pick.y, angle);
    group->UpdateStateRotate(local);
    group->_InitRect();
}

// Takes the first piece's outer outline grown by its spacing and shrinks it about the pick point
// by the material's factors. The current point is shrunk about the origin, and each outline point,
// in thousandths, becomes millimetres from it. For example, an unshrunk point 2000 units right of
// the pick point lands 2 mm right of the current point.
bool KToolHandMark::DragOutline(std::vector<double>& xs, std::vector<double>& ys) const {
    const KMArrange* group = Dragged();
    if (!group || group->GetCount() == 0) return false;
    const KMMarkEnding* piece = group->GetAt(0);
    KMOutline outline = piece->GetOuterOutline();
    outline._Expand(piece->GetSpace());
    double rx = 0, ry = 0, fx = 0, fy = 0;
    SelBed()->GetMaterial().GetMatRatio(rx, ry);
    GetShrinkFactor(fx, fy, rx, ry);
    const KIPoint pick = Maker().GetDragingPoint();
    double cx = m_current.x, cy = m_current.y;
    ApplyShrink(cx, cy, 0, 0, fx, fy);
    xs.clear();
    ys.clear();
    for (size_t i = 0; i < outline.x.size(); ++i) {
        double x = outline.x[i], y = outline.y[i];
        ApplyShrink(x, y, pick.x, pick.y, fx, fy);
        xs.push_back(cx + (x - pick.x) * kmcoords::kMillimetresPerUnit);
        ys.push_back(cy + (y - pick.y) * kmcoords::kMillimetresPerUnit);
    }
    return !xs.empty();
}

void KToolHandMark::OnDraw(KDC* dc) {
    const KMBed* bed = SelBed();
    if (!bed) return;
    // A push draws only its arrow from start to end, both ends shrunk about the origin.
    if (m_pushLine.size() == 2) {
        double x0 = m_pushLine[0].x, y0 = m_pushLine[0].y;
        double x1 = m_pushLine[1].x, y1 = m_pushLine[1].y;
        KMaker::ShrinkPoint(x0, y0, 0, 0);
        KMaker::ShrinkPoint(x1, y1, 0, 0);
        dc->DrawLine(x0, y0, x1, y1, KDC::kCapNone, KDC::kCapArrow);
        return;
    }
    std::vector<double> xs, ys;
    const bool dragging = DragOutline(xs, ys);
    if (dragging) dc->DrawPolygon(xs.data(), ys.data(), static_cast<int>(xs.size()));
    KMaker& maker = Maker();
    // With a matching point held, a stripe grid and no phase, dotted cross-hairs through the
    // current point span the client area, whose corners are converted to world coordinates.
    if (dragging && maker.GetUnite() && !HasPhase() && KMaker::GetVStripType() != kStripeAny) {
        KPenScope pen(dc, kGuideColor, KPen::kDot);
        const KDeviceRect client = View().GetClientRect();
        const KDevicePoint corners[2] = {{client.left, client.top}, {client.right, client.bottom}};
        KPoint world[2];
        dc->DPtoLP(corners, world, 2);
        dc->DrawLine(m_current.x, world[0].y, m_current.x, world[1].y, KDC::kCapNone, KDC::kCapNone);
        dc->DrawLine(world[0].x, m_current.y, world[1].x, m_current.y, KDC::kCapNone, KDC::kCapNone);
    }
    // The found flags are reset on every draw, so a left click snaps only to lines found for the
    // outline drawn last. Without nearest-line mode or a drag, nothing is found.
    m_foundX = m_foundY = false;
    if (!maker.GetNearstGridLine() || !dragging) return;
    const double l = *std::min_element(xs.begin(), xs.end());
    const double r = *std::max_element(xs.begin(), xs.end());
    const double t = *std::min_element(ys.begin(), ys.end());
    const double b = *std::max_element(ys.begin(), ys.end());
    // The bed gets the drawn outline's bounding box and reports for each axis whether a line was
    // found, the outline edge nearest it and the line. Lines within kSnapReach are drawn dotted
    // across the marker range, converted to millimetres.
    bed->FindNearestGridLine(m_foundX, m_edgeX, m_lineX, m_foundY, m_edgeY, m_lineY, l, t, r, b);
    int32_t ml = 0, mt = 0, mr = 0, mb = 0;
    bed->GetMarkerRange(ml, mt, mr, mb);
    KPenScope pen(dc, kGuideColor, KPen::kDot);
    if (m_foundX && std::abs(m_lineX - m_edgeX) < kSnapReach) {
        dc->DrawLine(m_lineX, mt * kmcoords::kMillimetresPerUnit, m_lineX, mb * kmcoords::kMillimetresPerUnit, KDC::kCapNone, KDC::kCapNone);
    }
    if (m_foundY && std::abs(m_lineY - m_edgeY) < kSnapReach) {
        dc->DrawLine(ml * kmcoords::kMillimetresPerUnit, m_lineY, mr * kmcoords::kMillimetresPerUnit, m_lineY, KDC::kCapNone, KDC::kCapNone);
    }
}
