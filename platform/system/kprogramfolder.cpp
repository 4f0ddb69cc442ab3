/*
 * Answers the folder of the executable read from the /proc/self/exe link, or the working folder if
 * that link cannot be read, unless a test has set a non-empty override.
 */
#include "platform/system/kprogramfolder.h"

#include <system_error>

namespace {
std::filesystem::path& Override() {
    static std::filesystem::path folder;
    return folder;
}
}  // namespace

namespace KProgramFolder {

std::filesystem::path Get() {
    if (!Override().empty()) {
        return Override();
    }
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        // If current_path also fails, the answer is an empty path.
        return std::filesystem::current_path(error);
    }
    return exe.parent_path();
}

void OverrideForTesting(const std::filesystem::path& folder) {
    Override() = folder;
}

}  // namespace KProgramFolder
