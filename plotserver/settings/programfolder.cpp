#include "plotserver/settings/programfolder.h"

#include <dlfcn.h>

#include <mutex>

namespace {

std::mutex& FolderMutex() {
    static std::mutex mutex;
    return mutex;
}

std::filesystem::path& OverriddenFolder() {
    static std::filesystem::path folder;
    return folder;
}

}  // namespace

std::filesystem::path ServerLibraryPath() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&ServerLibraryPath), &info) == 0 || !info.dli_fname) {
        return {};
    }
    std::error_code error;
    const auto library = std::filesystem::weakly_canonical(info.dli_fname, error);
    return error ? std::filesystem::path(info.dli_fname) : library;
}

std::filesystem::path ProgramFolder() {
    {
        std::lock_guard lock(FolderMutex());
        if (!OverriddenFolder().empty()) return OverriddenFolder();
    }
    const auto library = ServerLibraryPath();
    return library.empty() ? std::filesystem::current_path() : library.parent_path();
}

void OverrideProgramFolderForTesting(const std::filesystem::path& folder) {
    std::lock_guard lock(FolderMutex());
    OverriddenFolder() = folder;
}
