/*
 * Reads and writes the value-pair file. The group list splits the content into groups and hands
 * each non-header line to ParseEntry, which turns "t0,t1;" into a KData2. Save writes each entry
 * back from its two texts. Load and Save without arguments go through the file name set at
 * construction, which points into the program folder.
 */
#include "core/model/phrase/kwisedatatable.h"

#include <vector>

#include "core/model/base/kstring.h"
#include "platform/system/kprogramfolder.h"

namespace {

// An entry line "t0,t1;": both a comma and a semicolon, else none. The texts
// are rewritten from the numbers that begin them ("12.50" becomes "12.5").
bool ParseEntry(const std::string& line, KData2& data) {
    const size_t comma = line.find(',');
    const size_t semicolon = line.find(';');
    if (comma == std::string::npos || semicolon == std::string::npos) {
        return false;
    }
    const std::string text0 = line.substr(0, comma);
    // A semicolon before the comma, as in "a;b,", still counts as an entry but leaves the second
    // text empty.
    const std::string text1 = semicolon > comma ? line.substr(comma + 1, semicolon - comma - 1) : std::string();
    data = KData2(kDataGeneric);
    data.SetData(0, text0);
    data.SetData(1, text1);
    data.SetValue(0, KString::GetLeadingValue(text0));
    data.SetValue(1, KString::GetLeadingValue(text1));
    return true;
}

}  // namespace

KWiseDataTable::KWiseDataTable()
    : m_fileName((KProgramFolder::Get() / "SysData" / "pdata.txt").string()) {}

KWiseDataTable::~KWiseDataTable() = default;

int KWiseDataTable::Load() {
    std::string bytes;
    return KPhraseLines::ReadFile(m_fileName, bytes) ? Load(bytes) : 0;
}

int KWiseDataTable::Save() const {
    std::string bytes;
    return Save(bytes) && KPhraseLines::WriteFile(m_fileName, bytes) ? 1 : 0;
}

int KWiseDataTable::Load(std::string_view content) {
    m_groups.Read(content, [](KWiseDataGroup& group, const std::string& line) {
        KData2 data;
        if (ParseEntry(line, data)) {
            group.AddData(data);
        }
    });
    // Always 1: lines that do not parse are dropped rather than reported.
    return 1;
}

int KWiseDataTable::Save(std::string& content) const {
    return m_groups.Write(content, [](const KWiseDataGroup& group) {
        std::vector<std::string> lines;
        for (int i = 0; i < group.GetDataCount(); ++i) {
            const KData2 data = group.GetAtData(i);
            // Each entry is written from its two texts in the same "t0,t1;" shape that ParseEntry
            // reads.
            lines.push_back(data.GetData(0) + "," + data.GetData(1) + ";");
        }
        return lines;
    }) ? 1 : 0;
}
