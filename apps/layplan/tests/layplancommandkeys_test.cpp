// Layplan's command keys reach their commands on a real display, with the
// menu bar and 工具栏 docked, floating or hidden.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>
#include <QSettings>

#include <memory>

#include "apps/layplan/tests/layplandisplayfixture.h"
#include "apps/layplan/view/layplanview.h"
#include "apps/layplan/widgets/clayplanviewwnd.h"
#include "apps/layplan/widgets/clooktoolbar.h"
#include "apps/layplan/widgets/cmainframe.h"
#include "core/widgets/view/kviewwidget.h"
#include "marker/widgets/kmakerqtui.h"
#include "platform/testing/kcommandkeycheck.h"
#include "platform/testing/krecordingprompt.h"
#include "platform/testing/kxdisplay.h"
#include "platform/widgets/kmenubarhost.h"

namespace {
class LayplanCommandKeys : public LayplanDisplayFixture<> {
protected:
    LayplanCommandKeys() : LayplanDisplayFixture("layplan-command-keys") {}

    KRecordingPrompt m_prompt;
};

// Under each layout, with a click in the bed first: every key of the
// window's commands, the view's among them, reaches its command, and Ctrl+O
// opens for real.
TEST_F(LayplanCommandKeys, EveryKeyReachesItsCommandWhateverFloatsOrIsHidden) {
    for (const KBarLayout& layout : kBarLayouts) {
        // Each layout starts from the default one.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QString::fromStdString((m_folder / layout.name).string()));
        CMainFrame window(*m_document);
        m_process->GetMaker().SetMakerUi(std::make_unique<KMakerQtUi>(&window, &window));
        LayplanView view(m_process->GetMaker(), *m_document);
        auto* viewWindow = new CLayplanViewWnd(view, window);
        m_document->OnNewDocument();
        window.showMaximized();
        ASSERT_TRUE(XWaitFor([&window] { return window.isActiveWindow() && QApplication::focusWidget(); }));
        KMenuBarHost& menuBar = *window.GetMenuBarHost();
        QToolBar& toolBar = *window.GetBasicBar();
        const QWidget& bed = *viewWindow->GetViewWidget();
        const QPoint click = bed.mapToGlobal(QPoint(bed.width() - 60, bed.height() / 2));
        ASSERT_NO_FATAL_FAILURE(ArrangeBars(layout, menuBar, toolBar, QPoint(400, 250), QPoint(400, 400), [&] {
            menuBar.toggleViewAction()->trigger();
            ASSERT_TRUE(window.RunCommand(CMainFrame::kBasicBar));
        }));
        ExpectCommandKeysUnder(layout, window, menuBar, toolBar, click, QStringLiteral("alt+f"),
                               *menuBar.GetMenuBar()->actions().front()->menu());
        if (layout.menuBarFloats && layout.toolBarFloats) {
            ExpectOpenKeyAsksForAFile(click);
        }
        window.hide();
        m_process->GetMaker().SetMakerUi(nullptr);
        delete viewWindow;
    }
}
}  // namespace
