/*
 * Holds the four folder paths as text between Init and Apply, matching row i of kRows to the i-th
 * field that Folders returns. Browse replaces one row through the folder chooser.
 */
#include "apps/draftor/dialogs/ksyspathpage.h"

#include "core/model/registry/ksystemsetting.h"
#include "platform/ui/kfolderchooser.h"

namespace {
constexpr KSysPathPage::Row kRows[KSysPathPage::kRowCount] = {
    {6122, 1076, "纸样文件路径"}, {6124, 1077, "读图文件路径"},
    {1050, 1078, "部件文件路径"}, {1051, 1079, "PLT文件路径"}};

template <class Setting>
auto Folders(Setting& s) {
    return std::array{&s.PatternPath, &s.DigitizerPath, &s.PartPath, &s.PltPath};
}
}  // namespace

std::span<const KSysPathPage::Row> KSysPathPage::Rows() {
    return kRows;
}

void KSysPathPage::Init(const KSystemSetting& setting) {
    const auto stored = Folders(setting);
    for (size_t i = 0; i < stored.size(); ++i) {
        folders[i] = *stored[i];
    }
}

bool KSysPathPage::Browse(int row) {
    // A row out of range returns false before any index is used. A cancelled choice also leaves
    // the row as it was.
    if (row < 0 || row >= kRowCount) {
        return false;
    }
    std::string chosen;
    if (!KFolderChooser::Choose(kBrowseTitle, folders[static_cast<size_t>(row)], chosen)) {
        return false;
    }
    folders[static_cast<size_t>(row)] = chosen;
    return true;
}

void KSysPathPage::Apply(KSystemSetting& setting) const {
    const auto stored = Folders(setting);
    for (size_t i = 0; i < stored.size(); ++i) {
        *stored[i] = folders[i];
    }
}
