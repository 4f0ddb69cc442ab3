/*
 * Measures a length with two clicks. The first left press starts the line and moves drag its end.
 * The second press shrinks both ends as the marker is displayed and applies the axis lock if one
 * is set. It then clears the line and shows the distance. A right press drops an unfinished line.
 */
#include "marker/tools/ktoomeasurelen.h"

#include "core/draw/kdc.h"
#include "core/draw/kdcscopes.h"
#include "core/model/geometry/kmath.h"
#include "core/model/values/klenunit.h"
#include "marker/model/maker/kmaker.h"
#include "marker/view/kmscrollview.h"
#include "platform/text/knumbertext.h"
#include "platform/ui/kprompt.h"

int KTooMeasureLen::IsIdeal() { return !KMaker::GetMaker() || !m_line.HasLine() ? 1 : 0; }

std::string KTooMeasureLen::ReportText(double distanceMm) const {
    const KLenUnit* unit = Maker().GetLenUnitTable()->GetCurrLenUnit();
    const double shown = unit ? unit->ConvertOut(distanceMm) : distanceMm;
    // Without a current unit the figure stays in millimetres and takes the default unit name, so
    // number and name always match.
    const std::string name = unit ? unit->GetUintName() : kDefaultUnit;
    return "测量长度 " + KNumberText::FormatFixed(shown, 3) + " " + name;
}

void KTooMeasureLen::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    // No measuring while a group is being dragged by the maker.
    if (!IsUsable() || !SelBed() || Maker().GetDraging()) return;
    if (!m_line.HasLine()) {
        m_line.Start(world);
        return;
    }
    KPoint p0 = m_line.GetStart(), p1 = m_line.GetEnd();
    KMaker::ShrinkPoint(p0.x, p0.y, 0, 0);
    KMaker::ShrinkPoint(p1.x, p1.y, 0, 0);
    // The lock works on the shrunk points, the geometry the user sees; the axis flag is then reset
    // so the next measure starts unlocked.
    if (m_line.GetAxis()) p1 = KMAxisLine::Locked(p0, p1);
    m_line.SetAxis(0);
    m_line.Clear();
    // The program's name stands for the missing caption.
    KPrompt::Message(ReportText(KMath::Distance(p0.x, p0.y, p1.x, p1.y)));
    View().DelayEraseBkgnd(1);
}

void KTooMeasureLen::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    if (!IsUsable()) return;
    if (!SelBed()) {
        SetIconCursor(kCursorNoBed);
        return;
    }
    SetIconCursor(kCursorPlain);
    if (m_line.HasLine()) {
        m_line.SetEnd(world);
        View().DelayEraseBkgnd(0);
    }
}

void KTooMeasureLen::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    if (!IsUsable() || !SelBed() || !m_line.HasLine()) return;
    // The line is reset and the background erased at once, so the dotted line vanishes without
    // waiting for a delayed redraw.
    m_line.Reset();
    View().EraseBkgnd();
}

void KTooMeasureLen::OnDraw(KDC* dc) {
    if (!IsUsable() || !m_line.HasLine() || !dc) return;
    KPenScope pen(dc, kLineColor, KPen::kDot, 1);
    DrawLine(dc);
}
