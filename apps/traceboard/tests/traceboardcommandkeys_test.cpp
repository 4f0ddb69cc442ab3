// Traceboard's command keys reach their commands on a real display, with the
// menu bar and 主工具条 docked, floating or hidden.
#include <gtest/gtest.h>

#include <QMenuBar>
#include <QSettings>

#include "apps/traceboard/tests/traceboarddisplayfixture.h"
#include "apps/traceboard/widgets/cmainframe.h"
#include "core/widgets/view/kviewwidget.h"
#include "platform/testing/kcommandkeycheck.h"
#include "platform/testing/kxdisplay.h"
#include "platform/widgets/kmenubarhost.h"

namespace {
class TraceboardCommandKeys : public TraceboardDisplayFixture<> {
protected:
    TraceboardCommandKeys() : TraceboardDisplayFixture("command-keys") {}
};

// Under each layout, with a click in the view first: every key of the
// window's commands reaches its command, and Ctrl+O opens for real.
TEST_F(TraceboardCommandKeys, EveryKeyReachesItsCommandWhateverFloatsOrIsHidden) {
    for (const KBarLayout& layout : kBarLayouts) {
        // Each layout starts from the default one.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QString::fromStdString((m_folder.Path() / layout.name).string()));
        CMainFrame window(*m_document);
        window.InstallView(*m_view);
        window.showMaximized();
        ASSERT_TRUE(XWaitFor([&window] { return window.isActiveWindow() && window.isMaximized(); }));
        ASSERT_TRUE(window.NewDocument());
        KMenuBarHost& menuBar = *window.GetMenuBarHost();
        QToolBar& toolBar = *window.GetToolBar();
        const QWidget& view = *window.GetViewWidget();
        const QPoint click = view.mapToGlobal(QPoint(view.width() - 60, view.height() / 2));
        ASSERT_NO_FATAL_FAILURE(ArrangeBars(layout, menuBar, toolBar, QPoint(400, 250), QPoint(400, 400), [&] {
            menuBar.toggleViewAction()->trigger();
            ASSERT_TRUE(window.RunCommand(CMainFrame::kCmdToolBar));
        }));
        ExpectCommandKeysUnder(layout, window, menuBar, toolBar, click, QStringLiteral("alt+f"),
                               *menuBar.GetMenuBar()->actions().front()->menu());
        if (layout.menuBarFloats && layout.toolBarFloats) {
            ExpectOpenKeyAsksForAFile(click);
        }
    }
}
}  // namespace
