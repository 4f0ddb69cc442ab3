#pragma once

#include <QImage>
#include <QToolBar>
#include <QWidget>

#include <string>

#include "core/widgets/controls/ktoolbargripper.h"

// What is wrong with the gripper of a shown toolbar that lies in a dialog,
// empty when nothing: the bar lies along the top of its window, and first on
// it, before every button, is a gripper that draws a handle.
inline std::string ToolBarGripperFault(const QToolBar& bar) {
    if (bar.geometry().top() != 0) return "the bar is not along the top";
    const QWidget* found = bar.findChild<QWidget*>(QStringLiteral("KToolBarGripper"), Qt::FindDirectChildrenOnly);
    const auto* gripper = dynamic_cast<const KToolBarGripper*>(found);
    if (!gripper || !gripper->isVisible()) return "no gripper";
    for (const QWidget* child : bar.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child != gripper && child->isVisible() && child->x() < gripper->geometry().right()) {
            return child->objectName().toStdString() + " lies before the gripper";
        }
    }
    const QImage handle = const_cast<KToolBarGripper*>(gripper)->grab().toImage();
    QImage plain(handle.size(), handle.format());
    plain.fill(gripper->palette().color(gripper->backgroundRole()));
    if (handle == plain) return "the gripper draws nothing";
    return {};
}
