#pragma once

#include <QObject>
#include <QRect>
#include <QString>

// The ids of a dialog's OK and Cancel buttons.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

// Controls carry their numeric id as object name ("2012"), so code and tests
// find them by the ids the dialogs were designed with.
inline void SetControlId(QObject* control, int id) { control->setObjectName(QString::number(id)); }

inline int GetControlId(const QObject* control) {
    bool ok = false;
    const int id = control->objectName().toInt(&ok);
    return ok ? id : 0;
}

// Gives the control its id and geometry; the control.
template <class T>
T* PlaceControl(int id, const QRect& rect, T* control) {
    SetControlId(control, id);
    control->setGeometry(rect);
    return control;
}

// The child (at any depth) of the dialog with that id and type, or null.
template <class T = QWidget>
T* FindControl(const QObject* dialog, int id) {
    return dialog ? dialog->findChild<T*>(QString::number(id)) : nullptr;
}
