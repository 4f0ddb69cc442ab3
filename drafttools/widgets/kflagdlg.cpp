/*
 * Lays out the mark dialog at fixed positions and moves values between its controls and the
 * KFlagPresenter. DoModal fills the type list and lets OnInitDialog refuse to open the dialog. It
 * then shows the presenter's labels, sizes and cut type. Picking a type calls OnTypeChosen and
 * refreshes those fields. OK reads the three sizes back before handing the chosen type to OnOK;
 * Cancel calls OnCancel.
 */
#include "drafttools/widgets/kflagdlg.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "drafttools/widgets/kchoicedlgbuttons.h"
#include "drafttools/widgets/koptionrows.h"
#include "pattern/model/kflagdata.h"
#include "platform/text/knumbertext.h"
#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kdialogfont.h"
#include "platform/widgets/kdialogrunner.h"

using P = KFlagPresenter;

KFlagDlg::KFlagDlg(QWidget* parent) : KBaseDialog(parent) {
    SetControlId(this, P::kIdDialog);
    setFont(KDialogFont::Song());
    setFixedSize(320, 206);
    auto* typeLabel = new QLabel(QString::fromUtf8(P::kTypeLabel), this);
    typeLabel->setGeometry(10, 14, 80, 22);
    m_type = new QComboBox(this);
    SetControlId(m_type, P::kIdType);
    m_type->setGeometry(94, 12, 120, 24);
    for (std::size_t i = 0; i < 3; ++i) {
        // Rows are 30 px apart, at y 46, 76 and 106.
        const int y = 46 + static_cast<int>(i) * 30;
        m_labels[i] = new QLabel(this);
        SetControlId(m_labels[i], P::kIdSizeLabels[i]);
        m_labels[i]->setGeometry(10, y + 2, 80, 22);
        m_sizes[i] = new QLineEdit(this);
        SetControlId(m_sizes[i], P::kIdSizes[i]);
        m_sizes[i]->setGeometry(94, y, 120, 24);
    }
    auto* cutLabel = new QLabel(QString::fromUtf8(P::kCutLabel), this);
    cutLabel->setGeometry(10, 138, 80, 22);
    m_cut = new QComboBox(this);
    SetControlId(m_cut, P::kIdCut);
    m_cut->setGeometry(94, 136, 120, 24);
    // Index 0 is no cut and index 1 is cut; m_nCutType is used directly as this index.
    m_cut->addItem(QString::fromUtf8(KFlagData::kNoCut));
    m_cut->addItem(QString::fromUtf8(KFlagData::kCut));
    AddOkCancel(*this, 230, 12);
    connect(m_type, &QComboBox::activated, this, [this](int type) {
        m_presenter.OnTypeChosen(type);
        ShowFields();
    });
}

int KFlagDlg::DoModal() {
    setWindowTitle(QString::fromUtf8(m_presenter.GetCaption()));
    m_type->clear();
    for (const std::string& type : m_presenter.GetTypes()) {
        m_type->addItem(QString::fromStdString(type));
    }
    // The types are listed before OnInitDialog runs; if it returns false the dialog is never shown
    // and Rejected is returned.
    if (!m_presenter.OnInitDialog()) {
        return QDialog::Rejected;
    }
    m_type->setCurrentIndex(m_presenter.GetType());
    ShowFields();
    m_sizes[0]->setFocus();
    m_sizes[0]->selectAll();
    return KDialogRunner::Exec(*this);
}

void KFlagDlg::ShowFields() {
    for (std::size_t i = 0; i < 3; ++i) {
        m_labels[i]->setText(QString::fromStdString(m_presenter.m_strLabels[i]));
        m_sizes[i]->setText(QString::fromStdString(KNumberText::FormatTrimmed(m_presenter.m_dSize[i])));
        // A disabled field still shows the presenter's value.
        m_sizes[i]->setEnabled(m_presenter.m_bSizeEnabled[i]);
    }
    m_cut->setCurrentIndex(m_presenter.m_nCutType);
}

void KFlagDlg::accept() {
    for (std::size_t i = 0; i < 3; ++i) {
        // Reading stops at the first size that doesn't parse; the dialog stays open and OnOK is
        // not called.
        if (!KOptionRows::ReadNumber(*m_sizes[i], m_presenter.m_dSize[i])) {
            return;
        }
    }
    m_presenter.m_nCutType = m_cut->currentIndex();
    // OnOK can still refuse, which keeps the dialog open.
    if (m_presenter.OnOK(m_type->currentIndex())) {
        KBaseDialog::accept();
    }
}

void KFlagDlg::reject() {
    m_presenter.OnCancel();
    KBaseDialog::reject();
}
