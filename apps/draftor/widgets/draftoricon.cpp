/*
 * Builds the program icon from a painting callback that draws on a 32-unit square. It draws a
 * rounded blue tile, darker at the top, then a white outlined piece, then a red vertical grain
 * line down its middle.
 */
#include "apps/draftor/widgets/draftoricon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>

#include "platform/widgets/kprogramicon.h"

QIcon DraftorIcon::Program() {
    return KProgramIcon::Make([](QPainter& painter) {
        QLinearGradient shade(0, 0, 0, 32);
        shade.setColorAt(0, QColor(40, 70, 120));
        shade.setColorAt(1, QColor(150, 180, 220));
        painter.setPen(Qt::NoPen);
        painter.setBrush(shade);
        painter.drawRoundedRect(QRectF(1, 1, 30, 30), 5, 5);
        const QPolygonF piece({{9, 5}, {14, 7}, {18, 7}, {23, 5}, {26, 11}, {23, 27}, {9, 27}, {6, 11}});
        painter.setPen(QPen(QColor(20, 40, 80), 1.0));
        painter.setBrush(Qt::white);
        painter.drawPolygon(piece);
        painter.setPen(QPen(QColor(200, 30, 30), 1.5));
        painter.drawLine(QPointF(16, 11), QPointF(16, 24));
    });
}
