#pragma once

#include <string>

// Folder choices. The programs install an implementation over QFileDialog;
// tests install a KScriptedFolderChooser. With nothing installed every
// choice is cancelled.
class KFolderChooser {
public:
    virtual ~KFolderChooser();

    // A folder chosen under the title, starting in the given folder (empty:
    // where the chooser would); false when the user cancelled.
    virtual bool ChooseFolder(const std::string& title, const std::string& startFolder,
                              std::string& folder) = 0;

    // The installed chooser is not owned here.
    static void Install(KFolderChooser* chooser);
    static KFolderChooser* Installed();
    static bool Choose(const std::string& title, const std::string& startFolder, std::string& folder);
};
