#include "platform/testing/kxfocus.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>

#include "platform/testing/kxinput.h"
#include "platform/widgets/kcontrolid.h"

bool XFocusSettlesIn(const QWidget& widget) {
    const auto in = [&widget] {
        const QWidget* focus = QApplication::focusWidget();
        return focus && (focus == &widget || widget.isAncestorOf(focus));
    };
    if (!XWaitFor(in)) {
        return false;
    }
    XRoundTrip();
    return in();
}

std::string DescribeFocus() {
    const QWidget* focus = QApplication::focusWidget();
    if (!focus) {
        return "no focus";
    }
    return std::string(focus->metaObject()->className()) + " \"" + focus->objectName().toStdString() + "\"";
}

QString XKeysOpenDialog(const QString& keys) {
    QString title;
    // The dialog runs its own loop inside the key's handling.
    QTimer closer;
    closer.setInterval(50);
    QObject::connect(&closer, &QTimer::timeout, [&title] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !title.isEmpty() || !XIsViewable(*dialog)) {
            return;
        }
        title = dialog->windowTitle();
        if (auto* cancel = FindControl<QPushButton>(dialog, kIdCancel)) {
            cancel->click();
        } else {
            dialog->reject();
        }
    });
    closer.start();
    XKeys(keys);
    XWaitFor([&title] { return !title.isEmpty() && !QApplication::activeModalWidget(); });
    return title;
}
