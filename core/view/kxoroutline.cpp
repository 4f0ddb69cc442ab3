/*
 * Keeps one not-XOR outline on a view's shown image. Draw takes off the old outline and draws the
 * new one once, and Erase draws it once more to cancel it. The recorded shown version tells
 * whether the image still holds the outline.
 */
#include "core/view/kxoroutline.h"

#include <utility>

#include "core/draw/kdc.h"
#include "core/view/kviewcore.h"
#include "platform/surface/ksurface.h"

void KXorOutline::Draw(KViewCore& view, Drawing drawing) {
    Erase();
    if (!drawing) {
        return;
    }
    m_view = &view;
    m_drawing = std::move(drawing);
    // IsShown compares this version. Once the view replaces its image the version differs, and
    // Erase then only forgets.
    m_shownVersion = view.GetShownVersion();
    DrawOnce();
}

void KXorOutline::Erase() {
    if (IsShown()) {
        DrawOnce();
    }
    Forget();
}

void KXorOutline::Forget() {
    m_view = nullptr;
    m_drawing = nullptr;
}

bool KXorOutline::IsShown() const {
    return m_view && m_drawing && m_view->GetShownVersion() == m_shownVersion;
}

void KXorOutline::DrawOnce() const {
    KDC* dc = m_view->GetKDC();
    const int rop = dc->SetROP2(KSurface::kRopNotXorPen);
    // Unsmoothed: a blended edge would not come off again.
    const int mode = dc->SetDrawMode(0);
    m_drawing(dc);
    dc->SetDrawMode(mode);
    dc->SetROP2(rop);
    m_view->ShowNow();
}
