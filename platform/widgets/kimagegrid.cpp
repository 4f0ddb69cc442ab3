#include "platform/widgets/kimagegrid.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/widgets/kuserimages.h"

KImageGrid::KImageGrid(const QImage& image, QWidget* parent)
    : QWidget(parent), m_image(KUserImages::kWidth, KUserImages::kHeight, QImage::Format_ARGB32) {
    m_image.fill(Qt::transparent);
    if (!image.isNull()) {
        QPainter painter(&m_image);
        painter.drawImage(0, 0, image.convertToFormat(QImage::Format_ARGB32));
    }
    setFixedSize(sizeHint());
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

void KImageGrid::mousePressEvent(QMouseEvent* event) { PaintAt(event->position().toPoint(), event->buttons()); }

void KImageGrid::mouseMoveEvent(QMouseEvent* event) { PaintAt(event->position().toPoint(), event->buttons()); }

void KImageGrid::PaintAt(const QPoint& point, Qt::MouseButtons buttons) {
    const QPoint cell = CellAt(point);
    if (cell.x() < 0 || !(buttons & (Qt::LeftButton | Qt::RightButton))) {
        return;
    }
    const QColor color = buttons & Qt::LeftButton ? m_color : QColor(Qt::transparent);
    m_image.setPixelColor(cell, color);
    update(QRect(cell.x() * kCell, cell.y() * kCell, kCell + 1, kCell + 1));
    if (m_changed) {
        m_changed();
    }
}
