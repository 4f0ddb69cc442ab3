/*
 * Makes OK and Cancel as children of the dialog with control ids 1 and 2. Only OK is the default
 * button, and Cancel never becomes the default on focus.
 */
#include "apps/draftor/widgets/draftordialogbuttons.h"

#include <QDialog>
#include <QPushButton>

#include "platform/widgets/kcontrolid.h"

DraftorDialogButtons MakeDialogButtons(QDialog& dialog, const QString& okText) {
    auto* ok = new QPushButton(okText, &dialog);
    SetControlId(ok, 1);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), &dialog);
    SetControlId(cancel, 2);
    cancel->setAutoDefault(false);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    return {ok, cancel};
}
