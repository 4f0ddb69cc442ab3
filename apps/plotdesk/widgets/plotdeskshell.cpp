/*
 * Turns the main frame into command-line actions: opening a path goes through the frame's
 * OpenFile, and printing goes through its page printing object.
 */
#include "apps/plotdesk/widgets/plotdeskshell.h"

#include "apps/plotdesk/widgets/cmainframe.h"
#include "apps/plotdesk/widgets/plotdeskprinting.h"

namespace PlotdeskShell {

KShellStart::Actions Actions(CMainFrame& frame) {
    return KShellStart::WindowActions(
        frame, [&frame](const QString& path) { return frame.OpenFile(path); }, frame.GetPagePrinting());
}

}  // namespace PlotdeskShell
