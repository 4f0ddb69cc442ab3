/*
 * Paints and hit-tests the two parts of a presenter's preview in client coordinates. Each paint
 * fits the parts to the current client size. A left press is shifted into the same coordinates and
 * passed to the presenter before a repaint.
 */
#include "drafttools/widgets/kpatpreviewwnd.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include "drafttools/dialogs/kpatpreviewpresenter.h"

namespace {
QPolygon Pixels(const KPATPreviewPresenter::Part& part) {
    QPolygon polygon;
    polygon.reserve(static_cast<qsizetype>(part.x.size()));
    for (size_t i = 0; i < part.x.size(); ++i) {
        // Coordinates are truncated to whole pixels, so 12.7 becomes 12.
        polygon.append(QPoint(static_cast<int>(part.x[i]), static_cast<int>(part.y[i])));
    }
    return polygon;
}

void PaintPart(QPainter& painter, const KPATPreviewPresenter::Part& part, const QColor& selectedFill,
               const QColor& fill) {
    const QPolygon polygon = Pixels(part);
    if (polygon.isEmpty()) {
        return;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(part.selected ? selectedFill : fill);
    // The fill is drawn without a pen and the outline is drawn after it, so the outline stays on
    // top of the fill.
    painter.drawPolygon(polygon, Qt::WindingFill);
    painter.setPen(QPen(part.selected ? Qt::red : Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(polygon);
}
}  // namespace

KPATPreviewWnd::KPATPreviewWnd(KPATPreviewPresenter& presenter, QWidget* placeholder)
    : QFrame(placeholder->parentWidget()), m_presenter(presenter) {
    setObjectName(QStringLiteral("KPATPreviewWnd"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setGeometry(placeholder->geometry());
    placeholder->hide();
}

void KPATPreviewWnd::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    const QRect client = contentsRect();
    m_presenter.Fit(client.width(), client.height());
    QPainter painter(this);
    painter.setClipRect(client);
    painter.translate(client.topLeft());
    painter.fillRect(QRect(QPoint(0, 0), client.size()), Qt::white);
    PaintPart(painter, m_presenter.GetPartA(), QColor(220, 172, 255), QColor(210, 255, 255));
    // Part B is painted after part A, so it covers A where they overlap.
    PaintPart(painter, m_presenter.GetPartB(), QColor(210, 172, 255), QColor(200, 255, 255));
}

void KPATPreviewWnd::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // With the 1-pixel border the client area starts at (1, 1), so a press at (11, 21) reaches
        // the presenter as (10, 20).
        const QPointF at = event->position() - contentsRect().topLeft();
        m_presenter.OnLButtonDown(at.x(), at.y());
        update();
    }
}
