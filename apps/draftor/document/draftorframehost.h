#pragma once

#include <string>

// What the document needs of the main window: its status text for the
// autosave, and its recent-file list and title when the document's path
// changes. Without one installed the document's commands do nothing.
class DraftorFrameHost {
public:
    virtual ~DraftorFrameHost() = default;
    virtual std::string GetStatusText() const = 0;
    virtual void SetStatusText(const std::string& text) = 0;
    // The document now stands for the file: add it to the recent files and
    // show it in the title.
    virtual void DocumentPathChanged(const std::string& path) = 0;
};
