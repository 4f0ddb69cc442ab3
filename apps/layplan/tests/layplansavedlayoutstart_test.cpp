// Layplan starts on every layout a user can save: 裁片列表 and the
// information pane docked on each side, floating and tabbed together, its
// toolbars in another row, down a side and floating, the menu bar floating
// and beside a toolbar, the window maximised and not. Each layout is made by
// the program's own window on a real display and closed there; the program
// itself then starts on it.
#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>

#include "apps/layplan/app/layplantitles.h"
#include "apps/layplan/tests/layplandisplayfixture.h"
#include "apps/layplan/widgets/carrangebar.h"
#include "apps/layplan/widgets/cinfobar.h"
#include "apps/layplan/widgets/clooktoolbar.h"
#include "apps/layplan/widgets/cmainframe.h"
#include "apps/layplan/widgets/layplansettings.h"
#include "platform/testing/ksavedlayoutstart.h"
#include "platform/testing/kxdisplay.h"
#include "platform/widgets/kmenubarhost.h"

namespace {

class LayplanSavedLayoutStart : public LayplanDisplayFixture<> {
protected:
    // The settings stay where the program started on the display reads them.
    LayplanSavedLayoutStart() : LayplanDisplayFixture("layplan-saved-layout", false) {}
};

TEST_F(LayplanSavedLayoutStart, TheProgramStartsOnEachSavedLayoutAndAgainAfterClosingNormally) {
    using Row = KSavedLayoutRow<CMainFrame>;
    const Row rows[] = {
        {"裁片列表 docked at the right, the information pane at the left, maximised", true,
         [](CMainFrame& w) {
             DockAlone(w, *w.GetArrangeBar(), Qt::RightDockWidgetArea);
             w.GetInfoBar()->show();
             DockAlone(w, *w.GetInfoBar(), Qt::LeftDockWidgetArea);
         }},
        {"裁片列表 across the top, the grid bar down the left, a toolbar floating", false,
         [](CMainFrame& w) {
             DockAlone(w, *w.GetArrangeBar(), Qt::TopDockWidgetArea);
             w.addToolBar(Qt::LeftToolBarArea, w.GetGridBar());
             FloatToolBar(*w.GetBasicBar(), QPoint(300, 300));
         }},
        {"裁片列表 floating, the menu bar floating, the grid bar in the basic bar's row", true,
         [](CMainFrame& w) {
             w.GetArrangeBar()->setFloating(true);
             FloatToolBar(*w.GetMenuBarHost(), QPoint(300, 400));
             IntoRowOf(w, *w.GetGridBar(), *w.GetBasicBar());
         }},
        {"裁片列表 tabbed with the information pane at the right, a toolbar beside the menu bar", false,
         [](CMainFrame& w) {
             w.GetInfoBar()->show();
             DockAlone(w, *w.GetInfoBar(), Qt::RightDockWidgetArea);
             DockAlone(w, *w.GetArrangeBar(), Qt::RightDockWidgetArea);
             w.tabifyDockWidget(w.GetInfoBar(), w.GetArrangeBar());
             w.insertToolBar(w.GetMenuBarHost(), w.GetGridBar());
         }},
    };
    const QString settingsFile = LayplanSettings::Open()->fileName();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QFile::remove(settingsFile);
        {
            CMainFrame window(*m_document);
            m_document->OnNewDocument();
            ASSERT_NO_FATAL_FAILURE(ShowOnDisplay(window, row.maximised));
            row.arrange(window);
            XRoundTrip();
            ASSERT_TRUE(window.close());
        }
        ASSERT_TRUE(QFile::exists(settingsFile));
        ExpectStartsOnSavedLayout(QStringLiteral(VZ_LAYPLAN_FOLDER "/Layplan"), {},
                                  QString::fromUtf8(LayplanTitles::kWindowTitle), settingsFile);
    }
}

}  // namespace
