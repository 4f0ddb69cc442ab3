#pragma once

#include <QKeySequence>
#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QTimer>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "apps/layplan/dialogs/kmarkerfilepreview.h"
#include "apps/layplan/document/layplanframehost.h"
#include "platform/widgets/kcommandtable.h"
#include "platform/widgets/kfullscreen.h"
#include "platform/widgets/kqtfolderchooser.h"
#include "platform/widgets/krecentfilelist.h"
#include "platform/widgets/ktoolbarset.h"

class CArrangeBar;
class KButtonDragger;
class KFloatingBars;
class KMenuBarHost;
class QMenuBar;
class CBackgroundVisualManager;
class CBCGMToolBar;
class CBCGTRANSToolBar;
class CInfoBar;
class CLookToolBar;
class CSplashWnd;
class KCommand;
class KKeyboardManager;
class KUserTools;
class KSoundPlayer;
class LayplanDoc;
class QAction;
class QComboBox;
class QLabel;
class QMenu;

// The main window: the menus with the document's commands, the recent files
// (8, in the program's settings), the basic, grid and transform
// toolbars, the piece pane with the windows of pieces to place, the floating
// information pane, status pane 0 and a plain centre until the view takes
// it; full screen (F12, left with Escape), the autosave timer, the splash
// window (once the window is mapped, above it) and the background look;
// the bars' and panes' layout kept in the settings, and the folder browser
// installed while the window lives.
// Every action, bar and pane carries its command id as object name; a
// command without a handler stays disabled until the view brings one. Files
// named on the command line or dropped on the window open through the
// document. The marker library's commands come in through the command sink
// the window installs.
class CMainFrame : public QMainWindow, public LayplanFrameHost {
public:
    // Bars and panes.
    static constexpr unsigned kBasicBar = 59392;
    static constexpr unsigned kTransformBar = 32861;
    static constexpr unsigned kGridBar = 32843;
    static constexpr unsigned kPiecePane = 32804;
    static constexpr unsigned kInfoPane = 32842;
    static constexpr unsigned kCmdFullScreen = 32848;
    static constexpr unsigned kCmdCustomize = 32770;
    static constexpr unsigned kFirstUserBar = 32793;
    static constexpr int kUserBarCount = 10;
    // The autosave timer's id.
    static constexpr int kAutoSaveTimer = 1;
    // The information pane floats here at the first start, then moves
    // inside the view and grows to its lines.
    static constexpr QRect kInfoPaneRect{QPoint(600, 0), QSize(150, 200)};

    // What the program's start gives the window beyond the document.
    struct Options {
        // The show-splash flag of the start.
        bool showSplash = false;
        // The splash window's sound; the audio output's player when empty.
        std::function<std::unique_ptr<KSoundPlayer>()> sound;
    };

    static constexpr unsigned kCmdFirstRecent = 57616;
    static constexpr unsigned kCmdAbout = 57664;
    static constexpr unsigned kCmdExit = 57665;
    static constexpr unsigned kCmdSavePlt = 32845;
    static constexpr unsigned kCmdPlotterSetup = 32847;
    static constexpr unsigned kCmdPlot = 5014;

    // The document is not owned and outlives the window.
    explicit CMainFrame(LayplanDoc& document, QWidget* parent = nullptr);
    CMainFrame(LayplanDoc& document, const Options& options, QWidget* parent = nullptr);
    ~CMainFrame() override;

    QAction* FindAction(unsigned id) const;
    // Runs the command as the menu or key would; false for an id the window
    // does not have or that is disabled.
    bool RunCommand(unsigned id);
    void SetCommandHandler(unsigned id, std::function<void()> handler);
    bool OpenFile(const QString& path);
    QStringList GetRecentFiles() const { return m_recentFiles.GetFiles(); }
    // Enables undo and redo as the document allows.
    void UpdateActions();

    CLookToolBar* GetBasicBar() const;
    CLookToolBar* GetTransformBar() const;
    CLookToolBar* GetGridBar() const { return m_gridBar; }
    CArrangeBar* GetArrangeBar() const { return m_arrangeBar; }
    CInfoBar* GetInfoBar() const { return m_infoBar; }
    CSplashWnd* GetSplash() const;
    const CBackgroundVisualManager* GetLook() const { return m_look; }
    // The basic and transform toolbars and the user's own, for customising.
    KToolBarSet& GetToolBars() const { return *m_bars; }
    // The menu bar, which lives on a bar of its own that docks like the
    // toolbars.
    QMenuBar* menuBar() const;
    KMenuBarHost* GetMenuBarHost() const { return m_menuHost; }
    // The toolbars' context menu "右键菜单".
    QMenu* createPopupMenu() override;

