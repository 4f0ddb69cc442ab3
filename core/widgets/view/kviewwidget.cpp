/*
 * Hosts a KViewCore in a Qt scroll area. It registers itself as the core's host, passes Qt's
 * mouse, wheel, key, resize and scroll events on to the core's handlers, and paints the image the
 * core keeps. ScrollChanged copies the core's sizes and position onto the scroll bars, and
 * m_syncing stops those updates from coming back as user scrolls. The core is held by reference
 * and must outlive the widget. The destructor clears the host only while the core still names this
 * widget.
 */
#include "core/widgets/view/kviewwidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

#include "core/view/kviewcore.h"
#include "platform/surface/ksurface.h"

namespace {

KDevicePoint PointOf(const QPointF& position) {
    // Fractional positions are truncated to whole device pixels.
    return {static_cast<int>(position.x()), static_cast<int>(position.y())};
}

}  // namespace

KViewWidget::KViewWidget(KViewCore& view, QWidget* parent)
    : QAbstractScrollArea(parent), m_view(view), m_capture(*viewport(), [this] { m_view.OnCaptureLost(); }) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    // Qt need not clear the viewport before each paintEvent.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_view.SetHost(this);
    m_view.SetClientSize(viewport()->width(), viewport()->height());
    // Gives the bars their first ranges and position from the core.
    ScrollChanged();
}

KViewWidget::~KViewWidget() {
    if (m_view.GetHost() == this) {
        m_view.SetHost(nullptr);
    }
}

void KViewWidget::InvalidateAll() {
    viewport()->update();
}

void KViewWidget::ScrollChanged() {
    // Setting a range or a value can call scrollContentsBy; the flag makes that call return, so
    // the core's own position is not sent back to it.
    m_syncing = true;
    const KDeviceSize total = m_view.GetTotalSize();
    const KDeviceSize client = m_view.GetClientSize();
    const KDeviceSize page = m_view.GetPageSize();
    const KDeviceSize line = m_view.GetLineSize();
    const KDevicePoint position = m_view.GetScrollPosition();
    // The range is the total minus the client size, never below 0: a total of 2000 with a client
    // of 800 gives 0..1200.
    horizontalScrollBar()->setRange(0, std::max(0, total.cx - client.cx));
    horizontalScrollBar()->setPageStep(page.cx);
    horizontalScrollBar()->setSingleStep(line.cx);
    horizontalScrollBar()->setValue(position.x);
    verticalScrollBar()->setRange(0, std::max(0, total.cy - client.cy));
    verticalScrollBar()->setPageStep(page.cy);
    verticalScrollBar()->setSingleStep(line.cy);
    verticalScrollBar()->setValue(position.y);
    m_syncing = false;
}

bool KViewWidget::HasWindow() const {
    return isVisible() && !window()->isMinimized();
}

void KViewWidget::ShowNow() {
    // The flag makes paintEvent skip OnEraseBkgnd for this synchronous repaint.
    m_showingNow = true;
    viewport()->repaint();
    m_showingNow = false;
}

void KViewWidget::SetFocus() {
    // A tool's floating windows may hold the activation.
    activateWindow();
    setFocus(Qt::OtherFocusReason);
}

bool KViewWidget::SetCapture() {
    return m_capture.Take();
}

void KViewWidget::ReleaseCapture() {
    m_capture.Release();
}

int KViewWidget::LogicalDpiX() const {
    return logicalDpiX();
}

int KViewWidget::LogicalDpiY() const {
    return logicalDpiY();
}

unsigned KViewWidget::VirtualKey(int qtKey) {
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) {
        // Unlisted keys return 0, which the key handlers treat as nothing to forward.
        return static_cast<unsigned>(qtKey);  // the same ASCII codes
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) {
        // F1..F12 map onto consecutive codes from 112, so F5 gives 116.
        return 112 + static_cast<unsigned>(qtKey - Qt::Key_F1);
    }
    switch (qtKey) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Delete: return 46;
    default: return 0;
    }
}

unsigned KViewWidget::MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    unsigned flags = 0;
    // buttons are those held at the event, not only the one that changed.
    if (buttons & Qt::LeftButton) {
        flags |= KViewCore::kFlagLButton;
    }
    if (buttons & Qt::RightButton) {
        flags |= KViewCore::kFlagRButton;
    }
    if (modifiers & Qt::ShiftModifier) {
        flags |= KViewCore::kFlagShift;
    }
    if (modifiers & Qt::ControlModifier) {
        flags |= KViewCore::kFlagControl;
    }
    if (buttons & Qt::MiddleButton) {
        flags |= KViewCore::kFlagMButton;
    }
    return flags;
}

