#pragma once

#include <QPointer>
#include <vector>

class QDockWidget;
class QMainWindow;
class QTabBar;

// The tab bars a main window keeps for its tabbed dock panes. The window
// keeps each pane's address as its tab's data, and the bars of groups gone
// hidden for later use.
class KDockTabs {
public:
    // The pane a tab stands for; null when none of the window's.
    static QDockWidget* DockOfTab(const QMainWindow& window, const QTabBar& tabs, int index);
    // The shown tab bar holding the pane and the pane's index on it; null
    // when the pane is in no tab group.
    static QTabBar* TabsOf(const QMainWindow& window, const QDockWidget& dock, int& index);
    // Whether the pane stands in a tab group behind another pane's tab.
    static bool IsBehindTab(const QMainWindow& window, const QDockWidget& dock);
    // The pane in front in each of the window's shown tab groups.
    static std::vector<QPointer<QDockWidget>> FrontPanes(const QMainWindow& window);
    // Each pane given that is shown in a tab group comes in front there
    // again: a group whose panes were all hidden comes back with its first
    // tab in front.
    static void BringToFront(QMainWindow& window, const std::vector<QPointer<QDockWidget>>& panes);
};
