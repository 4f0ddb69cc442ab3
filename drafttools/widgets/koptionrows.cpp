/*
 * Places the labels and number edits of option rows at fixed pixel positions, and moves numbers
 * between edits and doubles through the shared number text helpers.
 */
#include "drafttools/widgets/koptionrows.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>

#include "platform/text/knumbertext.h"
#include "platform/ui/kdialognumber.h"
#include "platform/widgets/kcontrolid.h"

QLabel* KOptionRows::AddLabel(QDialog& dialog, const char* text, int x, int y, int width, int id) {
    auto* label = new QLabel(QString::fromUtf8(text), &dialog);
    if (id != -1) {
        SetControlId(label, id);
    }
    // Every label is 22 high, and number rows place their captions 2 pixels below the top of their
    // 24-high edit.
    label->setGeometry(x, y, width, 22);
    return label;
}

QLineEdit* KOptionRows::AddNumberRow(QDialog& dialog, const char* caption, int editId, const char* unit,
                                     int unitId, int y) {
    AddLabel(dialog, caption, 10, y + 2, 84, -1);
    auto* edit = new QLineEdit(&dialog);
    SetControlId(edit, editId);
    edit->setGeometry(98, y, 80, 24);
    AddLabel(dialog, unit, 184, y + 2, 40, unitId);
    return edit;
}

void KOptionRows::ShowNumber(QLineEdit& edit, double value) {
    edit.setText(QString::fromStdString(KNumberText::FormatTrimmed(value)));
}

bool KOptionRows::ReadNumber(QLineEdit& edit, double& value) {
    if (!KDialogNumber::Check(edit.text().toStdString(), value)) {
        edit.setFocus();
        // The whole text is selected so that the next typing replaces the rejected value.
        edit.selectAll();
        return false;
    }
    return true;
}
