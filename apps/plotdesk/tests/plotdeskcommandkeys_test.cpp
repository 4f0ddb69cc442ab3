// Plotdesk's command keys reach their commands on a real display, with the
// menu bar and the toolbar docked, floating or hidden.
#include <gtest/gtest.h>

#include <QFile>
#include <QMenuBar>
#include <QSettings>
#include <QSplitter>

#include "apps/plotdesk/app/plotdesktitles.h"
#include "apps/plotdesk/document/plotdeskdoc.h"
#include "apps/plotdesk/widgets/cmainframe.h"
#include "apps/plotdesk/widgets/kfilelistview.h"
#include "platform/component/kcomregistry.h"
#include "platform/testing/kcommandkeycheck.h"
#include "platform/testing/krecordingprompt.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kxdisplay.h"
#include "platform/widgets/kmenubarhost.h"
#include "platform/widgets/ktoolbarset.h"

namespace {
constexpr unsigned kBasicBar = 128;  // "基本工具"

class PlotdeskCommandKeys : public testing::Test {
protected:
    void SetUp() override {
        VZ_REQUIRE_X_DISPLAY();
        KComRegistry::UseFile(TestOutputDir() / "plotdesk-command-keys-classes.ini");
    }
    void TearDown() override { KComRegistry::UseFile({}); }

    KRecordingPrompt m_prompt;  // "绘图机初始化失败!" goes here
};

// Under each layout, with a click in the job list first: Ctrl+N, Ctrl+O,
// Ctrl+S and Ctrl+P reach their commands, and Ctrl+O opens for real.
TEST_F(PlotdeskCommandKeys, EveryKeyReachesItsCommandWhateverFloatsOrIsHidden) {
    const QString settingsFile = QSettings(QSettings::IniFormat, QSettings::UserScope,
                                           QString::fromUtf8(PlotdeskTitles::kSettingsName), QStringLiteral("Plotdesk"))
                                     .fileName();
    for (const KBarLayout& layout : kBarLayouts) {
        QFile::remove(settingsFile);
        PlotdeskDoc document;
        CMainFrame window(document);
        window.showMaximized();
        ASSERT_TRUE(XWaitFor([&window] { return window.isActiveWindow() && window.isMaximized(); }));
        KMenuBarHost& menuBar = *window.GetMenuBarHost();
        QToolBar& toolBar = *window.GetToolBars().Find(kBasicBar);
        const QWidget& list = *window.GetListView();
        const QPoint click = list.mapToGlobal(QPoint(list.width() - 60, list.height() / 2));
        ASSERT_NO_FATAL_FAILURE(ArrangeBars(layout, menuBar, toolBar, QPoint(300, 250), QPoint(300, 400), [&] {
            menuBar.toggleViewAction()->trigger();
            toolBar.toggleViewAction()->trigger();
        }));
        ExpectCommandKeysUnder(layout, window, menuBar, toolBar, click, QStringLiteral("alt+f"),
                               *menuBar.GetMenuBar()->actions().front()->menu());
        if (layout.menuBarFloats && layout.toolBarFloats) {
            ExpectOpenKeyAsksForAFile(click);
        }
    }
}
}  // namespace
