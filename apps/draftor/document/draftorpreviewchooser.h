#pragma once

#include <string>

// The open choice that previews the selected file (kind 0 pattern files, 1
// part files). The program's UI service offers it; with a service that does
// not, the document asks the plain open choice.
class DraftorPreviewChooser {
public:
    virtual ~DraftorPreviewChooser() = default;
    virtual bool ChoosePreviewFile(int kind, const std::string& filter, const std::string& startFolder,
                                   std::string& path) = 0;
};
