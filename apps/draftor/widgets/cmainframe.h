#pragma once

#include <QDockWidget>
#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "apps/draftor/document/draftorframehost.h"
#include "frame/command/kcommand.h"
#include "frame/command/kcommandsink.h"
#include "platform/widgets/kcommandtable.h"
#include "platform/widgets/kfullscreen.h"
#include "platform/widgets/krecentfilelist.h"
#include "platform/ui/kcommandguard.h"
#include "platform/widgets/ktoolbarset.h"

class DraftorDialogCommands;
class DraftorDoc;
class DraftorExchangeCommands;
class DraftorOutputCommands;
class DraftorPrinting;
class DraftorPane;
class DraftorToolbarControls;
class CStyleBitmapBar;
class CBitmapVisualManager;
class CSplashWnd;
class DraftorView;
class KAutoHideDocks;
class KButtonDragger;
class KFloatingBars;
class KMenuBarHost;
class KKeyboardManager;
class KSoundPlayer;
class KUserImages;
class KUserTools;
class KViewWidget;
class QAction;
class QMenu;
class QMenuBar;
class QPushButton;
class QSettings;
class QTimer;
class QToolBar;

// The main window: the "文件" menu with the recent files, ten toolbars and
// the user's own, four tabbed panes, the status bar with the size and
// shrinkage buttons, full-screen mode, the saved layout, the receiver of the
// model's commands and the autosave timer. Every action, bar, pane and
// button carries its command id as object name.
class CMainFrame : public QMainWindow, public DraftorFrameHost, public KCommandSink {
public:
    static constexpr unsigned kCmdExit = 57665;
    static constexpr unsigned kCmdFirstRecent = 57616;
    static constexpr int kAutoSaveTimer = 1;
    static constexpr unsigned kCmdSizeTable = 5308;
    static constexpr unsigned kCmdMeasureTable = 32881;
    static constexpr unsigned kCmdZoomFull = 32973;
    static constexpr unsigned kCmdCalculator = 5310;
    static constexpr unsigned kCmdCheckErrors = 32984;
    static constexpr unsigned kDocumentPane = 32774;
    static constexpr unsigned kMeasurePane = 32775;
    static constexpr unsigned kStylePane = 32776;
    static constexpr unsigned kTaskPane = 32779;
    static constexpr unsigned kCmdCopyGroupPieces = 32988;
    static constexpr unsigned kCmdCopyPiece = 32989;
    // A timing seam, off unless set: with this variable in the environment
    // the application exits as soon as the view has painted for the first
    // time, so a benchmark can time a cold start to the first paint.
    static constexpr const char* kExitAfterFirstPaint = "VZ_EXIT_AFTER_FIRST_PAINT";

