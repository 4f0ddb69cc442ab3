#pragma once

#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>

#include "apps/layplan/dialogs/kmarkerfilepreview.h"
#include "apps/layplan/document/layplanframehost.h"

class LayplanDoc;
class QAction;
class QLabel;
class QMenu;

// The main window: the menus with the document's commands, the recent files
// (8, in the "KPDLAYPLAN10" INI file), status pane 0 and a plain centre
// until the view takes it. Every action carries its command id as object
// name; a command without a handler stays disabled until the view brings
// one. Files named on the command line or dropped on the window open
// through the document.
class CMainFrame : public QMainWindow, public LayplanFrameHost {
public:
    static constexpr unsigned kCmdFirstRecent = 57616;
    static constexpr unsigned kCmdAbout = 57664;
    static constexpr unsigned kCmdExit = 57665;
    static constexpr unsigned kCmdSavePlt = 32845;
    static constexpr unsigned kCmdPlotterSetup = 32847;
    static constexpr unsigned kCmdPlot = 5014;

    // The document is not owned and outlives the window.
    explicit CMainFrame(LayplanDoc& document, QWidget* parent = nullptr);
    ~CMainFrame() override;

    QAction* FindAction(unsigned id) const;
    // Runs the command as the menu or key would; false for an id the window
    // does not have or that is disabled.
    bool RunCommand(unsigned id);
    void SetCommandHandler(unsigned id, std::function<void()> handler);
    bool OpenFile(const QString& path);
    QStringList GetRecentFiles() const { return m_recentFiles; }
    // Enables undo and redo as the document allows.
    void UpdateActions();

    std::string GetStatusText() const override;
    void SetStatusText(const std::string& text) override;
    void DocumentPathChanged(const std::string& path) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QAction* AddAction(unsigned id, const QString& text, std::function<void()> handler = {});
    void BuildMenus();
    void OnAbout();
    void AddRecentFile(const QString& path);
    void RebuildRecentMenu();
    void UpdateTitle();

    LayplanDoc& m_document;
    std::map<unsigned, QAction*> m_actions;
    std::map<unsigned, std::function<void()>> m_handlers;
    QLabel* m_statusPane = nullptr;
    std::vector<QAction*> m_recentActions;
    QStringList m_recentFiles;
    KMarkerFilePreview::State m_preview;  // the open dialog's, for the run
};
