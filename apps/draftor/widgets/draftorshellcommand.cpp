/*
 * Supplies the shell start with open, print, show and window actions for the main frame. The
 * lambdas capture this, so the object must live as long as they can run.
 */
#include "apps/draftor/widgets/draftorshellcommand.h"

#include "apps/draftor/widgets/cmainframe.h"
#include "apps/draftor/widgets/draftorprinting.h"
#include "apps/draftor/widgets/draftorstartfit.h"
#include "core/widgets/view/kviewwidget.h"

DraftorShellCommand::DraftorShellCommand(CMainFrame& frame, bool showSplash)
    : m_frame(frame),
      m_showSplash(showSplash) {}

DraftorShellCommand::~DraftorShellCommand() = default;

KShellStart::Actions DraftorShellCommand::Actions() {
    KShellStart::Actions actions;
    actions.open = [this](const QString& path) { return Open(path); };
    actions.print = KShellStart::PrintWith(m_frame.GetPrinting());
    actions.show = [this] {
        m_frame.showMaximized();
        m_frame.ShowSplashScreen(m_showSplash);
    };
    actions.window = &m_frame;
    return actions;
}

bool DraftorShellCommand::Open(const QString& path) {
    const bool fit = m_firstOpen;
    m_firstOpen = false;
    const bool opened = m_frame.OpenFile(path);
    // The first open uses up the fit even when it fails. Only a first open that succeeds creates
    // the fitter on the view widget.
    if (opened && fit) m_startFit = std::make_unique<DraftorStartFit>(*m_frame.GetViewWidget());
    return opened;
}
