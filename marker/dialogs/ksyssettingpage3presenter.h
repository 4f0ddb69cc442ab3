#pragma once

#include <array>
#include <string>

class KMSystemVariable;

// The default folders of the system setting sheet; the OUT folder's row is
// kept hidden. A browse button asks for a folder starting at its text's.
class KSysSettingPage3Presenter {
public:
    static constexpr int kIdTemplate = 184;
    static constexpr const char* kCaption = "路径设置";
    static constexpr const char* kBrowseTitle = "浏览...";
    static constexpr int kRowCount = 4;
    struct Row {
        int editId;
        int browseId;
        const char* label;
        bool shown;
    };
    static constexpr std::array<Row, kRowCount> kRows{{{1060, 10012, "纸样文件路径", true},
                                                       {1014, 10013, "排料文件路径", true},
                                                       {1059, 10014, "OUT文件路径", false},
                                                       {1072, 10015, "PLT文件路径", true}}};

    void Load(const KMSystemVariable& settings);
    // True with the row's text replaced when a folder was chosen.
    bool Browse(int row);
    void Store(KMSystemVariable& settings) const;

    std::array<std::string, kRowCount> m_folders;
};
