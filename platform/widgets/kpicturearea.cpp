/*
 * Paints the area: a grey one-pixel frame, then, only when the owner's image is not null, that
 * image drawn into the rectangle FitPicture returns for the whole widget.
 */
#include "platform/widgets/kpicturearea.h"

#include <QPainter>

#include "platform/surface/kpicturefit.h"
#include "platform/widgets/kcontrolid.h"

KPictureArea::KPictureArea(const QImage& picture, int id, int size, QWidget* parent)
    : QWidget(parent), m_picture(picture) {
    SetControlId(this, id);
    setFixedSize(size, size);
    setAutoFillBackground(true);
}

void KPictureArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(Qt::gray);
    // One pixel in from the right and bottom, so the frame's far edges land on the widget's last
    // pixels (199 on a 200-wide area) and are not clipped.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (m_picture.isNull()) return;
    const KDeviceRect fitted =
        FitPicture(m_picture.width(), m_picture.height(), {0, 0, width(), height()});
    painter.drawImage(
        QRect(fitted.left, fitted.top, fitted.right - fitted.left, fitted.bottom - fitted.top),
        m_picture);
}
