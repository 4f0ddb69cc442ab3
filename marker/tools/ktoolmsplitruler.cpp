/*
 * Edits the selected bed's auxiliary split lines from one ruler axis per instance. FindLine
 * shrinks the pointer to its displayed place and asks the split grid for the line under it. A left
 * click opens the line dialog, preset with the found line's position or, off every line, the
 * pointer's coordinate. On confirm it removes the old line and adds the dialog's position. A right
 * click removes the found line after a question, and a move only changes the cursor.
 */
#include "marker/tools/ktoolmsplitruler.h"

#include "core/model/geometry/kpoint.h"
#include "marker/dialogs/kauxlinepresenter.h"
#include "marker/model/maker/kmaker.h"
#include "marker/model/maker/kmakerui.h"
#include "marker/view/kmscrollview.h"
#include "platform/ui/kprompt.h"

int KToolMSplitRuler::FindLine(const KMBed& bed, KPoint& world, double& along) {
    // The shrink is written back into the caller's point, so the along value is the displayed
    // coordinate.
    KMaker::ShrinkPoint(world.x, world.y, 0, 0);
    along = m_xAxis ? world.x : world.y;
    const KSplitGrid& grid = bed.GetSplitGrid();
    const KDC* dc = View().GetKDC();
    return m_xAxis ? grid.FindSplitX(dc, world.x, world.y) : grid.FindSplitY(dc, world.x, world.y);
}

void KToolMSplitRuler::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    KMBed* bed = SelBed();
    if (!bed) return;
    double along = 0;
    const int i = FindLine(*bed, world, along);
    KSplitGrid& grid = bed->GetSplitGrid();
    KAuxLinePresenter line(Maker().GetLenUnitTable()->GetCurrLenUnit());
    line.m_dPosition = i < 0 ? along : (m_xAxis ? grid.GetAtXSplit(i) : grid.GetAtYSplit(i));
    KMakerUi* ui = Maker().GetMakerUi();
    if (ui && ui->RunAuxLineDlg(line)) {
        // A moved line is taken out and added again, so the lines stay
        // ascending also when it passes a neighbour.
        if (i >= 0) m_xAxis ? grid.RemoveAtXSplit(i) : grid.RemoveAtYSplit(i);
        m_xAxis ? grid.AddXSplit(line.m_dPosition) : grid.AddYSplit(line.m_dPosition);
        View().SetModified();
    }
    View().DelayEraseBkgnd(1);
}

void KToolMSplitRuler::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    KMBed* bed = SelBed();
    if (!bed) return;
    double along = 0;
    SetIconCursor(FindLine(*bed, world, along) >= 0 ? kCursorOnLine : kCursorPlain);
}

void KToolMSplitRuler::OnRButtonDown(unsigned, KDevicePoint, KPoint world) {
    KMBed* bed = SelBed();
    if (!bed) return;
    double along = 0;
    const int i = FindLine(*bed, world, along);
    // Off every line the right click asks nothing.
    if (i < 0 || !KPrompt::Ask(kDeleteQuestion, kDeleteCaption)) return;
    KSplitGrid& grid = bed->GetSplitGrid();
    m_xAxis ? grid.RemoveAtXSplit(i) : grid.RemoveAtYSplit(i);
    View().SetModified();
    View().DelayEraseBkgnd(1);
}
