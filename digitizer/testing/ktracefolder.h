#pragma once

// A program folder of its own with an empty "SysData", for tests that read and
// write the digitizer settings files; restored when the test ends.

#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/system/kprogramfolder.h"

class KTraceFolder {
public:
    explicit KTraceFolder(const std::string& name) {
        m_folder = std::filesystem::temp_directory_path() /
                   ("vztrace-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder / "SysData");
        KProgramFolder::OverrideForTesting(m_folder);
    }
    ~KTraceFolder() {
        KProgramFolder::OverrideForTesting({});
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    const std::filesystem::path& Path() const { return m_folder; }

private:
    std::filesystem::path m_folder;
};
