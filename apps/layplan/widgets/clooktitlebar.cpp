/*
 * Draws a pane caption over the background tiles, with the parent window's title in black, 4
 * pixels in from the left and centred vertically. Its size hint is the title's width plus 8 by the
 * font's height plus 6.
 */
#include "apps/layplan/widgets/clooktitlebar.h"

#include <QFontMetrics>
#include <QPainter>

#include "apps/layplan/widgets/cbackgroundvisualmanager.h"

CLookTitleBar::CLookTitleBar(const CBackgroundVisualManager& look, QWidget* parent)
    : QWidget(parent), m_look(look) {}

QSize CLookTitleBar::sizeHint() const {
    return {QFontMetrics(font()).horizontalAdvance(parentWidget()->windowTitle()) + 8,
            QFontMetrics(font()).height() + 6};
}

void CLookTitleBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    m_look.FillTiles(painter, *this, rect());
    painter.setPen(Qt::black);
    painter.drawText(rect().adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     parentWidget()->windowTitle());
}
