#pragma once

#include <string>
#include <string_view>
#include <vector>

// The line format shared by the phrase and value-pair files: GBK text, lines
// ended by CR LF (LF alone is read too), each trimmed, empty ones skipped, a
// group opened by its name between "[" and "]".
namespace KPhraseLines {

// Name of a group whose name is empty, as written to the file.
constexpr const char* kNoNameGroup = "NO_NAME_GROUP";

// The trimmed, non-empty lines as UTF-8. A line that is not GBK is skipped
// like any malformed line.
std::vector<std::string> Read(std::string_view gbk);
// A header is "[" ... "]" longer than two bytes; name gets what stands inside.
bool IsHeader(const std::string& line, std::string& name);
// Appends the line as GBK with CR LF; false when GBK cannot hold it.
bool Append(std::string& gbk, const std::string& utf8);
bool AppendHeader(std::string& gbk, const std::string& name);

}  // namespace KPhraseLines

namespace KPhraseLines {
// The bytes of a file; false when it cannot be read.
bool ReadFile(const std::string& path, std::string& bytes);
// Writes through a temporary file; false leaves the old file.
bool WriteFile(const std::string& path, const std::string& bytes);
}  // namespace KPhraseLines