    // Neither is owned; both outlive the window. The view gets its initial
    // update here.
    CMainFrame(DraftorDoc& document, DraftorView& view, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // The action of the command, null for an id the window does not have.
    QAction* FindAction(unsigned id) const;
    QToolBar* FindToolBar(unsigned id) const;
    DraftorPane* FindPane(unsigned id) const;
    // Runs the command as the menu, toolbar or key would. False for an id the
    // window does not have or that is disabled.
    bool RunCommand(unsigned id);
    // Command line and dropped files: asks to save a modified document first.
    bool OpenFile(const QString& path);

    QStringList GetRecentFiles() const { return m_recentFiles.GetFiles(); }
    // The autosave period in milliseconds; 0 when no timer runs.
    int GetAutoSaveInterval() const;
    KViewWidget* GetViewWidget() const { return m_viewWidget; }
    DraftorView& GetView() const { return m_view; }
    DraftorDoc& GetDocument() const { return m_document; }
    // The design view redrawn whole.
    void RepaintView();
    // 32988, 32989: copies the pieces of the group or the piece selected in
    // the document tree.
    void OnCopyTreePieces(unsigned id);
    QPushButton* GetSizeButton() const { return m_sizeButton; }
    QPushButton* GetShrinkButton() const { return m_shrinkButton; }
    DraftorOutputCommands& GetOutputCommands() const { return *m_output; }
    DraftorPrinting& GetPrinting() const { return *m_printing; }
    // The toolbar controls over every bar, found by command id.
    DraftorToolbarControls& GetBarControls() const { return *m_barControls; }
    CStyleBitmapBar* GetStylePane() const;
    // 文档, 测量表 and 款式图 hide automatically when unpinned.
    KAutoHideDocks& GetAutoHide() const { return *m_autoHide; }
    // 32957: asks for a picture and shows it in the style-picture pane.
    void OnInsertStylePicture();
    // With "SysData/DraftorBackground.bmp" beside the program the bars,
    // captions and tab areas are tiled with it; otherwise the default look.
    void ApplyBitmapSkin();
    CBitmapVisualManager* GetSkin() const { return m_skin; }
    // The start-up picture over the window, at most once per run and only
    // when allowed; the first key or mouse press closes it and is consumed.
    void ShowSplashScreen(bool allowed);
    void HideSplashScreen();
    CSplashWnd* GetSplash() const { return m_splash; }
    // Not owned, in place of the window's own player.
    void SetSoundPlayer(KSoundPlayer* player) { m_sound = player; }

    std::string GetStatusText() const override;
    void SetStatusText(const std::string& text) override;
    void DocumentPathChanged(const std::string& path) override;
    // The command channel: captions for 1, 2 and 14, then every pane.
    void OnCommand(KCommandEnum command) override;
    // Hands a copy to the document, measurement and style-picture panes,
    // then brings the actions' states up to date.
    void PassCommandToPanes(const KCommand& command);
    // The captions of the size and shrinkage buttons from the current frame.
    void UpdateStatusPanes();

    void ShowFullScreen(bool on);
    bool IsFullScreenMode() const { return m_fullScreen; }

    // Whether the DXF import can run here; the "文件" menu asks on each show.
    void SetDxfAvailability(std::function<bool()> available) { m_dxfAvailable = std::move(available); }
    // Puts a bar's own controls back after its buttons were reset.
    void SetResetHook(unsigned bar, std::function<void(QToolBar*)> hook);

    // The bar list (toolbar context menu): the caller owns the menu.
    QMenu* createPopupMenu() override;

    // The menu bar, which lives on a bar of its own that docks like the
    // toolbars (the menu-bar toggle shows and hides that bar).
    QMenuBar* menuBar() const;
    KMenuBarHost* GetMenuBarHost() const { return m_menuHost; }

    // The ten toolbars and the user's own, for customising.
    KToolBarSet& GetToolBars() const { return *m_bars; }
    // Button ids, 0 for a separator.
    std::vector<unsigned> GetBarButtons(unsigned bar) const;
    // The modeless customising dialog (32771).
    void OnViewCustomize();
    // The data check's report in a message box (32984).
    void OnCheckErrors();

    // Refreshes enabled and checked states of the actions.
    void UpdateActions();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Without a handler the action stays disabled; enabled, when given, is
    // asked at each refresh.
    QAction* AddAction(unsigned id, const QString& text, std::function<void()> handler,
                       std::function<bool()> enabled = {});
    QAction* EnsureAction(unsigned id, const QString& text);
    void BuildCommands();
    void BuildFileMenu();
    void BuildToolBars();
    void BuildPanes();
    void BuildStatusBar();
    void BuildToggles();
    void BuildKeys();
    void OnFileMenuShow();
    void ToggleBar(unsigned id);
    QWidget* FindBarOrPane(unsigned id) const;
    std::vector<QWidget*> FullScreenBars() const;
    QToolBar* MakeToolBar(unsigned id, const QString& title);
    KToolBarSet::Hooks BarHooks();
    // The "文件" menu, each toolbar and "其他", for customising.
    std::vector<KToolBarSet::Category> GetCommandCategories() const;
    QString GetCommandText(unsigned id) const;
    void RebuildRecentMenu();
    void LoadLayout();
    void SaveLayout() const;
    // Each docked pane shown, with its width (its height at the top or the
    // bottom), as "id:extent".
    QStringList GetPaneExtents() const;
    // The window's layout is restored before it has its final size (a
    // maximised window is shown at its former size first), and the docks
    // are squeezed to fit that size: they get their saved extents back once,
    // when the window has come to its size.
    void PutBackPaneExtents();
    void UpdateTitle();
    void OnNew();
    // The size-table editor: recomputes the design after OK, or after any
    // change however it closed; a changed table marks the document modified.
    void OnSizeTable();
    void OnMeasureTable();

    DraftorDoc& m_document;
    DraftorView& m_view;
    KViewWidget* m_viewWidget = nullptr;
    QMenu* m_fileMenu = nullptr;
    QAction* m_recentSeparator = nullptr;
    std::vector<QAction*> m_recentActions;
    KRecentFileList m_recentFiles;
    KCommandTable m_commands{this, [this] { UpdateActions(); }};
    std::unique_ptr<KUserTools> m_userTools;
    std::unique_ptr<KUserImages> m_userImages;
    std::unique_ptr<KKeyboardManager> m_keys;
    std::map<unsigned, std::function<bool()>> m_enabled;
    std::unique_ptr<KToolBarSet> m_bars;
    // Alt and a drag move the bars' buttons.
    std::unique_ptr<KButtonDragger> m_dragger;
    KMenuBarHost* m_menuHost = nullptr;  // child
    std::map<unsigned, std::function<void(QToolBar*)>> m_resetHooks;
    std::map<unsigned, DraftorPane*> m_panes;
    std::map<unsigned, QAction*> m_toggles;
    QPushButton* m_sizeButton = nullptr;
    QPushButton* m_shrinkButton = nullptr;
    QWidget* m_statusPane = nullptr;
    QTimer* m_autoSave = nullptr;
    std::function<bool()> m_dxfAvailable;
    bool m_fullScreen = false;
    bool m_exitAfterFirstPaint = false;
    // Full screen and back to the window it took.
    KFullScreen m_fullScreenState{*this};
    // Saved extents of the panes still to be put back, by pane id.
    std::map<unsigned, int> m_paneExtents;
    std::map<QWidget*, bool> m_shownBeforeFullScreen;
    std::vector<QPointer<QDockWidget>> m_frontBeforeFullScreen;
    std::unique_ptr<DraftorOutputCommands> m_output;
    std::unique_ptr<DraftorPrinting> m_printing;
    std::unique_ptr<DraftorToolbarControls> m_barControls;
    CBitmapVisualManager* m_skin = nullptr;  // child
    KAutoHideDocks* m_autoHide = nullptr;    // child
    KFloatingBars* m_floatingBars = nullptr; // child
    CSplashWnd* m_splash = nullptr;          // child while shown
    bool m_splashShown = false;
    bool m_soundStarted = false;
    std::unique_ptr<KSoundPlayer> m_ownSound;
    KSoundPlayer* m_sound = nullptr;
    std::unique_ptr<DraftorDialogCommands> m_dialogs;
    std::unique_ptr<DraftorExchangeCommands> m_exchange;
};
