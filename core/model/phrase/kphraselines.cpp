/*
 * Converts between the GBK bytes of the phrase files and UTF-8 lines. Read splits the bytes on LF,
 * trims each piece and decodes it, while Append and AppendHeader encode one line at a time and end
 * it with CR LF. IsHeader picks out a bracketed group name among the lines Read returns. ReadFile
 * and WriteFile move the whole byte string to and from disk.
 */
#include "core/model/phrase/kphraselines.h"

#include "platform/file/kfile.h"
#include "platform/text/kcodepage.h"

namespace KPhraseLines {

namespace {

std::string_view Trimmed(std::string_view line) {
    constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";
    const size_t first = line.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    // find_last_not_of cannot miss here, since a non-space byte exists; for "  ab " first is 2 and
    // last is 3, so the length is 2.
    return line.substr(first, line.find_last_not_of(kWhiteSpace) - first + 1);
}

}  // namespace

std::vector<std::string> Read(std::string_view gbk) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < gbk.size()) {
        size_t end = gbk.find('\n', start);
        if (end == std::string_view::npos) {
            end = gbk.size();
        }
        const std::string_view line = Trimmed(gbk.substr(start, end - start));
        // Stepping past the LF drops it, and Trimmed removes a trailing CR, so CR LF and LF lines
        // read alike.
        start = end + 1;
        std::string utf8;
        if (!line.empty() && KCodePage::GbkToUtf8(line, utf8) && !utf8.empty()) {
            lines.push_back(std::move(utf8));
        }
    }
    return lines;
}

bool IsHeader(const std::string& line, std::string& name) {
    if (line.size() <= 2 || line.front() != '[' || line.back() != ']') {
        return false;
    }
    name = line.substr(1, line.size() - 2);
    return true;
}

bool Append(std::string& gbk, const std::string& utf8) {
    std::string bytes;
    if (!KCodePage::Utf8ToGbk(utf8, bytes)) {
        return false;
    }
    gbk += bytes;
    gbk += "\r\n";
    return true;
}

bool AppendHeader(std::string& gbk, const std::string& name) {
    return Append(gbk, "[" + (name.empty() ? std::string(kNoNameGroup) : name) + "]");
}

}  // namespace KPhraseLines

bool KPhraseLines::ReadFile(const std::string& path, std::string& bytes) {
    KFile file;
    if (!file.Open(path)) {
        return false;
    }
    bytes = file.Bytes();
    return true;
}

bool KPhraseLines::WriteFile(const std::string& path, const std::string& bytes) {
    return SaveFileAtomically(path, bytes);
}
