#pragma once

#include "platform/widgets/kshellstart.h"

class CMainFrame;

namespace PlotdeskShell {

// What Plotdesk's command line does in its main window: a document opened
// as the recent files open it, or the current job printed as the print
// command (57608) prints it.
KShellStart::Actions Actions(CMainFrame& frame);

}  // namespace PlotdeskShell
