/*
 * Finds a main window's dock tab bars among its direct QTabBar children and matches a tab to a
 * pane by comparing the pane's address with the quintptr kept as the tab's data. Lookups by pane
 * skip hidden bars, since the window keeps the bars of hidden groups. FrontPanes records the front
 * pane of each shown group so that BringToFront can put it back after panes are shown again.
 */
#include "platform/widgets/kdocktabs.h"

#include <QDockWidget>
#include <QLayout>
#include <QMainWindow>
#include <QTabBar>
#include <QVariant>

namespace {
// Tab data that holds no quintptr gives 0, which no pane's address equals.
quintptr TabPane(const QTabBar& tabs, int index) { return tabs.tabData(index).value<quintptr>(); }
}  // namespace

QDockWidget* KDockTabs::DockOfTab(const QMainWindow& window, const QTabBar& tabs, int index) {
    const quintptr pane = TabPane(tabs, index);
    for (QDockWidget* dock : window.findChildren<QDockWidget*>()) {
        // The tab data is only compared, never used as a pointer; the pane must be one of the
        // window's QDockWidget descendants.
        if (reinterpret_cast<quintptr>(dock) == pane) {
            return dock;
        }
    }
    return nullptr;
}

QTabBar* KDockTabs::TabsOf(const QMainWindow& window, const QDockWidget& dock, int& index) {
    const auto pane = reinterpret_cast<quintptr>(&dock);
    // Only direct children are searched, so tab bars inside panes are not taken for dock tabs.
    for (QTabBar* tabs : window.findChildren<QTabBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (tabs->isHidden()) {
            continue;
        }
        for (int i = 0; i < tabs->count(); ++i) {
            if (TabPane(*tabs, i) == pane) {
                index = i;
                return tabs;
            }
        }
    }
    return nullptr;
}

bool KDockTabs::IsBehindTab(const QMainWindow& window, const QDockWidget& dock) {
    int index = 0;
    const QTabBar* tabs = TabsOf(window, dock, index);
    return tabs && tabs->currentIndex() != index;
}

std::vector<QPointer<QDockWidget>> KDockTabs::FrontPanes(const QMainWindow& window) {
    std::vector<QPointer<QDockWidget>> front;
    for (const QTabBar* tabs : window.findChildren<QTabBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        // A hidden bar belongs to a group no longer shown and gives no front pane.
        if (QDockWidget* dock = tabs->isHidden() ? nullptr : DockOfTab(window, *tabs, tabs->currentIndex())) {
            front.emplace_back(dock);
        }
    }
    return front;
}

void KDockTabs::BringToFront(QMainWindow& window, const std::vector<QPointer<QDockWidget>>& panes) {
    // A pane shown again has its tab only once the layout has run.
    window.layout()->activate();
    for (const QPointer<QDockWidget>& dock : panes) {
        int index = 0;
        // The QPointer is null for a pane deleted since it was recorded. Hidden panes have no tab
        // and are skipped.
        if (QTabBar* tabs = dock && !dock->isHidden() ? TabsOf(window, *dock, index) : nullptr) {
            tabs->setCurrentIndex(index);
        }
    }
}
