#pragma once

#include <array>
#include <span>
#include <string>

class KSystemSetting;

// Page 6061 "路径": the pattern, digitizer, part and PLT folders (edits 6122,
// 6124, 1050, 1051), each with a browse button (1076 to 1079) that asks the
// file chooser for a folder titled "浏览..." starting at the row's folder and
// writes the choice back at once.
class KSysPathPage {
public:
    static constexpr int kTemplate = 6061;
    static constexpr const char* kTitle = "路径";
    static constexpr const char* kBrowseTitle = "浏览...";
    static constexpr int kRowCount = 4;
    struct Row {
        int editId;
        int browseId;
        const char* caption;
    };
    static std::span<const Row> Rows();

    void Init(const KSystemSetting& setting);
    // True when a folder was chosen and written into the row.
    bool Browse(int row);
    void Apply(KSystemSetting& setting) const;

    std::array<std::string, kRowCount> folders;
};
