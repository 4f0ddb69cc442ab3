/*
 * Edits a width and two end trims through KZhiKouPresenter. The constructor builds a number row,
 * looks up its unit label by id, and adds two lists filled from kTrimEntries. DoModal first calls
 * OnInitDialog, then copies the unit text, the width and both trim indexes into the controls.
 * accept stores them back and calls OnOK, but stays open when the width text does not read as a
 * number.
 */
#include "drafttools/widgets/kzhikoudlg.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "drafttools/widgets/kchoicedlgbuttons.h"
#include "drafttools/widgets/koptionrows.h"
#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kdialogfont.h"
#include "platform/widgets/kdialogrunner.h"

using P = KZhiKouPresenter;

namespace {

QComboBox* TrimList(QDialog& dialog, const char* caption, int id, int y) {
    // The caption sits 2 pixels below the list's top so that it lines up with the 24-pixel list,
    // which starts at x 98.
    KOptionRows::AddLabel(dialog, caption, 10, y + 2, 84);
    auto* list = new QComboBox(&dialog);
    SetControlId(list, id);
    list->setGeometry(98, y, 80, 24);
    for (const char* entry : P::kTrimEntries) {
        list->addItem(QString::fromUtf8(entry));
    }
    return list;
}

}  // namespace

KZhiKouDlg::KZhiKouDlg(QWidget* parent) : KBaseDialog(parent) {
    SetControlId(this, P::kIdDialog);
    setWindowTitle(QString::fromUtf8(P::kCaption));
    setFont(KDialogFont::Song());
    setFixedSize(320, 120);
    m_width = KOptionRows::AddNumberRow(*this, "宽度", P::kIdWidth, "毫米", P::kIdUnit, 12);
    // AddNumberRow creates the unit label under kIdUnit, so it is found by that id, letting
    // DoModal set its text from the presenter.
    m_unit = FindControl<QLabel>(this, P::kIdUnit);
    m_head = TrimList(*this, "首端截取", P::kIdHead, 46);
    m_tail = TrimList(*this, "尾端截取", P::kIdTail, 80);
    AddOkCancel(*this, 232, 12);
}

int KZhiKouDlg::DoModal() {
    m_presenter.OnInitDialog();
    m_unit->setText(QString::fromStdString(m_presenter.m_strUnit));
    KOptionRows::ShowNumber(*m_width, m_presenter.m_dWidth);
    m_head->setCurrentIndex(m_presenter.m_nHead);
    m_tail->setCurrentIndex(m_presenter.m_nTail);
    m_width->setFocus();
    m_width->selectAll();
    return KDialogRunner::Exec(*this);
}

void KZhiKouDlg::accept() {
    // A failed read returns before the trims are stored or OnOK runs, so the presenter keeps its
    // earlier trims.
    if (!KOptionRows::ReadNumber(*m_width, m_presenter.m_dWidth)) {
        return;
    }
    m_presenter.m_nHead = m_head->currentIndex();
    m_presenter.m_nTail = m_tail->currentIndex();
    m_presenter.OnOK();
    KBaseDialog::accept();
}
