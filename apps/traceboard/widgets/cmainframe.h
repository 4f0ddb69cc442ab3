#pragma once

#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>

#include "apps/traceboard/document/traceboardviewhost.h"
#include "apps/traceboard/view/chxrinputmanagerviewframe.h"
#include "platform/widgets/kcommandtable.h"
#include "platform/widgets/krecentfilelist.h"
#include "platform/widgets/ktoolbarset.h"

class CHXRInputManagerDoc;
class CHXRInputManagerView;
class CPatListBar;
class KButtonDragger;
class KMenuBarHost;
class KViewWidget;
class QAction;
class QDockWidget;
class QMenu;
class QMenuBar;
class QToolBar;

// The main window: the menu bar "菜单", the toolbar "主工具条", the status
// bar and the piece pane "裁片中心" docked left around the digitizer view
// (a plain centre until the view is installed). Every action carries its
// command id as object name; a command without a handler stays disabled
// until the view or the pane brings one.
class CMainFrame : public QMainWindow,
                   public TraceboardViewHost,
                   public CHXRInputManagerViewFrame {
public:
    static constexpr unsigned kCmdNew = 57600;
    static constexpr unsigned kCmdOpen = 57601;
    static constexpr unsigned kCmdSave = 57603;
    static constexpr unsigned kCmdSaveAs = 57604;
    static constexpr unsigned kCmdPrint = 57607;
    static constexpr unsigned kCmdFirstRecent = 57616;
    static constexpr unsigned kCmdUndo = 57643;
    static constexpr unsigned kCmdAbout = 57664;
    static constexpr unsigned kCmdExit = 57665;
    static constexpr unsigned kCmdToolBar = 59392;
    static constexpr unsigned kCmdStatusBar = 59393;
    static constexpr unsigned kCmdMenuBar = 59398;
    static constexpr unsigned kCmdPiecePane = 32791;
    static constexpr unsigned kCmdCustomize = 32792;
    static constexpr unsigned kCmdFirstUserToolbar = 32793;
    static constexpr unsigned kCmdLastUserToolbar = 32802;

    // Handles a key the frame sees before anything else; true consumes it.
    using KeyHandler = std::function<bool(int key)>;

    // The document is not owned and outlives the window.
    explicit CMainFrame(CHXRInputManagerDoc& document, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // The action of the command, null for an id the window does not have.
    QAction* FindAction(unsigned id) const;
    // Runs the command as the menu, toolbar or key would. False for an id the
    // window does not have or that is disabled.
    bool RunCommand(unsigned id);
    // Gives the command its handler and enables it.
    void SetCommandHandler(unsigned id, std::function<void()> handler);
    // The view's arrow and F1 to F6 keys; empty while there is no view.
    void SetViewKeyHandler(KeyHandler handler) { m_viewKeys = std::move(handler); }
    // Shows the view in the centre and gives it its commands and keys. The
    // view is not owned and outlives the window.
    void InstallView(CHXRInputManagerView& view);
    CHXRInputManagerView* GetView() const { return m_view; }
    KViewWidget* GetViewWidget() const { return m_viewWidget; }
    // A checked state the action takes at every update.
    void SetCheckHandler(unsigned id, std::function<bool()> checked);
    // A new document without asking to save the old one (start-up).
    bool NewDocument();
    // Opens the file (command line, recent files); false when it was not.
    bool OpenFile(const QString& path);
    QStringList GetRecentFiles() const { return m_recentFiles.GetFiles(); }
    QDockWidget* GetPiecePane() const;
    QToolBar* GetToolBar() const { return m_toolBar; }
    // The main toolbar and the user's own, for customising.
    KToolBarSet& GetToolBars() const { return *m_bars; }
    // The menu bar, which lives on a bar of its own that docks like the
    // toolbars.
    QMenuBar* menuBar() const;
    KMenuBarHost* GetMenuBarHost() const { return m_menuHost; }
    // The bars' right-click menu "DUMMY".
    QMenu* GetBarMenu() const { return m_barMenu; }
    // The same menu for a right click on any toolbar, user toolbars
    // included, or on the pane's title; the caller deletes it.
    QMenu* createPopupMenu() override;

    bool HasView() const override { return m_view != nullptr; }
    void ZoomFull() override;
    void RefreshPieceList() override { RefreshPieces(false); }

    // The view's frame: the status bar's first pane and the piece pane.
    void SetStatusText(const std::string& text) override;
    void RefreshPieces(bool toEnd) override;
    CPatListBar* GetPieceBar() const { return m_pane; }

    // Refreshes checked states of the actions.
    void UpdateActions();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* AddAction(unsigned id, const QString& text, std::function<void()> handler = {});
    void BuildMenus();
    void BuildBars();
    void OnNew();
    void OnOpen();
    void OnAbout();
    void UpdateTitle();
    // After a new or opened document: the view's initial update.
    void ViewInitialUpdate();

    CHXRInputManagerDoc& m_document;
    KCommandTable m_commands{this, [this] { UpdateActions(); }};
    QToolBar* m_toolBar = nullptr;
    std::unique_ptr<KToolBarSet> m_bars;
    // Alt and a drag move the bars' buttons.
    std::unique_ptr<KButtonDragger> m_dragger;
    KMenuBarHost* m_menuHost = nullptr;  // child
    CPatListBar* m_pane = nullptr;
    QMenu* m_barMenu = nullptr;
    QMenu* m_fileMenu = nullptr;
    KRecentFileList m_recentFiles;
    KeyHandler m_viewKeys;
    std::map<unsigned, std::function<bool()>> m_checks;
    CHXRInputManagerView* m_view = nullptr;
    KViewWidget* m_viewWidget = nullptr;
};
