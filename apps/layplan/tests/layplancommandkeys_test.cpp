// Layplan's command keys reach their commands on a real display, with the
// menu bar and 工具栏 docked, floating or hidden.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>
#include <QSettings>

#include <filesystem>
#include <memory>

#include "apps/layplan/app/layplanprocess.h"
#include "apps/layplan/document/layplandoc.h"
#include "apps/layplan/view/layplanview.h"
#include "apps/layplan/widgets/clayplanviewwnd.h"
#include "apps/layplan/widgets/clooktoolbar.h"
#include "apps/layplan/widgets/cmainframe.h"
#include "core/widgets/view/kviewwidget.h"
#include "marker/widgets/kmakerqtui.h"
#include "platform/system/kprogramfolder.h"
#include "platform/testing/kcommandkeycheck.h"
#include "platform/testing/krecordingprompt.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kxdisplay.h"
#include "platform/widgets/kmenubarhost.h"

namespace {
class LayplanCommandKeys : public testing::Test {
protected:
    void SetUp() override {
        VZ_REQUIRE_X_DISPLAY();
        m_folder = TestOutputDir() / "layplan-command-keys";
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder / "SysData");
        KProgramFolder::OverrideForTesting(m_folder);
        m_process = std::make_unique<LayplanProcess>(m_folder);
        m_document = std::make_unique<LayplanDoc>(m_process->GetMaker(), m_folder);
    }
    void TearDown() override {
        m_document.reset();
        m_process.reset();
        KProgramFolder::OverrideForTesting({});
    }

    std::filesystem::path m_folder;
    KRecordingPrompt m_prompt;
    std::unique_ptr<LayplanProcess> m_process;
    std::unique_ptr<LayplanDoc> m_document;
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
