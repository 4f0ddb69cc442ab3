/*
 * Holds the four default folder paths in the same row order as kRows: pattern, marker, OUT and
 * PLT. Load and Store copy them to and from the settings, and Browse replaces one row.
 */
#include "marker/dialogs/ksyssettingpage3presenter.h"

#include "marker/model/settings/kmsystemvariable.h"
#include "platform/ui/kfolderchooser.h"

namespace {
// The braced order here must match kRows and the indices that Store uses, or a folder would be
// shown in the wrong row.
template <class Settings>
std::array<std::string, KSysSettingPage3Presenter::kRowCount> Folders(const Settings& s) {
    return {s.GetKpdFilePath(), s.GetMarkFilePath(), s.GetOutFilePath(), s.GetPltFilePath()};
}
}  // namespace

void KSysSettingPage3Presenter::Load(const KMSystemVariable& settings) { m_folders = Folders(settings); }

bool KSysSettingPage3Presenter::Browse(int row) {
    // A row out of range, or a cancelled chooser, leaves the text unchanged and returns false.
    if (row < 0 || row >= kRowCount) return false;
    std::string chosen;
    if (!KFolderChooser::Choose(kBrowseTitle, m_folders[static_cast<size_t>(row)], chosen)) return false;
    m_folders[static_cast<size_t>(row)] = chosen;
    return true;
}

void KSysSettingPage3Presenter::Store(KMSystemVariable& settings) const {
    settings.SetKpdFilePath(m_folders[0]);
    settings.SetMarkFilePath(m_folders[1]);
    settings.SetOutFilePath(m_folders[2]);
    settings.SetPltFilePath(m_folders[3]);
}
