/*
 * Moves toolbar buttons by an Alt and left-button drag. An event filter on the whole application
 * catches such a press on a button of one of the set's bars and records the bar and the place in
 * m_press. It then swallows the moves and the release that follow, showing a marker line at the
 * drop place while the point is over a bar. At the release it queues the move through the set. End
 * clears the press, pops the cursor and hides the marker; the destructor calls it before it stops
 * filtering.
 */
#include "platform/widgets/kbuttondragger.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QToolBar>

#include "platform/widgets/ktoolbarset.h"

namespace {
// The marker straddles the edge between two buttons: a width of 2 puts it one pixel before the
// edge and one pixel on or after it.
constexpr int kMarkerWidth = 2;

// The line between two buttons where a drop puts the dragged one.
class DropMarker : public QWidget {
public:
    explicit DropMarker(QWidget* bar) : QWidget(bar) { setObjectName(QStringLiteral("DropMarker")); }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), palette().color(QPalette::WindowText)); }
};

bool IsAltLeftPress(const QEvent& event) {
    const auto& mouse = static_cast<const QMouseEvent&>(event);
    return mouse.button() == Qt::LeftButton && mouse.modifiers().testFlag(Qt::AltModifier);
}

QPoint GlobalPoint(const QEvent& event) {
    return static_cast<const QMouseEvent&>(event).globalPosition().toPoint();
}

// The place a button dropped at the bar's point takes: before the first shown
// button whose middle lies beyond the point, else after the last shown one.
int DropPlace(const QToolBar& bar, const QPoint& local) {
    const bool across = bar.orientation() == Qt::Horizontal;
    const QList<QAction*> actions = bar.actions();
    int after = 0;
    for (int i = 0; i < actions.size(); ++i) {
        const QWidget* button = bar.widgetForAction(actions[i]);
        if (!button || !button->isVisible()) {
            continue;
        }
        const QPoint middle = button->geometry().center();
        if (across ? local.x() < middle.x() : local.y() < middle.y()) {
            return i;
        }
        after = i + 1;
    }
    return after;
}
}  // namespace

KButtonDragger::KButtonDragger(KToolBarSet& bars) : m_bars(bars) {
    qApp->installEventFilter(this);
}

KButtonDragger::~KButtonDragger() {
    End();
    qApp->removeEventFilter(this);
    delete m_marker;
}

// Climbs from the widget to the first ancestor whose parent is a toolbar, so a widget inside a
// control resolves to that control. The answer is decided there: a bar outside the set, or a child
// of the bar that holds none of its actions, gives false.
bool KButtonDragger::FindButton(const QWidget* widget, unsigned& bar, int& index) const {
    for (const QWidget* child = widget; child && child->parentWidget(); child = child->parentWidget()) {
        const auto* owner = qobject_cast<const QToolBar*>(child->parentWidget());
        if (!owner) {
            continue;
        }
        for (const unsigned id : m_bars.GetBarIds()) {
            if (m_bars.Find(id) != owner) {
                continue;
            }
            const QList<QAction*> actions = owner->actions();
            for (int i = 0; i < actions.size(); ++i) {
                if (owner->widgetForAction(actions[i]) == child) {
                    bar = id;
                    index = i;
                    return true;
                }
            }
        }
        // The bar's handle or its overflow button: no button of it.
        return false;
    }
    return false;
}

// The first bar found under the point wins, floating ones before docked ones.
bool KButtonDragger::FindDrop(const QPoint& global, unsigned& bar, int& at) const {
    // A floating bar lies over the docked ones.
    for (const bool floating : {true, false}) {
        for (const unsigned id : m_bars.GetBarIds()) {
            const QToolBar* candidate = m_bars.Find(id);
            if (!candidate || !candidate->isVisible() || candidate->isFloating() != floating) {
                continue;
            }
            const QPoint local = candidate->mapFromGlobal(global);
            if (candidate->rect().contains(local)) {
                bar = id;
                at = DropPlace(*candidate, local);
                return true;
            }
        }
    }
    return false;
}

