#pragma once

#include <filesystem>
#include <string>

class KLenUnitTable;
class KMSystemVariable;

// "SysData/MSetting.dat": the name of the current length unit, then the
// system variables' record.
namespace msettingfile {

// Where the settings file lies beside the program.
std::filesystem::path DefaultPath();

// Reads the file into scratch copies and applies them only when the whole
// file was read: the settings and the stored unit name. False, with both
// left as they were, when the file is missing, short or damaged.
bool Read(const std::filesystem::path& path, KMSystemVariable& settings, std::string& unitName);

// Writes the file atomically; false (the old file kept) on failure.
bool Write(const std::filesystem::path& path, const KMSystemVariable& settings,
           const std::string& unitName);

// Makes the unit of that name current (the last one when several share
// it); false, with the current unit kept, when none is named so.
bool UseUnitNamed(KLenUnitTable& units, const std::string& name);

}  // namespace msettingfile
