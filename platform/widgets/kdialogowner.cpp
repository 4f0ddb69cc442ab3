#include "platform/widgets/kdialogowner.h"

#include <QApplication>
#include <QDockWidget>
#include <QMainWindow>
#include <QToolBar>

QWidget* KDialogOwner::Get() {
    // A window that is closing (a send window that ends itself, say) would
    // take the dialog with it.
    QWidget* active = QApplication::activeWindow();
    if (active && active->isVisible()) {
        const bool floatingBar = qobject_cast<QToolBar*>(active) || qobject_cast<QDockWidget*>(active);
        if (floatingBar && active->parentWidget()) return active->parentWidget()->window();
        return active;
    }
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(widget) && widget->isVisible()) return widget;
    }
    return nullptr;
}
