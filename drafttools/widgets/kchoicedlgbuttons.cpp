/*
 * Adds OK and Cancel push buttons, 75 by 26, to a hand-placed dialog, 34 pixels apart with ids 1
 * and 2; OK is the default button, and Cancel never becomes default.
 */
#include "drafttools/widgets/kchoicedlgbuttons.h"

#include <QDialog>
#include <QPushButton>

#include "platform/widgets/kcontrolid.h"

void AddOkCancel(QDialog& dialog, int x, int y) {
    auto* ok = new QPushButton(QStringLiteral("确定"), &dialog);
    SetControlId(ok, 1);
    ok->setGeometry(x, y, 75, 26);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), &dialog);
    SetControlId(cancel, 2);
    cancel->setGeometry(x, y + 34, 75, 26);
    cancel->setAutoDefault(false);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
}
