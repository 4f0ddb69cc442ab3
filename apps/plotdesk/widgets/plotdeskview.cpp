/*
 * Shows the preview core in a scroll area and forwards mouse and wheel input to it. The core holds
 * the picture, the scroll sizes and position, and any zoom drag. After each change the view reads
 * the scroll state back through TakeScrollBars and repaints. paintEvent renders the whole client
 * into an image and draws the drag band over it.
 */
#include "apps/plotdesk/widgets/plotdeskview.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "apps/plotdesk/view/plotdeskviewcore.h"
#include "platform/surface/ksurface.h"

PlotdeskView::PlotdeskView(PlotdeskViewCore& core, QWidget* parent)
    : QAbstractScrollArea(parent), m_core(core) {
    setObjectName(QStringLiteral("PlotdeskView"));
    viewport()->setMouseTracking(true);
    TakeScrollBars();
}

void PlotdeskView::Refresh() {
    TakeScrollBars();
    viewport()->update();
}

void PlotdeskView::TakeScrollBars() {
    int width = 0, height = 0, x = 0, y = 0;
    m_core.GetScrollSizes(width, height);
    m_core.GetScrollPosition(x, y);
    // The flag keeps scrollContentsBy from sending bar values back to the core while the ranges
    // and values change here.
    m_settingBars = true;
    // The range is how far the content exceeds the viewport; for example, content 1200 wide in an
    // 800-wide viewport scrolls from 0 to 400, and smaller content gives 0.
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
    verticalScrollBar()->setRange(0, std::max(0, height - viewport()->height()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setPageStep(viewport()->height());
    horizontalScrollBar()->setValue(x);
    verticalScrollBar()->setValue(y);
    m_settingBars = false;
}

QImage PlotdeskView::Render() const {
    // At least 1 by 1, so a zero-sized client still makes a surface.
    KSurface surface(std::max(1, m_core.GetClientWidth()), std::max(1, m_core.GetClientHeight()));
    m_core.Draw(surface);
    return surface.GetImage();
}

void PlotdeskView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.drawImage(0, 0, Render());
    if (const auto drag = m_core.GetDragRect()) {
        // Not-XOR drawing keeps the band visible over both light and dark preview pixels.
        painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        painter.setPen(QPen(QColor(0, 0, 255), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // normalized gives a proper rectangle whichever way the drag went.
        painter.drawRect(QRect(QPoint(drag->first.x, drag->first.y),
                               QPoint(drag->second.x, drag->second.y)).normalized());
    }
}

void PlotdeskView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The core learns the new client size before the scroll ranges are worked out from it.
    m_core.SetClientSize(viewport()->width(), viewport()->height());
    Refresh();
}

void PlotdeskView::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        m_core.LButtonDown(at.x(), at.y());
    } else if (event->button() == Qt::RightButton) {
        m_core.RButtonDown();
    }
    Refresh();
}

void PlotdeskView::mouseMoveEvent(QMouseEvent* event) {
    // Moves matter only during a zoom drag, and then only the band changes, so the scroll bars are
    // not read again.
    if (!m_core.GetDragRect()) return;
    const QPoint at = event->position().toPoint();
    m_core.MouseMove(at.x(), at.y());
    viewport()->update();
}

void PlotdeskView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    m_core.LButtonUp(at.x(), at.y());
    Refresh();
}

void PlotdeskView::wheelEvent(QWheelEvent* event) {
    // The vertical wheel delta, usually 120 per notch, goes to the core unchanged.
    m_core.MouseWheel(event->angleDelta().y());
    Refresh();
    event->accept();
}

void PlotdeskView::scrollContentsBy(int, int) {
    if (m_settingBars) return;
    // The core gets the absolute bar values, not the deltas.
    m_core.Scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    viewport()->update();
}
