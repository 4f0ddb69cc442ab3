#pragma once

#include <filesystem>
#include <string>

// The path a save chooser offers: a file name, never a bare folder, in a
// folder that exists, so that taking it as offered saves.
class KSaveName {
public:
    // Makes the folder and its parents when missing; true when it is there.
    static bool MakeFolder(const std::filesystem::path& folder);
    // The current file's name (newName for a document never saved) in the
    // folder, made when missing. A folder that cannot be made gives way to
    // the current file's own folder.
    static std::string Propose(const std::filesystem::path& folder, const std::string& currentPath,
                               const std::string& newName);
};
