#pragma once

#include <cstdlib>
#include <filesystem>

// The folder where tests leave pictures and files for a person to look at.
// ctest names it in the environment; a test run by hand writes to the
// temporary folder. Made on first use.
inline std::filesystem::path TestOutputDir() {
    const char* named = std::getenv("VZ_TEST_OUTPUT_DIR");
    std::filesystem::path folder = named && *named
                                       ? std::filesystem::path(named)
                                       : std::filesystem::temp_directory_path() / "vz-test-output";
    std::filesystem::create_directories(folder);
    return folder;
}
