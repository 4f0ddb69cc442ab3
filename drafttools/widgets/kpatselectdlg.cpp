/*
 * Builds the piece choice dialog: the name list, a preview window laid over a hidden label, and OK
 * and Cancel. A change of the current row passes the row and the preview's client size to the
 * presenter and repaints the preview. OK closes only when the presenter accepts.
 */
#include "drafttools/widgets/kpatselectdlg.h"

#include <QLabel>
#include <QListWidget>

#include "drafttools/widgets/kchoicedlgbuttons.h"
#include "drafttools/widgets/kpatpreviewwnd.h"
#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kdialogfont.h"
#include "platform/widgets/kdialogrunner.h"

using P = KPATSelectPresenter;

KPATSelectDlg::KPATSelectDlg(QWidget* parent) : KBaseDialog(parent) {
    SetControlId(this, P::kIdDialog);
    setWindowTitle(QString::fromUtf8(P::kCaption));
    setFont(KDialogFont::Song());
    setFixedSize(470, 300);
    m_list = new QListWidget(this);
    SetControlId(m_list, P::kIdList);
    m_list->setGeometry(10, 10, 130, 280);
    m_list->setSortingEnabled(false);
    auto* frame = new QLabel(QString::fromUtf8(P::kPreviewText), this);
    SetControlId(frame, P::kIdPreview);
    frame->setGeometry(150, 10, 210, 280);
    m_preview = new KPATPreviewWnd(m_presenter.GetPreview(), frame);
    AddOkCancel(*this, 370, 10);
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        const QSize client = m_preview->ClientSize();
        m_presenter.OnSelChange(row, client.width(), client.height());
        m_preview->update();
    });
}

int KPATSelectDlg::DoModal() {
    {
        // Signals are blocked while the list is rebuilt and its first row is set, so OnSelChange
        // is not called; OnInitDialog picks that row itself.
        const QSignalBlocker quiet(m_list);
        m_list->clear();
        for (const std::string& name : m_presenter.GetNames()) {
            m_list->addItem(QString::fromStdString(name));
        }
        const QSize client = m_preview->ClientSize();
        // The preview's client size is passed so that the presenter can fit the initial piece.
        m_list->setCurrentRow(m_presenter.OnInitDialog(client.width(), client.height()));
    }
    return KDialogRunner::Exec(*this);
}

void KPATSelectDlg::accept() {
    if (m_presenter.OnOK()) {
        KBaseDialog::accept();
    }
}
