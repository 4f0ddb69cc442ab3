/*
 * Fits the polylines into an image by the extent of their finite points and draws them in black on
 * white. MarkerPicturePng picks an image size from that extent and encodes the drawing as PNG
 * bytes for the workbook. Both functions rely on Extent, which ignores non-finite points.
 */
#include "apps/layplanexcel/widgets/layplanexcelpicture.h"

#include <QBuffer>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>

#include "apps/layplanexcel/app/layplanexcelfiles.h"

namespace {
// The blank border in pixels on each side of the drawing.
constexpr int kMargin = 10;

QRectF Extent(const std::vector<LayplanExcelPolyline>& polylines) {
    // Starts inverted so the first finite point sets all four bounds. With no finite point, l
    // stays above r.
    double l = std::numeric_limits<double>::max(), t = l;
    double r = std::numeric_limits<double>::lowest(), b = r;
    for (const LayplanExcelPolyline& line : polylines) {
        for (size_t i = 0; i < line.x.size(); ++i) {
            // A damaged file may hold infinities and NaNs: they span nothing.
            if (!std::isfinite(line.x[i]) || !std::isfinite(line.y[i])) continue;
            l = std::min(l, line.x[i]);
            r = std::max(r, line.x[i]);
            t = std::min(t, line.y[i]);
            b = std::max(b, line.y[i]);
        }
    }
    // No finite point gives a null rectangle. One finite point gives zero width and height, which
    // also counts as null, so nothing is drawn.
    return l > r ? QRectF() : QRectF(QPointF(l, t), QPointF(r, b));
}
}  // namespace

QImage DrawMarkerPicture(const std::vector<LayplanExcelPolyline>& polylines, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QRectF extent = Extent(polylines);
    // A null extent, or a size no wider or taller than both margins, returns the image plain
    // white.
    if (extent.isNull() || size.width() <= 2 * kMargin || size.height() <= 2 * kMargin) return image;
    const double sx = (size.width() - 2 * kMargin) / std::max(extent.width(), 1e-9);
    const double sy = (size.height() - 2 * kMargin) / std::max(extent.height(), 1e-9);
    // One scale for both axes keeps the shape's proportions.
    const double scale = std::min(sx, sy);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    for (const LayplanExcelPolyline& line : polylines) {
        QPainterPath path;
        for (size_t i = 0; i < line.x.size(); ++i) {
            // Points are offset from the extent's top-left, so the extent's corner lands on the
            // margin.
            const QPointF point(kMargin + (line.x[i] - extent.left()) * scale,
                                kMargin + (line.y[i] - extent.top()) * scale);
            if (i == 0) {
                path.moveTo(point);
            } else {
                path.lineTo(point);
            }
        }
        painter.drawPath(path);
    }
    return image;
}

std::string MarkerPicturePng(const std::vector<LayplanExcelPolyline>& polylines) {
    const QRectF extent = Extent(polylines);
    // Clamped before the conversion: an extent may exceed any int.
    const auto side = [](double units) {
        return static_cast<int>(std::clamp(units, 64.0, 4000.0)) + 2 * kMargin;
    };
    // Without an extent the image is 64 by 64 with no margins added, and it stays white.
    const QSize size = extent.isNull() ? QSize(64, 64) : QSize(side(extent.width()), side(extent.height()));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Encodes straight into the byte array through the buffer, with no file in between.
    DrawMarkerPicture(polylines, size).save(&buffer, "PNG");
    return bytes.toStdString();
}
