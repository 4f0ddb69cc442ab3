#pragma once

#include <ctime>
#include <string>

// Names of the autosave file in the folder "savefile" beside the program.
namespace DraftorAutoSaveName {
inline constexpr const char* kFolder = "savefile";
// "save" + month, day, hour and minute, two digits each, + ".kpd".
std::string FromTime(const std::tm& localTime);
// "auto" + the file name part of the document's path.
std::string FromPath(const std::string& path);
}  // namespace DraftorAutoSaveName
