/*
 * Builds the path a save dialog offers: the folder is made when missing, and the name comes from
 * the current path, or from newName when that path has none.
 */
#include "platform/file/ksavename.h"

#include <system_error>

bool KSaveName::MakeFolder(const std::filesystem::path& folder) {
    if (folder.empty()) {
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // True also when the folder already existed; any creation error is not reported.
    return std::filesystem::is_directory(folder, error);
}

std::string KSaveName::Propose(const std::filesystem::path& folder, const std::string& currentPath,
                               const std::string& newName) {
    const std::filesystem::path current(currentPath);
    const std::filesystem::path name = current.has_filename() ? current.filename() : std::filesystem::path(newName);
    if (MakeFolder(folder)) {
        return (folder / name).string();
    }
    return (current.has_filename() ? current.parent_path() / name : name).string();
}
