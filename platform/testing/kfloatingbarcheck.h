#pragma once

#include <QAction>
#include <QToolBar>
#include <QToolButton>

#include <string>
#include <vector>

// What keeps a shown bar from showing every button: each button left in the
// overflow, the overflow's button shown, a size other than its buttons'.
inline std::vector<std::string> FloatingBarFaults(const QToolBar& bar) {
    std::vector<std::string> faults;
    for (QAction* action : bar.actions()) {
        const QWidget* widget = bar.widgetForAction(action);
        if (!widget || !widget->isVisible()) {
            faults.push_back(action->objectName().toStdString() + " folded");
        }
    }
    const auto* overflow = bar.findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    if (overflow && overflow->isVisible()) {
        faults.emplace_back("the overflow shown");
    }
    if (bar.size() != bar.sizeHint()) {
        faults.emplace_back("at a size other than its buttons'");
    }
    return faults;
}

// What keeps a floating bar on a real display from showing every button:
// those of FloatingBarFaults, the X server's window at another place or
// size than the program's, the bar's frame off the screen's area, and each
// button that the screen shows blank.
std::vector<std::string> FloatingBarFaultsOnDisplay(QToolBar& bar);
