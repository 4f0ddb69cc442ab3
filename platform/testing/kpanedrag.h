#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QDockWidget>
#include <QMouseEvent>
#include <QPoint>
#include <QStyle>
#include <QToolBar>
#include <QWidget>

// A point of a pane's caption, from its left edge, in the pane.
inline QPoint PaneCaptionPoint(const QDockWidget& pane, int fromLeft) {
    if (const QWidget* title = pane.titleBarWidget()) {
        return title->mapTo(&pane, QPoint(fromLeft, title->height() / 2));
    }
    const int frame =
        pane.isFloating() ? pane.style()->pixelMetric(QStyle::PM_DockWidgetFrameWidth, nullptr, &pane) : 0;
    return QPoint(frame + fromLeft, frame + pane.fontMetrics().height() / 2);
}

// The middle of a toolbar's gripper, where a press starts a drag of the
// bar, in the bar.
inline QPoint ToolBarGripperPoint(const QToolBar& bar) {
    const int across = bar.style()->pixelMetric(QStyle::PM_ToolBarFrameWidth, nullptr, &bar) +
                       bar.style()->pixelMetric(QStyle::PM_ToolBarHandleExtent, nullptr, &bar) / 2;
    return bar.orientation() == Qt::Horizontal ? QPoint(across, bar.height() / 2) : QPoint(bar.width() / 2, across);
}

// A drag of a pane by its caption as a hand gives it: a left press at the
// point of the caption, a move past the drag distance, a move to the point
// of the screen and the release there. Each event goes to the widget under
// the pointer at the press, or to the one holding the mouse grab, and climbs
// to its parents as far as they leave it. The drop has settled when it
// returns.
inline void DragPaneCaption(QDockWidget& pane, int fromLeft, const QPoint& globalTo) {
    const QPoint start = PaneCaptionPoint(pane, fromLeft);
    QWidget* pressed = pane.childAt(start) ? pane.childAt(start) : &pane;
    const QPoint startGlobal = pane.mapToGlobal(start);
    const auto send = [pressed](QEvent::Type type, const QPoint& global, Qt::MouseButton button,
                                Qt::MouseButtons buttons) {
        QWidget* target = QWidget::mouseGrabber() ? QWidget::mouseGrabber() : pressed;
        QMouseEvent event(type, target->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    };
    send(QEvent::MouseButtonPress, startGlobal, Qt::LeftButton, Qt::LeftButton);
    const QPoint away = startGlobal + QPoint(QApplication::startDragDistance() + 4, 0);
    for (const QPoint& global : {away, (away + globalTo) / 2, globalTo}) {
        send(QEvent::MouseMove, global, Qt::NoButton, Qt::LeftButton);
    }
    send(QEvent::MouseButtonRelease, globalTo, Qt::LeftButton, Qt::NoButton);
    // The drop, then the settling it queues.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}
