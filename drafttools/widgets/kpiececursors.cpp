/*
 * Builds the piece tools' own cursors as 32×32 pixmaps. CrossHairWith paints a cross hair whose
 * centre is the hot spot, then hands the painter and a 12-pixel square at the lower right to a
 * caller-supplied drawing function for the tool's sign. PieceToolCursor picks the sign by cursor
 * id, sharing GrainSign for the three grain-line parts, and returns nullopt for ids it does not
 * know so the caller can fall back to another cursor.
 */
#include "drafttools/widgets/kpiececursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "drafttools/piece/kannotationselection.h"
#include "drafttools/piece/ktoolcreatesew.h"

namespace {

// The cross arms span 0..2*kHot, that is 0..20 pixels, while the sign square covers 18..29 on both
// axes, so the arms never run into the sign.
constexpr int kSize = 32;
constexpr int kHot = 10;

// A cross hair, its centre the hot spot, with the sign the caller draws
// into the lower right square.
template <class Sign>
QCursor CrossHairWith(Sign&& sign) {
    QPixmap picture(kSize, kSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The white 3-pixel pass goes first and the black 1-pixel pass over it, leaving a black line
    // with a white border; in the other order the white would cover the black.
    for (const auto& [color, width] : {std::pair{QColor(Qt::white), 3}, std::pair{QColor(Qt::black), 1}}) {
        painter.setPen(QPen(color, width));
        painter.drawLine(kHot, 0, kHot, 2 * kHot);
        painter.drawLine(0, kHot, 2 * kHot, kHot);
    }
    // Every sign starts from a 1-pixel black pen and no brush; the lambdas below rely on this
    // state.
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    sign(painter, QRect(18, 18, 12, 12));
    // The painter is ended before the pixmap is turned into a cursor, so all painting has been
    // applied to it.
    painter.end();
    return QCursor(picture, kHot, kHot);
}

// The grain line as a vertical arrow in the square; the end being dragged
// (0 head, 1 tail) gets a filled knob, the body (2) arrows both ways.
void GrainSign(QPainter& painter, const QRect& sign, int part) {
    // The shaft runs down the square's centre and two 3-pixel strokes at the top make the arrow
    // head, for all three parts.
    const int x = sign.center().x();
    painter.drawLine(x, sign.top(), x, sign.bottom());
    painter.drawLine(x, sign.top(), x - 3, sign.top() + 3);
    painter.drawLine(x, sign.top(), x + 3, sign.top() + 3);
    // A black brush fills the knobs; the lines of the body case are unaffected by it.
    painter.setBrush(Qt::black);
    if (part == 0) {
        painter.drawEllipse(QPoint(x, sign.top() + 1), 2, 2);
    } else if (part == 1) {
        painter.drawEllipse(QPoint(x, sign.bottom() - 1), 2, 2);
    } else {
        // The body gets a cross bar through the centre and a second arrow head at the bottom, so
        // it points both ways.
        const int y = sign.center().y();
        painter.drawLine(sign.left(), y, sign.right(), y);
        painter.drawLine(x, sign.bottom(), x - 3, sign.bottom() - 3);
        painter.drawLine(x, sign.bottom(), x + 3, sign.bottom() - 3);
    }
}

}  // namespace

// The grain-line and edge ids belong to KToolCreateSew; the curve and annotation ids are used
// unqualified.
std::optional<QCursor> PieceToolCursor(unsigned id) {
    switch (id) {
    case KToolCreateSew::kCursorHead:
        return CrossHairWith([](QPainter& p, const QRect& s) { GrainSign(p, s, 0); });
    case KToolCreateSew::kCursorTail:
        return CrossHairWith([](QPainter& p, const QRect& s) { GrainSign(p, s, 1); });
    case KToolCreateSew::kCursorBody:
        return CrossHairWith([](QPainter& p, const QRect& s) { GrainSign(p, s, 2); });
    case KToolCreateSew::kCursorEdge:
        // An outline edge with its seam allowance dashed beside it.
        return CrossHairWith([](QPainter& p, const QRect& s) {
            p.drawLine(s.left(), s.bottom(), s.right(), s.bottom());
            p.setPen(QPen(Qt::black, 1, Qt::DashLine));
            p.drawLine(s.left(), s.top() + 4, s.right(), s.top() + 4);
        });
    case kCursorCurve:
        return CrossHairWith([](QPainter& p, const QRect& s) {
            QPainterPath path(s.bottomLeft());
            // The control point lies 6 pixels above the square, so the arc bulges upward: with
            // bottom 29 and control y 12, the peak is at 0.25·29 + 0.5·12 + 0.25·29 = 20.5.
            path.quadTo(QPoint(s.center().x(), s.top() - 6), s.bottomRight());
            p.drawPath(path);
        });
    case kCursorAnnotation:
        // A flag on its pole.
        return CrossHairWith([](QPainter& p, const QRect& s) {
            p.drawLine(s.left() + 2, s.top(), s.left() + 2, s.bottom());
            p.setBrush(Qt::black);
            // The flag is a filled triangle from the pole's top to the square's right edge, 6
            // pixels tall.
            p.drawPolygon(QPolygon({QPoint(s.left() + 2, s.top()), QPoint(s.right(), s.top() + 3),
                                    QPoint(s.left() + 2, s.top() + 6)}));
        });
    default:
        return std::nullopt;
    }
}
