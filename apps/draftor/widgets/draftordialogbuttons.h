#pragma once

#include <QString>

class QDialog;
class QPushButton;

// OK (1, the default button) and Cancel (2, "取消") of a dialog laid out by
// its own layout, wired to accept and reject.
struct DraftorDialogButtons {
    QPushButton* ok;
    QPushButton* cancel;
};
DraftorDialogButtons MakeDialogButtons(QDialog& dialog, const QString& okText = QStringLiteral("确定"));
