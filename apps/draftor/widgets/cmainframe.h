#pragma once

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "apps/draftor/document/draftorframehost.h"
#include "frame/command/kcommandsink.h"

class DraftorDoc;
class DraftorView;
class KViewWidget;
class QAction;
class QMenu;
class QTimer;
class QToolBar;

// The main window: the "文件" menu with the recent files, the "基本工具"
// toolbar, one checkable button per registered tool, the design view, the
// status pane, the receiver of the model's commands and the autosave timer.
// Every action carries its command id as object name.
class CMainFrame : public QMainWindow, public DraftorFrameHost, public KCommandSink {
public:
    static constexpr unsigned kCmdExit = 57665;
    static constexpr unsigned kCmdFirstRecent = 57616;
    static constexpr int kAutoSaveTimer = 1;
    // Commands with a handler but no menu or button of their own yet.
    static constexpr unsigned kCmdSizeTable = 5308;
    // The current tool's Delete (on "绘图工具", the Delete key while the view
    // has the focus) and SelectAll (Ctrl+A).
    static constexpr unsigned kCmdDelete = 5306;
    static constexpr unsigned kCmdSelectAll = 5307;

    // Neither is owned; both outlive the window. The view gets its initial
    // update here.
    CMainFrame(DraftorDoc& document, DraftorView& view, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // The action of the command, null for an id the window does not have.
    QAction* FindAction(unsigned id) const;
    // Runs the command as the menu, toolbar or key would. False for an id the
    // window does not have or that is disabled.
    bool RunCommand(unsigned id);
    // Command line and dropped files: asks to save a modified document first.
    bool OpenFile(const QString& path);

    QStringList GetRecentFiles() const { return m_recentFiles; }
    // The autosave period in milliseconds; 0 when no timer runs.
    int GetAutoSaveInterval() const;
    KViewWidget* GetViewWidget() const { return m_viewWidget; }

    std::string GetStatusText() const override;
    void SetStatusText(const std::string& text) override;
    void DocumentPathChanged(const std::string& path) override;
    void OnCommand(KCommandEnum command) override;

    // Refreshes enabled and checked states of the actions.
    void UpdateActions();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QAction* AddAction(unsigned id, const QString& text, std::function<void()> handler);
    void BuildFileMenu();
    void BuildToolBars();
    void RebuildRecentMenu();
    void LoadRecentFiles();
    void SaveRecentFiles() const;
    void UpdateTitle();
    void OnNew();
    // The size-table editor: recomputes the design after OK, or after any
    // change however it closed; a changed table marks the document modified.
    void OnSizeTable();
    // The current tool's Delete or SelectAll.
    void OnToolEdit(unsigned id);

    DraftorDoc& m_document;
    DraftorView& m_view;
    KViewWidget* m_viewWidget = nullptr;
    QMenu* m_fileMenu = nullptr;
    QAction* m_recentSeparator = nullptr;
    std::vector<QAction*> m_recentActions;
    QStringList m_recentFiles;
    std::map<unsigned, QAction*> m_actions;
    QTimer* m_autoSave = nullptr;
};
