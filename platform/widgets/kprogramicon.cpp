/*
 * Renders the caller's drawing at 16, 32 and 48 pixels, scaling the 32-unit square by size / 32,
 * so a unit is half a pixel at 16 and one and a half at 48.
 */
#include "platform/widgets/kprogramicon.h"

#include <QPainter>
#include <QPixmap>

QIcon KProgramIcon::Make(const std::function<void(QPainter&)>& draw) {
    QIcon icon;
    for (const int size : {16, 32, 48}) {
        QPixmap picture(size, size);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / 32.0, size / 32.0);
        draw(painter);
        // Painting ends before the pixmap goes into the icon.
        painter.end();
        icon.addPixmap(picture);
    }
    return icon;
}
