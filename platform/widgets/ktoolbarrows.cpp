#include "platform/widgets/ktoolbarrows.h"

#include <QAbstractAnimation>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QChildEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionToolBar>
#include <QToolBar>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>
#include <utility>

#include "platform/widgets/kfloatingbarsize.h"

namespace {
bool IsAcross(Qt::ToolBarArea area) { return area == Qt::TopToolBarArea || area == Qt::BottomToolBarArea; }

// Along a line of bars and across it.
int Along(bool across, const QPoint& point) { return across ? point.x() : point.y(); }
int Along(bool across, const QSize& size) { return across ? size.width() : size.height(); }
int Over(bool across, const QPoint& point) { return across ? point.y() : point.x(); }
}  // namespace

KToolBarRows::KToolBarRows(QMainWindow& window) : QObject(&window), m_window(window) {
    m_window.installEventFilter(this);
    m_window.layout()->installEventFilter(this);
    for (QObject* child : m_window.children()) {
        Watch(child);
    }
    // The window's floating bars at the sizes their buttons need.
    new KFloatingBarSize(window);
}

void KToolBarRows::Watch(QObject* child) {
    auto* bar = dynamic_cast<QToolBar*>(child);
    if (!bar || bar->parent() != &m_window) {
        return;
    }
    // Installed and connected once, however often it is asked.
    bar->installEventFilter(this);
    connect(bar, &QToolBar::topLevelChanged, this, &KToolBarRows::FitLater, Qt::UniqueConnection);
    connect(bar, &QToolBar::orientationChanged, this, &KToolBarRows::FitLater, Qt::UniqueConnection);
}

void KToolBarRows::FitLater() {
    if (m_fitWaiting || m_fitting) {
        return;
    }
    m_fitWaiting = true;
    // Once the drop, the show or the restore has gone through.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_fitWaiting = false;
            Fit();
        },
        Qt::QueuedConnection);
}

bool KToolBarRows::IsMoving() const {
    if (m_press.bar) {
        return true;
    }
    for (QToolBar* bar : m_window.findChildren<QToolBar*>(Qt::FindDirectChildrenOnly)) {
        // Dragged by Qt, the bar floats as a window the window manager
        // leaves alone; docking, it glides into its place. Either way its
        // place in its line is not settled yet: fitted once it is.
        if (bar->isWindow() && bar->windowFlags().testFlag(Qt::X11BypassWindowManagerHint)) {
            return true;
        }
        for (QAbstractAnimation* glide : bar->findChildren<QAbstractAnimation*>(Qt::FindDirectChildrenOnly)) {
            if (glide->state() == QAbstractAnimation::Running) {
                connect(glide, &QAbstractAnimation::finished, this, &KToolBarRows::FitLater, Qt::UniqueConnection);
                return true;
            }
        }
    }
    return false;
}

bool KToolBarRows::LayHoldingRestoredState() {
    // Laid once more at the window's size: a restored state that fits it now
    // is let go here, one that does not starts the layout's timer again.
    m_window.layout()->invalidate();
    m_window.layout()->activate();
    const QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread());
    return dispatcher && !dispatcher->registeredTimers(m_window.layout()).isEmpty();
}

void KToolBarRows::Fit() {
    if (m_fitting || IsMoving()) {
        return;
    }
    m_restoreSettling = LayHoldingRestoredState();
    if (m_restoreSettling) {
        return;
    }
    m_fitting = true;
    // By area and the line's place across it.
    std::map<std::pair<int, int>, std::vector<QToolBar*>> lines;
    for (QToolBar* bar : m_window.findChildren<QToolBar*>(Qt::FindDirectChildrenOnly)) {
        const Qt::ToolBarArea area = m_window.toolBarArea(bar);
        if (!bar->isWindow() && bar->isVisible() && area != Qt::NoToolBarArea) {
            lines[{area, Over(IsAcross(area), bar->pos())}].push_back(bar);
        }
    }
    for (auto& [place, line] : lines) {
        const bool across = IsAcross(static_cast<Qt::ToolBarArea>(place.first));
        std::ranges::sort(line, {}, [across](const QToolBar* bar) { return Along(across, bar->pos()); });
        // A bar alone takes its whole line anyway.
        if (line.size() > 1) {
            Lay(line);
        }
    }
    m_fitting = false;
}

