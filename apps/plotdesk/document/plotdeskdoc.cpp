/*
 * Keeps the plot document's path and reports every change of it to one listener. Opening only
 * checks that the path names a regular file; saving writes an empty file atomically; both then set
 * the path, and the listener turns it into the title and recent files. A new document clears the
 * path, and GetTitle then gives the fixed new-file name.
 */
#include "apps/plotdesk/document/plotdeskdoc.h"

#include <filesystem>
#include <system_error>

#include "apps/plotdesk/app/plotdesktitles.h"
#include "platform/file/kfile.h"
#include "platform/ui/kfilechooser.h"
#include "platform/ui/kprompt.h"

namespace T = PlotdeskTitles;

void PlotdeskDoc::SetPathListener(std::function<void(const std::string&)> listener) {
    m_listener = std::move(listener);
}

void PlotdeskDoc::SetPath(const std::string& path) {
    m_path = path;
    // The listener is also told of the empty path a new document sets.
    if (m_listener) m_listener(path);
}

void PlotdeskDoc::OnNewDocument() { SetPath(std::string()); }

bool PlotdeskDoc::OnFileOpen() {
    std::string path;
    if (!KFileChooser::Open(T::kDocFilter, T::kDocExtension, path)) return false;
    return OpenPath(path);
}

bool PlotdeskDoc::OpenPath(const std::string& path) {
    std::error_code error;
    // The error_code form makes an unreadable path fail the check instead of throwing.
    if (path.empty() || !std::filesystem::is_regular_file(path, error)) {
        KPrompt::Message(T::kOpenFailed, T::kOpenCaption, KPrompt::IconEnum::Warning);
        return false;
    }
    SetPath(path);
    return true;
}

bool PlotdeskDoc::OnFileSave() {
    // A document never saved goes through save as, which asks for a name.
    if (m_path.empty()) return OnFileSaveAs();
    return SaveTo(m_path);
}

bool PlotdeskDoc::OnFileSaveAs() {
    // A document never saved is offered under its title as a document file:
    // the bare title would name the program file beside it.
    const std::string offered = m_path.empty() ? GetTitle() + "." + T::kDocExtension : GetTitle();
    std::string path;
    if (!KFileChooser::Save(T::kDocFilter, T::kDocExtension, offered, path)) return false;
    return SaveTo(path);
}

bool PlotdeskDoc::SaveTo(const std::string& path) {
    // The contents are empty: the document holds no data.
    if (!SaveFileAtomically(path, std::string())) {
        KPrompt::Message(T::kSaveFailed, T::kSaveCaption, KPrompt::IconEnum::Warning);
        return false;
    }
    // The path changes only after a successful write, so a failed save keeps the old title.
    SetPath(path);
    return true;
}

std::string PlotdeskDoc::GetTitle() const {
    // "/tmp/jobs/a.pri" gives "a.pri"; no path gives "Plotdesk", which save as offers as
    // "Plotdesk.pri".
    if (m_path.empty()) return T::kNewFileName;
    return std::filesystem::path(m_path).filename().string();
}
