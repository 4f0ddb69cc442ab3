#pragma once

#include <filesystem>

// Parts of type 2 (a design frame with its data) and 4 (an object list)
// into <folder>/department/.
bool WriteDepartmentSeeds(const std::filesystem::path& folder);
