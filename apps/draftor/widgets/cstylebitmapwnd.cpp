/*
 * Holds at most one decoded picture and paints it, on a white fill, into the largest rectangle of
 * its proportions that fits the window. LoadPicture replaces or drops the picture and asks for a
 * repaint. paintEvent asks FitRect where to draw at each paint, so a resized window refits the
 * picture.
 */
#include "apps/draftor/widgets/cstylebitmapwnd.h"

#include <QFileInfo>
#include <QPainter>

CStyleBitmapWnd::CStyleBitmapWnd(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("1"));
    setWindowTitle(QStringLiteral("StyleBitmap"));
}

void CStyleBitmapWnd::LoadPicture(const QString& path) {
    m_picture.reset();
    QImage picture;
    // The lower-cased extension names the format; a file name with no extension passes no format,
    // so QImage judges the file by its contents.
    const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    if (picture.load(path, format.isEmpty() ? nullptr : format.constData()) && !picture.isNull()) {
        m_picture = std::move(picture);
    }
    update();
}

// A picture relatively taller than the window takes the full height and is
// centred across; otherwise the full width, centred down. Edges truncate.
QRect CStyleBitmapWnd::FitRect(const QRect& client, const QSize& picture) {
    const double W = client.width();
    const double H = client.height();
    const double w = picture.width();
    const double h = picture.height();
    if (W <= 0 || H <= 0 || w <= 0 || h <= 0) {
        return {};
    }
    const double ratio = w / h;
    const double left = client.left();
    const double top = client.top();
    const double right = left + W;
    const double bottom = top + H;
    // Example: a 200 by 100 client and a 100 by 100 picture compare 1 against 0.5 and take this
    // branch. The middle is 100 and the half width 50, giving the rectangle (50, 0, 100, 100).
    // Equal proportions take the width branch below.
    if (h / H > w / W) {
        const double middle = (left + right) / 2;
        const int x1 = static_cast<int>(middle - ratio * H / 2);
        const int x2 = static_cast<int>(middle + ratio * H / 2);
        return {x1, client.top(), x2 - x1, client.height()};
    }
    const double middle = (top + bottom) / 2;
    const int y1 = static_cast<int>(middle - W / ratio / 2);
    const int y2 = static_cast<int>(middle + W / ratio / 2);
    return {client.left(), y1, client.width(), y2 - y1};
}

void CStyleBitmapWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!m_picture) {
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(FitRect(rect(), m_picture->size()), *m_picture);
}
