/*
 * Adds a second copy of the marker turned a half turn, offset by a vector picked with the mouse.
 * The first left click on a bed with placed groups sets both points. Mouse moves then track the
 * second point and redraw a ghost: the first piece of each group, mirrored and shifted. The next
 * left click calls Place, which builds the copies and asks the maker for a free offset. On success
 * it records an undo snapshot, puts the copies on the bed, disarms the tool and moves the view to
 * its next tool. A right click during the pick cancels it and disarms.
 */
#include "marker/tools/ktoolmtaopai.h"

#include <memory>

#include "core/draw/kdc.h"
#include "marker/model/maker/kmaker.h"
#include "marker/tools/kmghostscope.h"
#include "marker/tools/kmgroupcopies.h"
#include "marker/tools/kmselectionsteps.h"
#include "marker/tools/ktoolmswitch.h"
#include "marker/tools/overlap/kmborderreport.h"
#include "marker/view/kmscrollview.h"

KToolMTaoPai::KToolMTaoPai(KMScrollView& view) : KMBaseTool(view) { Enter(); }

void KToolMTaoPai::Enter() {
    m_armed = 1;
    m_points.clear();
}

void KToolMTaoPai::Exit() {
    m_points.clear();
    m_armed = 0;
}

int KToolMTaoPai::PopBoderMessageTip(const std::vector<KMArrange*>& groups) {
    return ::PopBoderMessageTip(Maker(), groups);
}

KMBed* KToolMTaoPai::ActiveBed() {
    if (!IsUsable() || !m_armed) return nullptr;
    return SelBed();
}

void KToolMTaoPai::Centre(const KMBed& bed, int32_t& xm, int32_t& ym) {
    std::vector<KMArrange*> all;
    bed.CollectMarkedArrange(all);
    GetGroupsCentre(all, xm, ym);
}

void KToolMTaoPai::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    KMBed* bed = ActiveBed();
    // With no placed groups there is nothing to copy, so no pick begins.
    if (!bed || bed->GetArrange().empty()) return;
    if (m_points.empty()) {
        // Both points start at the click, so the vector is zero until the mouse moves.
        m_points = {world, world};
        return;
    }
    Place(*bed);
}

void KToolMTaoPai::Place(KMBed& bed) {
    KMaker& maker = Maker();
    int32_t xm = 0, ym = 0;
    Centre(bed, xm, ym);
    // The pick vector is converted to marker units, the same units as the centre from Centre.
    const int32_t dxm = MarkerUnits(m_points[1].x - m_points[0].x);
    const int32_t dym = MarkerUnits(m_points[1].y - m_points[0].y);
    KMGroupCopies copies;
    for (const auto& group : bed.GetArrange()) {
        if (group->IsSplit()) continue;
        std::unique_ptr<KMArrange> copy = KMGroupCopies::CopyOf(*group);
        // The copy is mirrored up-down about ym and then left-right about xm. Together these two
        // mirrors make the half turn, and each one is followed by the UpdateState call shown.
        copy->_RevUD(ym);
        copy->UpdateStateLR();
        copy->_RevLR(xm);
        copy->UpdateStateUD();
        // Each copy is offset by the pick vector before the maker searches for a place.
        copies.Add(std::move(copy), dxm, dym);
    }
    int32_t dx = 0, dy = 0;
    // No free place: the copies go, the pick stays for another try.
    if (!maker.MouseGRXYDown(dx, dy, copies.Groups(), 0, 0, 0, 0, 1, 0)) return;
    // The snapshot is taken only once a free place is found, so a failed try leaves no undo step.
    RecordSnapshot(maker);
    // The copies go on the bed with the extra offset the maker returned.
    copies.PutOn(bed, dx, dy);
    m_armed = 0;
    m_points.clear();
    View().DelayEraseBkgnd(1);
    NoteMarkerChanged(View());
    View().GetToolCommands().GoFoward();
    PopBoderMessageTip(copies.Groups());
}

void KToolMTaoPai::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    if (!ActiveBed() || m_points.empty()) return;
    m_points[1] = world;
    View().DelayEraseBkgnd(0);
}

void KToolMTaoPai::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    KMBed* bed = ActiveBed();
    // The right button acts only during a pick. Disarming leaves the tool inert until Enter runs
    // again.
    if (!bed || bed->GetArrange().empty() || m_points.empty()) return;
    m_points.clear();
    m_armed = 0;
    View().DelayEraseBkgnd(1);
    NoteMarkerChanged(View());
}

void KToolMTaoPai::OnDraw(KDC* dc) {
    const KMBed* bed = ActiveBed();
    if (!bed || m_points.size() != 2 || bed->GetArrange().empty()) return;
    int32_t xm = 0, ym = 0;
    Centre(*bed, xm, ym);
    const int32_t dx = GhostOffset(m_points[0].x, m_points[1].x);
    const int32_t dy = GhostOffset(m_points[0].y, m_points[1].y);
    KMGhostScope ghost(dc);
    for (const auto& group : bed->GetArrange()) {
        // Groups with no pieces are skipped. Only the first piece of each group is drawn, with the
        // same two mirrors and the ghost offset.
        if (group->GetCount() == 0) continue;
        KMMarkEnding copy(*group->GetAt(0));
        copy._RevUD(ym);
        copy._RevLR(xm);
        copy._Move(dx, dy);
        DrawGhostPiece(dc, copy, *bed);
    }
}
