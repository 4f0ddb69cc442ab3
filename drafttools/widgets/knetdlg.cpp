/*
 * Builds the grid dialog over its presenter: a spacing edit, a unit label, a line count edit and
 * the presenter's editable per-size list, with OK and Cancel. The spacing text is mirrored into
 * the presenter as it is typed. Enter in that edit asks the presenter to apply it, and the
 * presenter writes a new spacing back through its change callback. OK lets the presenter check the
 * count first.
 */
#include "drafttools/widgets/knetdlg.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "drafttools/widgets/kchoicedlgbuttons.h"
#include "drafttools/widgets/keditlistctrl.h"
#include "drafttools/widgets/kinplaceedit.h"
#include "drafttools/widgets/koptionrows.h"
#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kdialogfont.h"
#include "platform/widgets/kdialogrunner.h"

using P = KNetPresenter;

KNetDlg::KNetDlg(QWidget* parent) : KBaseDialog(parent) {
    SetControlId(this, P::kIdDialog);
    setWindowTitle(QString::fromUtf8(P::kCaption));
    setFont(KDialogFont::Song());
    setFixedSize(330, 300);
    KOptionRows::AddLabel(*this, P::kSpaceLabel, 10, 14, 70);
    m_space = new KInplaceEdit(this);
    SetControlId(m_space, P::kIdSpace);
    m_space->setGeometry(84, 12, 100, 22);
    m_unit = KOptionRows::AddLabel(*this, "毫米", 190, 14, 40, P::kIdUnit);
    KOptionRows::AddLabel(*this, P::kCountLabel, 10, 46, 70);
    m_count = new QLineEdit(this);
    SetControlId(m_count, P::kIdCount);
    m_count->setGeometry(84, 44, 100, 22);
    m_list = new KEditListCtrl(m_presenter.List(), this, P::kIdList);
    m_list->setGeometry(10, 78, 220, 180);
    AddOkCancel(*this, 244, 12);
    // Enter applies the spacing and never closes the dialog.
    for (int id : {1, 2}) {
        auto* button = FindControl<QPushButton>(this, id);
        button->setDefault(false);
        button->setAutoDefault(false);
    }
    connect(m_space, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_presenter.m_strSpace = text.toStdString(); });
    connect(m_space, &QLineEdit::returnPressed, this, [this] { m_presenter.OnSpaceEnter(); });
    // setText fires textChanged, which stores the same string back in m_strSpace, so the round
    // trip stops there.
    m_presenter.m_spaceChanged = [this] {
        m_space->setText(QString::fromStdString(m_presenter.m_strSpace));
    };
}

KNetDlg::~KNetDlg() {
    // The callback captures this, and clearing it leaves the presenter no call into the dialog
    // while the members are destroyed.
    m_presenter.m_spaceChanged = nullptr;
}

int KNetDlg::DoModal() {
    m_presenter.OnInitDialog();
    m_unit->setText(QString::fromStdString(m_presenter.m_strUnit));
    m_count->setText(QString::number(m_presenter.m_nCount));
    m_space->setText(QString::fromStdString(m_presenter.m_strSpace));
    m_space->setFocus();
    // The spacing is selected so that typing replaces it.
    m_space->selectAll();
    return KDialogRunner::Exec(*this);
}

void KNetDlg::accept() {
    // When the count is refused, the dialog stays open with the count focused.
    if (!m_presenter.OnOK(m_count->text().toStdString())) {
        m_count->setFocus();
        return;
    }
    KBaseDialog::accept();
}

void KNetDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    KBaseDialog::keyPressEvent(event);
}
