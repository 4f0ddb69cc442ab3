/*
 * A label that paints only its text over a transparent background. Newlines become spaces so the
 * text stays on one line at the top-left corner, in the parent's font, or in its own when it has
 * no parent.
 */
#include "core/widgets/controls/kbasestatic.h"

#include <QPainter>

KBaseStatic::KBaseStatic(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

void KBaseStatic::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(parentWidget() ? parentWidget()->font() : font());
    painter.setPen(palette().color(QPalette::WindowText));
    QString line = text();
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, line);
}
