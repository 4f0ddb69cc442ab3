#pragma once

#include <functional>
#include <string>

// The plot manager's document (".pri"): it stores nothing. Opening names
// the document after the file, saving writes an empty file; neither touches
// the plot queue.
class PlotdeskDoc {
public:
    // Told whenever the document's path changes (title, recent files).
    void SetPathListener(std::function<void(const std::string&)> listener);

    void OnNewDocument();
    // Asks for a file; false when cancelled.
    bool OnFileOpen();
    // Opens a named file (command line, drop, recent list); false when it
    // does not exist.
    bool OpenPath(const std::string& path);
    // Save and save as: an empty file, written atomically; false when
    // cancelled or not written ("磁盘空间不足或文件路径错误!"). Save as offers
    // the file's name, or the title with ".pri" for a document never saved.
    bool OnFileSave();
    bool OnFileSaveAs();

    const std::string& GetPathName() const { return m_path; }
    // The window title's document name.
    std::string GetTitle() const;

private:
    bool SaveTo(const std::string& path);
    void SetPath(const std::string& path);

    std::string m_path;
    std::function<void(const std::string&)> m_listener;
};
