/*
 * Places the per-size table next to its editor window and finds the window factory of the
 * installed UI service.
 */
#include "drafttools/grading/kmarkwindows.h"

#include <cstdlib>

#include "frame/ui/kuiservice.h"

void DockTablePosition(const KWindowRect& editor, const KWindowRect& table, int& x, int& y) {
    const int vertical = table.y - (editor.y + editor.height);
    const int horizontal = table.x - (editor.x + editor.width);
    // Example: editor at (0,0), 100×50, table at (0,60): the vertical gap is 10 and the horizontal
    // gap is -100, so the table goes below, at (0,50).
    if (std::abs(vertical) >= std::abs(horizontal)) {
        x = editor.x + editor.width;
        y = editor.y;
    } else {
        x = editor.x;
        y = editor.y + editor.height;
    }
}

KMarkWindow::~KMarkWindow() = default;
KMarkWindows::~KMarkWindows() = default;

KMarkWindows* KMarkWindows::OfUiService() {
    return dynamic_cast<KMarkWindows*>(KUiService::Installed());
}
