#pragma once

#include <QPointer>
#include <QToolBar>

#include <vector>

class QMainWindow;
class QMenuBar;
class QShortcut;

// The window's menu bar on a bar of its own, so that it docks like the
// toolbars: it has a gripper, moves, docks on any side of the window and
// floats. The window keeps its place with the toolbars' (QMainWindow's
// state, by this bar's object name). Docked left or right, the menus stack
// down the bar as buttons that open them. Wherever the menu bar is not on
// the window itself (floating, or down a side), Alt and a menu's mnemonic
// pressed in the window open that menu, and Alt pressed and released alone
// opens the first, as they do while it docks across. The window's bars,
// this one among them, keep their own lengths in their rows and columns
// (a KToolBarRows the host makes for the window).
class KMenuBarHost : public QToolBar {
public:
    // The bar's object name, stable for the window's state.
    static constexpr const char* kName = "MenuBar";

    // Takes the window's menu bar (with the menus it has) onto a new bar at
    // the top, in a row of its own above the toolbars added after it; both
    // get the title.
    KMenuBarHost(QMainWindow& window, const QString& title);
    ~KMenuBarHost() override;
    KMenuBarHost(const KMenuBarHost&) = delete;
    KMenuBarHost& operator=(const KMenuBarHost&) = delete;

    QMenuBar* GetMenuBar() const { return m_menuBar; }
    // The window's host, null where it has none.
    static KMenuBarHost* Find(const QMainWindow& window);
    // The menu bar of a window, in its host when it has one.
    static QMenuBar* MenuBarOf(QMainWindow& window);

    // Opens the menu as its mnemonic does: with its first item picked.
    void OpenMenu(QAction* menu);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FollowOrientation(Qt::Orientation orientation);
    // The window's keys for the menus, one a mnemonic, made anew.
    void MakeWindowKeys();
    // On while the menu bar's own keys cannot reach it from the window.
    void EnableWindowKeys();
    // Alt pressed and released in the window with nothing between opens
    // the first menu; any other key or a click between ends it.
    void FollowAlt(const QObject* watched, const QEvent* event);

    QMainWindow& m_window;
    QMenuBar* m_menuBar = nullptr;
    QAction* m_menuBarAction = nullptr;  // holds the menu bar on this bar
    std::vector<QPointer<QShortcut>> m_windowKeys;  // children of the window
    bool m_altAlone = false;  // Alt is down, nothing else came since
};
