#pragma once

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>

#include "platform/widgets/kcustomizedialog.h"

// Drives the customising dialog through its controls, as the user does.
namespace KCustomizeDriver {
inline QListWidget* List(KCustomizeDialog& dialog, const char* name) {
    return dialog.findChild<QListWidget*>(QString::fromUtf8(name));
}

inline QStringList Texts(const QListWidget& list) {
    QStringList texts;
    for (int i = 0; i < list.count(); ++i) {
        texts << list.item(i)->text();
    }
    return texts;
}

// Makes a user toolbar of that name (it becomes the chosen bar) and adds the
// command picked by its text from the category; false when a step fails.
inline bool AddToNewBar(KCustomizeDialog& dialog, const QString& bar, const QString& category,
                        const QString& command) {
    QListWidget* categories = List(dialog, "Categories");
    QListWidget* commands = List(dialog, "Commands");
    dialog.findChild<QLineEdit*>(QStringLiteral("Name"))->setText(bar);
    dialog.findChild<QPushButton*>(QStringLiteral("New"))->click();
    const int row = static_cast<int>(Texts(*categories).indexOf(category));
    if (row < 0 || dialog.GetPresenter().GetBarTitle(dialog.GetPresenter().GetSelectedBar()) != bar) {
        return false;
    }
    categories->setCurrentRow(row);
    const int item = static_cast<int>(Texts(*commands).indexOf(command));
    if (item < 0) {
        return false;
    }
    commands->setCurrentRow(item);
    const size_t before = dialog.GetPresenter().GetButtons().size();
    dialog.findChild<QPushButton*>(QStringLiteral("Add"))->click();
    return dialog.GetPresenter().GetButtons().size() == before + 1;
}
}  // namespace KCustomizeDriver
