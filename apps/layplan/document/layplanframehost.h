#pragma once

#include <string>

// What the document needs of the main window: its status pane 0 for the
// autosave, and its recent-file list and title when the document's path
// changes.
class LayplanFrameHost {
public:
    virtual ~LayplanFrameHost() = default;
    virtual std::string GetStatusText() const = 0;
    virtual void SetStatusText(const std::string& text) = 0;
    virtual void DocumentPathChanged(const std::string& path) = 0;
};
