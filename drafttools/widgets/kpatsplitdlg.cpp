/*
 * Builds the piece split dialog: a preview laid over a hidden label, plus OK and Cancel. DoModal
 * fits the preview to its client size before running, and OK closes only when the presenter
 * accepts.
 */
#include "drafttools/widgets/kpatsplitdlg.h"

#include <QLabel>

#include "drafttools/widgets/kchoicedlgbuttons.h"
#include "drafttools/widgets/kpatpreviewwnd.h"
#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kdialogfont.h"
#include "platform/widgets/kdialogrunner.h"

using P = KPATSplitPresenter;

KPATSplitDlg::KPATSplitDlg(QWidget* parent) : KBaseDialog(parent) {
    SetControlId(this, P::kIdDialog);
    setWindowTitle(QString::fromUtf8(P::kCaption));
    setFont(KDialogFont::Song());
    setFixedSize(400, 300);
    auto* frame = new QLabel(QString::fromUtf8(P::kPreviewText), this);
    SetControlId(frame, P::kIdPreview);
    frame->setGeometry(10, 10, 280, 280);
    m_preview = new KPATPreviewWnd(m_presenter.GetPreview(), frame);
    AddOkCancel(*this, 300, 10);
}

int KPATSplitDlg::DoModal() {
    setWindowTitle(QString::fromStdString(m_presenter.GetCaption()));
    const QSize client = m_preview->ClientSize();
    // The preview is refitted on every paint as well; this call fits it before the dialog first
    // shows.
    m_presenter.GetPreview().Fit(client.width(), client.height());
    return KDialogRunner::Exec(*this);
}

void KPATSplitDlg::accept() {
    if (m_presenter.OnOK()) {
        KBaseDialog::accept();
    }
}
