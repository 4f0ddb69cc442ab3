#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kdialoglayout {

inline std::string Name(const QWidget* control) {
    const QString id = control->objectName();
    const QString text = control->property("text").toString();
    return std::string(control->metaObject()->className()) + " " +
           (id.isEmpty() ? "\"" + text.toStdString() + "\"" : id.toStdString());
}

// The controls of one container: each inside it, no two overlapping. A group
// box frames controls by design, so it is only held to the container. Group
// boxes, tab and page stacks and the pages themselves are looked into.
inline void CollectFaults(const QWidget& container, std::vector<std::string>& faults) {
    std::vector<const QWidget*> shown;
    for (const QObject* child : container.children()) {
        const auto* control = qobject_cast<const QWidget*>(child);
        if (control && !control->isWindow() && !control->isHidden()) shown.push_back(control);
    }
    const QRect inside = container.rect();
    const bool pages = qobject_cast<const QStackedWidget*>(&container) != nullptr;
    for (size_t i = 0; i < shown.size(); ++i) {
        const QWidget* control = shown[i];
        if (!inside.contains(control->geometry())) {
            faults.push_back(Name(control) + " reaches outside " + Name(&container));
        }
        if (pages || qobject_cast<const QGroupBox*>(control) || qobject_cast<const QStackedWidget*>(control) ||
            qobject_cast<const QTabWidget*>(control)) {
            CollectFaults(*control, faults);
        }
        if (pages || qobject_cast<const QGroupBox*>(control)) continue;
        for (size_t k = i + 1; k < shown.size(); ++k) {
            if (qobject_cast<const QGroupBox*>(shown[k])) continue;
            if (control->geometry().intersects(shown[k]->geometry())) {
                faults.push_back(Name(control) + " overlaps " + Name(shown[k]));
            }
        }
    }
}

}  // namespace kdialoglayout

// What is wrong with a dialog's layout at its own size, shown: each visible
// control that reaches outside the client area (or its group box, tab or
// page), and each pair of visible controls that overlap. A control's own
// insides (a combo box's editor, a table's scroll bars) are its own.
inline std::vector<std::string> DialogLayoutFaults(QWidget& dialog) {
    const bool wasShown = dialog.isVisible();
    if (!wasShown) dialog.show();
    QApplication::processEvents();
    std::vector<std::string> faults;
    kdialoglayout::CollectFaults(dialog, faults);
    if (!wasShown) dialog.hide();
    return faults;
}

inline void ExpectSoundLayout(QWidget& dialog, const std::string& name) {
    const std::vector<std::string> faults = DialogLayoutFaults(dialog);
    EXPECT_TRUE(faults.empty()) << name << ": " << testing::PrintToString(faults);
}

// A table of dialogs by name, each made, checked and gone in turn.
using KDialogMaker = std::pair<const char*, std::function<std::unique_ptr<QDialog>()>>;
inline void ExpectSoundLayouts(std::initializer_list<KDialogMaker> dialogs) {
    for (const auto& [name, make] : dialogs) {
        const std::unique_ptr<QDialog> dialog = make();
        ExpectSoundLayout(*dialog, name);
    }
}

// The maker of a dialog built from nothing but its defaults.
template <class Dialog>
std::unique_ptr<QDialog> MakeDialog() {
    return std::make_unique<Dialog>();
}
