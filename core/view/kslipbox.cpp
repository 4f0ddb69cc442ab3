/*
 * Draws the zoom animation straight onto the view's context: the client corners go through the
 * context into world coordinates, and each step draws a dotted rectangle about the centre in
 * not-xor mode, shows it, waits and draws it again, which restores the pixels under it. The raster
 * operation and draw mode in force before are restored at the end.
 */
#include "core/view/kslipbox.h"

#include "core/draw/kdc.h"
#include "core/draw/kdcscopes.h"
#include "core/model/geometry/kpoint.h"
#include "core/view/kviewcore.h"
#include "platform/surface/ksurface.h"

void KSlipBox::Draw(KViewCore& view, KDC* dc, bool out) {
    const KDeviceRect client = view.GetClientRect();
    const KDevicePoint corners[2] = {{client.left, client.top}, {client.right, client.bottom}};
    KPoint world[2];
    dc->DPtoLP(corners, world, 2);
    // Whole world units, as the rectangles are stepped in them.
    const int left = static_cast<int>(world[0].x);
    const int top = static_cast<int>(world[0].y);
    const int right = static_cast<int>(world[1].x);
    const int bottom = static_cast<int>(world[1].y);
    const int cx = (left + right) / 2;
    const int cy = (top + bottom) / 2;
    const int width = right - left;
    const int height = bottom - top;

    KPenScope pen(dc, kColorBlack, KPen::kDot, 1);
    const int rop = dc->SetROP2(KSurface::kRopNotXorPen);
    const int mode = dc->SetDrawMode(0);
    auto drawBox = [&](int k) {
        // Integer division: with width 300 and k 3, hw is 45; k 10 gives half the width, the whole
        // view.
        const double hw = k * width / 20;
        const double hh = height * k / 20;
        dc->DrawLine(cx - hw, cy - hh, cx + hw, cy - hh, KDC::kCapNone, KDC::kCapNone);
        dc->DrawLine(cx + hw, cy - hh, cx + hw, cy + hh, KDC::kCapNone, KDC::kCapNone);
        dc->DrawLine(cx + hw, cy + hh, cx - hw, cy + hh, KDC::kCapNone, KDC::kCapNone);
        dc->DrawLine(cx - hw, cy + hh, cx - hw, cy - hh, KDC::kCapNone, KDC::kCapNone);
    };
    for (int step = 0; step < kSteps; ++step) {
        // Zooming out runs k from 10 down to 1, zooming in from 0 up to 9.
        const int k = out ? kSteps - step : step;
        drawBox(k);
        view.ShowNow();
        view.Wait(kPause);
        drawBox(k);
    }
    dc->SetDrawMode(mode);
    dc->SetROP2(rop);
}
