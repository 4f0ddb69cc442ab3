/*
 * Wraps the information window in a pane that can only float and passes line changes on to it. On
 * request, it sizes the floating pane to its lines and keeps it inside a given area.
 */
#include "apps/layplan/widgets/cinfobar.h"

#include "apps/layplan/widgets/cinfownd.h"

#include <algorithm>

CInfoBar::CInfoBar(QWidget* parent)
    : QDockWidget(QString::fromUtf8("排料信息"), parent), m_wnd(new CInfoWnd(this)) {
    setObjectName(QStringLiteral("32842"));
    setAllowedAreas(Qt::NoDockWidgetArea);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    setWidget(m_wnd);
}

void CInfoBar::ClearLines() { m_wnd->ClearLines(); }

void CInfoBar::AddLine(const QString& text) { m_wnd->AddLine(text); }

void CInfoBar::FitInto(const QRect& area, const QSize& least) {
    if (!isFloating()) return;
    // The hint holds the pane's title and margins around the lines' room.
    resize(sizeHint().expandedTo(least));
    if (area.isEmpty()) return;
    const QRect frame = frameGeometry();
    // The left edge is clamped between the area's left and the last position where the frame still
    // ends inside it. With area 0..999 and a 300-wide frame at 800, this gives min(800, 1000 -
    // 300) = 700. A frame wider than the area lands at the area's left.
    const int x = std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width()));
    const int y = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
    // The shift from the frame's corner to the clamped corner is added to the current position.
    move(pos() + QPoint(x, y) - frame.topLeft());
}
