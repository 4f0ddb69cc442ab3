/*
 * Keeps its one child inset by a pixel and paints a Dark-palette outline in that gap.
 */
#include "apps/draftor/widgets/draftorframedpage.h"

#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

void DraftorFramedPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_child) {
        // The size is clamped so that a page under 2 pixels gives the child an empty size, not a
        // negative one.
        m_child->setGeometry(1, 1, std::max(0, width() - 2), std::max(0, height() - 2));
    }
}

void DraftorFramedPage::paintEvent(QPaintEvent*) {
    if (!m_child) {
        return;
    }
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    // Example: a 100 by 50 page puts the child at (1, 1, 98, 48). The adjusted rectangle is (0, 0,
    // 99, 49), whose outline lands on the page's outermost pixels.
    painter.drawRect(m_child->geometry().adjusted(-1, -1, 0, 0));
}
