#pragma once

#include <QString>

class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The controls the marker dialogs are made of, each with its id as object
// name, placed in pixels.
namespace kmdialogparts {

QString Text(const char* utf8);
QLabel* Label(QWidget* parent, int id, const char* text, int x, int y, int w);
QLineEdit* Edit(QWidget* parent, int id, int x, int y, int w);
// OK ("确定", id 1, default) and Cancel ("取消", id 2) at the dialog's
// bottom right, wired to accept and reject.
void OkCancel(QDialog* dialog, int y);

}  // namespace kmdialogparts
