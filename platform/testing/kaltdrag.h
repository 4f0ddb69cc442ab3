#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPoint>
#include <QWidget>

// A drag of a bar's button as a hand gives it: Alt held, a left press in the
// middle of the widget, two moves and the release at a point of the screen,
// all delivered to the pressed widget as the mouse grab does. The move has
// landed and the bars are laid out when it returns.
inline void AltDrag(QWidget& from, const QPoint& globalTo, Qt::KeyboardModifiers modifiers = Qt::AltModifier) {
    const QPoint start = from.rect().center();
    const QPoint startGlobal = from.mapToGlobal(start);
    QMouseEvent press(QEvent::MouseButtonPress, start, startGlobal, Qt::LeftButton, Qt::LeftButton, modifiers);
    QApplication::sendEvent(&from, &press);
    for (const QPoint& global : {(startGlobal + globalTo) / 2, globalTo}) {
        QMouseEvent move(QEvent::MouseMove, from.mapFromGlobal(global), global, Qt::NoButton, Qt::LeftButton,
                         modifiers);
        QApplication::sendEvent(&from, &move);
    }
    QMouseEvent release(QEvent::MouseButtonRelease, from.mapFromGlobal(globalTo), globalTo, Qt::LeftButton,
                        Qt::NoButton, modifiers);
    QApplication::sendEvent(&from, &release);
    // The move, then the layout it asks for.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}
