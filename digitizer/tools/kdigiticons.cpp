/*
 * Paints the cursor pictures on demand with QPainter into a transparent 32 by 32 ARGB image. One
 * black pen draws every sign except the red free-point sign.
 */
#include "digitizer/tools/kdigiticons.h"

#include <QImage>
#include <QPainter>

namespace KDigitIcons {

namespace {
constexpr int kSize = 32;
constexpr int kMid = kSize / 2;
}  // namespace

QImage GetIcon(unsigned id) {
    // Ids 136 to 140 and 147 to 150 are drawn; kCross, which is 139, has no case of its own and
    // gets the bare cross hair.
    if (!((id >= kMarkPoint && id <= kPiece) || (id >= kPoint && id <= kSegment))) return {};
    QImage image(kSize, kSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 1));
    // Every picture is a cross hair with a small sign of what lies under it
    // in the upper right quarter.
    painter.drawLine(kMid, 4, kMid, kSize - 4);
    painter.drawLine(4, kMid, kSize - 4, kMid);
    // The sign box spans x 20 to 30 and y 2 to 12, clear of both cross hair arms at 16.
    const QRect sign(kMid + 4, 2, 11, 11);
    switch (id) {
    case kMarkPoint: painter.drawLine(sign.topLeft(), sign.bottomRight()); break;
    // Qt counts arc angles in sixteenths of a degree, so 0 to 180 × 16 is the upper half.
    case kMarkLine: painter.drawArc(sign, 0, 180 * 16); break;
    case kGrainLine:
        painter.drawLine(sign.left(), sign.center().y(), sign.right(), sign.center().y());
        painter.drawLine(sign.right() - 3, sign.center().y() - 3, sign.right(), sign.center().y());
        break;
    case kPiece: painter.drawRect(sign); break;
    case kPoint: painter.fillRect(sign.adjusted(3, 3, -3, -3), Qt::black); break;
    case kFreePoint:
        painter.setPen(QPen(Qt::red, 1));
        painter.drawLine(sign.topLeft(), sign.bottomRight());
        painter.drawLine(sign.bottomLeft(), sign.topRight());
        break;
    case kGrainEnd: painter.drawEllipse(sign.adjusted(2, 2, -2, -2)); break;
    case kSegment: painter.drawLine(sign.bottomLeft(), sign.topRight()); break;
    default: break;
    }
    return image;
}

}  // namespace KDigitIcons
