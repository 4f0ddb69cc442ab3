#include "platform/widgets/kmenubarhost.h"

#include <QAction>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QToolButton>

#include <algorithm>
#include <map>

KMenuBarHost::KMenuBarHost(QMainWindow& window, const QString& title)
    : QToolBar(title, &window), m_window(window) {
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
        EnableWindowKeys();
    });
    connect(this, &QToolBar::topLevelChanged, this, [this] { EnableWindowKeys(); });
    connect(this, &QToolBar::visibilityChanged, this, [this] { EnableWindowKeys(); });
    // Menus added later bring their keys with them.
    m_menuBar->installEventFilter(this);
    MakeWindowKeys();
    m_window.installEventFilter(this);
}

KMenuBarHost::~KMenuBarHost() {
    for (const QPointer<QShortcut>& key : m_windowKeys) {
        delete key;
    }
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

void KMenuBarHost::OpenMenu(QAction* menu) {
    QMenu* popup = menu ? menu->menu() : nullptr;
    if (!popup || !menu->isEnabled() || isHidden()) {
        return;
    }
    if (m_menuBar->isVisible()) {
        m_menuBar->setActiveAction(menu);
    } else if (QWidget* button = widgetForAction(menu)) {
        popup->popup(button->mapToGlobal(button->rect().bottomLeft()));
    } else {
        return;
    }
    for (QAction* item : popup->actions()) {
        if (!item->isSeparator() && item->isVisible() && item->isEnabled()) {
            popup->setActiveAction(item);
            break;
        }
    }
}

void KMenuBarHost::FitRows() {
    for (const Qt::ToolBarArea area : {Qt::TopToolBarArea, Qt::BottomToolBarArea}) {
        std::map<int, std::vector<QToolBar*>> rows;  // by their tops
        for (QToolBar* bar : m_window.findChildren<QToolBar*>(Qt::FindDirectChildrenOnly)) {
            if (!bar->isFloating() && bar->isVisible() && m_window.toolBarArea(bar) == area) {
                rows[bar->y()].push_back(bar);
            }
        }
        for (auto& [top, row] : rows) {
            std::ranges::sort(row, {}, [](const QToolBar* bar) { return bar->x(); });
            // Put back before the next bar, a bar keeps its place and row
            // and has no width but its own. The last one takes the rest of
            // the row anyway.
            for (size_t i = 0; i + 1 < row.size(); ++i) {
                m_window.insertToolBar(row[i + 1], row[i]);
            }
        }
    }
}

bool KMenuBarHost::event(QEvent* event) {
    const bool handled = QToolBar::event(event);
    // The release ends a drag of the bar by its gripper.
    if (event->type() == QEvent::MouseButtonRelease) {
        QMetaObject::invokeMethod(this, [this] { FitRows(); }, Qt::QueuedConnection);
    }
    return handled;
}

bool KMenuBarHost::eventFilter(QObject* watched, QEvent* event) {
    // Widths a kept layout brings back are fitted once the window shows.
    if (watched == &m_window && event->type() == QEvent::Show && !m_rowsFitted) {
        m_rowsFitted = true;
        QMetaObject::invokeMethod(this, [this] { FitRows(); }, Qt::QueuedConnection);
    }
    if (watched == m_menuBar && (event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionRemoved ||
                                 event->type() == QEvent::ActionChanged)) {
        MakeWindowKeys();
    }
    return QToolBar::eventFilter(watched, event);
}

void KMenuBarHost::MakeWindowKeys() {
    for (const QPointer<QShortcut>& key : m_windowKeys) {
        delete key;
    }
    m_windowKeys.clear();
    for (QAction* menu : m_menuBar->actions()) {
        const QKeySequence mnemonic = QKeySequence::mnemonic(menu->text());
        if (!menu->menu() || mnemonic.isEmpty()) {
            continue;
        }
        auto* key = new QShortcut(mnemonic, &m_window);
        // Where the floating bar's own window is active its key matches too:
        // either way the menu opens.
        connect(key, &QShortcut::activated, this, [this, menu] { OpenMenu(menu); });
        connect(key, &QShortcut::activatedAmbiguously, this, [this, menu] { OpenMenu(menu); });
        m_windowKeys.emplace_back(key);
    }
    EnableWindowKeys();
}

void KMenuBarHost::EnableWindowKeys() {
    // Docked across, the menu bar's own keys work, and the two would clash.
    const bool away = isFloating() || orientation() == Qt::Vertical;
    for (const QPointer<QShortcut>& key : m_windowKeys) {
        if (key) {
            key->setEnabled(away && !isHidden());
        }
    }
}
