#pragma once

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QWindow>

// What the screen shows of the widget: its part of the window's backing
// store once the event loop ran its pending updates. Unlike QWidget::grab,
// which paints the widget anew, it shows a repaint that was never asked for
// as missing. The offscreen platform answers grabWindow from the backing store.
inline QImage ScreenImage(QWidget& widget) {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QWidget* window = widget.window();
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen || !window->windowHandle()) {
        return {};
    }
    const QPoint at = widget.mapTo(window, QPoint(0, 0));
    return screen->grabWindow(window->winId(), at.x(), at.y(), widget.width(), widget.height())
        .toImage();
}
