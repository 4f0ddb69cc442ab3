#pragma once

#include "platform/ui/kfolderchooser.h"

// The programs' folder chooser: a QFileDialog showing folders only, run
// through the dialog runner.
class KQtFolderChooser : public KFolderChooser {
public:
    bool ChooseFolder(const std::string& title, const std::string& startFolder,
                      std::string& folder) override;
};
