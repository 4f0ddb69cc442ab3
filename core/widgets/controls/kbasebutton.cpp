/*
 * Paints a button over a transparent background. Its kind, decoded from the low byte of a classic
 * style number, decides whether it is checkable or auto-exclusive and which mark it draws. The
 * kind also places the text: beside the mark and vertically centred for radio buttons and check
 * boxes, centred both ways for push buttons.
 */
#include "core/widgets/controls/kbasebutton.h"

#include <QFontMetrics>
#include <QPainter>

KBaseButton::KBaseButton(const QString& text, int style, QWidget* parent)
    : QAbstractButton(parent), m_style(style) {
    setText(text);
    setAttribute(Qt::WA_TranslucentBackground);
    const KindEnum kind = KindOf(style);
    // Check boxes and radio buttons toggle. Auto-exclusive radio buttons uncheck their siblings
    // under the same parent.
    setCheckable(kind != KindEnum::Push);
    setAutoExclusive(kind == KindEnum::Radio);
}

KBaseButton::KindEnum KBaseButton::KindOf(int style) {
    // Only the low byte counts: 0x104 is a radio button, while 8 (bit 3 without bit 0) falls
    // through to a push button.
    const int low = style & 0xFF;
    if ((low & 4) != 0 || (low & 9) == 9) {
        return KindEnum::Radio;
    }
    if ((low & 2) != 0) {
        return KindEnum::CheckBox;
    }
    return KindEnum::Push;
}

QImage KBaseButton::CheckMark(bool checked) {
    QImage mark(12, 12, QImage::Format_ARGB32);
    mark.fill(Qt::white);
    QPainter painter(&mark);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    // A one-pixel rectangle from 0 to 11 outlines all 12 pixels of the mark.
    painter.drawRect(0, 0, 11, 11);
    if (checked) {
        painter.setPen(QPen(Qt::black, 2));
        painter.drawPolyline(QPolygon({QPoint(3, 6), QPoint(5, 8), QPoint(9, 3)}));
    }
    return mark;
}

QPoint KBaseButton::TextOrigin(KindEnum kind, const QRect& client, const QSize& text) {
    // mid is the vertical centre. For a client 20 high at top 0 it is 10, so text 14 high starts
    // at 3.
    const int mid = (client.top() + client.top() + client.height()) / 2;
    switch (kind) {
    case KindEnum::Radio:
        return {client.left() + 18, mid - text.height() / 2};
    case KindEnum::CheckBox:
        return {client.left() + 20, mid - text.height() / 2};
    case KindEnum::Push:
        break;
    }
    // Push text is centred: in an 80 by 20 client, text 40 by 14 starts at (20, 3).
    return {(2 * client.left() + client.width() - text.width()) / 2,
            (2 * client.top() + client.height() - text.height()) / 2};
}

QSize KBaseButton::sizeHint() const {
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text()) + 24, std::max(metrics.height(), 14)};
}

void KBaseButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFont font = parentWidget() ? parentWidget()->font() : this->font();
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const QRect client = rect();
    const int mid = (client.top() + client.top() + client.height()) / 2;
    const KindEnum kind = KindOf(m_style);
    if (kind == KindEnum::Radio) {
        // A 10-pixel box centred on mid. The checked dot is inset 3 on each side, leaving a
        // 4-pixel dot.
        const QRect box(client.left(), mid - 5, 10, 10);
        painter.setBrush(Qt::white);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawRoundedRect(box, 2.5, 2.5);
        if (isChecked()) {
            painter.setBrush(Qt::black);
            painter.setPen(Qt::NoPen);
            painter.drawEllipse(box.adjusted(3, 3, -3, -3));
        }
    } else if (kind == KindEnum::CheckBox) {
        painter.drawImage(QPoint(client.left(), mid - 6), CheckMark(isChecked()));
    }
    const QSize extent(metrics.horizontalAdvance(text()), metrics.height());
    const QPoint origin = TextOrigin(kind, client, extent);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRect(origin, extent), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text());
}
