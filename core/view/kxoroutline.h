#pragma once

#include <functional>

class KDC;
class KViewCore;

// An outline that follows the pointer drawn straight onto a view's shown
// image in not-XOR, between repaints: drawn again at the same place, it is
// gone. A repaint, a new client size, a scroll or a zoom replaces the shown
// image and the outline with it; then the outline is only forgotten, since
// drawing it again would put it back instead of taking it off.
//
//     m_box.Erase();                      // on a move: the old one off
//     m_box.Draw(view, [=](KDC* dc) {     // the new one on
//         KPenScope pen(dc, kColor, KPen::kDot);
//         dc->DrawBox(l, t, r, b);
//     });
class KXorOutline {
public:
    // Draws with its own pen; the raster operation and the draw mode are
    // set around it.
    using Drawing = std::function<void(KDC*)>;

    // Takes off the outline drawn before when it is still shown, then draws
    // this one on the view's shown image and shows it. The view must outlive
    // the outline or a later Forget.
    void Draw(KViewCore& view, Drawing drawing);
    // Draws the outline again to take it off and shows that, when the shown
    // image still holds it; forgets it in any case.
    void Erase();
    // Lets the outline go without drawing (the view is repainted anyway).
    void Forget();
    // Whether the shown image holds the outline now.
    bool IsShown() const;

private:
    void DrawOnce() const;

    KViewCore* m_view = nullptr;
    Drawing m_drawing;
    unsigned m_shownVersion = 0;
};
