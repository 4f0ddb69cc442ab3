/*
 * Shows a modal KWiseWordDlg through KDialogRunner on a right press, passing the edit's file name,
 * and takes an accepted phrase as the text; every press still reaches QLineEdit afterwards.
 */
#include "core/widgets/phrase/kwisewordedit.h"

#include <QMouseEvent>

#include "core/widgets/phrase/kwiseworddlg.h"
#include "platform/widgets/kdialogrunner.h"

KWiseWordEdit::KWiseWordEdit(QWidget* parent) : QLineEdit(parent) {
    setContextMenuPolicy(Qt::NoContextMenu);
}

void KWiseWordEdit::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        KWiseWordDlg picker;
        picker.SetFileName(m_fileName);
        if (KDialogRunner::Exec(picker) == QDialog::Accepted) {
            setText(QString::fromStdString(picker.GetWord()));
        }
    }
    QLineEdit::mousePressEvent(event);
}
