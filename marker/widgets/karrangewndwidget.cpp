/*
 * Hosts a KArrangeBaseWnd core in a Qt scroll area. The core's shown image is painted onto the
 * viewport, and mouse presses, double clicks and moves are passed to it in client pixels. Scroll
 * bar actions go to the core's OnScroll, and the position is read back through GetScrollInfo. The
 * core calls back through two handlers set in the constructor, one that schedules a repaint and
 * one that takes or releases the mouse; the destructor clears both. The client size is pushed to
 * the core on resize, and again on paint when it differs, and each push resyncs both bars.
 */
#include "marker/widgets/karrangewndwidget.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "marker/view/karrangebasewnd.h"
#include "platform/surface/ksurface.h"
#include "platform/widgets/kscrollbaraction.h"

namespace {
KDevicePoint ToPoint(const QPoint& p) { return {p.x(), p.y()}; }

}  // namespace

KArrangeWndWidget::KArrangeWndWidget(KArrangeBaseWnd& core, const QString& text, QWidget* parent)
    : QAbstractScrollArea(parent), m_core(core), m_capture(*viewport(), [this] { m_core.OnCaptureLost(); }) {
    setObjectName(text);
    setWindowTitle(text);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tracking is on so that moves reach mouseMoveEvent with no button held.
    viewport()->setMouseTracking(true);
    m_core.SetInvalidateHandler([this] { viewport()->update(); });
    // Taking answers whatever the capture's Take reports; releasing always answers false.
    m_core.SetCaptureHandler([this](bool take) {
        if (take) return m_capture.Take();
        m_capture.Release();
        return false;
    });
    connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this](int action) { OnScrollAction(false, action); });
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this](int action) { OnScrollAction(true, action); });
}

KArrangeWndWidget::~KArrangeWndWidget() {
    m_core.SetInvalidateHandler({});
    m_core.SetCaptureHandler({});
}

void KArrangeWndWidget::Redraw() { viewport()->repaint(); }

void KArrangeWndWidget::SyncScrollBars() {
    for (const bool vertical : {false, true}) {
        QScrollBar* bar = vertical ? verticalScrollBar() : horizontalScrollBar();
        int low = 0, high = 0, position = 0;
        // The bar's range and position are set even when the core reports that this axis does not
        // scroll.
        const bool scrolls = m_core.GetScrollInfo(vertical, low, high, position);
        // The blocker keeps the bar from emitting signals while its range and value are set.
        const QSignalBlocker block(bar);
        bar->setRange(low, high);
        bar->setValue(position);
        // The bar is disabled when the core does not scroll or the range is empty, for example low
        // 0 and high 0.
        bar->setEnabled(scrolls && high > low);
    }
}

void KArrangeWndWidget::OnScrollAction(bool vertical, int action) {
    QScrollBar* bar = vertical ? verticalScrollBar() : horizontalScrollBar();
    // The core gets its own scroll code and the live slider position. The position it settles on
    // is then read back and written to the slider, so the core's value wins over Qt's own step.
    m_core.OnScroll(vertical, KScrollCodeOfAction(action), bar->sliderPosition());
    int low = 0, high = 0, position = 0;
    m_core.GetScrollInfo(vertical, low, high, position);
    bar->setSliderPosition(position);
}

void KArrangeWndWidget::paintEvent(QPaintEvent*) {
    const QSize size = viewport()->size();
    const KDeviceSize client = m_core.GetClientSize();
    // The viewport size can differ from what the core holds, for example before the first resize
    // reaches it. The core is then resized and the bars resynced before drawing.
    if (client.cx != size.width() || client.cy != size.height()) {
        m_core.SetClientSize(size.width(), size.height());
        SyncScrollBars();
    }
    // A pending erase rebuilds the core's image before it is copied.
    if (m_core.IsErasePending()) m_core.EraseBkgnd();
    QPainter painter(viewport());
    // The image is drawn at the top-left corner without scaling.
    painter.drawImage(0, 0, m_core.GetShownImage().GetImage());
}

void KArrangeWndWidget::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    m_core.SetClientSize(viewport()->width(), viewport()->height());
    SyncScrollBars();
}

void KArrangeWndWidget::mousePressEvent(QMouseEvent* event) {
    const KDevicePoint p = ToPoint(event->position().toPoint());
    // Only the left and right buttons reach the core; button releases are not forwarded.
    if (event->button() == Qt::LeftButton) {
        m_core.OnLButtonDown(p);
    } else if (event->button() == Qt::RightButton) {
        m_core.OnRButtonDown(p);
    }
}

void KArrangeWndWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    // Only a left double click goes to the core.
    if (event->button() == Qt::LeftButton) m_core.OnLButtonDblClk(ToPoint(event->position().toPoint()));
}

void KArrangeWndWidget::mouseMoveEvent(QMouseEvent* event) {
    m_core.OnMouseMove(ToPoint(event->position().toPoint()));
}

void KArrangeWndWidget::contextMenuEvent(QContextMenuEvent* event) {
    bool trans180 = false, revLR = false;
    // The core decides whether a menu appears at all and supplies the two toggle states.
    if (!m_core.GetContextMenu(trans180, revLR)) return;
    // Shown without a nested event loop; it goes when it closes.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu and each action carry their command id as the object name.
    menu->setObjectName(QString::number(KArrangeBaseWnd::kMenuSort));
    menu->setTitle(QString::fromUtf8("排序"));
    const struct {
        unsigned id;
        const char* text;
        bool checked;
    } items[] = {
        {KArrangeBaseWnd::kCmdSortNone, "自动排序", false},
        {KArrangeBaseWnd::kCmdSortArea, "面积排序", false},
        {KArrangeBaseWnd::kCmdSortSize, "规格排序", false},
        {KArrangeBaseWnd::kCmdTrans180, "旋转180度显示", trans180},
        {KArrangeBaseWnd::kCmdRevLR, "翻片优先排", revLR},
    };
    for (const auto& item : items) {
        QAction* action = menu->addAction(QString::fromUtf8(item.text));
        action->setObjectName(QString::number(item.id));
        // An item is made checkable only when its state is on, so a toggle that is off shows as a
        // plain item.
        action->setCheckable(item.checked);
        action->setChecked(item.checked);
        // The id is captured by value because the item belongs to the loop.
        const unsigned id = item.id;
        connect(action, &QAction::triggered, this, [this, id] { m_core.OnCommand(id); });
    }
    // The popup does not block, so a choice reaches the core later through OnCommand.
    menu->popup(event->globalPos());
}
