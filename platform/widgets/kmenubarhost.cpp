#include "platform/widgets/kmenubarhost.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QToolButton>

#include <algorithm>

#include "platform/widgets/kbarfocus.h"
#include "platform/widgets/ktoolbarrows.h"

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
    // A window whose menu bar docks in rows with the toolbars.
    new KToolBarRows(window);
    // Keys reach the window's commands, not a bar's list Qt chose.
    new KBarFocus(window);
}

KMenuBarHost::~KMenuBarHost() {
    if (qApp) {
        qApp->removeEventFilter(this);
    }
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

bool KMenuBarHost::eventFilter(QObject* watched, QEvent* event) {
    FollowAlt(watched, event);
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
    // The window's keys reach the window's widgets, not the window itself,
    // so Alt alone is watched for in the whole program, while it counts.
    if (away && !isHidden()) {
        qApp->installEventFilter(this);
    } else {
        qApp->removeEventFilter(this);
        m_altAlone = false;
    }
}

void KMenuBarHost::FollowAlt(const QObject* watched, const QEvent* event) {
    switch (event->type()) {
    // A key a shortcut takes comes as its override alone.
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* widget = qobject_cast<const QWidget*>(watched);
        if (!widget || widget->window() != &m_window) {
            return;
        }
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->isAutoRepeat()) {
            return;
        }
        const bool alone = key->key() == Qt::Key_Alt &&
                           (key->modifiers() & ~(Qt::AltModifier | Qt::KeypadModifier)) == Qt::NoModifier;
        if (event->type() != QEvent::KeyRelease) {
            m_altAlone = alone;
        } else if (alone && m_altAlone) {
            m_altAlone = false;
            const QList<QAction*> menus = m_menuBar->actions();
            const auto first = std::ranges::find_if(menus, [](const QAction* menu) {
                return menu->menu() && menu->isVisible();
            });
            if (first != menus.end()) {
                OpenMenu(*first);
            }
        }
        return;
    }
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::WindowDeactivate: m_altAlone = false; return;
    default: return;
    }
}
