#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "apps/draftor/widgets/draftorpane.h"

class CBCGPFormulaProp;
class CMainFrame;
class KFrame;
class KLayer;
class KObject;
class KPattern;
class KPatternGroup;
class KProperty;
class KPropertyGroup;
class QAction;
class QMenu;
class QPoint;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

// The pane "文档": a tree of the layer (its design frames, its pieces by
// pattern group, the hidden pieces in the trash) with its toolbar 158 (new,
// edit, delete), and the property list of the selected objects with its
// toolbar 153 (groups or the formula list). Clicks make frames and pieces
// current; double clicks rename, show or edit them.
class CWorkSpaceBar : public DraftorPane {
public:
    enum NodeKind : int {
        kRoot = 0,
        kFrames = 1,
        kGroups = 2,
        kUngrouped = 3,
        kGroup = 4,
        kTrash = 5,
        kFrame = 6,
        kPiece = 7,
    };
    static constexpr unsigned kCmdNew = 32866;
    static constexpr unsigned kCmdEdit = 32867;
    static constexpr unsigned kCmdDelete = 32868;
    static constexpr unsigned kCmdShowGroups = 32830;
    static constexpr unsigned kCmdSortAlphabetic = 32831;
    static constexpr unsigned kCmdShowFormulas = 32851;
    static constexpr int kMaxPropertyGroups = 20;
    // Entry kinds with a picker beside the value, and the file picker's
    // filter and caption.
    static constexpr int kColorProperty = 3;
    static constexpr int kFileProperty = 5;
    static constexpr int kFolderProperty = 6;
    static constexpr const char* kAllFilesFilter = "All Files (*.*)|*.*||";
    static constexpr const char* kFileChooserTitle = "选择文件";
    static constexpr unsigned kGroupMenu = 211;
    static constexpr unsigned kPieceMenu = 212;

    // The name dialogs the tree opens; each answers true on OK. Without one
    // the edit does nothing and a new node is dropped.
    struct NodeDialogs {
        std::function<bool(KLayer&)> layerName;
        std::function<bool(KFrame&)> frameName;
        std::function<bool(KPatternGroup&)> patternGroup;
    };

    CWorkSpaceBar(unsigned id, const QString& title, CMainFrame& frame);
    ~CWorkSpaceBar() override;

    void SetNodeDialogs(NodeDialogs dialogs) { m_dialogs = std::move(dialogs); }

    void FillTree(bool keepScroll);
    void FillPropertyList();
    // The kind stored for the node, -1 for one not listed; the frame, piece
    // or group it stands for, or null.
    int GetNodeKind(const QTreeWidgetItem* node) const;
    void* GetNodeTarget(const QTreeWidgetItem* node) const;
    QTreeWidgetItem* GetSelectedNode() const;
    QTreeWidget* GetTree() const { return m_tree; }
    QTreeWidget* GetPropertyList() const { return m_properties; }
    bool IsFormulaMode() const { return m_formulaMode; }

    // What clicks, double clicks and the toolbar do.
    void OnTreeClick(QTreeWidgetItem* node);
    void OnTreeDblClk(QTreeWidgetItem* node, bool onIcon);
    void ActOnSelectedNode();
    void OnNewNode();
    void OnEditNode();
    void OnDeleteNode();
    void OnShowGroups();
    void OnSortAlphabetic();
    void OnShowFormulas();
    // The menu of the selected node: 212 (32989) for a piece, 211 (32988)
    // for a group, none for others; the caller owns it.
    QMenu* MakeContextMenu();
    void OnContextMenu(const QPoint& screen);

    void MakeFrameCurrent(KFrame* frame);
    void MakePieceCurrent(KPattern* piece);
    void SelectGroup(KPatternGroup* group);
    void TogglePieceVisible(KPattern* piece);
    void EditLayerName();
    void EditFrameName(KFrame* frame, QTreeWidgetItem* node);
    void EditPatternGroup(KPatternGroup* group, QTreeWidgetItem* node);
    void EditPieces();
    void NewFrame();
    void NewPatternGroup();
    void DeleteFrame(KFrame* frame);
    void DeletePiece(KPattern* piece);
    void DeletePatternGroup(KPatternGroup* group);

    // A list entry's new value text: written to its table entry and its
    // owner (one undo snapshot), then the document recomputed.
    void OnPropertyChanged(QTreeWidgetItem* entry);
    // Formula mode: the entry's owner becomes the only selected object.
    void OnPropertySelected(QTreeWidgetItem* entry);

protected:
    void OnCommand(const KCommand& command) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AdjustLayout();
    void RebuildPropertyTable();
    QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, int kind, const QString& text, void* object, int image,
                             int selectedImage);
    // The table entry an entry of the list stands for; kind-2 index in
    // formula mode.
    struct EntryRef {
        KPropertyGroup* group = nullptr;
        int groupIndex = -1;
        int position = -1;
    };
    EntryRef FindEntry(QTreeWidgetItem* entry) const;
    void AfterPropertyChange(const EntryRef& ref, int choice, bool rebuild);
    // The button beside a colour, file or folder entry: a colour from the
    // automatic colour or the colour dialog, a file from the open chooser, a
    // folder from the folder chooser; the choice becomes the value text.
    void AddPicker(QTreeWidgetItem* entry, int kind);
    // The colour entry's swatch.
    void ShowColor(QTreeWidgetItem* entry);
    void Repaint();

    CMainFrame& m_frame;
    QWidget* m_page = nullptr;  // children
    QToolBar* m_treeBar = nullptr;
    QTreeWidget* m_tree = nullptr;
    QToolBar* m_propertyBar = nullptr;
    QTreeWidget* m_properties = nullptr;
    QAction* m_showGroups = nullptr;
    QAction* m_showFormulas = nullptr;
    bool m_formulaMode = false;
    bool m_alphabetic = false;
    bool m_keyMoved = false;
    bool m_filling = false;
    NodeDialogs m_dialogs;
    std::vector<std::unique_ptr<CBCGPFormulaProp>> m_formulas;
};
