#pragma once

#include <QToolBar>

class QMainWindow;
class QMenuBar;

// The window's menu bar on a bar of its own, so that it docks like the
// toolbars: it has a gripper, moves, docks on any side of the window and
// floats. The window keeps its place with the toolbars' (QMainWindow's
// state, by this bar's object name). Docked left or right, the menus stack
// down the bar as buttons that open them.
class KMenuBarHost : public QToolBar {
public:
    // The bar's object name, stable for the window's state.
    static constexpr const char* kName = "MenuBar";

    // Takes the window's menu bar (with the menus it has) onto a new bar at
    // the top, in a row of its own above the toolbars added after it; both
    // get the title.
    KMenuBarHost(QMainWindow& window, const QString& title);

    QMenuBar* GetMenuBar() const { return m_menuBar; }
    // The window's host, null where it has none.
    static KMenuBarHost* Find(const QMainWindow& window);
    // The menu bar of a window, in its host when it has one.
    static QMenuBar* MenuBarOf(QMainWindow& window);

private:
    void FollowOrientation(Qt::Orientation orientation);

    QMenuBar* m_menuBar = nullptr;
    QAction* m_menuBarAction = nullptr;  // holds the menu bar on this bar
};
