/*
 * Handles conversion without a window. ConvertFile opens the source, loads it through ReadMakFile
 * and writes the converted marker, answering with a Result that Report turns into a box. The
 * command-line and single-file commands chain these two steps. The folder command lists files
 * through FolderSources and converts each one, and both dialog commands append their lines to
 * m_log after an empty separator line.
 */
#include "apps/layport/convert/layportconverter.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "apps/layport/convert/kmarkerconvert.h"
#include "apps/layport/mak/kmakdoc.h"
#include "platform/file/kfile.h"
#include "platform/ui/kfilechooser.h"
#include "platform/ui/kprompt.h"

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// "*.mak" in any letter case.
bool IsMakName(const std::string& name) {
    // Names shorter than four characters cannot end in ".mak"; this check also keeps substr from
    // starting before the beginning of the name.
    if (name.size() < 4) return false;
    std::string tail = name.substr(name.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return tail == ".mak";
}

bool ChooseSource(std::string& path) {
    return KFileChooser::Open(LayportConverter::kOpenFilter, "", path);
}

}  // namespace

std::string LayportConverter::TargetPath(const std::string& source) {
    const size_t dot = source.rfind('.');
    // For example, "/a/b.mak" gives "/a/b.Kmd".
    return dot == std::string::npos ? std::string() : source.substr(0, dot + 1) + "Kmd";
}

std::string LayportConverter::FileNamePart(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool LayportConverter::ReadMakFile(KFile& source, KMakDoc& doc) {
    if (doc.Load(source)) return true;
    KPrompt::Message(kReadFailed, kAppTitle, KPrompt::IconEnum::Warning);
    return false;
}

LayportConverter::Result LayportConverter::ConvertFile(const std::string& source,
                                                       const std::string& target) {
    KFile file;
    // The source is opened before the target is checked, so a source that cannot be opened is
    // reported even when no target path could be formed.
    if (!file.Open(source)) return Result::SourceNotOpened;
    if (target.empty()) return Result::TargetNotWritable;
    KMakDoc doc;
    if (!ReadMakFile(file, doc)) return Result::ReadFailed;
    return WriteConvertedMarker(target, doc) ? Result::Converted : Result::TargetNotWritable;
}

void LayportConverter::Report(Result result) {
    switch (result) {
    case Result::SourceNotOpened:
        KPrompt::Message(kOpenFailed, kOpenCaption, KPrompt::IconEnum::Information);
        break;
    case Result::TargetNotWritable:
        KPrompt::Message(kSaveFailed, kSaveCaption, KPrompt::IconEnum::Information);
        break;
    case Result::Converted:
    case Result::ReadFailed: break;  // ReadMakFile said so
    }
}

int LayportConverter::ConvertCommandLineFile(const std::string& source) {
    const Result result = ConvertFile(source, TargetPath(source));
    Report(result);
    return result == Result::Converted ? 0 : 1;
}

std::vector<std::string> LayportConverter::FolderSources(const std::string& chosen) {
    const size_t slash = chosen.rfind('/');
    const size_t dot = chosen.rfind('.');
    // For example, a choice of "/d/x.MAK" gives the extension "MAK" and the folder "/d/".
    if (slash == std::string::npos || dot == std::string::npos) return {};
    const std::string extension = chosen.substr(dot + 1);
    const std::string folder = chosen.substr(0, slash + 1);
    std::vector<std::string> names;
    std::error_code error;
    // If the folder cannot be read, error is set and the loop sees an empty range instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::error_code ignored;
        // If the check itself fails, is_directory answers false, so an entry that cannot be
        // checked is treated as a file.
        if (entry.is_directory(ignored)) continue;
        const std::string name = entry.path().filename().string();
        // Both tests must pass. With "MAK" chosen, "a.mak" is skipped because the extension test
        // is case-sensitive, while "b.MAK" is kept.
        if (IsMakName(name) && EndsWith(folder + name, extension)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    for (std::string& name : names) name = folder + name;
    return names;
}

void LayportConverter::StartLogEntry() {
    if (!m_log.empty()) m_log.emplace_back();
}

void LayportConverter::OnConvertFile() {
    std::string source;
    if (!ChooseSource(source)) return;
    const std::string target = TargetPath(source);
    const Result result = ConvertFile(source, target);
    Report(result);
    // Only a converted file is logged; a failure shows a box and leaves the log unchanged.
    if (result != Result::Converted) return;
    StartLogEntry();
    m_log.push_back(source + kArrow + FileNamePart(target));
}

void LayportConverter::OnConvertFolder() {
    std::string chosen;
    if (!ChooseSource(chosen)) return;
    const std::vector<std::string> sources = FolderSources(chosen);
    // When nothing is listed, no log line is written and no completion box is shown.
    if (sources.empty()) return;
    StartLogEntry();
    for (const std::string& source : sources) {
        const std::string target = TargetPath(source);
        // Report is not called here, so a failure is recorded only in the log line. The
        // read-failure box shown by ReadMakFile can still appear.
        const bool converted = ConvertFile(source, target) == Result::Converted;
        m_log.push_back(source + kArrow + (converted ? FileNamePart(target) : kConvertFailed));
    }
    KPrompt::Message(kDone, kDoneCaption, KPrompt::IconEnum::Information);
}
