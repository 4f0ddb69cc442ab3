#pragma once

#include <QObject>
#include <QString>

// Controls carry their numeric id as object name ("2012"), so code and tests
// find them by the ids the dialogs were designed with.
inline void SetControlId(QObject* control, int id) { control->setObjectName(QString::number(id)); }

inline int GetControlId(const QObject* control) {
    bool ok = false;
    const int id = control->objectName().toInt(&ok);
    return ok ? id : 0;
}

// The child (at any depth) of the dialog with that id and type, or null.
template <class T = QWidget>
T* FindControl(const QObject* dialog, int id) {
    return dialog ? dialog->findChild<T*>(QString::number(id)) : nullptr;
}
