#pragma once

#include <functional>
#include <string>
#include <vector>

#include "marker/dialogs/kpatternfiledata.h"

class KMaker;
class KMBed;
class KMFile;

// The pattern-file update: replaces the geometry of the marker pieces of one
// source file of the selected bed by the graded pieces of a changed pattern
// file, keeping every marker setting of the pieces.
class KUpdatePatternPresenter {
public:
    static constexpr int kIdDialog = 10028;
    static constexpr const char* kCaption = "更新";
    static constexpr int kIdFiles = 10040;
    static constexpr const char* kFilesLabel = "当前排料文件信息";
    static constexpr int kIdCurrentGroups = 10004;
    static constexpr int kIdCurrentSizes = 10005;
    static constexpr int kIdGroups = 10002;
    static constexpr int kIdSizes = 10003;
    static constexpr int kIdPath = 10000;
    static constexpr const char* kPathLabel = "文件路径";
    static constexpr int kIdRead = 10001;
    static constexpr const char* kReadText = "打开...";
    static constexpr const char* kNote = "注意提示：分割排片不能被自动更新,请重新排。";
    static constexpr const char* kChooseFile = "请选择需要更新的文件!";
    static constexpr const char* kChooseGroup = "请选择需要更新的面料组!";
    static constexpr const char* kChooseSize = "请选择需要更新的号型!";
    static constexpr const char* kChoosePattern = "请选择纸样文件!";
    static constexpr const char* kQuestionCaption = "更新提示";

    // The controller is not owned and must outlive the presenter. The
    // callback, when given, runs before the pieces change (the current tool
    // lets go of them).
    explicit KUpdatePatternPresenter(KMaker& maker, std::function<void()> beforeChange = {})
        : m_maker(maker), m_beforeChange(std::move(beforeChange)) {}

    // The source files of the selected bed, the first chosen.
    void OnInit();
    // A new choice in 10040 (-1 for none) refills 10004 and 10005.
    void ChooseFile(int index);
    // Button 10001 as in the import dialog; an entry of the pattern file is
    // selected only when the current lists hold the same text.
    bool OnRead();
    void ReadPath(const std::string& path);
    // Validates, asks when pieces will not update and updates; false keeps
    // the dialog.
    bool OnOK();

    const std::string& GetPath() const { return m_path; }
    const KPatternFileData& GetFile() const { return m_file; }

    std::vector<std::string> m_files;
    int m_chosenFile = -1;
    KListEntries m_currentGroups;
    KListEntries m_currentSizes;
    KListEntries m_groups;
    KListEntries m_sizes;

private:
    KMBed* SelectedBed() const;
    const KMFile* ChosenFile() const;
    bool Validate() const;
    void Update();

    KMaker& m_maker;
    std::function<void()> m_beforeChange;
    KPatternFileData m_file;
    std::string m_path;
};
