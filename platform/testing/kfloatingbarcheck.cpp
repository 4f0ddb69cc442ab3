/*
 * Adds the checks that need the real display to those of FloatingBarFaults: where the X server
 * holds the bar's window, whether its frame lies inside the primary screen's available area, and
 * whether each visible button shows anything in the screen's image of the bar.
 */
#include "platform/testing/kfloatingbarcheck.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include <optional>

#include "platform/testing/kscreenimage.h"
#include "platform/widgets/kscreenfit.h"

std::vector<std::string> FloatingBarFaultsOnDisplay(QToolBar& bar) {
    std::vector<std::string> faults = FloatingBarFaults(bar);
    const std::optional<QRect> server = KScreenFit::Stands(bar);
    // With no server window the faults gathered so far are dropped and this one alone is returned.
    if (!server) {
        return {"no window on the server"};
    }
    if (*server != bar.geometry()) {
        faults.push_back(QStringLiteral("on the server at %1,%2 %3x%4")
                             .arg(server->x())
                             .arg(server->y())
                             .arg(server->width())
                             .arg(server->height())
                             .toStdString());
    }
    if (!QGuiApplication::primaryScreen()->availableGeometry().contains(bar.frameGeometry())) {
        faults.emplace_back("off the screen's area");
    }
    const QImage shown = ScreenImage(bar);
    for (QAction* action : bar.actions()) {
        const QWidget* button = bar.widgetForAction(action);
        if (action->isSeparator() || !button || !button->isVisible()) {
            continue;
        }
        const QImage face = shown.copy(button->geometry());
        // A button's face counts as blank when every pixel equals its top-left one; both loops
        // stop at the first pixel that differs.
        bool blank = true;
        for (int row = 0; row < face.height() && blank; ++row) {
            for (int column = 0; column < face.width() && blank; ++column) {
                blank = face.pixel(column, row) == face.pixel(0, 0);
            }
        }
        if (blank) {
            faults.push_back(action->objectName().toStdString() + " blank on the screen");
        }
    }
    return faults;
}
