#pragma once

#include <ctime>
#include <functional>
#include <string>

#include "apps/draftor/output/koutputlayout.h"
#include "frame/document/kdocument.h"

class DraftorBarControls;
class DraftorFrameHost;
class KFile;

// The pattern-design document: the pattern file with its password, new,
// open, save, save as, undo and redo as commands, and the autosave.
//
// Opening reads both blocks into scratch objects (KPatternEnvelope::Read) and
// takes them over only when both loaded, so a wrong password, a damaged file or a bad size table
// leave the document as it was. Saving streams the file to a temporary file
// beside it (KPatternEnvelope::SaveAs) that replaces the old one only when
// complete, so a failed save leaves the old file, the path and the modified
// flag.
class DraftorDoc : public KDocument {
public:
    // Command ids of the document's menu and toolbar entries.
    static constexpr unsigned kCmdNew = 57600;
    static constexpr unsigned kCmdOpen = 57601;
    static constexpr unsigned kCmdSave = 57603;
    static constexpr unsigned kCmdSaveAs = 57604;
    static constexpr unsigned kCmdUndo = 57643;
    static constexpr unsigned kCmdRedo = 57644;
    static constexpr unsigned kCmdSavePart = 32899;
    static constexpr unsigned kCmdInsertPart = 32900;
    // What the open choice previews: pattern files or part files.
    static constexpr int kPreviewPattern = 0;
    static constexpr int kPreviewPart = 1;

    static constexpr const char* kOpenFilter = "纸样文件(*.KPD)|*.KPD|所有文件(*.*)|*.*||";
    static constexpr const char* kSaveFilter = "纸样文件(*.KPD)|*.KPD|All Files (*.*)|*.*||";
    static constexpr const char* kSaveQuestion = "文档是否需要保存?";
    static constexpr const char* kSaveCaption = "保存";
    static constexpr const char* kRegradeQuestion =
        "如果输出排料,请确认版型修改后是否已经重新放码,是否继续保存?";
    static constexpr const char* kSaveFailed = "磁盘空间不足或文件路径错误!";
    static constexpr const char* kOpenFailed = "文件打开失败!";
    static constexpr const char* kOpenCaption = "打开";
    static constexpr const char* kDamaged = "文件可能被损坏,读取失败!";
    static constexpr const char* kAutoSaving = "正在自动保存";
    static constexpr const char* kPartSaveFilter =
        "部件文件(*.PART)|*.PART|All Files (*.*)|*.*||";
    static constexpr const char* kPartOpenFilter = "纸样文件(*.PART)|*.PART|所有文件(*.*)|*.*||";

    using LocalTimeSource = std::function<std::tm()>;

    DraftorDoc();
    ~DraftorDoc() override;

    static DraftorDoc* GetCurrentDoc();

    // The main window; not owned, null uninstalls.
    void SetFrameHost(DraftorFrameHost* host) { m_frame = host; }
    DraftorFrameHost* GetFrameHost() const { return m_frame; }
    // The toolbar controls new and open set; not owned, null for none.
    void SetBarControls(DraftorBarControls* controls) { m_controls = controls; }
    // What a new document shows in the bars: the grading method, the first
    // symbol, symbol size item 7, font item 60 and font size item 7.
    void ShowNewDocumentCombos();
    // The clock of the autosave names; the local time by default.
    void SetLocalTimeSource(LocalTimeSource source);

    // A fresh document: default layer, no history, no path; commands 18, 1.
    int OnNewDocument() override;
    // 57601: asks to save a modified document, lets the user choose a file
    // and opens it.
    void OnFileOpen();
    // 57603, 57604: true when the file was written.
    bool OnFileSave();
    bool OnFileSaveAs();
    // 57643, 57644.
    void OnEditUndo();
    void OnEditRedo();
    bool CanUndo() const;
    bool CanRedo() const;
    // 32899: the current frame with the data it needs and the system size
    // table as a part file, written atomically; true when written. Possible
    // for a plain frame that is not empty.
    bool OnSavePart();
    bool CanSavePart() const;
    // 32900: a part file chosen (with its preview, in the part folder) goes
    // to the placement tool, which becomes current; true when it did.
    bool OnInsertPart();

    // Opens the file at path (command line, recent files, dropped files and
    // the open command): a protected file asks for its password first. True
    // when the document now holds the file.
    bool OpenPath(const std::string& path);
    // The open path once the file is read: the password when the file has
    // one, both blocks through KPatternEnvelope::Read into scratch objects,
    // swapped in when both loaded; a damaged file says so and changes
    // nothing. path becomes the document's.
    bool LoadFrom(KFile& file, const std::string& path);
    // Before the document is replaced or closed: a modified document asks
    // whether to save it. False when the user cancelled or the save failed.
    bool SaveModified();

    // Before a command the user started: what puts the document back to
    // where it is now should the command run out of memory half-way.
    std::function<void()> WatchCommand();

    // The main window's timer: writes the newest undo snapshot to
    // savefile/<autosave name> beside the program. Running out of memory
    // says so and keeps the last autosave file.
    void AutoSave();
    const std::string& GetAutoSaveName() const { return m_autoSaveName; }

    // The grading-type combo's item for the layer's grading method.
    static int GradingComboIndex(int markMethod);

    // The piece layout of the output commands; it lives as long as the
    // document and is pruned whenever the layer is replaced.
    KOutputLayout& GetOutputLayout() { return m_outputLayout; }

private:
    bool SaveTo(const std::string& path);
    void AfterFileChanged(const std::string& path);
    void Repaint();
    void NewAutoSaveName();

    void ShowGradingMethod();
    // After the layer was replaced: the simple data, the grading combo and
    // the commands that tell the panes and the view.
    void ShowReplacedLayer();

    DraftorFrameHost* m_frame = nullptr;
    DraftorBarControls* m_controls = nullptr;
    LocalTimeSource m_localTime;
    std::string m_autoSaveName;
    KOutputLayout m_outputLayout;
};
