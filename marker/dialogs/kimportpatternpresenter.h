#pragma once

#include <memory>
#include <string>

#include "marker/dialogs/kpatternfiledata.h"

class KMaker;
class KMMarkEnding;
class KMarkEnding;
class KPattern;

// The pattern-file import: reads a pattern file, lets the user pick groups
// and sizes and appends one new source file of marker pieces to the
// selected bed.
class KImportPatternPresenter {
public:
    static constexpr int kIdDialog = 10000;
    static constexpr const char* kCaption = "导入";
    static constexpr int kIdPath = 10000;
    static constexpr const char* kPathLabel = "文件路径";
    static constexpr int kIdRead = 10001;
    static constexpr const char* kReadText = "打开...";
    static constexpr int kIdGroups = 10002;
    static constexpr int kIdSizes = 10003;
    static constexpr int kIdBitmap = 10033;
    static constexpr const char* kWarning =
        "重点提示：请确认导入的版型文件在最后修改以后已经重新放码，以免因导入的版型错误而影响生产！";
    static constexpr const char* kChooseFile = "请选择文件!";

    // The controller is not owned and must outlive the presenter.
    explicit KImportPatternPresenter(KMaker& maker) : m_maker(maker) {}

    // Button 10001: the file chooser, then the read; true when the lists
    // changed (emptied, and filled with every entry selected on success).
    bool OnRead();
    // Reads the file at path as OnRead does after the chooser.
    void ReadPath(const std::string& path);
    // Appends the source file to the selected bed; false keeps the dialog.
    bool OnOK();

    const std::string& GetPath() const { return m_path; }
    const KPatternFileData& GetFile() const { return m_file; }

    // The marker piece of graded piece E of piece P of file fileName, with
    // colour number colour.
    static std::unique_ptr<KMMarkEnding> BuildPiece(KMarkEnding& graded, const KPattern& piece,
                                                    const std::string& fileName, int colour);

    KListEntries m_groups;
    KListEntries m_sizes;

private:
    KMaker& m_maker;
    KPatternFileData m_file;
    std::string m_path;
};
