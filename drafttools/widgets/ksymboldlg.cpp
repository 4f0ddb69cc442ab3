/*
 * Edits a symbol's size, offsets, angle and cut type. DoModal lets the presenter load the symbol,
 * then shows its name, unit, numbers and cut index. accept reads the fields into the presenter,
 * which stores them into the symbol in OnOK, and only then closes the dialog.
 */
#include "drafttools/widgets/ksymboldlg.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "drafttools/widgets/kchoicedlgbuttons.h"
#include "drafttools/widgets/koptionrows.h"
#include "pattern/model/kflagdata.h"
#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kdialogfont.h"
#include "platform/widgets/kdialogrunner.h"

using P = KSymbolPresenter;

KSymbolDlg::KSymbolDlg(QWidget* parent) : KBaseDialog(parent) {
    SetControlId(this, P::kIdDialog);
    setWindowTitle(QString::fromUtf8(P::kCaption));
    setFont(KDialogFont::Song());
    setFixedSize(330, 200);
    KOptionRows::AddLabel(*this, "名称", 10, 14, 84);
    // The name label carries a control id, so its text can be set from the presenter's m_strName.
    m_name = KOptionRows::AddLabel(*this, "", 98, 14, 120, P::kIdName);
    // The unit labels of size and both offsets get the ids in kIdUnits, and DoModal replaces their
    // text with the presenter's unit; the angle row has no such id.
    m_size = KOptionRows::AddNumberRow(*this, "尺寸", P::kIdSize, "毫米", P::kIdUnits[0], 40);
    m_offsetX = KOptionRows::AddNumberRow(*this, "横向偏移", P::kIdOffsetX, "毫米", P::kIdUnits[1], 70);
    m_offsetY = KOptionRows::AddNumberRow(*this, "纵向偏移", P::kIdOffsetY, "毫米", P::kIdUnits[2], 100);
    m_angle = KOptionRows::AddNumberRow(*this, "角度", P::kIdAngle, "度", -1, 130);
    KOptionRows::AddLabel(*this, "裁剪类型", 10, 164, 84);
    m_cut = new QComboBox(this);
    SetControlId(m_cut, P::kIdCut);
    m_cut->setGeometry(98, 162, 110, 24);
    // The item order makes index 0 the no-cut entry and index 1 the cut entry, matching m_nCutType
    // as an index.
    m_cut->addItem(QString::fromUtf8(KFlagData::kNoCut));
    m_cut->addItem(QString::fromUtf8(KFlagData::kCut));
    AddOkCancel(*this, 240, 12);
}

int KSymbolDlg::DoModal() {
    m_presenter.OnInitDialog();
    for (int id : P::kIdUnits) {
        // The unit labels are found by control id, so these three labels change and the angle's
        // label keeps its text.
        FindControl<QLabel>(this, id)->setText(QString::fromStdString(m_presenter.m_strUnit));
    }
    m_name->setText(QString::fromStdString(m_presenter.m_strName));
    KOptionRows::ShowNumber(*m_size, m_presenter.m_dSize);
    KOptionRows::ShowNumber(*m_offsetX, m_presenter.m_dOffsetX);
    KOptionRows::ShowNumber(*m_offsetY, m_presenter.m_dOffsetY);
    KOptionRows::ShowNumber(*m_angle, m_presenter.m_dAngle);
    m_cut->setCurrentIndex(m_presenter.m_nCutType);
    m_size->setFocus();
    m_size->selectAll();
    return KDialogRunner::Exec(*this);
}

void KSymbolDlg::accept() {
    P& p = m_presenter;
    // The fields are read straight into the presenter in order, and || stops at the first bad one:
    // the fields before it already hold their new values, but OnOK is not called and the dialog
    // stays open.
    if (!KOptionRows::ReadNumber(*m_size, p.m_dSize) || !KOptionRows::ReadNumber(*m_offsetX, p.m_dOffsetX) ||
        !KOptionRows::ReadNumber(*m_offsetY, p.m_dOffsetY) || !KOptionRows::ReadNumber(*m_angle, p.m_dAngle)) {
        return;
    }
    p.m_nCutType = m_cut->currentIndex();
    p.OnOK();
    KBaseDialog::accept();
}
