#pragma once

#include <string>

class KBaseDoc;
class KDLayer;
class TraceboardViewHost;

// The digitizer document: its content is the one KBaseDoc's layer. New
// empties it; open loads a .dig file, keeping layer and path when the file is
// damaged; save writes the whole file in one atomic step, so a failed save
// keeps the old file. The document counts as modified while the layer's
// saved bytes differ from those at the last new, open or save.
class CHXRInputManagerDoc {
public:
    static constexpr const char* kDamaged = "文件可能被损坏,读取失败!";
    static constexpr const char* kSaveFailed = "磁盘空间不足或文件路径错误!";
    static constexpr const char* kSaveQuestion = "文档是否需要保存?";
    static constexpr const char* kSaveCaption = "保存";

    // Neither is owned; the base document outlives this one.
    explicit CHXRInputManagerDoc(KBaseDoc& base);
    CHXRInputManagerDoc(const CHXRInputManagerDoc&) = delete;
    CHXRInputManagerDoc& operator=(const CHXRInputManagerDoc&) = delete;
    ~CHXRInputManagerDoc();

    // The one document, null when there is none.
    static CHXRInputManagerDoc* GetDoc();

    // The window; not owned, null uninstalls.
    void SetViewHost(TraceboardViewHost* host) { m_host = host; }

    KDLayer& GetLayer() const;
    const std::string& GetPathName() const { return m_path; }

    // An empty layer without a path; the pane refreshed from its top.
    bool OnNewDocument();
    // Loads the file; a damaged one, or running out of memory, says so and
    // changes nothing. The view fits the board and the pane refreshes when
    // the view exists.
    bool OnOpenDocument(const std::string& path);
    // Writes the layer to path, which becomes the document's; a failure says
    // so and keeps the old file and the path.
    bool OnSaveDocument(const std::string& path);
    // Save to the document's path, or ask for one.
    bool DoFileSave();
    bool DoSaveAs();
    bool IsModified() const;
    // Before the document is replaced or closed: a modified document asks
    // whether to save it. False when the user cancelled or the save failed.
    bool SaveModified();

private:
    std::string SavedBytes() const;
    static std::string BytesOf(const KDLayer& layer);
    // Fits the view to the board and refreshes the pane, when there is a view.
    void ShowOpened();

    KBaseDoc& m_base;
    TraceboardViewHost* m_host = nullptr;
    std::string m_path;
    std::string m_cleanBytes;  // the layer's bytes at the last new, open or save
};
