/*
 * Hosts a KOutputWndCore in a scroll area. The viewport size goes to the core at construction and
 * on every resize, and every paint renders the whole picture through KOutputPainter and copies it
 * to the viewport. Mouse positions are turned into world coordinates by the core before each call.
 * The scroll bars mirror the core: ScrollChanged pushes the core's ranges into the bars, and user
 * actions on a bar go to the core as scroll codes, with m_syncing guarding against loops.
 */
#include "apps/draftor/widgets/koutputwnd.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "apps/draftor/widgets/koutputpainter.h"
#include "platform/surface/ksurface.h"
#include "platform/widgets/kscrollbaraction.h"

KOutputWnd::KOutputWnd(QWidget* parent) : QAbstractScrollArea(parent), m_core(this) {
    setObjectName(QString::number(kId));
    setWindowTitle(QString::fromUtf8(kWindowName));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setMouseTracking(true);
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this,
            [this](int action) { OnScrollAction(true, action); });
    connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this,
            [this](int action) { OnScrollAction(false, action); });
    m_core.SetClientSize(viewport()->width(), viewport()->height());
}

QImage KOutputWnd::Render() const {
    // At least 1 by 1, so a zero-sized viewport still gives a usable surface.
    KSurface surface(std::max(m_core.GetClientWidth(), 1), std::max(m_core.GetClientHeight(), 1));
    KOutputPainter::Paint(surface, m_core);
    // The copy keeps the image once the local surface is destroyed on return.
    return surface.GetImage().copy();
}

void KOutputWnd::Repaint() {
    viewport()->update();
}

void KOutputWnd::ScrollChanged() {
    // While ranges and values are being pushed, OnScrollAction ignores any action raised in the
    // meantime.
    m_syncing = true;
    const auto apply = [](QScrollBar* bar, const KOutputWndCore::ScrollBar& range) {
        bar->setRange(range.min, range.max);
        bar->setValue(range.pos);
    };
    apply(verticalScrollBar(), m_core.GetVScroll());
    apply(horizontalScrollBar(), m_core.GetHScroll());
    m_syncing = false;
}

void KOutputWnd::OnScrollAction(bool vertical, int action) {
    if (m_syncing) {
        return;
    }
    QScrollBar* bar = vertical ? verticalScrollBar() : horizontalScrollBar();
    const int code = KScrollCodeOfAction(action);
    // The end-of-scroll code leaves the core untouched.
    if (code == KOutputWndCore::kEndScroll) {
        return;
    }
    if (vertical) {
        // The slider position is passed along for the codes that track the thumb.
        m_core.OnVScroll(code, bar->sliderPosition());
    } else {
        m_core.OnHScroll(code, bar->sliderPosition());
    }
    // The bar moves itself after the action: the core's position wins.
    const KOutputWndCore::ScrollBar& range = vertical ? m_core.GetVScroll() : m_core.GetHScroll();
    bar->setSliderPosition(range.pos);
}

void KOutputWnd::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.drawImage(0, 0, Render());
}

void KOutputWnd::resizeEvent(QResizeEvent* event) {
    // The base class lays out the viewport first, so the core gets the new size.
    QAbstractScrollArea::resizeEvent(event);
    m_core.SetClientSize(viewport()->width(), viewport()->height());
}

void KOutputWnd::ToWorld(const QPointF& point, double& x, double& y) const {
    m_core.ScreenToWorld(point.x(), point.y(), x, y);
}

void KOutputWnd::mousePressEvent(QMouseEvent* event) {
    double x = 0, y = 0;
    ToWorld(event->position(), x, y);
    if (event->button() == Qt::LeftButton) {
        // Shift is passed as a flag with the left press.
        m_core.OnLButtonDown(x, y, event->modifiers() & Qt::ShiftModifier);
    } else if (event->button() == Qt::RightButton) {
        m_core.OnRButtonDown(x, y);
    }
}

void KOutputWnd::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        double x = 0, y = 0;
        ToWorld(event->position(), x, y);
        m_core.OnLButtonUp(x, y);
    }
}

void KOutputWnd::mouseMoveEvent(QMouseEvent* event) {
    double x = 0, y = 0;
    ToWorld(event->position(), x, y);
    m_core.OnMouseMove(x, y);
}

void KOutputWnd::wheelEvent(QWheelEvent* event) {
    // Only the vertical wheel delta is used; accepting the event keeps it from reaching the
    // parent.
    m_core.OnMouseWheel(event->angleDelta().y());
    event->accept();
}
