#include "platform/testing/kfloatingbarcheck.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include <X11/Xlib.h>

#include "platform/testing/kscreenimage.h"

std::vector<std::string> FloatingBarFaultsOnDisplay(QToolBar& bar) {
    std::vector<std::string> faults = FloatingBarFaults(bar);
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) {
        return {"not on an X display"};
    }
    XWindowAttributes attributes{};
    int x = 0;
    int y = 0;
    ::Window child = 0;
    if (!XGetWindowAttributes(x11->display(), bar.winId(), &attributes) ||
        !XTranslateCoordinates(x11->display(), bar.winId(), attributes.root, 0, 0, &x, &y, &child)) {
        return {"no window on the server"};
    }
    const QRect server(x, y, attributes.width, attributes.height);
    if (server != bar.geometry()) {
        faults.push_back("on the server at " + std::to_string(server.x()) + "," + std::to_string(server.y()) + " " +
                         std::to_string(server.width()) + "x" + std::to_string(server.height()));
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
