#pragma once

#include <memory>

#include "platform/widgets/kshellstart.h"

class CMainFrame;
class DraftorStartFit;

// What Draftor's command line does in its main window: the window shown
// maximised with the start-up picture when allowed, a file opened as the
// recent files open it, or printed as the print command (57608) prints.
class DraftorShellCommand {
public:
    DraftorShellCommand(CMainFrame& frame, bool showSplash);
    ~DraftorShellCommand();
    DraftorShellCommand(const DraftorShellCommand&) = delete;
    DraftorShellCommand& operator=(const DraftorShellCommand&) = delete;

    KShellStart::Actions Actions();

private:
    bool Open(const QString& path);

    CMainFrame& m_frame;
    bool m_showSplash;
    // Only the file of the command line opens before the window has its
    // final size; files handed over later find it sized.
    bool m_firstOpen = true;
    std::unique_ptr<DraftorStartFit> m_startFit;
};
