/*
 * Keeps a list of text lines and paints them from the top with a fixed step. Both the paint
 * positions and the size hint come from LineTops, so the two agree. Adding a line makes the layout
 * re-read the hint and schedules a repaint, so a pane holding the window can grow with it.
 */
#include "apps/layplan/widgets/cinfownd.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

CInfoWnd::CInfoWnd(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("INFOWND"));
    setWindowTitle(QStringLiteral("INFOWND"));
}

void CInfoWnd::AddLine(const QString& text) {
    m_lines.push_back(text);
    updateGeometry();
    update();
}

QList<int> CInfoWnd::LineTops() const {
    // The step comes from the bounding box of "A" in the current font. With h = 14, the lines "x",
    // "" and "y" start at 5, 21 and 28, since the empty line adds only 7.
    const int h = QFontMetrics(font()).boundingRect(QStringLiteral("A")).height();
    QList<int> tops;
    int y = kTop;
    for (const QString& line : m_lines) {
        tops.push_back(y);
        y += line.isEmpty() ? h / 2 : h + 2;
    }
    return tops;
}

QSize CInfoWnd::sizeHint() const {
    const QFontMetrics metrics(font());
    const QList<int> tops = LineTops();
    int width = 0;
    for (const QString& line : m_lines) width = std::max(width, metrics.horizontalAdvance(line));
    // The last line counts the font's full height, which can differ from the "A" step. With no
    // lines, the bottom is just the top margin.
    const int bottom = tops.isEmpty() ? kTop : tops.back() + metrics.height();
    // The same margin right of and below the text as left of and above it.
    return {kLeft + width + kLeft, bottom + kTop};
}

void CInfoWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect r = rect();
    painter.fillRect(r, QColor(225, 248, 255));
    // The sunken frame: shadow above and left, light below and right.
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
    painter.setPen(palette().color(QPalette::ButtonText));
    const QList<int> tops = LineTops();
    const QFontMetrics metrics(font());
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        painter.drawText(kLeft, tops[i] + metrics.ascent(), m_lines[i]);
    }
}
