/*
 * Asks for an auxiliary line's position. The presenter's OnInitDialog supplies the starting text,
 * which is shown selected next to the unit name, and OK hands the typed text to the presenter's
 * OnOK.
 */
#include "marker/widgets/kauxlinedlg.h"

#include <QLineEdit>

#include "marker/widgets/kmdialogparts.h"

using P = KAuxLinePresenter;
namespace parts = kmdialogparts;

KAuxLineDlg::KAuxLineDlg(KAuxLinePresenter& presenter, QWidget* parent)
    : KMBaseDialog(P::kIdDialog, parent), m_presenter(presenter) {
    setWindowTitle(parts::Text(P::kCaption));
    resize(280, 96);
    // The presenter is initialised before the controls are built, so the edit and the unit label
    // read its prepared values.
    const std::string shown = m_presenter.OnInitDialog();
    parts::Label(this, 0, P::kPositionLabel, 14, 14, 60);
    m_edit = parts::Edit(this, P::kIdPosition, 80, 14, 120);
    m_edit->setText(QString::fromStdString(shown));
    m_edit->selectAll();
    parts::Label(this, P::kIdUnit, m_presenter.m_strUnit.c_str(), 208, 14, 60);
    parts::OkCancel(this, 58);
}

void KAuxLineDlg::accept() {
    // When the presenter rejects the text, the dialog stays open with the edit focused and
    // selected for retyping.
    if (!m_presenter.OnOK(m_edit->text().toStdString())) {
        m_edit->setFocus();
        m_edit->selectAll();
        return;
    }
    KMBaseDialog::accept();
}
