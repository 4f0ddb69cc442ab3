/*
 * Passes only the splash flag from the command line into the frame. Opening goes through the
 * frame's OpenFile, and printing goes through the view window's printing object.
 */
#include "apps/layplan/widgets/layplanshell.h"

#include "apps/layplan/widgets/clayplanviewwnd.h"
#include "apps/layplan/widgets/layplanprinting.h"

namespace LayplanShell {

CMainFrame::Options FrameOptions(const KCommandLineInfo& info) {
    CMainFrame::Options options;
    options.showSplash = info.showSplash;
    return options;
}

KShellStart::Actions Actions(CMainFrame& frame, CLayplanViewWnd& viewWindow) {
    return KShellStart::WindowActions(
        frame, [&frame](const QString& path) { return frame.OpenFile(path); }, viewWindow.GetPrinting());
}

}  // namespace LayplanShell
