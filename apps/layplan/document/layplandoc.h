#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

class KMaker;
class KFile;
class LayplanFrameHost;

// The marker document: its data is the controller's layer. New, open, save,
// save as, the pattern-file import and update, undo and redo, and the
// autosave of the newest undo snapshot.
//
// Opening reads the file into a fresh layer and takes it over only when the
// whole file loaded, so a damaged or foreign file leaves the marker, its
// history, path and modified flag as they were. Saving builds the whole file
// in memory and writes it in one atomic step, so a failed save keeps the old
// file, the path and the modified flag.
class LayplanDoc {
public:
    static constexpr unsigned kCmdNew = 57600;
    static constexpr unsigned kCmdOpen = 57601;
    static constexpr unsigned kCmdSave = 57603;
    static constexpr unsigned kCmdSaveAs = 57604;
    static constexpr unsigned kCmdUndo = 57643;
    static constexpr unsigned kCmdRedo = 57644;
    static constexpr unsigned kCmdImport = 5001;
    static constexpr unsigned kCmdUpdate = 32907;

    static constexpr const char* kOpenFilter = "排料文件(*.KMD)|*.KMD|所有文件(*.*)|*.*||";
    static constexpr const char* kSaveFilter = "排料文件(*.KMD)|*.KMD|All Files (*.*)|*.*||";
    static constexpr const char* kNewWhilePlaying = "如果您需要新建文档,请先停止自动排料!";
    static constexpr const char* kOpenWhilePlaying = "如果您需要打开文档,请先停止自动排料!";
    static constexpr const char* kNewCaption = "新建";
    static constexpr const char* kOpenCaption = "打开";
    static constexpr const char* kSaveCaption = "保存";
    static constexpr const char* kSaveQuestion = "文档是否需要保存?";
    static constexpr const char* kOpenFailed = "文件打开失败!";
    static constexpr const char* kDamaged = "文件可能被损坏,读取失败!";
    static constexpr const char* kSaveFailed = "磁盘空间不足或文件路径错误!";
    static constexpr const char* kAutoSaving = "正在自动保存";
    static constexpr const char* kAutoSaveFolder = "savefile";

    using LocalTimeSource = std::function<std::tm()>;

    // The controller is not owned and outlives the document. The autosave
    // name is made from the clock once, here.
    LayplanDoc(KMaker& maker, const std::filesystem::path& programFolder,
               LocalTimeSource clock = {});
    ~LayplanDoc();
    LayplanDoc(const LayplanDoc&) = delete;
    LayplanDoc& operator=(const LayplanDoc&) = delete;

    // The one document, null when there is none.
    static LayplanDoc* GetDoc();

    // The main window; not owned, null uninstalls.
    void SetFrameHost(LayplanFrameHost* host) { m_frame = host; }
    // Hooks the view sets: whether an automatic marking run is active, and
    // the refresh of the view (bed list refilled, repainted).
    void SetPlayingHook(std::function<bool()> playing) { m_playing = std::move(playing); }
    void SetRefreshHook(std::function<void()> refresh) { m_refresh = std::move(refresh); }

    const std::string& GetPathName() const { return m_path; }
    KMaker& GetMaker() const { return m_maker; }
    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true) { m_modified = modified; }
    const std::string& GetAutoSaveName() const { return m_autoSaveName; }
    std::filesystem::path GetAutoSaveFolder() const;

    // 57600: refused during a run; else an emptied marker without history.
    bool OnNewDocument();
    // 57601: refused during a run; asks to save a modified document, then
    // lets the user choose a marker file and opens it.
    void OnFileOpen();
    // Opens the file (command line, recent and dropped files, the open
    // command); true when the document now holds it.
    bool OpenPath(const std::string& path);
    // 57603 (Save As without a path), 57604: true when the file was written.
    bool OnFileSave();
    bool OnFileSaveAs();
    // Before the document is replaced or closed: a modified document asks
    // whether to save it. False when the user cancelled or the save failed.
    bool SaveModified();
    // 5001, 32907: the import and update dialogs of the controller.
    // Before a command the user started: what puts the marker back to where
    // it is now should the command run out of memory half-way.
    std::function<void()> WatchCommand();
    void OnImportFile();
    void OnUpdateFile();
    // 57643, 57644.
    void OnEditUndo();
    void OnEditRedo();
    bool CanUndo() const;
    bool CanRedo() const;
    // The main window's timer: the newest undo snapshot written to the
    // autosave folder; nothing without one.
    void AutoSave();

    // "save%m%d%H%M.kmd" and "auto" + the file name of the path.
    static std::string AutoSaveNameFromTime(const std::tm& localTime);
    static std::string AutoSaveNameFromPath(const std::string& path);

private:
    bool IsPlaying() const { return m_playing && m_playing(); }
    void Refresh();
    bool SaveTo(const std::string& path);
    void PathChanged(const std::string& path);
    void ClearHistory();

    KMaker& m_maker;
    std::filesystem::path m_programFolder;
    LayplanFrameHost* m_frame = nullptr;
    std::function<bool()> m_playing;
    std::function<void()> m_refresh;
    std::string m_path;
    bool m_modified = false;
    std::string m_autoSaveName;
};
