#pragma once

#include <QApplication>
#include <QDockWidget>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QWindow>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

// A toolbar floating at a point of the screen, as a drag off its window
// leaves it; the window's state keeps it floating there.
inline void FloatToolBar(QToolBar& bar, const QPoint& at) {
    bar.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    bar.move(at);
    bar.show();
}

// Whether Alt and the key pressed in the active window open the menu, which
// is closed again.
inline bool AltKeyOpensMenu(QMainWindow& window, Qt::Key key, QMenu& menu) {
    QApplication::setActiveWindow(&window);
    if (!QTest::qWaitForWindowActive(&window)) return false;
    QTest::keyClick(window.centralWidget(), key, Qt::AltModifier);
    QApplication::processEvents();
    const bool open = menu.isVisible();
    menu.close();
    return open;
}

// The shows and raises of every widget while it lives, in order: what a
// window manager stacks by. A window mapped and raised after its owner, as
// the owner's transient, stays above it.
class KStackingLog : public QObject {
public:
    KStackingLog() { qApp->installEventFilter(this); }
    ~KStackingLog() override { qApp->removeEventFilter(this); }
    KStackingLog(const KStackingLog&) = delete;
    KStackingLog& operator=(const KStackingLog&) = delete;

    // What each floating toolbar or pane of the window lacks, by its title:
    // the window as its owner, a show (a map) and a raise after the
    // window's last show. Empty when nothing floats.
    std::vector<std::string> FloatingFaults(const QMainWindow& window) const {
        std::vector<std::string> faults;
        const auto last = [this](const QObject* object, QEvent::Type type) {
            for (size_t i = m_events.size(); i > 0; --i) {
                if (m_events[i - 1] == std::pair(object, type)) return static_cast<int>(i - 1);
            }
            return -1;
        };
        const int shown = last(&window, QEvent::Show);
        if (shown < 0) return {"the window not shown while logging"};
        for (const QObject* child : window.children()) {
            const auto* bar = qobject_cast<const QWidget*>(child);
            if (!bar || !(qobject_cast<const QToolBar*>(bar) || qobject_cast<const QDockWidget*>(bar)) ||
                !bar->isWindow() || !bar->isVisible()) {
                continue;
            }
            const std::string name = bar->windowTitle().toStdString();
            if (!bar->windowHandle() || bar->windowHandle()->transientParent() != window.windowHandle()) {
                faults.push_back(name + " without the window as owner");
            }
            if (last(bar, QEvent::Show) < shown) faults.push_back(name + " not shown after the window");
            if (last(bar, QEvent::ZOrderChange) < shown) faults.push_back(name + " not raised after the window");
        }
        return faults;
    }
    // Whether the widget was raised while logging.
    bool Raised(const QObject* widget) const {
        return std::ranges::find(m_events, std::pair(widget, QEvent::ZOrderChange)) != m_events.end();
    }
    // The floating toolbars and panes of the window that show.
    static int CountFloating(const QMainWindow& window) {
        int count = 0;
        for (const QObject* child : window.children()) {
            const auto* bar = qobject_cast<const QWidget*>(child);
            count += bar && (qobject_cast<const QToolBar*>(bar) || qobject_cast<const QDockWidget*>(bar)) &&
                     bar->isWindow() && bar->isVisible();
        }
        return count;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show || event->type() == QEvent::ZOrderChange) {
            m_events.emplace_back(watched, event->type());
        }
        return false;
    }

private:
    std::vector<std::pair<const QObject*, QEvent::Type>> m_events;
};
