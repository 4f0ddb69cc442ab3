#include "platform/widgets/kmenubarhost.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolButton>


KMenuBarHost::KMenuBarHost(QMainWindow& window, const QString& title) : QToolBar(title, &window) {
    setObjectName(QString::fromUtf8(kName));
    // Taken from the window's place for it, the menu bar leaves that empty.
    m_menuBar = window.menuBar();
    m_menuBar->setNativeMenuBar(false);
    m_menuBar->setWindowTitle(title);
    setMovable(true);
    setFloatable(true);
    setAllowedAreas(Qt::AllToolBarAreas);
    m_menuBarAction = addWidget(m_menuBar);
    window.addToolBar(Qt::TopToolBarArea, this);
    window.addToolBarBreak(Qt::TopToolBarArea);
    connect(this, &QToolBar::orientationChanged, this, [this](Qt::Orientation orientation) {
        FollowOrientation(orientation);
    });
}

KMenuBarHost* KMenuBarHost::Find(const QMainWindow& window) {
    for (QObject* child : window.children()) {
        if (auto* host = dynamic_cast<KMenuBarHost*>(child)) {
            return host;
        }
    }
    return nullptr;
}

QMenuBar* KMenuBarHost::MenuBarOf(QMainWindow& window) {
    const KMenuBarHost* host = Find(window);
    return host ? host->GetMenuBar() : window.menuBar();
}

void KMenuBarHost::FollowOrientation(Qt::Orientation orientation) {
    // A menu bar lays its menus out in one row only: down a side of the
    // window each menu is a button of this bar that opens it.
    // Off the bar rather than hidden: a hidden action disables its widget,
    // and with it the menus.
    const bool down = orientation == Qt::Vertical;
    if (down) {
        removeAction(m_menuBarAction);
    }
    for (QAction* menu : m_menuBar->actions()) {
        if (!down) {
            removeAction(menu);
            continue;
        }
        addAction(menu);
        if (auto* button = qobject_cast<QToolButton*>(widgetForAction(menu))) {
            button->setPopupMode(QToolButton::InstantPopup);
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        }
    }
    if (!down && !actions().contains(m_menuBarAction)) {
        addAction(m_menuBarAction);
    }
}
