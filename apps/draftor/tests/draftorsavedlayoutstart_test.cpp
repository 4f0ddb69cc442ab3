// Draftor starts on every layout a user can save: its panes docked on each
// side, floating and tabbed, its toolbars in another row, down a side and
// floating, the menu bar floating and beside a toolbar, the window
// maximised and not. Each layout is made by the program's own window on a
// real display and closed there; the program itself then starts on it.
#include <QSettings>

#include <memory>
#include <vector>

#include "apps/draftor/app/draftortitles.h"
#include "apps/draftor/tests/draftortestworld.h"
#include "apps/draftor/view/draftorview.h"
#include "apps/draftor/widgets/cmainframe.h"
#include "apps/draftor/widgets/draftorpane.h"
#include "platform/testing/ksavedlayoutstart.h"
#include "platform/testing/kxdisplay.h"
#include "platform/widgets/kmenubarhost.h"
#include "platform/widgets/ktoolbarset.h"

namespace {
constexpr unsigned kTasks = 32779;
constexpr unsigned kDocument = 32774;
constexpr unsigned kMeasure = 32775;

class DraftorSavedLayoutStart : public DraftorTestWorld {
protected:
    void SetUp() override {
        VZ_REQUIRE_X_DISPLAY();
        DraftorTestWorld::SetUp();
        // Where the program started on the display reads its settings.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, KXDisplay::Get().GetConfigHome());
    }
    static QString SettingsFile() {
        return QSettings(QSettings::IniFormat, QSettings::UserScope, QString::fromUtf8(DraftorTitles::kRegistryKey),
                         QStringLiteral("Draftor"))
            .fileName();
    }
    // The docked toolbars the window shows, in their order.
    static std::vector<QToolBar*> ShownBars(const CMainFrame& window) {
        std::vector<QToolBar*> bars;
        for (const unsigned id : window.GetToolBars().GetBarIds()) {
            QToolBar* bar = window.GetToolBars().Find(id);
            if (bar && bar->isVisible() && !bar->isWindow()) {
                bars.push_back(bar);
            }
        }
        return bars;
    }
};

TEST_F(DraftorSavedLayoutStart, TheProgramStartsOnEachSavedLayoutAndAgainAfterClosingNormally) {
    using Row = KSavedLayoutRow<CMainFrame>;
    const Row rows[] = {
        {"文档 docked at the right, maximised", true,
         [](CMainFrame& w) { DockAlone(w, *w.FindPane(kDocument), Qt::RightDockWidgetArea); }},
        {"文档 across the top and a toolbar down the left, maximised", true,
         [](CMainFrame& w) {
             DockAlone(w, *w.FindPane(kDocument), Qt::TopDockWidgetArea);
             w.addToolBar(Qt::LeftToolBarArea, ShownBars(w).back());
         }},
        {"文档 at the bottom, a toolbar and the menu bar floating", false,
         [](CMainFrame& w) {
             DockAlone(w, *w.FindPane(kDocument), Qt::BottomDockWidgetArea);
             FloatToolBar(*ShownBars(w).back(), QPoint(300, 300));
             FloatToolBar(*w.GetMenuBarHost(), QPoint(300, 400));
         }},
        {"文档 floating, a toolbar beside the menu bar and one in another row, maximised", true,
         [](CMainFrame& w) {
             w.FindPane(kDocument)->setFloating(true);
             const std::vector<QToolBar*> bars = ShownBars(w);
             w.insertToolBar(w.GetMenuBarHost(), bars.front());
             IntoRowOf(w, *bars.back(), *bars.at(1));
         }},
        {"文档 tabbed with 测量表 at the right, 任务 across the top, a toolbar at the bottom", false,
         [](CMainFrame& w) {
             DockAlone(w, *w.FindPane(kMeasure), Qt::RightDockWidgetArea);
             w.tabifyDockWidget(w.FindPane(kMeasure), w.FindPane(kDocument));
             DockAlone(w, *w.FindPane(kTasks), Qt::TopDockWidgetArea);
             w.addToolBar(Qt::BottomToolBarArea, ShownBars(w).back());
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QFile::remove(SettingsFile());
        {
            DraftorView view;
            CMainFrame window(*m_doc, view);
            ASSERT_NO_FATAL_FAILURE(ShowOnDisplay(window, row.maximised));
            row.arrange(window);
            XRoundTrip();
            ASSERT_TRUE(window.close());
        }
        ASSERT_TRUE(QFile::exists(SettingsFile()));
        ExpectStartsOnSavedLayout(QStringLiteral(VZ_DRAFTOR_BUILD_DIR "/Draftor"), {QStringLiteral("-nosplash")},
                                  QString::fromUtf8(DraftorTitles::kWindowTitle), SettingsFile());
    }
}

}  // namespace
