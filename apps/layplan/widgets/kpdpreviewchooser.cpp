/*
 * Replaces the installed file chooser, while this object lives, with one whose open dialog has the
 * marker preview. The constructor records the chooser installed before it and installs itself only
 * over the program's own KQtFileChooser. The destructor puts the previous chooser back only if
 * this one is still installed. Opening runs a KpdFileOpenDialog over the shared preview state, and
 * saving is passed to the previous chooser.
 */
#include "apps/layplan/widgets/kpdpreviewchooser.h"

#include "apps/layplan/widgets/kpdfileopendialog.h"
#include "platform/widgets/kdialogowner.h"
#include "platform/widgets/kqtfilechooser.h"

KpdPreviewChooser::KpdPreviewChooser(KMarkerFilePreview::State& state)
    : m_state(state), m_previous(Installed()) {
    // Every preview shown through this chooser is of marker files.
    m_state.kind = KMarkerFilePreview::kMarkerFile;
    // Only the program's own chooser gets the preview form: a scripted one
    // stays in charge.
    if (dynamic_cast<KQtFileChooser*>(m_previous)) Install(this);
}

KpdPreviewChooser::~KpdPreviewChooser() {
    // If another chooser was installed on top of this one since, that chooser is left in place.
    if (Installed() == this) Install(m_previous);
}

bool KpdPreviewChooser::ChooseOpen(const std::string& title, const std::string& filter,
                                   const std::string& defaultExtension,
                                   const std::string& startFolder, std::string& path) {
    // Marker files come with either case of extension.
    const QStringList filters =
        KQtFileChooser::ConvertFilter(KQtFileChooser::AnyCaseFilter(filter));
    KpdFileOpenDialog dialog(true, QString::fromStdString(defaultExtension), QString(), filters,
                             m_state, KDialogOwner::Get());
    if (!title.empty()) dialog.setWindowTitle(QString::fromStdString(title));
    if (!startFolder.empty()) dialog.setDirectory(QString::fromStdString(startFolder));
    int chosen = 1;
    if (!KQtFileChooser::Run(dialog, filters, path, chosen)) return false;
    // The chosen filter is stored counting from 1; a value below 1 becomes 1.
    SetChosenFilter(chosen < 1 ? 1 : chosen);
    return true;
}

bool KpdPreviewChooser::ChooseSave(const std::string& filter, const std::string& defaultExtension,
                                   const std::string& startFolder, const std::string& suggestedName,
                                   std::string& path) {
    // Without a previous chooser, saving returns false.
    return m_previous &&
           m_previous->ChooseSave(filter, defaultExtension, startFolder, suggestedName, path);
}