void KViewWidget::paintEvent(QPaintEvent*) {
    // Ordinary repaints let the core erase first; a repaint from ShowNow does not.
    if (!m_showingNow) {
        m_view.OnEraseBkgnd();
    }
    QPainter painter(viewport());
    painter.drawImage(0, 0, m_view.GetShownImage().GetImage());
}

void KViewWidget::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The client size is updated before ScrollChanged so that the ranges use the new viewport.
    m_view.SetClientSize(viewport()->width(), viewport()->height());
    m_view.DelayEraseBkgnd(1);
    ScrollChanged();
}

void KViewWidget::scrollContentsBy(int, int) {
    if (m_syncing) {
        return;
    }
    // Called once the bars have moved; the core hears only about an axis whose value differs from
    // its own position.
    const KDevicePoint position = m_view.GetScrollPosition();
    if (horizontalScrollBar()->value() != position.x) {
        m_view.OnHScroll(horizontalScrollBar()->value());
    }
    if (verticalScrollBar()->value() != position.y) {
        m_view.OnVScroll(verticalScrollBar()->value());
    }
}

void KViewWidget::mousePressEvent(QMouseEvent* event) {
    const unsigned flags = MouseFlags(event->buttons(), event->modifiers());
    const KDevicePoint point = PointOf(event->position());
    // button() is the one that changed, while the flags carry every button held; a middle release
    // is not forwarded.
    switch (event->button()) {
    case Qt::LeftButton: m_view.OnLButtonDown(flags, point); break;
    case Qt::RightButton: m_view.OnRButtonDown(flags, point); break;
    case Qt::MiddleButton: m_view.OnMButtonDown(flags, point); break;
    default: break;
    }
}

void KViewWidget::mouseReleaseEvent(QMouseEvent* event) {
    const unsigned flags = MouseFlags(event->buttons(), event->modifiers());
    const KDevicePoint point = PointOf(event->position());
    switch (event->button()) {
    case Qt::LeftButton: m_view.OnLButtonUp(flags, point); break;
    case Qt::RightButton: m_view.OnRButtonUp(flags, point); break;
    default: break;
    }
}

void KViewWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    const unsigned flags = MouseFlags(event->buttons(), event->modifiers());
    const KDevicePoint point = PointOf(event->position());
    switch (event->button()) {
    case Qt::LeftButton: m_view.OnLButtonDblClk(flags, point); break;
    case Qt::RightButton: m_view.OnRButtonDblClk(flags, point); break;
    default: break;
    }
}

void KViewWidget::mouseMoveEvent(QMouseEvent* event) {
    m_view.OnMouseMove(MouseFlags(event->buttons(), event->modifiers()),
                       PointOf(event->position()));
}

void KViewWidget::wheelEvent(QWheelEvent* event) {
    const unsigned flags = MouseFlags(event->buttons(), event->modifiers());
    const KDevicePoint point = PointOf(event->position());
    // Deltas add up across events and are sent one whole notch at a time. If kWheelDelta is 120,
    // deltas of 60 and 90 send one notch and keep 30 for later.
    m_wheelRest += event->angleDelta().y();
    while (m_wheelRest >= KViewCore::kWheelDelta || m_wheelRest <= -KViewCore::kWheelDelta) {
        const int notch = m_wheelRest > 0 ? KViewCore::kWheelDelta : -KViewCore::kWheelDelta;
        m_wheelRest -= notch;
        m_view.OnMouseWheel(flags, notch, point);
    }
    event->accept();
}

void KViewWidget::keyPressEvent(QKeyEvent* event) {
    // Every event counts as a single press; auto-repeated presses arrive as separate events.
    const unsigned repeat = 1;
    if (const unsigned key = VirtualKey(event->key())) {
        m_view.OnKeyDown(key, repeat, 0);
    }
    const QString text = event->text();
    // A single printable character: no control characters below 32 and no DEL.
    if (text.size() == 1 && text.at(0).unicode() >= 32 && text.at(0).unicode() != 127) {
        m_view.OnChar(text.at(0).unicode(), repeat, 0);
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
               event->key() == Qt::Key_Escape || event->key() == Qt::Key_Backspace) {
        // Control characters the tools read as characters too.
        m_view.OnChar(VirtualKey(event->key()), repeat, 0);
    }
    event->accept();
}

void KViewWidget::keyReleaseEvent(QKeyEvent* event) {
    // Auto-repeat releases are dropped, so OnKeyUp comes only with the real release.
    if (event->isAutoRepeat()) {
        return;
    }
    if (const unsigned key = VirtualKey(event->key())) {
        m_view.OnKeyUp(key, 1, 0);
    }
    event->accept();
}
