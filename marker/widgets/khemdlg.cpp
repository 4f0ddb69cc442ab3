/*
 * Lays out the hem dialog over a presenter. It shows the allowance and position as trimmed numbers
 * with the presenter's unit name. The position label, edit and unit are enabled only when the
 * presenter allows a position. OK hands both texts to the presenter, and on refusal the dialog
 * stays open with the refused edit focused and its text selected.
 */
#include "marker/widgets/khemdlg.h"

#include <QLabel>
#include <QLineEdit>

#include "marker/widgets/kmdialogparts.h"
#include "platform/text/knumbertext.h"

using P = KHemPresenter;
namespace parts = kmdialogparts;

KHemDlg::KHemDlg(KHemPresenter& presenter, QWidget* parent)
    : KMBaseDialog(P::kIdDialog, parent), m_presenter(presenter) {
    setWindowTitle(parts::Text(P::kCaption));
    resize(280, 130);
    const std::string unit = m_presenter.UnitName();
    parts::Label(this, 0, P::kAllowanceLabel, 14, 14, 70);
    m_allowance = parts::Edit(this, P::kIdAllowance, 90, 14, 110);
    parts::Label(this, P::kIdAllowanceUnit, unit.c_str(), 208, 14, 60);
    QLabel* positionLabel = parts::Label(this, P::kIdPositionLabel, P::kPositionLabel, 14, 48, 70);
    m_position = parts::Edit(this, P::kIdPosition, 90, 48, 110);
    QLabel* positionUnit = parts::Label(this, P::kIdPositionUnit, unit.c_str(), 208, 48, 60);
    m_allowance->setText(QString::fromStdString(KNumberText::FormatTrimmed(m_presenter.m_dAllowance)));
    m_position->setText(QString::fromStdString(KNumberText::FormatTrimmed(m_presenter.m_dPosition)));
    // The label, edit and unit of the position row are enabled or disabled together.
    const bool enabled = m_presenter.PositionEnabled();
    positionLabel->setEnabled(enabled);
    m_position->setEnabled(enabled);
    positionUnit->setEnabled(enabled);
    parts::OkCancel(this, 92);
}

void KHemDlg::accept() {
    if (m_presenter.OnOK(m_allowance->text().toStdString(), m_position->text().toStdString())) {
        KMBaseDialog::accept();
        return;
    }
    // Any refused id other than kIdPosition falls back to the allowance edit.
    QLineEdit* refused = m_presenter.RefusedControl() == P::kIdPosition ? m_position : m_allowance;
    refused->setFocus();
    refused->selectAll();
}
