/*
 * Locates the server library's file and folder. A test may override the folder under a mutex,
 * since the override is global state shared between threads.
 */
#include "plotserver/settings/programfolder.h"

#include <mutex>

#include "platform/component/kcommodule.h"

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
    // Passes the address of a function in this library, so the lookup finds the module that holds
    // the server code rather than the host program.
    return KComModule::LibraryOf(reinterpret_cast<const void*>(&ServerLibraryPath));
}

std::filesystem::path ProgramFolder() {
    {
        std::lock_guard lock(FolderMutex());
        if (!OverriddenFolder().empty()) return OverriddenFolder();
    }
    const auto library = ServerLibraryPath();
    // When no library path is found, the process's current directory is used.
    return library.empty() ? std::filesystem::current_path() : library.parent_path();
}

void OverrideProgramFolderForTesting(const std::filesystem::path& folder) {
    std::lock_guard lock(FolderMutex());
    OverriddenFolder() = folder;
}
