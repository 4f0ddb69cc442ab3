/*
 * Routes file, folder, preview-file and password requests to Qt dialogs and remembers the filter
 * the user last picked. Construction saves whatever services are installed and installs this
 * object and its own file and folder choosers in their place. Destruction puts each saved service
 * back, but only where this object's own instance is still the installed one, so a service
 * installed later over it is left in place. Each file choice first passes its filter through the
 * any-case conversion, and each dialog run sets m_chosenFilter for GetChosenFilter.
 */
#include "apps/draftor/widgets/draftoruiservice.h"

#include "platform/widgets/kdialogowner.h"
#include "platform/widgets/kdialogrunner.h"
#include "platform/widgets/kqtfilechooser.h"
#include "apps/draftor/widgets/draftorpassworddialog.h"
#include "apps/draftor/widgets/kpdfileopendialog.h"

DraftorUiService::DraftorUiService()
    : m_previous(Installed()),
      m_previousFiles(KFileChooser::Installed()),
      m_previousFolders(KFolderChooser::Installed()) {
    Install(this);
    KFileChooser::Install(&m_files);
    KFolderChooser::Install(&m_folders);
}

DraftorUiService::~DraftorUiService() {
    // Each slot is restored only when it still points here, so services destroyed in reverse order
    // of construction hand each slot back down the chain.
    if (Installed() == this) {
        Install(m_previous);
    }
    if (KFileChooser::Installed() == &m_files) {
        KFileChooser::Install(m_previousFiles);
    }
    if (KFolderChooser::Installed() == &m_folders) {
        KFolderChooser::Install(m_previousFolders);
    }
}

bool DraftorUiService::ChooseOpenFile(const std::string& filter,
                                      const std::string& defaultExtension,
                                      const std::string& startFolder, std::string& path) {
    KQtFileChooser chooser;
    const bool chosen = chooser.ChooseOpen({}, AnyCaseFilter(filter), defaultExtension, startFolder, path);
    // The filter is stored even when the user cancels, so GetChosenFilter reports whatever the
    // chooser last held.
    m_chosenFilter = chooser.GetChosenFilter();
    return chosen;
}

bool DraftorUiService::ChooseSaveFile(const std::string& filter,
                                      const std::string& defaultExtension,
                                      const std::string& startFolder,
                                      const std::string& suggestedName, std::string& path) {
    KQtFileChooser chooser;
    const bool chosen =
        chooser.ChooseSave(AnyCaseFilter(filter), defaultExtension, startFolder, suggestedName, path);
    m_chosenFilter = chooser.GetChosenFilter();
    return chosen;
}

bool DraftorUiService::ChoosePreviewFile(int kind, const std::string& filter,
                                         const std::string& startFolder, std::string& path) {
    // The kind is written into the kept preview state before the dialog is built on it, so the
    // dialog opens on this kind and keeps the preview switch from earlier dialogs.
    m_preview.kind = kind;
    KpdFileOpenDialog dialog(m_preview, KDialogOwner::Get());
    const QStringList filters = KQtFileChooser::ConvertFilter(AnyCaseFilter(filter));
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
    }
    if (!startFolder.empty()) {
        dialog.setDirectory(QString::fromStdString(startFolder));
    }
    // Starts at 1 so a run that leaves it untouched reports the first filter; anything below 1 is
    // raised to 1 as well, e.g. 0 becomes 1.
    int chosen = 1;
    if (!KQtFileChooser::Run(dialog, filters, path, chosen)) {
        return false;
    }
    m_chosenFilter = chosen < 1 ? 1 : chosen;
    return true;
}

bool DraftorUiService::EnterPassword(std::string& password) {
    DraftorPasswordDialog dialog(KDialogOwner::Get());
    if (KDialogRunner::Exec(dialog) != QDialog::Accepted) {
        return false;
    }
    // The password is written out whenever the dialog is accepted, yet the call still returns
    // false when the presenter's rule rejects it.
    password = dialog.GetPassword();
    return DraftorPasswordDialog::IsAcceptable(password);
}

std::string DraftorUiService::AnyCaseFilter(const std::string& filter) {
    return KQtFileChooser::AnyCaseFilter(filter);
}
