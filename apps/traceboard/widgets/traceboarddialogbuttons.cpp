/*
 * Creates the OK and Cancel box as a child of the dialog, which owns it; the caller still has to
 * place it in a layout.
 */
#include "apps/traceboard/widgets/traceboarddialogbuttons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

#include "platform/widgets/kcontrolid.h"

QDialogButtonBox* AddOkCancel(QDialog& dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    SetControlId(buttons->button(QDialogButtonBox::Ok), 1);
    SetControlId(buttons->button(QDialogButtonBox::Cancel), 2);
    // accepted goes to the virtual accept, so a dialog's own accept override decides whether OK
    // closes it.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}
