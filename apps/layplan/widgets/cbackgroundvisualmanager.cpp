/*
 * Tiles a picture behind widgets by filtering their paint events. Each watched widget gets the
 * picture drawn over its whole rectangle before its own paint runs, because the filter returns
 * false and lets the event through. The manager is a child of the frame, so it is deleted with it.
 */
#include "apps/layplan/widgets/cbackgroundvisualmanager.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

CBackgroundVisualManager::CBackgroundVisualManager(const QImage& picture, QWidget& frame)
    : QObject(&frame), m_picture(QPixmap::fromImage(picture)), m_frame(frame) {}

void CBackgroundVisualManager::FillTiles(QPainter& painter, const QWidget& widget,
                                         const QRect& rect) const {
    if (m_picture.isNull()) return;
    const int tw = m_picture.width();
    const int th = m_picture.height();
    // Where the rectangle's corner lies in the frame; a floating bar's own
    // window starts the tiles at the corner.
    QPoint corner(0, 0);
    if (widget.window() == &m_frame) corner = widget.mapTo(&m_frame, rect.topLeft());
    // The phase is the corner's offset modulo the tile size, kept non-negative: with 64-pixel
    // tiles, a corner at x = -10 gives ((-10 % 64) + 64) % 64 = 54.
    const QPoint phase(((corner.x() % tw) + tw) % tw, ((corner.y() % th) + th) % th);
    painter.drawTiledPixmap(rect, m_picture, phase);
}

void CBackgroundVisualManager::PaintUnder(QWidget& widget) { widget.installEventFilter(this); }

bool CBackgroundVisualManager::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        QPainter painter(widget);
        FillTiles(painter, *widget, widget->rect());
    }
    return false;
}
