#pragma once

#include <filesystem>

namespace KProgramFolder {

// Folder of the running program's executable. Data files the programs need lie
// beside it ("SysData", "DraftorData", "Shape.txt").
std::filesystem::path Get();

// Lets tests and tools pretend the program runs from another folder; an empty
// path restores the real one.
void OverrideForTesting(const std::filesystem::path& folder);

}  // namespace KProgramFolder