    // Full screen: the menu bar and toolbars hidden, frameless over the
    // screen; off restores the caption, the menu bar, the toolbars as they
    // were and the window rectangle. The panes and the status bar stay.
    void SetFullScreen(bool on);
    bool IsFullScreen() const { return m_fullScreen; }
    // The autosave period, milliseconds.
    int GetAutoSaveInterval() const { return m_autoSaveTimer.interval(); }
    void OnAutoSaveTimer();

    // The marker view's window comes with its information update; until it
    // is attached the autosave and the information lines wait for it.
    void AttachView(QWidget* view, std::function<void()> updateMarkInfo);
    // A command of the view: the action of the id (made when no menu or
    // toolbar has one) takes the text, the key and the handler, and is
    // enabled. The view's update runs whenever the window updates its
    // actions (enabled and ticked states).
    QAction* AddViewCommand(unsigned id, const QString& text, const QKeySequence& key,
                            std::function<void()> handler);
    void SetViewCommandUpdate(std::function<void()> update) { m_updateViewCommands = std::move(update); }
    // The information pane filled from the controller's selected bed.
    void UpdateMarkInfo();
    // A command of the marker library: 1, 2 and 23 rebuild the
    // information lines (through the view), then every command goes to the
    // piece pane and the commands' states are refreshed. One sent from
    // another thread (an automatic run's end) is handled on the window's.
    void OnUserCommand(unsigned command);
    void DispatchCommand(const KCommand& command);

    std::string GetStatusText() const override;
    void SetStatusText(const std::string& text) override;
    void DocumentPathChanged(const std::string& path) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QAction* AddAction(unsigned id, const QString& text, std::function<void()> handler = {});
    void BuildMenus();
    void BuildBars();
    void BuildLook();
    // The menus of the commands no bar or key reaches.
    void BuildCommandMenus();
    // The bars' and panes' places, sizes, visibility and docking.
    void LoadLayout();
    void SaveLayout() const;
    // The toggle of a bar or pane, ticked while it shows.
    QAction* AddToggle(unsigned id, const QString& text, QWidget* bar);
    QAction* ToolbarAction(unsigned id);
    KToolBarSet::Hooks BarHooks();
    // A list of the basic or transform toolbar for another bar: it shows the
    // items and the choice of the bar's own list and chooses through it.
    QComboBox* MakeBarControl(unsigned id);
    void OnAbout();
    // Once, when the options ask for it, after the window was mapped.
    void ShowSplash();
    void UpdateTitle();
    // The floating information pane sized to its lines, inside the view at
    // the first start, otherwise where it is, kept on the screen.
    void PlaceInfoPane();

    LayplanDoc& m_document;
    KCommandTable m_commands{this, [this] { UpdateActions(); }};
    std::unique_ptr<KUserTools> m_userTools;
    std::unique_ptr<KKeyboardManager> m_keys;
    QLabel* m_statusPane = nullptr;
    KRecentFileList m_recentFiles;
    Options m_options;
    CBCGMToolBar* m_basicBar = nullptr;
    CBCGTRANSToolBar* m_transformBar = nullptr;
    CLookToolBar* m_gridBar = nullptr;
    std::unique_ptr<KToolBarSet> m_bars;
    // Alt and a drag move the bars' buttons.
    std::unique_ptr<KButtonDragger> m_dragger;
    KMenuBarHost* m_menuHost = nullptr;  // a child
    KFloatingBars* m_floatingBars = nullptr;  // a child
    CArrangeBar* m_arrangeBar = nullptr;
    CInfoBar* m_infoBar = nullptr;
    QPointer<CSplashWnd> m_splash;               // deletes itself on close
    CBackgroundVisualManager* m_look = nullptr;  // a child
    QTimer m_autoSaveTimer;
    QWidget* m_view = nullptr;
    std::function<void()> m_updateMarkInfo;
    std::function<void()> m_updateViewCommands;
    bool m_fullScreen = false;
    bool m_shownOnce = false;
    // The floating pane shows with the window unless it was kept hidden.
    bool m_showInfoPane = true;
    // At the first start, until the user's first key or click, the pane
    // follows the view as the window settles (the window manager maximises
    // it after the show); afterwards, and with a kept layout, it stays
    // where it is.
    bool m_infoPaneInView = true;
    // Menu bar, basic, transform and grid toolbars, piece pane, status bar.
    std::array<bool, 6> m_savedVisible{};
    // Full screen and back to the window it took.
    KFullScreen m_fullScreenState{*this};
    KMarkerFilePreview::State m_preview;  // the open dialog's, for the run
    // The folder browser of the settings, installed while the window lives.
    KQtFolderChooser m_folders;
    KFolderChooser* m_previousFolders = nullptr;
};
