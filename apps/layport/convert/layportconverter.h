#pragma once

#include <string>
#include <vector>

class KFile;
class KMakDoc;

// The converter's work without its window: the target rule, one file, a
// folder of files and the log the dialog shows. Boxes go through KPrompt,
// choices through KFileChooser.
class LayportConverter {
public:
    static constexpr const char* kAppTitle = "LayportClass";
    static constexpr const char* kOpenFilter = "排料文件(*.mak)|*.mak|所有文件(*.*)|*.*||";
    static constexpr const char* kReadFailed = "文件读取失败!";
    static constexpr const char* kOpenFailed = "文件打开失败!";
    static constexpr const char* kOpenCaption = "打开";
    static constexpr const char* kSaveFailed = "磁盘空间不足或文件路径错误!";
    static constexpr const char* kSaveCaption = "保存";
    static constexpr const char* kConvertFailed = "转换失败";
    static constexpr const char* kDone = "转换完成!";
    static constexpr const char* kDoneCaption = "完成";
    static constexpr const char* kArrow = "---->";

    enum class Result { Converted, SourceNotOpened, TargetNotWritable, ReadFailed };

    // The source up to and including its last "." and "Kmd"; empty without
    // a ".".
    static std::string TargetPath(const std::string& source);
    // The text after the last "/".
    static std::string FileNamePart(const std::string& path);
    // Loads the document; a failure says "文件读取失败!".
    static bool ReadMakFile(KFile& source, KMakDoc& doc);
    // Reads, converts and saves the target in one atomic step: whatever
    // fails, an existing target stays as it was and none is made.
    static Result ConvertFile(const std::string& source, const std::string& target);
    // The box of a source that did not open or a target not written.
    static void Report(Result result);
    // The command line's file: 0 when converted, else 1 after the box.
    static int ConvertCommandLineFile(const std::string& source);
    // The "*.mak" files (any letter case, no folders) of the chosen file's
    // folder whose path ends with the chosen extension exactly, in byte
    // order of their names; none when the choice has no "/" or no ".".
    static std::vector<std::string> FolderSources(const std::string& chosen);

    // The dialog's two commands: a file is chosen first, a cancel does
    // nothing.
    void OnConvertFile();
    void OnConvertFolder();
    const std::vector<std::string>& GetLog() const { return m_log; }

private:
    // An empty line first when the log holds lines already.
    void StartLogEntry();

    std::vector<std::string> m_log;
};
