/*
 * Runs the pattern import over a presenter: a read-only path, a read button, multi-selection lists
 * of groups and sizes, and a warning under an icon. The constructor shows whatever file the
 * presenter already holds. The read button asks the presenter to read a file and refreshes the
 * controls only when that succeeds. OK copies the list selections into the presenter's entries
 * before asking it to finish, and the dialog closes only when the presenter agrees.
 */
#include "marker/widgets/kimportpatterndlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

#include "marker/widgets/kmdialogparts.h"
#include "marker/widgets/kmlistentries.h"
#include "platform/widgets/kcontrolid.h"

using P = KImportPatternPresenter;
namespace parts = kmdialogparts;
namespace lists = kmlistentries;

KImportPatternDlg::KImportPatternDlg(KImportPatternPresenter& presenter, QWidget* parent)
    : KMBaseDialog(P::kIdDialog, parent), m_presenter(presenter) {
    setWindowTitle(parts::Text(P::kCaption));
    resize(440, 330);
    parts::Label(this, 0, P::kPathLabel, 14, 14, 60);
    // The path shows the file read; the file is chosen with the button.
    m_path = parts::Edit(this, P::kIdPath, 80, 14, 260);
    m_path->setReadOnly(true);
    auto* read = new QPushButton(parts::Text(P::kReadText), this);
    SetControlId(read, P::kIdRead);
    read->setGeometry(350, 13, 76, 26);
    // With auto-default off, Enter in the dialog goes to OK and never to this button.
    read->setAutoDefault(false);
    connect(read, &QPushButton::clicked, this, [this] { OnRead(); });
    m_groups = lists::MultiList(this, P::kIdGroups, 14, 50, 200, 160);
    m_sizes = lists::MultiList(this, P::kIdSizes, 226, 50, 200, 160);
    auto* bitmap = new QLabel(this);
    SetControlId(bitmap, P::kIdBitmap);
    bitmap->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    bitmap->setGeometry(14, 222, 36, 36);
    QLabel* warning = parts::Label(this, 0, P::kWarning, 56, 218, 370);
    warning->setWordWrap(true);
    warning->setFixedHeight(48);
    parts::OkCancel(this, 290);
    ShowFile();
}

// The path and both lists are rebuilt from the presenter, so any selection made since the last
// read is replaced by the presenter's flags.
void KImportPatternDlg::ShowFile() {
    m_path->setText(QString::fromStdString(m_presenter.GetPath()));
    lists::Fill(m_groups, m_presenter.m_groups);
    lists::Fill(m_sizes, m_presenter.m_sizes);
}

void KImportPatternDlg::OnRead() {
    if (m_presenter.OnRead()) ShowFile();
}

// The selections must be copied back before OnOK, because the presenter decides from its own
// entries and not from the lists.
void KImportPatternDlg::accept() {
    lists::ReadSelection(m_groups, m_presenter.m_groups);
    lists::ReadSelection(m_sizes, m_presenter.m_sizes);
    if (m_presenter.OnOK()) KMBaseDialog::accept();
}
