/*
 * Keeps the picture as an ARGB32 image of the button's size and draws it magnified, one
 * kCell-square cell per pixel, each with a grey outline. Presses and drags go through PaintTo,
 * which finds the cell, paints straight into the image, repaints the widget and runs the change
 * callback. Clear does the same for the whole image. m_last joins the moves of one drag into
 * lines.
 */
#include "platform/widgets/kimagegrid.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/widgets/kuserimages.h"

KImageGrid::KImageGrid(const QImage& image, QWidget* parent)
    : QWidget(parent), m_image(KUserImages::kWidth, KUserImages::kHeight, QImage::Format_ARGB32) {
    // Filled first, so a smaller picture leaves the rest transparent; a larger one is cut at the
    // image's edges.
    m_image.fill(Qt::transparent);
    if (!image.isNull()) {
        QPainter painter(&m_image);
        painter.drawImage(0, 0, image.convertToFormat(QImage::Format_ARGB32));
    }
    // The extra pixel in sizeHint holds the right and bottom outlines, because drawRect on a cell
    // reaches one pixel past it.
    setFixedSize(sizeHint());
    // paintEvent fills the whole rectangle first, so Qt need not erase the background.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize KImageGrid::sizeHint() const {
    return {KUserImages::kWidth * kCell + 1, KUserImages::kHeight * kCell + 1};
}

void KImageGrid::Clear() {
    m_image.fill(Qt::transparent);
    update();
    if (m_changed) {
        m_changed();
    }
}

QPoint KImageGrid::CellAt(const QPoint& point) {
    const int column = point.x() / kCell;
    const int row = point.y() / kCell;
    // Division truncates toward zero, so x = -5 gives column 0; the sign test keeps such points
    // out of the grid.
    if (point.x() < 0 || point.y() < 0 || column >= KUserImages::kWidth || row >= KUserImages::kHeight) {
        return {-1, -1};
    }
    return {column, row};
}

void KImageGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    for (int row = 0; row < KUserImages::kHeight; ++row) {
        for (int column = 0; column < KUserImages::kWidth; ++column) {
            const QRect cell(column * kCell, row * kCell, kCell, kCell);
            const QRgb pixel = m_image.pixel(column, row);
            // An empty cell is the light grey of the transparent colour.
            painter.fillRect(cell, qAlpha(pixel) < 128 ? QColor(KUserImages::kTransparent) : QColor(pixel));
            painter.setPen(Qt::gray);
            painter.drawRect(cell);
        }
    }
}

void KImageGrid::mousePressEvent(QMouseEvent* event) { PaintTo(event->position().toPoint(), event->buttons(), true); }

void KImageGrid::mouseMoveEvent(QMouseEvent* event) { PaintTo(event->position().toPoint(), event->buttons(), false); }

void KImageGrid::PaintTo(const QPoint& point, Qt::MouseButtons buttons, bool fresh) {
    const QPoint cell = CellAt(point);
    // Leaving the grid or releasing the buttons forgets the last cell, so the next stroke does not
    // join across the gap.
    if (cell.x() < 0 || !(buttons & (Qt::LeftButton | Qt::RightButton))) {
        m_last = {-1, -1};
        return;
    }
    // For example, with a last cell of (2,3) and a move to (6,3), the line paints cells (2,3)
    // through (6,3).
    const QPoint from = fresh || m_last.x() < 0 ? cell : m_last;
    m_last = cell;
    QPainter painter(&m_image);
    // Source replaces the pixel together with its alpha; the default blending would leave a
    // transparent pen with nothing to draw.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // With both buttons held, the left one wins.
    painter.setPen(buttons & Qt::LeftButton ? m_color : QColor(Qt::transparent));
    if (from == cell) {
        painter.drawPoint(cell);
    } else {
        painter.drawLine(from, cell);
    }
    // The painter is ended before the callback reads the image, so the callback sees the finished
    // stroke.
    painter.end();
    update();
    if (m_changed) {
        m_changed();
    }
}