bool KButtonDragger::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // A press is taken only while none is held; a double click counts because a quick second
        // press arrives as one.
        if (m_press || !IsAltLeftPress(*event)) {
            break;
        }
        const auto* widget = qobject_cast<QWidget*>(watched);
        Press press;
        if (!widget || !FindButton(widget, press.bar, press.index)) {
            break;
        }
        // The button neither clicks nor opens: the press is the move's.
        press.start = GlobalPoint(*event);
        m_press = press;
        return true;
    }
    case QEvent::MouseMove:
        // While a press is held, every mouse move sent to any widget is the drag's and is eaten.
        if (m_press && qobject_cast<QWidget*>(watched)) {
            Track(GlobalPoint(*event));
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_press && qobject_cast<QWidget*>(watched) &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            Drop(GlobalPoint(*event));
            return true;
        }
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

void KButtonDragger::Track(const QPoint& global) {
    if (!m_press->moving) {
        // Example with a drag distance of 10: from a press at (100,100), a move to (104,105) is 9
        // away and shows nothing, while (106,105) is 11 away and starts the move. The cursor is
        // pushed once here and popped only by End, and only when moving, so each push is popped
        // once.
        if ((global - m_press->start).manhattanLength() < QApplication::startDragDistance()) {
            return;
        }
        m_press->moving = true;
        QApplication::setOverrideCursor(Qt::DragMoveCursor);
    }
    unsigned bar = 0;
    int at = 0;
    const bool over = FindDrop(global, bar, at);
    QApplication::changeOverrideCursor(over ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
    // An id of 0 makes ShowMarker hide the marker.
    ShowMarker(over ? bar : 0, at);
}

void KButtonDragger::Drop(const QPoint& global) {
    // Tracking the release point lets a release past the drag distance count as a move even with
    // no move event before it.
    Track(global);
    // Copied first, since End resets m_press.
    const Press press = *m_press;
    End();
    unsigned bar = 0;
    int at = 0;
    // An Alt-click with no move moves nothing.
    if (press.moving && FindDrop(global, bar, at)) {
        // Once the release has gone through: the move makes the bars' buttons
        // anew, the one released on among them.
        QMetaObject::invokeMethod(
            this, [this, press, bar, at] { m_bars.MoveButton(press.bar, press.index, bar, at); },
            Qt::QueuedConnection);
    }
}

void KButtonDragger::End() {
    if (m_press && m_press->moving) {
        QApplication::restoreOverrideCursor();
    }
    m_press.reset();
    ShowMarker(0, 0);
}

// The marker is a child of the bar it marks, so it is made anew when the bar changes. If a bar
// deleted it along with itself, the guarded pointer is already null here.
void KButtonDragger::ShowMarker(unsigned bar, int at) {
    QToolBar* target = bar ? m_bars.Find(bar) : nullptr;
    if (!target) {
        if (m_marker) {
            m_marker->hide();
        }
        return;
    }
    if (!m_marker || m_marker->parentWidget() != target) {
        delete m_marker;
        m_marker = new DropMarker(target);
    }
    // Between the button before the place and the one after it.
    const QList<QAction*> actions = target->actions();
    const bool across = target->orientation() == Qt::Horizontal;
    const QRect inside = target->contentsRect();
    int edge = across ? inside.left() : inside.top();
    // Example with shown buttons spanning x 0–19 and 20–39: at 1 gives an edge of 20, and at 2
    // gives 40, just past the last button.
    for (int i = 0; i < actions.size(); ++i) {
        const QWidget* button = target->widgetForAction(actions[i]);
        if (!button || !button->isVisible()) {
            continue;
        }
        const QRect place = button->geometry();
        if (i >= at) {
            edge = across ? place.left() : place.top();
            break;
        }
        edge = across ? place.right() + 1 : place.bottom() + 1;
    }
    m_marker->setGeometry(across ? QRect(edge - kMarkerWidth / 2, inside.top(), kMarkerWidth, inside.height())
                                 : QRect(inside.left(), edge - kMarkerWidth / 2, inside.width(), kMarkerWidth));
    m_marker->show();
    // Raised so that it draws over the buttons.
    m_marker->raise();
}
