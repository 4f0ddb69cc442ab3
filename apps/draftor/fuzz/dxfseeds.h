#pragma once

#include <filesystem>

// The DXF component's sample file written by the component as DXF and BDXF
// into <folder>/dxfimport/; false when it could not be.
bool WriteDxfSeeds(const std::filesystem::path& folder);
