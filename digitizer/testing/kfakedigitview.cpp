/*
 * Implements the fake view's drawing context and cursor record. Each context request re-attaches
 * the one shared KDC to a surface using the current scroll, client rectangle and draw mode, so
 * ToDevice and Render work with the view as it stands at that call.
 */
#include "digitizer/testing/kfakedigitview.h"

#include "core/model/geometry/kpoint.h"
#include "digitizer/tools/itool.h"

KFakeDigitView::KFakeDigitView() {
    m_dc.SetScale(1.0);
    // Attaches the context to the view's own surface at scale 1 before any test asks for it.
    _GetKDC(nullptr);
}

KDC* KFakeDigitView::_GetKDC(KSurface* surface) {
    // Without a window, ToDevice returns a default-constructed point and Render leaves the surface
    // plain white.
    if (!m_hasWindow) return nullptr;
    KSurface* target = surface ? surface : &m_surface;
    // The view shows the world with its viewport origin at minus the scroll
    // positions; attaching takes the scale set since.
    target->SetViewportOrg(-m_scroll[0], -m_scroll[1]);
    target->SetWindowOrg(0, 0);
    m_dc.Attach(target);
    m_dc.SetViewRect(m_client);
    m_dc.SetDrawMode(0);
    return &m_dc;
}

unsigned KFakeDigitView::_SetIconCursor(unsigned id) {
    // The previous picture is the last one recorded, or 0 when none has been set yet.
    const unsigned previous = GetIcon();
    icons.push_back(id);
    return previous;
}

KDevicePoint KFakeDigitView::ToDevice(double x, double y) {
    KDC* dc = _GetKDC(nullptr);
    KDevicePoint device;
    const KPoint world(x, y);
    if (dc) dc->LPtoDP(&device, &world, 1);
    return device;
}

const QImage& KFakeDigitView::Render(ITool& tool) {
    m_surface.Fill(kColorWhite);
    if (KDC* dc = _GetKDC(nullptr)) tool.OnDraw(dc);
    return m_surface.GetImage();
}
