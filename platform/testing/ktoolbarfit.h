#pragma once

#include <QAction>
#include <QToolBar>
#include <QToolButton>

#include <string>
#include <vector>

// What a shown toolbar hides from its user, by the object names of its
// items: each button or control left in the overflow, each button without a
// picture, and each whose tooltip and status-bar prompt are not its name.
inline std::vector<std::string> ToolbarFaults(const QToolBar& bar) {
    std::vector<std::string> faults;
    for (QAction* action : bar.actions()) {
        if (action->isSeparator() || !action->isVisible()) {
            continue;
        }
        const std::string id = action->objectName().toStdString();
        const QWidget* widget = bar.widgetForAction(action);
        if (!widget || !widget->isVisible()) {
            faults.push_back(id + " in the overflow");
            continue;
        }
        const auto* button = qobject_cast<const QToolButton*>(widget);
        if (!button) {
            continue;
        }
        if (button->icon().isNull() || button->toolButtonStyle() != Qt::ToolButtonIconOnly) {
            faults.push_back(id + " without a picture");
        }
        if (action->toolTip().isEmpty() || action->statusTip() != action->toolTip()) {
            faults.push_back(id + " without its name");
        }
    }
    return faults;
}
