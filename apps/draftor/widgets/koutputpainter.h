#pragma once

class KOutputWndCore;
class KSurface;

// The layout window's picture: the fabric and every item drawn the way the
// plot comes out, on a surface of the client's size, through the core's
// transform. A selected item draws in solid red.
class KOutputPainter {
public:
    static void Paint(KSurface& surface, const KOutputWndCore& core);
};
