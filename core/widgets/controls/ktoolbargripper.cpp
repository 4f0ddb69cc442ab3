/*
 * Shows a style-drawn toolbar handle as the first widget of a bar. It is sized and painted from
 * the same style option.
 */
#include "core/widgets/controls/ktoolbargripper.h"

#include <QAction>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionToolBar>
#include <QToolBar>

namespace {
// Describes the rectangle as part of a movable toolbar docked at the top, with the horizontal
// state taken from the bar's orientation, so the style measures and draws it as a toolbar handle.
QStyleOptionToolBar HandleOption(const QToolBar& bar, const QRect& rect) {
    QStyleOptionToolBar option;
    option.initFrom(&bar);
    option.rect = rect;
    option.features = QStyleOptionToolBar::Movable;
    option.toolBarArea = Qt::TopToolBarArea;
    if (bar.orientation() == Qt::Horizontal) {
        option.state |= QStyle::State_Horizontal;
    }
    return option;
}
}  // namespace

KToolBarGripper::KToolBarGripper(QToolBar* bar) : QWidget(bar), m_bar(bar) {
    setObjectName(QStringLiteral("KToolBarGripper"));
    const QList<QAction*> actions = bar->actions();
    if (actions.isEmpty()) {
        bar->addWidget(this);
    } else {
        // Inserted before the first action, so the gripper leads even when the bar already has
        // items.
        bar->insertWidget(actions.front(), this);
    }
}

QSize KToolBarGripper::sizeHint() const {
    const QStyleOptionToolBar option = HandleOption(*m_bar, rect());
    const int extent = style()->pixelMetric(QStyle::PM_ToolBarHandleExtent, &option, m_bar);
    // Along the bar it takes the style's handle extent, and across it the icon size; a horizontal
    // bar with 24-pixel icons gives (extent, 24).
    return m_bar->orientation() == Qt::Horizontal ? QSize(extent, m_bar->iconSize().height())
                                                   : QSize(m_bar->iconSize().width(), extent);
}

void KToolBarGripper::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QStyleOptionToolBar option = HandleOption(*m_bar, rect());
    style()->drawPrimitive(QStyle::PE_IndicatorToolBarHandle, &option, &painter, m_bar);
}
