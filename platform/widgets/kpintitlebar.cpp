/*
 * Builds and paints a pane's caption, whose buttons all act through the dock widget it was made
 * for. The constructor creates the pin, float and close buttons and hooks the dock's feature,
 * floating and title changes, so visibility, placement and painting keep up with the pane.
 * FollowFeatures decides which buttons show and calls PlaceButtons, which packs the visible ones
 * from the right edge. paintEvent hands the space left of the leftmost visible button to the
 * pane's style as a dock caption. The pin only reports the state it asks for: the owner calls
 * SetPinned, which redraws the pin and re-runs FollowFeatures.
 */
#include "platform/widgets/kpintitlebar.h"

#include <QDockWidget>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionDockWidget>
#include <QToolButton>
#include <algorithm>

namespace {
constexpr int kButtonSize = 16;
constexpr int kMargin = 2;

// A drawing pin: upright while the pane is pinned, lying on its side (point
// to the left) while the pane hides.
QIcon PinIcon(bool pinned) {
    QPixmap picture(12, 12);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    if (!pinned) {
        // Turned a quarter clockwise about the corner: a point (x, y) lands at (12 - y, x), so the
        // point's pixels at y 7 to 11 end up at x 5 to 1, on the left.
        painter.translate(12, 0);
        painter.rotate(90);
    }
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(3, 0, 5, 6);     // head
    painter.drawLine(1, 6, 10, 6);    // collar
    painter.drawLine(5, 7, 5, 11);    // point
    return QIcon(picture);
}
}  // namespace

KPinTitleBar::KPinTitleBar(QDockWidget& dock) : QWidget(&dock), m_dock(dock) {
    setObjectName(QStringLiteral("title"));
    m_pin = MakeButton("pin", PinIcon(true), QString());
    m_float = MakeButton("float", style()->standardIcon(QStyle::SP_TitleBarNormalButton, nullptr, &dock),
                         QString());
    m_close = MakeButton("close", style()->standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, &dock),
                         QString());
    // The click leaves m_pinned alone; only SetPinned changes it, so the icon shows what the owner
    // actually did. With no handler set the pin does nothing.
    connect(m_pin, &QToolButton::clicked, this, [this] {
        if (m_handler) {
            m_handler(!m_pinned);
        }
    });
    // The dock's topLevelChanged signal then re-runs FollowFeatures for the new state.
    connect(m_float, &QToolButton::clicked, this, [this] { m_dock.setFloating(!m_dock.isFloating()); });
    connect(m_close, &QToolButton::clicked, this, [this] { m_dock.close(); });
    // Floating and the pane's features change which buttons show, so both re-run the visibility
    // and placement.
    connect(&dock, &QDockWidget::featuresChanged, this, [this] { FollowFeatures(); });
    connect(&dock, &QDockWidget::topLevelChanged, this, [this] { FollowFeatures(); });
    connect(&dock, &QDockWidget::windowTitleChanged, this, [this] { update(); });
    // Sets the first visibility from the dock's features as they are at construction.
    FollowFeatures();
}

QToolButton* KPinTitleBar::MakeButton(const char* name, const QIcon& icon, const QString& tip) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromUtf8(name));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(icon);
    button->setIconSize(QSize(12, 12));
    button->setFixedSize(kButtonSize, kButtonSize);
    button->setToolTip(tip);
    return button;
}

void KPinTitleBar::SetPinned(bool pinned) {
    m_pinned = pinned;
    m_pin->setIcon(PinIcon(pinned));
    FollowFeatures();
}

// A hiding pane neither floats nor closes from its caption: it folds instead.
void KPinTitleBar::FollowFeatures() {
    const QDockWidget::DockWidgetFeatures features = m_dock.features();
    // Floating is offered only while pinned and only when the pane allows it.
    m_float->setVisible(m_pinned && features.testFlag(QDockWidget::DockWidgetFloatable));
    m_close->setVisible(features.testFlag(QDockWidget::DockWidgetClosable));
    // A pane floating in a window of its own has no edge to hide at.
    m_pin->setVisible(!m_dock.isFloating());
    PlaceButtons();
    update();
}

void KPinTitleBar::PlaceButtons() {
    int right = width() - kMargin;
    // Close sits rightmost, then float, then pin; a hidden button leaves no gap. With all three
    // visible on a 100-wide bar they land at x 82, 66 and 50.
    for (QToolButton* button : {m_close, m_float, m_pin}) {
        // isVisibleTo rather than isVisible, so the layout is right even before the bar itself is
        // shown.
        if (button->isVisibleTo(this)) {
            right -= kButtonSize;
            button->move(right, (height() - kButtonSize) / 2);
        }
    }
}

QSize KPinTitleBar::sizeHint() const {
    // Tall enough for the larger of the text and a button, plus a margin above and below: 16 + 4 =
    // 20 when the font is shorter than 16.
    const int height = std::max(fontMetrics().height(), kButtonSize) + 2 * kMargin;
    // Wide enough for the whole title beside all three buttons, whichever of them happen to be
    // visible.
    return {fontMetrics().horizontalAdvance(m_dock.windowTitle()) + 3 * kButtonSize + 4 * kMargin, height};
}

void KPinTitleBar::resizeEvent(QResizeEvent*) { PlaceButtons(); }

void KPinTitleBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionDockWidget option;
    option.initFrom(this);
    option.title = m_dock.windowTitle();
    // The buttons are ours: the style keeps no room for its own.
    option.closable = false;
    option.floatable = false;
    option.movable = m_dock.features().testFlag(QDockWidget::DockWidgetMovable);
    // The title gets the bar's full width up to the leftmost visible button, so it never runs
    // under one.
    int left = width();
    for (QToolButton* button : {m_close, m_float, m_pin}) {
        if (button->isVisibleTo(this)) {
            left = std::min(left, button->x());
        }
    }
    option.rect = QRect(0, 0, left, height());
    // The pane's style, which a skin may have replaced.
    m_dock.style()->drawControl(QStyle::CE_DockWidgetTitle, &option, &painter, this);
}
