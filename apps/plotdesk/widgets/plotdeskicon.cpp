/*
 * Paints the program icon in coordinates up to 32. It draws a rounded slate square first, then the
 * stand's legs, then a sheet with a red zigzag, and last the plotter body with its carriage and
 * pen tip, each drawn over the one before.
 */
#include "apps/plotdesk/widgets/plotdeskicon.h"

#include <QPainter>
#include <QPolygonF>

#include "platform/widgets/kprogramicon.h"

QIcon PlotdeskIcon::Program() {
    return KProgramIcon::Make([](QPainter& painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(70, 80, 100));
        // The ground fills the square except for a 1-unit margin, with corners of radius 5.
        painter.drawRoundedRect(QRectF(1, 1, 30, 30), 5, 5);
        // The stand's legs, the sheet coming off the roll, the drawn line.
        painter.setPen(QPen(QColor(20, 20, 25), 1.5));
        painter.drawLine(QPointF(7, 17), QPointF(6, 28));
        painter.drawLine(QPointF(25, 17), QPointF(26, 28));
        painter.setPen(QPen(QColor(60, 60, 70), 0.8));
        painter.setBrush(Qt::white);
        // The sheet is a trapezoid widening downward from 20 to 24 units, drawn after the legs so
        // it covers their upper ends.
        painter.drawPolygon(QPolygonF({{6, 14}, {26, 14}, {28, 25}, {4, 25}}));
        painter.setPen(QPen(QColor(200, 30, 30), 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(QPolygonF({{8, 22}, {11, 17}, {15, 21}, {18, 17}}));
        // The body with its beam, and the pen carriage on it.
        painter.setPen(QPen(QColor(20, 20, 25), 0.8));
        painter.setBrush(QColor(210, 215, 225));
        painter.drawRoundedRect(QRectF(3, 6, 26, 8), 2, 2);
        painter.setBrush(QColor(40, 120, 200));
        painter.drawRect(QRectF(16, 5, 5, 7));
        painter.setBrush(QColor(200, 30, 30));
        // The pen tip points down from the carriage to y 17, onto the sheet.
        painter.drawPolygon(QPolygonF({{17.5, 12}, {19.5, 12}, {18.5, 17}}));
    });
}
