/*
 * Paints the program icon through KProgramIcon::Make, which hands the lambda a painter. Every
 * coordinate is laid out on a 32-unit square: a blue rounded frame from 1 to 31, then fabric with
 * three outlined pieces drawn over it.
 */
#include "apps/layplan/widgets/layplanicon.h"

#include <QPainter>
#include <QPolygonF>

#include <iterator>

#include "platform/widgets/kprogramicon.h"

QIcon LayplanIcon::Program() {
    return KProgramIcon::Make([](QPainter& painter) {
        // No pen here, so the background has no outline; the pieces set their own pen further
        // down.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(32, 64, 128));
        painter.drawRoundedRect(QRectF(1, 1, 30, 30), 5, 5);
        // The fabric, selvedge to selvedge.
        painter.setBrush(QColor(245, 240, 225));
        painter.drawRect(QRectF(3, 8, 26, 16));
        // Three pieces laid head to tail, the middle one turned.
        const QPolygonF pieces[] = {
            QPolygonF({{4, 9}, {11, 9}, {12, 16}, {10, 23}, {4, 23}}),
            QPolygonF({{13, 23}, {19, 23}, {20, 15}, {17, 9}, {14, 12}}),
            QPolygonF({{21, 9}, {28, 9}, {28, 23}, {22, 23}, {23, 16}}),
        };
        const QColor fills[] = {QColor(230, 120, 60), QColor(90, 160, 90), QColor(220, 190, 60)};
        painter.setPen(QPen(QColor(20, 40, 80), 0.8));
        // pieces and fills must stay the same length, because fills is indexed by the loop over
        // pieces.
        for (size_t i = 0; i < std::size(pieces); ++i) {
            painter.setBrush(fills[i]);
            painter.drawPolygon(pieces[i]);
        }
    });
}
