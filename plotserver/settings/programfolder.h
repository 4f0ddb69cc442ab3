#pragma once

#include <filesystem>

// The folder of the plotting-server library itself (not the host program's):
// "SysData", the stroke font and the spool files lie there.
std::filesystem::path ProgramFolder();

// The full path of the server library file (of the running program when the
// server's code is linked into it).
std::filesystem::path ServerLibraryPath();

// Lets tests put the server's files in a folder of their own; an empty path
// restores the library's folder.
void OverrideProgramFolderForTesting(const std::filesystem::path& folder);
