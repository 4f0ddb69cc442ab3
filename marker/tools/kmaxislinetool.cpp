/*
 * Keeps the tool's line and axis lock in step with the tool's life and keys, and draws the line.
 * Entry, exit and destruction all reset the line and the lock. A key that toggles the lock
 * schedules a background redraw so that the feedback matches.
 */
#include "marker/tools/kmaxislinetool.h"

#include "core/draw/kdc.h"
#include "marker/model/maker/kmaker.h"
#include "marker/view/kmscrollview.h"
#include "platform/surface/ksurface.h"

KMAxisLineTool::~KMAxisLineTool() { m_line.Reset(); }

void KMAxisLineTool::Enter() { m_line.Reset(); }

void KMAxisLineTool::Exit() { m_line.Reset(); }

void KMAxisLineTool::OnKeyDown(unsigned key, unsigned, unsigned) {
    if (m_line.KeyDown(key)) View().DelayEraseBkgnd(0);
}

void KMAxisLineTool::OnKeyUp(unsigned key, unsigned, unsigned) {
    if (m_line.KeyUp(key)) View().DelayEraseBkgnd(0);
}

void KMAxisLineTool::DrawLine(KDC* dc) const {
    KSurface* surface = dc ? dc->GetDC() : nullptr;
    if (!m_line.HasLine() || !surface) return;
    KPoint ends[2] = {m_line.GetStart(), m_line.GetEnd()};
    // The stored ends are unshrunk, so they are shrunk before being converted to device points.
    // The lock is applied after conversion, which keeps the drawn line exactly level or upright in
    // pixels.
    for (KPoint& p : ends) KMaker::ShrinkPoint(p.x, p.y, 0, 0);
    KDevicePoint device[2];
    dc->LPtoDP(device, ends, 2);
    const KDevicePoint to = m_line.GetAxis() ? KMAxisLine::Locked(device[0], device[1]) : device[1];
    dc->BeginScreenMode();
    surface->MoveTo(device[0].x, device[0].y);
    surface->LineTo(to.x, to.y);
    dc->EndScreenMode();
}
