// Draftor's command keys reach their commands on a real display, with the
// menu bar and 标准工具 docked, floating or hidden.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>
#include <QSettings>
#include <QToolBar>

#include <memory>

#include "apps/draftor/tests/draftortestworld.h"
#include "apps/draftor/view/draftorview.h"
#include "apps/draftor/widgets/cmainframe.h"
#include "apps/draftor/widgets/draftorbartable.h"
#include "core/widgets/view/kviewwidget.h"
#include "platform/testing/kcommandkeycheck.h"
#include "platform/testing/kxdisplay.h"
#include "platform/widgets/kmenubarhost.h"

namespace {
constexpr unsigned kBasicBar = 32785;  // "标准工具"

class DraftorCommandKeys : public DraftorTestWorld {
protected:
    void SetUp() override {
        VZ_REQUIRE_X_DISPLAY();
        DraftorTestWorld::SetUp();
    }
};

// Under each layout, with a click in the view first: every key of the
// window's commands, the tools' letters among them, reaches its command, and
// a tool's letter makes its tool current for real.
TEST_F(DraftorCommandKeys, EveryKeyReachesItsCommandWhateverFloatsOrIsHidden) {
    for (const KBarLayout& layout : kBarLayouts) {
        // Each layout starts from the default one.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QString::fromStdString(Path(std::string("settings-") + layout.name).string()));
        DraftorView view;
        CMainFrame window(*m_doc, view);
        window.showMaximized();
        ASSERT_TRUE(XWaitFor([&window] { return window.isActiveWindow() && QApplication::focusWidget(); }));
        KMenuBarHost& menuBar = *window.GetMenuBarHost();
        QToolBar& toolBar = *window.FindToolBar(kBasicBar);
        const QWidget& viewWidget = *window.GetViewWidget();
        const QPoint click = viewWidget.mapToGlobal(QPoint(viewWidget.width() - 60, viewWidget.height() / 2));
        ASSERT_NO_FATAL_FAILURE(ArrangeBars(layout, menuBar, toolBar, QPoint(300, 250), QPoint(300, 400), [&] {
            ASSERT_TRUE(window.RunCommand(DraftorBarTable::kMenuBarToggle));
            ASSERT_TRUE(window.RunCommand(kBasicBar));
        }));
        // The program's menus have no mnemonics.
        ExpectCommandKeysUnder(layout, window, menuBar, toolBar, click, QString(),
                               *menuBar.GetMenuBar()->actions().front()->menu());
        if (layout.menuBarFloats && layout.toolBarFloats) {
            // For real: "矩形框"'s letter makes its tool current.
            XClick(click);
            XKeys(QStringLiteral("e"));
            EXPECT_TRUE(XWaitFor([&window] { return window.FindAction(5001)->isChecked(); }));
        }
    }
}
}  // namespace
