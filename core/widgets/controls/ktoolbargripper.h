#pragma once

#include <QWidget>

class QToolBar;

// The gripper at the leading edge of a toolbar that lives outside a main
// window, where Qt draws no handle even for a movable bar: the style's
// toolbar handle, painted as the first item of the bar. It only shows the
// handle; such a bar has no dock to be dragged to.
class KToolBarGripper : public QWidget {
public:
    // Puts the gripper in front of the bar's items.
    explicit KToolBarGripper(QToolBar* bar);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QToolBar* m_bar;  // the parent
};
