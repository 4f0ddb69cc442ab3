/*
 * Draws the program icon through a callback that KProgramIcon::Make runs for each size. Everything
 * is placed in one coordinate space, where the green ground spans 1 to 31. Later shapes paint over
 * earlier ones, so the order is part of the picture: ground first, then the tablet, its light
 * active area and the blue trace, then the cable, the puck, its lens and the red cross-hair.
 */
#include "apps/traceboard/widgets/traceboardicon.h"

#include <QPainter>
#include <QPainterPath>

#include "platform/widgets/kprogramicon.h"

QIcon TraceboardIcon::Program() {
    return KProgramIcon::Make([](QPainter& painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(30, 100, 80));
        painter.drawRoundedRect(QRectF(1, 1, 30, 30), 5, 5);
        // The tablet and its active area, with a traced outline on it.
        painter.setPen(QPen(QColor(15, 40, 35), 0.8));
        painter.setBrush(QColor(70, 75, 80));
        painter.drawRoundedRect(QRectF(3, 6, 26, 20), 2, 2);
        painter.setBrush(QColor(225, 230, 220));
        painter.drawRect(QRectF(6, 9, 20, 14));
        painter.setPen(QPen(QColor(40, 90, 200), 1.0));
        painter.setBrush(Qt::NoBrush);
        // The trace ends at (15, 14), inside the puck's body drawn later, so it looks as if it
        // runs under the puck.
        painter.drawPolyline(QPolygonF({{8, 20}, {9, 12}, {13, 11}, {15, 14}}));
        // The puck's cable, then the puck with its cross-hair lens.
        QPainterPath cable(QPointF(21, 21));
        // The cable starts at (21, 21), inside the puck's body (14 to 23 by 12 to 23). It is drawn
        // before the body, so the body hides where it starts.
        cable.cubicTo(QPointF(24, 26), QPointF(28, 24), QPointF(30, 29));
        painter.setPen(QPen(QColor(20, 20, 20), 1.0));
        painter.drawPath(cable);
        painter.setPen(QPen(QColor(20, 20, 20), 0.8));
        painter.setBrush(QColor(240, 200, 60));
        painter.drawRoundedRect(QRectF(14, 12, 9, 11), 3, 3);
        painter.setBrush(QColor(255, 255, 255, 200));
        // The lens is centred on (18.5, 15.5) with radius 3 and is slightly transparent; the two
        // lines below span exactly its diameter, 12.5 to 18.5 and 15.5 to 21.5.
        painter.drawEllipse(QPointF(18.5, 15.5), 3, 3);
        painter.setPen(QPen(QColor(200, 30, 30), 0.7));
        painter.drawLine(QPointF(18.5, 12.5), QPointF(18.5, 18.5));
        painter.drawLine(QPointF(15.5, 15.5), QPointF(21.5, 15.5));
    });
}
