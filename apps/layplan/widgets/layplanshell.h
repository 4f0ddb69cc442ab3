#pragma once

#include "apps/layplan/widgets/cmainframe.h"
#include "platform/widgets/kshellstart.h"

class CLayplanViewWnd;

namespace LayplanShell {

// The main window's start options the command line gives: the start-up
// picture unless an embedded or automated start or "-nosplash" clears it.
CMainFrame::Options FrameOptions(const KCommandLineInfo& info);

// What Layplan's command line does in its main window: a marker opened as
// the recent files open it, or printed as the print command (57608) prints
// the selected bed.
KShellStart::Actions Actions(CMainFrame& frame, CLayplanViewWnd& viewWindow);

}  // namespace LayplanShell
