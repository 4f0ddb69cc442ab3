/*
 * A modal dialog with a label, one line edit and OK and Cancel buttons. accept copies the edit's
 * text into the stored word before closing, so GetWord holds the typed text only after OK.
 */
#include "core/widgets/phrase/knewworddlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/widgets/phrase/kwisewordpresenter.h"
#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kdialogfont.h"


KNewWordDlg::KNewWordDlg(QWidget* parent) : QDialog(parent) {
    SetControlId(this, KWiseWordPresenter::kIdNewWordDialog);
    setWindowTitle(QStringLiteral("词"));
    const QFont font = KDialogFont::Song();
    setFont(font);
    setFixedSize(KDialogFont::ToPixels(font, QSize(187, 57)));
    // Each control is placed in dialog units converted with the same font that sized the dialog.
    auto place = [&font](QWidget* control, const QRect& units) { KDialogFont::Place(control, font, units); };
    place(new QLabel(QStringLiteral("词"), this), {10, 12, 14, 10});
    m_edit = new QLineEdit(this);
    SetControlId(m_edit, KWiseWordPresenter::kIdNewWordEdit);
    place(m_edit, {28, 10, 150, 14});
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    SetControlId(ok, kIdOk);
    // As the default button, OK is what Enter in the edit triggers.
    ok->setDefault(true);
    place(ok, {70, 34, 50, 14});
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    SetControlId(cancel, kIdCancel);
    place(cancel, {128, 34, 50, 14});
    connect(ok, &QPushButton::clicked, this, &KNewWordDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &KNewWordDlg::reject);
    m_edit->setFocus();
}

void KNewWordDlg::accept() {
    // The word is copied before the base accept so it is ready when exec returns; Cancel leaves it
    // unchanged.
    m_word = m_edit->text().toStdString();
    QDialog::accept();
}
