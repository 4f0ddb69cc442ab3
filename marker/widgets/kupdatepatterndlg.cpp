/*
 * Builds a file combo box with lists of the current file's groups and sizes, a read-only path with
 * a read button, lists for the file read, and OK and Cancel buttons. The presenter holds the
 * contents of all four lists. Choosing a file refills the current lists, a successful read refills
 * the path and file lists, and OK closes the dialog only when the presenter accepts. All four
 * selections are copied into the presenter before both a read and OK.
 */
#include "marker/widgets/kupdatepatterndlg.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "marker/widgets/kmdialogparts.h"
#include "marker/widgets/kmlistentries.h"
#include "platform/widgets/kcontrolid.h"

using P = KUpdatePatternPresenter;
namespace parts = kmdialogparts;
namespace lists = kmlistentries;

KUpdatePatternDlg::KUpdatePatternDlg(KUpdatePatternPresenter& presenter, QWidget* parent)
    : KMBaseDialog(P::kIdDialog, parent), m_presenter(presenter) {
    setWindowTitle(parts::Text(P::kCaption));
    resize(460, 420);
    parts::Label(this, 0, P::kFilesLabel, 14, 14, 120);
    m_files = new QComboBox(this);
    SetControlId(m_files, P::kIdFiles);
    m_files->setGeometry(140, 14, 306, 24);
    m_currentGroups = lists::MultiList(this, P::kIdCurrentGroups, 14, 46, 210, 110);
    m_currentSizes = lists::MultiList(this, P::kIdCurrentSizes, 236, 46, 210, 110);
    parts::Label(this, 0, P::kPathLabel, 14, 168, 60);
    // The path shows the file read; the file is chosen with the button.
    m_path = parts::Edit(this, P::kIdPath, 80, 168, 280);
    m_path->setReadOnly(true);
    auto* read = new QPushButton(parts::Text(P::kReadText), this);
    SetControlId(read, P::kIdRead);
    read->setGeometry(370, 167, 76, 26);
    read->setAutoDefault(false);
    connect(read, &QPushButton::clicked, this, [this] { OnRead(); });
    m_groups = lists::MultiList(this, P::kIdGroups, 14, 202, 210, 130);
    m_sizes = lists::MultiList(this, P::kIdSizes, 236, 202, 210, 130);
    parts::Label(this, 0, P::kNote, 14, 342, 432);
    parts::OkCancel(this, 380);

    // OnInit must run before the combo box is filled, since it produces the file names and the
    // chosen index.
    m_presenter.OnInit();
    for (const std::string& name : m_presenter.m_files) m_files->addItem(QString::fromStdString(name));
    // The index is set before activated is connected, and activated fires only on a user's choice,
    // so ChooseFile is not called here.
    m_files->setCurrentIndex(m_presenter.m_chosenFile);
    connect(m_files, &QComboBox::activated, this, [this](int index) {
        m_presenter.ChooseFile(index);
        ShowCurrent();
    });
    // The first fill uses the lists the presenter prepared in OnInit.
    ShowCurrent();
    ShowFile();
}

void KUpdatePatternDlg::ShowCurrent() {
    lists::Fill(m_currentGroups, m_presenter.m_currentGroups);
    lists::Fill(m_currentSizes, m_presenter.m_currentSizes);
}

void KUpdatePatternDlg::ShowFile() {
    m_path->setText(QString::fromStdString(m_presenter.GetPath()));
    lists::Fill(m_groups, m_presenter.m_groups);
    lists::Fill(m_sizes, m_presenter.m_sizes);
}

void KUpdatePatternDlg::ReadSelections() {
    lists::ReadSelection(m_currentGroups, m_presenter.m_currentGroups);
    lists::ReadSelection(m_currentSizes, m_presenter.m_currentSizes);
    lists::ReadSelection(m_groups, m_presenter.m_groups);
    lists::ReadSelection(m_sizes, m_presenter.m_sizes);
}

void KUpdatePatternDlg::OnRead() {
    // The pattern file's entries are selected by what the current lists hold.
    ReadSelections();
    if (m_presenter.OnRead()) ShowFile();
}

void KUpdatePatternDlg::accept() {
    ReadSelections();
    // When the presenter refuses, the dialog stays open with the lists as they are.
    if (m_presenter.OnOK()) KMBaseDialog::accept();
}
