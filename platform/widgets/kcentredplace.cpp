/*
 * Centres a rectangle of the given size on the owner's geometry while the owner is shown and
 * neither maximised, full-screen nor minimised, else on its screen's available area.
 */
#include "platform/widgets/kcentredplace.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

QPoint KCentredPlace::TopLeft(QSize size, const QWidget* owner) {
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    QRect area = screen ? screen->availableGeometry() : QRect();
    const Qt::WindowStates sized = Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized;
    if (owner && owner->isVisible() && !(owner->windowState() & sized)) {
        area = owner->geometry();
    }
    return area.center() - QRect(QPoint(), size).center();
}
