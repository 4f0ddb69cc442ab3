// Plotdesk starts on every layout a user can save: its toolbar in the menu
// bar's row, down a side, at the bottom and floating, the menu bar floating,
// the window maximised and not. Each layout is made by the program's own
// window on a real display and closed there; the program itself then starts
// on it.
#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>

#include "apps/plotdesk/app/plotdesktitles.h"
#include "apps/plotdesk/document/plotdeskdoc.h"
#include "apps/plotdesk/widgets/cmainframe.h"
#include "platform/component/kcomregistry.h"
#include "platform/testing/krecordingprompt.h"
#include "platform/testing/ksavedlayoutstart.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kxdisplay.h"
#include "platform/widgets/kmenubarhost.h"
#include "platform/widgets/ktoolbarset.h"

namespace {
constexpr unsigned kBasicBar = 128;  // "基本工具"

class PlotdeskSavedLayoutStart : public testing::Test {
protected:
    void SetUp() override {
        VZ_REQUIRE_X_DISPLAY();
        // The window here has no plotting server: the programs started on
        // the display register theirs.
        KComRegistry::UseFile(TestOutputDir() / "plotdesk-saved-layout-classes.ini");
    }
    void TearDown() override { KComRegistry::UseFile({}); }

    KRecordingPrompt m_prompt;  // "绘图机初始化失败!" goes here
};

TEST_F(PlotdeskSavedLayoutStart, TheProgramStartsOnEachSavedLayoutAndAgainAfterClosingNormally) {
    using Row = KSavedLayoutRow<CMainFrame>;
    const auto bar = [](CMainFrame& w) { return w.GetToolBars().Find(kBasicBar); };
    const Row rows[] = {
        {"the toolbar down the left, maximised", true,
         [&](CMainFrame& w) { w.addToolBar(Qt::LeftToolBarArea, bar(w)); }},
        {"the toolbar and the menu bar floating", false,
         [&](CMainFrame& w) {
             FloatToolBar(*bar(w), QPoint(300, 300));
             FloatToolBar(*w.GetMenuBarHost(), QPoint(300, 400));
         }},
        {"the toolbar beside the menu bar, maximised", true,
         [&](CMainFrame& w) { w.insertToolBar(w.GetMenuBarHost(), bar(w)); }},
        {"the menu bar down the right and the toolbar at the bottom", false,
         [&](CMainFrame& w) {
             w.addToolBar(Qt::RightToolBarArea, w.GetMenuBarHost());
             w.addToolBar(Qt::BottomToolBarArea, bar(w));
         }},
    };
    const QString settingsFile =
        QSettings(QSettings::IniFormat, QSettings::UserScope, QString::fromUtf8(PlotdeskTitles::kSettingsName),
                  QStringLiteral("Plotdesk"))
            .fileName();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QFile::remove(settingsFile);
        {
            PlotdeskDoc document;
            CMainFrame window(document);
            ASSERT_NO_FATAL_FAILURE(ShowOnDisplay(window, row.maximised));
            ASSERT_NE(bar(window), nullptr);
            row.arrange(window);
            XRoundTrip();
            ASSERT_TRUE(window.close());
        }
        ASSERT_TRUE(QFile::exists(settingsFile));
        ExpectStartsOnSavedLayout(QStringLiteral(VZ_PLOTDESK_BUILD_DIR "/Plotdesk"), {},
                                  QString::fromUtf8(PlotdeskTitles::kAppTitle), settingsFile);
    }
}

}  // namespace