std::vector<QToolBar*> KToolBarRows::LineOf(const QToolBar& bar) const {
    const Qt::ToolBarArea area = m_window.toolBarArea(&bar);
    const bool across = IsAcross(area);
    std::vector<QToolBar*> line;
    for (QToolBar* other : m_window.findChildren<QToolBar*>(Qt::FindDirectChildrenOnly)) {
        if (!other->isWindow() && other->isVisible() && m_window.toolBarArea(other) == area &&
            Over(across, other->pos()) == Over(across, bar.pos())) {
            line.push_back(other);
        }
    }
    std::ranges::sort(line, {}, [across](const QToolBar* other) { return Along(across, other->pos()); });
    return line;
}

void KToolBarRows::Lay(const std::vector<QToolBar*>& line) {
    // A bar put back before another starts anew in the layout, with no
    // length kept. The last goes first, then each of the others before it.
    QToolBar* last = line.back();
    m_window.insertToolBar(line.front(), last);
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        m_window.insertToolBar(last, line[i]);
    }
    // At their places now: the next move reads them.
    m_window.layout()->activate();
}

bool KToolBarRows::OnGripper(const QToolBar& bar, const QPoint& at) const {
    if (!bar.isMovable()) {
        return false;
    }
    // Where Qt's toolbar takes a press for a drag.
    QStyleOptionToolBar option;
    option.initFrom(&bar);
    option.features = QStyleOptionToolBar::Movable;
    if (bar.orientation() == Qt::Horizontal) {
        option.state |= QStyle::State_Horizontal;
    }
    return bar.style()->subElementRect(QStyle::SE_ToolBarHandle, &option, &bar).contains(at);
}

bool KToolBarRows::Slide(const QMouseEvent& move) {
    QToolBar& bar = *m_press.bar;
    const bool across = bar.orientation() == Qt::Horizontal;
    const QPoint at = move.position().toPoint();
    // Off its line the drag is Qt's: the bar floats or docks elsewhere.
    const int thickness = across ? bar.height() : bar.width();
    if (Over(across, at) < 0 || Over(across, at) >= thickness) {
        m_press.handedOver = true;
        return false;
    }
    const std::vector<QToolBar*> line = LineOf(bar);
    if (line.size() < 2 || m_restoreSettling) {
        return true;
    }
    // The bar goes to the place in its line nearest to where its gripper
    // is, the others keeping their order at their own lengths.
    const int lead = Along(across, m_window.mapFromGlobal(move.globalPosition().toPoint()) - m_press.at);
    std::vector<QToolBar*> others;
    std::ranges::copy_if(line, std::back_inserter(others), [&bar](const QToolBar* other) { return other != &bar; });
    size_t nearest = 0;
    int nearestDistance = std::numeric_limits<int>::max();
    int start = Along(across, line.front()->pos());
    for (size_t i = 0; i <= others.size(); ++i) {
        if (std::abs(start - lead) < nearestDistance) {
            nearestDistance = std::abs(start - lead);
            nearest = i;
        }
        if (i < others.size()) {
            start += Along(across, others[i]->sizeHint());
        }
    }
    if (line[nearest] != &bar) {
        others.insert(others.begin() + static_cast<std::ptrdiff_t>(nearest), &bar);
        Lay(others);
    }
    return true;
}

bool KToolBarRows::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window.layout()) {
        // The layout's timer lets a restored state go that never fitted.
        if (event->type() == QEvent::Timer && m_restoreSettling) {
            FitLater();
        }
        return QObject::eventFilter(watched, event);
    }
    if (watched == &m_window) {
        switch (event->type()) {
        // A restored state's lengths are laid again once the window shows.
        case QEvent::Show: FitLater(); break;
        // Perhaps at the size a restored state waited for.
        case QEvent::Resize:
            if (m_restoreSettling) {
                FitLater();
            }
            break;
        // A user toolbar made later; polished before it first shows.
        case QEvent::ChildPolished: Watch(static_cast<QChildEvent*>(event)->child()); break;
        default: break;
        }
        return QObject::eventFilter(watched, event);
    }
    // Null while the bar is taken down.
    auto* bar = dynamic_cast<QToolBar*>(watched);
    if (!bar) {
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::Show: FitLater(); break;
    case QEvent::MouseButtonPress: {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton && OnGripper(*bar, press->position().toPoint())) {
            m_press = {bar, press->position().toPoint(), bar->isWindow()};
        }
        break;
    }
    case QEvent::MouseMove:
        if (m_press.bar == bar && !m_press.handedOver && !bar->isWindow()) {
            return Slide(*static_cast<QMouseEvent*>(event));
        }
        break;
    // The end of a drag, a drop or a press on the bar alone.
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            if (m_press.bar == bar) {
                m_press = {};
            }
            FitLater();
        }
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}
