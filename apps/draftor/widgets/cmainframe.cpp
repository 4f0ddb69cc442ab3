/*
 * The application's main window. The constructor builds, in order, the command table (each command
 * an action with a handler and an optional enable test), the file menu, the toolbars through
 * KToolBarSet, the dock panes, the status bar, the bar and pane toggles and the default shortcuts;
 * then it restores the saved layout and the skin, and becomes the sink for document notices. Menus
 * and bars look commands up by id, so commands must exist before they are placed. UpdateActions
 * brings every action's enabled and checked state up to date; it runs before commands, when menus
 * open, after notices and from the event filter before shortcuts are matched. The rest covers full
 * screen, the splash screen, drag and drop, layout saving and the customise dialog.
 */
#include "apps/draftor/widgets/cmainframe.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QWidgetAction>
#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "apps/draftor/app/draftorfirstpaint.h"
#include "apps/draftor/app/draftordessetting.h"
#include "apps/draftor/app/draftortitles.h"
#include "apps/draftor/check/kdatacheck.h"
#include "apps/draftor/exchange/kdxfexport.h"
#include "apps/draftor/import/kdigitfileimport.h"
#include "apps/draftor/document/draftordoc.h"
#include "apps/draftor/view/draftorexchangecommands.h"
#include "apps/draftor/view/draftoroutputcommands.h"
#include "apps/draftor/view/draftorview.h"
#include "apps/draftor/widgets/draftorprinting.h"
#include "apps/draftor/widgets/koutputdialog.h"
#include "platform/widgets/kautohidedocks.h"
#include "platform/widgets/kbuttondragger.h"
#include "platform/widgets/kcustomizedialog.h"
#include "platform/widgets/kdocktabs.h"
#include "platform/widgets/kfloatingbars.h"
#include "platform/widgets/kfloatingpanes.h"
#include "platform/widgets/klockindicators.h"
#include "platform/widgets/kmenubarhost.h"
#include "platform/widgets/klayoutrestore.h"
#include "platform/widgets/kdialogrunner.h"
#include "platform/widgets/kkeyboardmanager.h"
#include "platform/widgets/kuserimages.h"
#include "platform/widgets/kusertools.h"
#include "platform/widgets/ksoundplayer.h"
#include "apps/draftor/widgets/draftoraboutdlg.h"
#include "apps/draftor/widgets/draftorbartable.h"
#include "apps/draftor/widgets/draftorbarpictures.h"
#include "apps/draftor/widgets/draftordialogcommands.h"
#include "apps/draftor/widgets/draftorpane.h"
#include "apps/draftor/widgets/cbcgflagtoolbar.h"
#include "apps/draftor/widgets/cbcgpmtoolbar.h"
#include "apps/draftor/widgets/clineformatbar.h"
#include "apps/draftor/widgets/cbitmapvisualmanager.h"
#include "apps/draftor/widgets/csplashwnd.h"
#include "apps/draftor/widgets/cstylebitmapbar.h"
#include "apps/draftor/widgets/cmeasurebar.h"
#include "apps/draftor/widgets/ctaskpane.h"
#include "apps/draftor/widgets/cworkspacebar.h"
#include "apps/draftor/widgets/knamedialog.h"
#include "apps/draftor/widgets/kpatterngroupdlg.h"
#include "drafttools/grading/kmarkwindows.h"
#include "drafttools/piece/ptoolpatterncut.h"
#include "core/draw/bitmap/kfilebitmap.h"
#include "platform/system/kprogramfolder.h"
#include "apps/draftor/widgets/draftortoolbarcontrols.h"
#include "frame/ui/kuiservice.h"
#include "platform/file/kfile.h"
#include "core/model/base/kstring.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/ksystemsetting.h"
#include "core/model/sizetable/ksizecol.h"
#include "core/model/sizetable/ksizegroup.h"
#include "core/model/sizetable/ksizetable.h"
#include "core/model/tools/ktool.h"
#include "core/model/tools/ktoolcommands.h"
#include "core/widgets/calculator/kcalulatordlg.h"
#include "core/widgets/view/kviewwidget.h"
#include "drafttools/widgets/kmeasuretabledlg.h"
#include "drafttools/widgets/ksizetabledlg.h"
#include "frame/document/kdocument.h"
#include "platform/ui/kprompt.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterngroup.h"

namespace {
// Every layout key lives in this settings group; saving and copying replace the whole group, not
// single keys.
constexpr const char* kLayoutGroup = "Settings";
// A current frame with this id is treated as a piece (cast to KPattern) when the status bar looks
// for its group's shrinkage.
constexpr int kPieceFrameId = 1;
// Width of the size button; the status pane is at least three times this wide.
constexpr int kSizeButtonWidth = 50;
// The width of the status pane the two buttons cover.
constexpr const char* kStatusPaneText = "用         户         状         态         区";

// A per-user INI settings file under the program's registry key and the name "Draftor".
std::unique_ptr<QSettings> ProgramSettings() {
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QString::fromUtf8(DraftorTitles::kRegistryKey),
                                       QStringLiteral("Draftor"));
}

// The layout file shared between users of one installation.
QString SharedLayoutPath() {
    // The shared file sits in SysData under the executable's folder.
    return QString::fromStdString((KGlobalData::GetSysExePath() / "SysData" / "desreg.reg").string());
}

// A file without the group leaves the other's as it is.
void CopyGroup(QSettings& from, QSettings& to) {
    // The source's group is checked first; copying starts only when it holds at least one key.
    from.beginGroup(QString::fromUtf8(kLayoutGroup));
    if (from.allKeys().isEmpty()) {
        from.endGroup();
        return;
    }
    to.beginGroup(QString::fromUtf8(kLayoutGroup));
    // Inside a group, removing the empty key clears the whole group, so keys the source lacks do
    // not survive in the destination.
    to.remove(QString());
    for (const QString& key : from.allKeys()) {
        to.setValue(key, from.value(key));
    }
    to.endGroup();
    from.endGroup();
}

QString IdName(unsigned id) {
    return QString::number(id);
}

// "%f" with its trailing zeros trimmed, whatever the process locale.
std::string Percent(double value) {
    // std::to_chars ignores the locale, so the decimal point is always "."; for example 1.5 is
    // written "1.500000" and trimmed to "1.5".
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    std::string text(buffer, result.ptr);
    KString::TrimNumberString(text);
    return text;
}
}  // namespace

CMainFrame::CMainFrame(DraftorDoc& document, DraftorView& view, QWidget* parent)
    : QMainWindow(parent),
      m_document(document),
      m_view(view),
      m_recentFiles(QString::fromUtf8(DraftorTitles::kRegistryKey), QStringLiteral("Draftor"),
                    DraftorTitles::kRecentFileCount, QString()) {
    setObjectName(QStringLiteral("CMainFrame"));
    // Every command runs through the table's guard: running out of memory
    // ends the command with the document as it was.
    m_commands.SetGuard(
        KCommandGuard(DraftorTitles::kAppTitle, [this] { return m_document.WatchCommand(); }));
    // The frame owns its sound player, and m_sound is the pointer the splash screen plays through.
    m_ownSound = std::make_unique<KSoundPlayer>();
    m_sound = m_ownSound.get();
    // The wait cursor is pushed while a digitizer file imports and popped when it ends; the
    // destructor clears the hook.
    KDigitFileImport::SetBusyHook([](bool busy) {
        if (busy) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
        } else {
            QApplication::restoreOverrideCursor();
        }
    });
    // The toolbar set also manages the range of user toolbar ids, and its hooks call back into
    // this frame to make bars, actions and controls.
    m_bars = std::make_unique<KToolBarSet>(*this, DraftorBarTable::kFirstUserToolbar,
                                           DraftorBarTable::kUserToolbarCount, BarHooks());
    m_dragger = std::make_unique<KButtonDragger>(*m_bars);
    m_view.SetDocument(&m_document);
    // Kept as a function and asked each time the file menu opens, so the DXF import entry follows
    // what is available at that moment.
    m_dxfAvailable = KDxfExport::IsDxfAvailable;
    m_viewWidget = new KViewWidget(m_view, this);
    m_viewWidget->setObjectName(QStringLiteral("DraftorView"));
    setCentralWidget(m_viewWidget);
    setAcceptDrops(true);
    // Tabbed docks are allowed, and tab bars sit below their docks on every side.
    setDockOptions(dockOptions() | QMainWindow::AllowTabbedDocks);
    setTabPosition(Qt::AllDockWidgetAreas, QTabWidget::South);

    // The settings first, so colours and the autosave interval hold from the start.
    if (KSystemSetting* setting = KGlobalData::GetSystemSetting()) {
        LoadDesSetting(*setting);
    }
    m_document.SetFrameHost(this);
    // Hooks for the toolbar controls: the first makes sure every bar that holds the command is
    // built, then returns all bars so the control can be found on each; the others run a command,
    // return the focus to the view and ask whether a command is waiting.
    m_barControls = std::make_unique<DraftorToolbarControls>(DraftorToolbarControls::Hooks{
        [this](unsigned command) {
            m_bars->BuildBarsHolding(command);
            std::vector<QToolBar*> bars;
            for (const unsigned id : m_bars->GetBarIds()) {
                bars.push_back(m_bars->Find(id));
            }
            return bars;
        },
        [this](unsigned id) { RunCommand(id); },
        [this] { m_viewWidget->setFocus(); },
        [this](unsigned command) { return m_bars->IsWaiting(command); }});

    // The view is set up before BuildCommands, which reads the view's command list and tool
    // registry.
    m_view.OnInitialUpdate();
    BuildCommands();
    // The user's tools are commands like the others, and the pictures the
    // user drew for buttons come from the current folder.
    m_userTools = std::make_unique<KUserTools>(m_commands, QString::fromUtf8(DraftorTitles::kRegistryKey),
                                               QStringLiteral("Draftor"));
    // If the current folder cannot be read, the error-code overload returns an empty path and only
    // the file name is used.
    std::error_code noFolder;
    m_userImages = std::make_unique<KUserImages>(
        std::filesystem::current_path(noFolder) / KUserImages::kFileName, [this](unsigned id) { return FindAction(id); },
        QString::fromUtf8(DraftorTitles::kRegistryKey), QStringLiteral("Draftor"));
    BuildFileMenu();
    BuildToolBars();
    BuildPanes();
    BuildStatusBar();
    BuildToggles();
    BuildKeys();
    // Created after every Build step so that AdoptAll sees all actions, including the toggles and
    // the default shortcuts from BuildKeys.
    m_keys = std::make_unique<KKeyboardManager>([this](unsigned id) { return FindAction(id); },
                                                QString::fromUtf8(DraftorTitles::kRegistryKey), QStringLiteral("Draftor"));
    m_keys->AdoptAll(m_commands.Actions());
    // Floating bars and panes come up above the window, as its transients.
    m_floatingBars = new KFloatingBars(*this);
    // The layout is loaded only after the bars, panes, menu host and floating-bar manager it
    // restores exist.
    LoadLayout();
    // Runs after the layout load, so user bars loaded from the settings also get the user's
    // pictures.
    m_userImages->DressAll();
    m_view.SetBarControls(m_barControls.get());
    m_document.SetBarControls(m_barControls.get());
    m_document.ShowNewDocumentCombos();
    // The skin comes after the bars and panes exist, since it is set on each of them here.
    ApplyBitmapSkin();
    // Commands reach the window once everything they refresh exists.
    KCommand::SetSink(this);
    qApp->installEventFilter(this);
    // With this environment variable set, the program exits after the view's first paint (see
    // eventFilter).
    m_exitAfterFirstPaint = std::getenv(kExitAfterFirstPaint) != nullptr;

    const KSystemSetting* setting = KGlobalData::GetSystemSetting();
    // A non-positive interval means no autosave timer, and GetAutoSaveInterval then reports 0.
    const int interval = DraftorDesSetting::AutoSaveIntervalMs(setting ? setting->AutoSaveTime : 0);
    if (interval > 0) {
        m_autoSave = new QTimer(this);
        m_autoSave->setObjectName(IdName(kAutoSaveTimer));
        m_autoSave->setInterval(interval);
        connect(m_autoSave, &QTimer::timeout, this, [this] { m_document.AutoSave(); });
        m_autoSave->start();
    }
    UpdateTitle();
    UpdateStatusPanes();
    UpdateActions();
}

CMainFrame::~CMainFrame() {
    // The grading editors' windows stand over this window as its children,
    // but their tools own them: give them up before Qt deletes the children.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Detached windows are no longer children, so Qt's deletion of children skips them.
        if (dynamic_cast<KMarkWindow*>(child)) {
            child->setParent(nullptr);
        }
    }
    KDigitFileImport::SetBusyHook({});
    qApp->removeEventFilter(this);
    // The toolbar controls are destroyed with the frame, so the view and document stop pointing at
    // them first.
    m_view.SetBarControls(nullptr);
    m_document.SetBarControls(nullptr);
    // The sink and frame host are cleared only if they still point at this frame.
    if (KCommand::GetSink() == this) {
        KCommand::SetSink(nullptr);
    }
    if (m_document.GetFrameHost() == this) {
        m_document.SetFrameHost(nullptr);
    }
}

QAction* CMainFrame::AddAction(unsigned id, const QString& text, std::function<void()> handler,
                               std::function<bool()> enabled) {
    QAction* action = EnsureAction(id, text);
    // Without a handler only the action is made sure of, and any enable test already stored stays.
    if (handler) {
        m_commands.SetHandler(id, std::move(handler));
        if (enabled) {
            m_enabled[id] = std::move(enabled);
        } else {
            // A handler without an enable test removes any earlier test, so UpdateActions no
            // longer changes this action's enabled state.
            m_enabled.erase(id);
        }
    }
    return action;
}

// Every command the window shows exists once; one that no one handles yet
// stays disabled.
QAction* CMainFrame::EnsureAction(unsigned id, const QString& text) {
    if (QAction* existing = FindAction(id)) {
        // An existing action is returned as it is; the text passed in is then not used.
        return existing;
    }
    return m_commands.Add(id, text);
}

void CMainFrame::BuildCommands() {
    AddAction(DraftorDoc::kCmdNew, QStringLiteral("新建"), [this] { OnNew(); });
    AddAction(DraftorDoc::kCmdOpen, QStringLiteral("打开文件..."), [this] { m_document.OnFileOpen(); });
    AddAction(DraftorDoc::kCmdSave, QStringLiteral("保存文件"), [this] { m_document.OnFileSave(); });
    AddAction(DraftorDoc::kCmdSaveAs, QStringLiteral("另存为..."), [this] { m_document.OnFileSaveAs(); });
    AddAction(kCmdExit, QStringLiteral("关闭"), [this] { close(); });
    AddAction(DraftorDoc::kCmdUndo, QStringLiteral("撤消"), [this] { m_document.OnEditUndo(); },
              [this] { return m_document.CanUndo(); });
    AddAction(DraftorDoc::kCmdRedo, QStringLiteral("重新执行"), [this] { m_document.OnEditRedo(); },
              [this] { return m_document.CanRedo(); });
    AddAction(kCmdSizeTable, QStringLiteral("尺寸表"), [this] { OnSizeTable(); });
    AddAction(kCmdMeasureTable, QStringLiteral("测量表"), [this] { OnMeasureTable(); });
    AddAction(kCmdZoomFull, QStringLiteral("全屏放缩"), [this] {
        KScrollView::ZoomFull();
        m_viewWidget->viewport()->update();
    });
    // Delete and select-all act on the current tool's selection.
    const auto routeToTool = [this](unsigned id, const char* text, int (KTool::*run)()) {
        AddAction(id, QString::fromUtf8(text),
                  [this, run] {
                      if (KTool* tool = m_view.GetToolCommands().GetCurrTool()) {
                          (tool->*run)();
                          m_view.DelayEraseBkgnd(1);
                          m_viewWidget->viewport()->update();
                      }
                  },
                  [this] { return m_view.GetToolCommands().GetCurrTool() != nullptr; });
    };
    routeToTool(DraftorBarTable::kDelete, "删除", &KTool::Delete);
    routeToTool(DraftorBarTable::kSelectAll, "选择全部", &KTool::SelectAll);
    QAction* fullScreen = AddAction(DraftorBarTable::kFullScreen, QStringLiteral("全屏(开关)"),
                                    [this] { ShowFullScreen(!m_fullScreen); });
    // Checkable so UpdateActions can mirror m_fullScreen in its check mark.
    fullScreen->setCheckable(true);
    AddAction(DraftorBarTable::kCustomize, QStringLiteral("定制界面..."), [this] { OnViewCustomize(); });
    // The application's command; no menu carries it.
    AddAction(DraftorAboutDlg::kCmdAbout, QStringLiteral("关于打版..."), [this] {
        DraftorAboutDlg about(this);
        KDialogRunner::Exec(about);
    });
    // Output of the piece layout: plotter, PLT file, layout dialog, printer.
    m_output = std::make_unique<DraftorOutputCommands>(m_document);
    m_printing = std::make_unique<DraftorPrinting>(*m_output, this);
    m_output->SetDialogRunner([this](KOutputLayout& layout) {
        KOutputDialog dialog(layout, this);
        KDialogRunner::Exec(dialog);
    });
    AddAction(DraftorOutputCommands::kCmdPlotSetup, QStringLiteral("绘图机设置"), [this] { m_output->OnPlotSetup(); });
    AddAction(DraftorOutputCommands::kCmdPlot, QStringLiteral("绘图输出"), [this] { m_output->OnPlot(); });
    AddAction(DraftorOutputCommands::kCmdWritePLT, QStringLiteral("输出PLT文件"), [this] { m_output->OnWritePLT(); });
    AddAction(DraftorOutputCommands::kCmdOutputDialog, QStringLiteral("输出排片..."), [this] { m_output->OnOutputDialog(); });
    AddAction(DraftorOutputCommands::kCmdPrintSetup, QStringLiteral("打印设置..."), [this] { m_printing->PageSetup(); });
    AddAction(DraftorOutputCommands::kCmdPrint, QStringLiteral("打印..."), [this] { m_printing->Print(true); });
    AddAction(DraftorOutputCommands::kCmdPrintDirect, QStringLiteral("打印"), [this] { m_printing->Print(false); });
    AddAction(DraftorOutputCommands::kCmdPrintPreview, QStringLiteral("打印预览"), [this] { m_printing->Preview(); });

    // The view's own commands; their state comes from the view.
    for (const DraftorViewCommand& command : DraftorView::Commands()) {
        QAction* action = AddAction(
            command.id, QString::fromUtf8(command.text),
            [this, id = command.id] {
                m_view.OnCommand(id);
                m_viewWidget->viewport()->update();
            },
            [this, id = command.id] { return m_view.GetCommandState(id).enabled; });
        // Only view commands marked checkable get a check mark, which UpdateActions reads from the
        // view's command state.
        action->setCheckable(command.checkable);
    }
    // The view sends its pane notices through the same path as the frame's own, so the actions are
    // refreshed after them too.
    m_view.SetPaneSink([this](const KCommand& command) { PassCommandToPanes(command); });
    AddAction(kCmdCheckErrors, QStringLiteral("检查错误"), [this] { OnCheckErrors(); });
    AddAction(DraftorDoc::kCmdSavePart, QStringLiteral("保存部件..."), [this] { m_document.OnSavePart(); },
              [this] { return m_document.CanSavePart(); });
    AddAction(DraftorBarTable::kInsertStylePicture, QStringLiteral("插入款式图..."), [this] { OnInsertStylePicture(); });
    // Copies of the pieces of the document tree's selected group or piece.
    AddAction(kCmdCopyGroupPieces, QStringLiteral("复制全部..."), [this] { OnCopyTreePieces(kCmdCopyGroupPieces); });
    AddAction(kCmdCopyPiece, QStringLiteral("复制..."), [this] { OnCopyTreePieces(kCmdCopyPiece); });
    // Settings, the design's small dialogs and part files.
    m_dialogs = std::make_unique<DraftorDialogCommands>(m_document, m_view, this);
    AddAction(DraftorDialogCommands::kCmdSystemSetting, QStringLiteral("系统设置"),
              [this] { m_dialogs->OnSystemSetting(); });
    AddAction(DraftorDoc::kCmdInsertPart, QStringLiteral("插入部件..."), [this] { m_document.OnInsertPart(); });
    AddAction(DraftorDialogCommands::kCmdIllusion, QStringLiteral("幻影显示"), [this] { m_dialogs->OnIllusion(); });
    AddAction(DraftorDialogCommands::kCmdEstimate, QStringLiteral("估算用料"), [this] { m_dialogs->OnEstimate(); });
    AddAction(DraftorDialogCommands::kCmdAttachParent, QStringLiteral("关联放码数据"),
              [this] { m_dialogs->OnAttachParent(); }, [this] { return m_dialogs->CanAttachParent(); });
    // Digitizer and DXF files.
    m_exchange = std::make_unique<DraftorExchangeCommands>(m_document, m_view);
    AddAction(DraftorExchangeCommands::kCmdImportDigitizer, QStringLiteral("插入数字文件..."),
              [this] { m_exchange->OnImportDigitizer(); });
    AddAction(DraftorExchangeCommands::kCmdExportDxf, QStringLiteral("另存为DXF..."),
              [this] { m_exchange->OnExportDxf(); });
    AddAction(DraftorExchangeCommands::kCmdImportDxf, QStringLiteral("导入DXF文件..."),
              [this] { m_exchange->OnImportDxf(); });
    AddAction(kCmdCalculator, QStringLiteral("计算器"), [] {
        KCalulatorDlg calculator;
        calculator.exec();
    });

    // Tools: a button is enabled exactly when the view registered its tool.
    for (const DraftorToolRow& row : DraftorToolTable::Rows()) {
        // Table rows that the view does not treat as tool commands get no action here.
        if (!DraftorView::IsToolCommand(row.id)) {
            continue;
        }
        QAction* tool = AddAction(row.id, QString::fromUtf8(row.text),
                                  [this, id = row.id] { m_view.OnToolCommand(id); },
                                  [this, id = row.id] { return m_view.GetToolCommands().FindTool(id) != nullptr; });
        // Checkable so UpdateActions can mark the current tool.
        tool->setCheckable(true);
    }
}

void CMainFrame::BuildFileMenu() {
    m_menuHost = new KMenuBarHost(*this, QStringLiteral("菜单"));
    m_fileMenu = menuBar()->addMenu(QStringLiteral("文件"));
    m_fileMenu->setObjectName(QStringLiteral("文件"));
    menuBar()->setObjectName(QStringLiteral("59398"));
    for (const DraftorBarTable::Item& item : DraftorBarTable::FileMenu()) {
        if (item.id == DraftorBarTable::kSeparator) {
            m_fileMenu->addSeparator();
            continue;
        }
        if (item.id == DraftorBarTable::kRecentFiles) {
            // The entry added last before the list's place is kept, so RebuildRecentMenu can hide
            // it while the list is empty.
            m_recentSeparator = m_fileMenu->actions().back();
            for (int i = 0; i < DraftorTitles::kRecentFileCount; ++i) {
                const unsigned id = kCmdFirstRecent + static_cast<unsigned>(i);
                // One action per slot, each holding its slot index; a click on a slot beyond the
                // files now in the list does nothing.
                QAction* recent = AddAction(id, QString(), [this, i] {
                    if (i < m_recentFiles.GetFiles().size()) {
                        OpenFile(m_recentFiles.GetFiles()[i]);
                    }
                });
                m_recentActions.push_back(recent);
                m_fileMenu->addAction(recent);
            }
            continue;
        }
        m_fileMenu->addAction(EnsureAction(item.id, QString::fromUtf8(item.text)));
    }
    // The DXF import action exists from the start but is put into the menu only when the menu
    // opens and DXF is available.
    EnsureAction(DraftorBarTable::kImportDxf, QStringLiteral("导入DXF文件..."));
    connect(m_fileMenu, &QMenu::aboutToShow, this, [this] { OnFileMenuShow(); });
    // The recent-file list labels these actions with its files.
    m_recentFiles.SetItems(m_recentActions);
    RebuildRecentMenu();
}

void CMainFrame::OnFileMenuShow() {
    QAction* dxf = FindAction(DraftorBarTable::kImportDxf);
    // Removed every time, so it is re-inserted at most once and disappears again when DXF stops
    // being available.
    m_fileMenu->removeAction(dxf);
    if (m_dxfAvailable && m_dxfAvailable()) {
        const QList<QAction*> items = m_fileMenu->actions();
        const auto at = std::ranges::find(items, FindAction(DraftorBarTable::kInsertStylePicture));
        if (at != items.end()) {
            // Goes right after the style-picture entry; when that entry is last, a null "before"
            // action appends it at the end.
            m_fileMenu->insertAction(std::next(at) == items.end() ? nullptr : *std::next(at), dxf);
        }
    }
    UpdateActions();
}

QToolBar* CMainFrame::MakeToolBar(unsigned id, const QString& title) {
    // The bars with controls put them back after every reset.
    QToolBar* bar = nullptr;
    // These bar ids get their own bar classes, whose resets put controls back; every other id,
    // user bars included, gets a plain QToolBar.
    switch (id) {
    case 32780: bar = new CLineFormatBar(title, *m_barControls, this); break;
    case 32777:
    case 32783:
    case 32784: bar = new CBCGPMToolBar(title, *m_barControls, this); break;
    case 32786: bar = new CBCGFLAGToolBar(title, *m_barControls, this); break;
    default: bar = new QToolBar(title, this); break;
    }
    bar->setObjectName(IdName(id));
    bar->setIconSize(QSize(16, 15));
    if (m_skin) {
        // Bars created after the skin was applied, such as new user bars, get it here.
        bar->setStyle(m_skin);
    }
    return bar;
}

KToolBarSet::Hooks CMainFrame::BarHooks() {
    KToolBarSet::Hooks hooks;
    hooks.makeBar = [this](unsigned id, const QString& title) { return MakeToolBar(id, title); };
    // Every button shows its picture, its name in the tooltip and status bar.
    hooks.action = [this](unsigned id) {
        const QString name = GetCommandText(id);
        QAction* action = EnsureAction(id, name);
        // The button's picture comes from the built-in table first; the user's own picture, if
        // any, is applied over it next.
        KToolbarPainter::Dress(*action, KToolbarPainter::Find(DraftorBarPictures::kTable, id), name);
        m_userImages->Dress(*action);
        return action;
    };
    hooks.text = [this](unsigned id) { return GetCommandText(id); };
    hooks.isControl = DraftorBarTable::IsControl;
    hooks.makeControl = [this](unsigned id) { return m_barControls->MakeControl(id, false); };
    // The bars with controls put them back after every reset.
    hooks.afterReset = [this](unsigned id, QToolBar* bar) {
        // A hook set through SetResetHook runs first, then the bar's own OnReset when it is a
        // DraftorToolBar.
        const auto hook = m_resetHooks.find(id);
        if (hook != m_resetHooks.end() && hook->second) {
            hook->second(bar);
        }
        if (auto* own = dynamic_cast<DraftorToolBar*>(bar)) {
            own->OnReset();
        }
    };
    // Any change to the bars refreshes the actions, so toggles and states follow at once.
    hooks.changed = [this] { UpdateActions(); };
    hooks.categories = [this] { return GetCommandCategories(); };
    return hooks;
}

void CMainFrame::BuildToolBars() {
    for (const DraftorBarTable::Bar& row : DraftorBarTable::ToolBars()) {
        QToolBar* bar = MakeToolBar(row.id, QString::fromUtf8(row.title));
        addToolBar(Qt::TopToolBarArea, bar);
        std::vector<unsigned> buttons;
        for (const DraftorBarTable::Item& item : row.buttons) {
            buttons.push_back(item.id);
        }
        m_bars->AddBar(row.id, bar, std::move(buttons));
        // A hidden bar gets its buttons and controls when it first shows.
        if (row.shownAtStart) {
            m_bars->Reset(row.id);
        } else {
            m_bars->ResetWhenShown(row.id);
        }
        // Visibility comes from the table; LoadLayout may change it afterwards.
        bar->setVisible(row.shownAtStart);
    }
    // The hidden five start a row of their own when shown.
    insertToolBarBreak(m_bars->Find(DraftorBarTable::ToolBars()[5].id));
}

void CMainFrame::BuildPanes() {
    DraftorPane* previous = nullptr;
    for (const DraftorBarTable::Pane& row : DraftorBarTable::Panes()) {
        const QString title = QString::fromUtf8(row.title);
        DraftorPane* pane = nullptr;
        switch (row.id) {
        case kStylePane: pane = new CStyleBitmapBar(row.id, title, this); break;
        case kMeasurePane: pane = new CMeasureBar(row.id, title, *this); break;
        case kTaskPane: pane = new CTaskPane(row.id, title, *this); break;
        case kDocumentPane: {
            auto* workspace = new CWorkSpaceBar(row.id, title, *this);
            workspace->SetNodeDialogs({
                [this](KLayer& layer) {
                    KLayerNameDlg dialog(&layer, this);
                    return KDialogRunner::Exec(dialog) == QDialog::Accepted;
                },
                [this](KFrame& frame) {
                    KFrameNameDlg dialog(&frame, this);
                    return KDialogRunner::Exec(dialog) == QDialog::Accepted;
                },
                [this](KPatternGroup& group) {
                    KPatternGroupDlg dialog(&group, this);
                    return KDialogRunner::Exec(dialog) == QDialog::Accepted;
                }});
            pane = workspace;
            break;
        }
        default: pane = new DraftorPane(row.id, title, this); break;
        }
        QDockWidget::DockWidgetFeatures features = QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable;
        // The first pane is docked on the left and cannot float; each later one is tabbed behind
        // the one before it and may float.
        if (previous) {
            features |= QDockWidget::DockWidgetFloatable;
        }
        pane->setFeatures(features);
        m_panes[row.id] = pane;
        if (previous) {
            tabifyDockWidget(previous, pane);
        } else {
            addDockWidget(Qt::LeftDockWidgetArea, pane);
        }
        previous = pane;
    }
    // After tabbing, the document pane's tab is brought to the front.
    m_panes.at(kDocumentPane)->raise();
    // The tasks pane stays docked.
    m_autoHide = new KAutoHideDocks(*this);
    for (const unsigned id : {kDocumentPane, kMeasurePane, kStylePane}) {
        m_autoHide->Add(*m_panes.at(id));
    }
}

void CMainFrame::BuildStatusBar() {
    statusBar()->showMessage(QString());
    m_statusPane = new QWidget(statusBar());
    m_statusPane->setObjectName(QStringLiteral("StatusPane1"));
    auto* layout = new QHBoxLayout(m_statusPane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_sizeButton = new QPushButton(m_statusPane);
    m_shrinkButton = new QPushButton(m_statusPane);
    // Both buttons run the size-table command and refresh the status panes after it, and they
    // share the command's id as object name.
    for (QPushButton* button : {m_sizeButton, m_shrinkButton}) {
        button->setObjectName(IdName(kCmdSizeTable));
        button->setFlat(true);
        button->setFont(statusBar()->font());
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, [this] {
            RunCommand(kCmdSizeTable);
            UpdateStatusPanes();
        });
        layout->addWidget(button);
    }
    m_sizeButton->setFixedWidth(kSizeButtonWidth);
    const int width = QFontMetrics(statusBar()->font()).horizontalAdvance(QString::fromUtf8(kStatusPaneText));
    // The pane is as wide as the spacer text, but at least three button widths: a text width of
    // 120 gives 150, one of 180 gives 180.
    m_statusPane->setFixedWidth(std::max(width, kSizeButtonWidth * 3));
    statusBar()->addPermanentWidget(m_statusPane);
    // Caps, Num and Scroll Lock indicators on the status bar.
    new KLockIndicators(*statusBar(), {KLockIndicators::Lock::kCaps, KLockIndicators::Lock::kNum,
                                       KLockIndicators::Lock::kScroll});
}

void CMainFrame::BuildToggles() {
    const auto addToggle = [this](unsigned id, const char* text) {
        // Built-in toggles are always enabled.
        QAction* toggle = AddAction(id, QString::fromUtf8(text), [this, id] { ToggleBar(id); },
                                    [] { return true; });
        toggle->setCheckable(true);
        m_toggles[id] = toggle;
    };
    addToggle(DraftorBarTable::kMenuBarToggle, "菜单栏");
    for (const DraftorBarTable::Bar& bar : DraftorBarTable::ToolBars()) {
        addToggle(bar.id, bar.toggleText);
    }
    for (const DraftorBarTable::Pane& pane : DraftorBarTable::Panes()) {
        addToggle(pane.id, pane.toggleText);
    }
    for (unsigned i = 0; i < DraftorBarTable::kUserToolbarCount; ++i) {
        const unsigned id = DraftorBarTable::kFirstUserToolbar + i;
        // A user toolbar slot's toggle is enabled only while that id holds a user bar; its text is
        // set in UpdateActions.
        QAction* toggle = AddAction(id, QString(), [this, id] { ToggleBar(id); },
                                    [this, id] { return m_bars->IsUserBar(id); });
        toggle->setCheckable(true);
        m_toggles[id] = toggle;
    }
}

void CMainFrame::BuildKeys() {
    for (const DraftorBarTable::Key& key : DraftorBarTable::Keys()) {
        QAction* action = EnsureAction(key.id, QString());
        // Actions that have no command yet still exist with these shortcuts; they stay disabled
        // until someone handles them.
        action->setShortcut(QKeySequence(QString::fromUtf8(key.sequence)));
    }
}

QWidget* CMainFrame::FindBarOrPane(unsigned id) const {
    // The menu bar toggle acts on the menu host, not on the QMenuBar.
    if (id == DraftorBarTable::kMenuBarToggle) {
        return m_menuHost;
    }
    if (QToolBar* bar = FindToolBar(id)) {
        return bar;
    }
    return FindPane(id);
}

void CMainFrame::ToggleBar(unsigned id) {
    QWidget* bar = FindBarOrPane(id);
    if (!bar) {
        return;
    }
    // A hidden bar is shown and a visible one hidden; a pane that comes back is raised so its tab
    // is in front.
    const bool show = bar->isHidden();
    bar->setVisible(show);
    if (show && FindPane(id)) {
        bar->raise();
    }
}

QMenu* CMainFrame::createPopupMenu() {
    // Refreshed first so the check marks show what is visible right now.
    UpdateActions();
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("131"));
    // The menu bar toggle comes first, then the table's order, then the user bars, and finally the
    // customise command.
    menu->addAction(m_toggles.at(DraftorBarTable::kMenuBarToggle));
    for (const unsigned id : DraftorBarTable::ToggleOrder()) {
        menu->addAction(m_toggles.at(id));
    }
    for (const unsigned id : m_bars->GetUserBarIds()) {
        menu->addAction(m_toggles.at(id));
    }
    menu->addSeparator();
    menu->addAction(FindAction(DraftorBarTable::kCustomize));
    return menu;
}

QAction* CMainFrame::FindAction(unsigned id) const { return m_commands.Find(id); }

QMenuBar* CMainFrame::menuBar() const {
    // The menu bar lives in the menu host, so menuBar() returns the host's bar rather than
    // QMainWindow's own.
    return m_menuHost->GetMenuBar();
}

QToolBar* CMainFrame::FindToolBar(unsigned id) const {
    return m_bars->Find(id);
}

DraftorPane* CMainFrame::FindPane(unsigned id) const {
    const auto found = m_panes.find(id);
    return found == m_panes.end() ? nullptr : found->second;
}

bool CMainFrame::RunCommand(unsigned id) {
    // States are refreshed first so the command table sees current enabled flags when it runs the
    // command.
    UpdateActions();
    return m_commands.Run(id);
}

void CMainFrame::OnNew() {
    // A new document is made only when SaveModified returns true; the view is then set up again
    // for it.
    if (m_document.SaveModified()) {
        m_document.OnNewDocument();
        m_view.OnInitialUpdate();
        UpdateTitle();
    }
}

void CMainFrame::OnSizeTable() {
    KSizeTableDlg dialog(this);
    const int result = dialog.DoModal();
    // A changed table marks the document modified even when the dialog was not accepted.
    if (dialog.IsTableChanged()) {
        m_document.SetModifiedFlag();
    }
    if (result == QDialog::Accepted || dialog.IsTableChanged()) {
        // Either an accepted dialog or a changed table rebuilds every frame and repaints the view.
        KDocument::CreateAll(nullptr);
        m_view.DelayEraseBkgnd(1);
        m_viewWidget->viewport()->update();
    }
    UpdateTitle();
    UpdateStatusPanes();
}

void CMainFrame::OnMeasureTable() {
    KMeasureTableDlg dialog(this);
    dialog.DoModal();
}

bool CMainFrame::OpenFile(const QString& path) {
    if (!m_document.SaveModified()) {
        return false;
    }
    // The open is attempted only after SaveModified returns true; either way the actions are
    // refreshed afterwards.
    const bool opened = m_document.OpenPath(path.toStdString());
    UpdateActions();
    return opened;
}

void CMainFrame::UpdateActions() {
    // Each id here was added through AddAction with a handler, so its action exists.
    for (const auto& [id, enabled] : m_enabled) {
        FindAction(id)->setEnabled(enabled());
    }
    for (const auto& [id, action] : m_commands.Actions()) {
        // Tool buttons follow the view's current tool; view commands follow the view's own checked
        // flag.
        if (action->isCheckable() && DraftorView::IsToolCommand(id)) {
            action->setChecked(m_view.IsToolChecked(id));
        } else if (action->isCheckable() && DraftorView::IsViewCommand(id)) {
            action->setChecked(m_view.GetCommandState(id).checked);
        }
    }
    for (const auto& [id, toggle] : m_toggles) {
        const QWidget* bar = FindBarOrPane(id);
        // A toggle is checked only when its bar or pane exists and is not hidden.
        toggle->setChecked(bar && !bar->isHidden());
        if (id >= DraftorBarTable::kFirstUserToolbar) {
            // User bar toggles take the bar's title as text, or no text when no bar exists for the
            // id.
            toggle->setText(bar ? bar->windowTitle() : QString());
        }
    }
    FindAction(DraftorBarTable::kFullScreen)->setChecked(m_fullScreen);
}

int CMainFrame::GetAutoSaveInterval() const {
    return m_autoSave ? m_autoSave->interval() : 0;
}

std::string CMainFrame::GetStatusText() const {
    return statusBar()->currentMessage().toStdString();
}

void CMainFrame::SetStatusText(const std::string& text) {
    statusBar()->showMessage(QString::fromStdString(text));
}

void CMainFrame::DocumentPathChanged(const std::string& path) {
    // The document reports a new path here: it goes to the top of the recent list and into the
    // title.
    m_recentFiles.Add(QString::fromStdString(path));
    RebuildRecentMenu();
    UpdateTitle();
}

void CMainFrame::OnCommand(KCommandEnum command) {
    const unsigned number = static_cast<unsigned>(command);
    // Three notice values also refresh the size and shrinkage shown in the status bar.
    if (number == 1 || number == 2 || number == 14) {
        UpdateStatusPanes();
    }
    // The tool first, so that the panes and the actions, which ask it, find
    // it holding nothing of a piece that is gone.
    m_view.PassNoticeToTool(command);
    PassCommandToPanes(KCommand(command, nullptr));
    UpdateTitle();
}

void CMainFrame::OnCheckErrors() {
    const std::string report = KDataCheck::Report(m_document.GetLayer());
    // An empty report means nothing was found and no box is shown.
    if (!report.empty()) {
        KPrompt::Message(report, DraftorTitles::kAppTitle);
    }
}

void CMainFrame::PassCommandToPanes(const KCommand& command) {
    // The notice goes to the document, measure and style panes, in that order.
    for (const unsigned id : {kDocumentPane, kMeasurePane, kStylePane}) {
        if (DraftorPane* pane = FindPane(id)) {
            pane->ReceiveCommand(KCommand(command));
        }
    }
    // A pane's own edit (a value typed into the property list) comes here
    // without passing OnCommand: undo and the rest must follow it too.
    UpdateActions();
}

void CMainFrame::UpdateStatusPanes() {
    KFrame* frame = KDocument::GetCurrFrame();
    if (!frame) {
        // With no current frame the size button reads "无" and the shrink button is empty.
        m_sizeButton->setText(QStringLiteral("无"));
        m_shrinkButton->setText(QString());
        return;
    }
    QString size = QStringLiteral("无尺寸表");
    if (KSizeTable* table = KGlobalData::GetSysSizeTable()) {
        const KSizeGroup* group = table->GetCurrGroup();
        const KSizeCol* column = group ? group->GetCurrCol() : nullptr;
        // Without a size table the button reads "无尺寸表"; without a current group, column or column
        // name it reads "无".
        size = column && !column->GetColName().empty() ? QString::fromStdString(column->GetColName())
                                                        : QStringLiteral("无");
    }
    std::string shrink;
    KLayer* layer = KDocument::GetTopLayer();
    if (frame->GetFrameID() == kPieceFrameId && layer) {
        const int index = layer->FindPatternGroup(static_cast<KPattern*>(frame));
        if (const KPatternGroup* group = index >= 0 ? layer->GetAtPatternGroup(index) : nullptr) {
            double warp = 0;
            double weft = 0;
            group->GetShrink(warp, weft);
            // Shrinkage is shown only when at least one value is non-zero; warp 1.5 and weft 2.25
            // give "  缩水:X1.5%,Y2.25%".
            if (warp != 0 || weft != 0) {
                shrink = "  缩水:X" + Percent(warp) + "%,Y" + Percent(weft) + "%";
            }
        }
    }
    m_sizeButton->setText(size);
    m_shrinkButton->setText(QString::fromStdString(shrink));
    // The frame takes the focus back after the update, for example after the size-table dialog
    // closes.
    activateWindow();
    setFocus();
}

std::vector<QWidget*> CMainFrame::FullScreenBars() const {
    // Everything full screen hides: the menu host, every table toolbar and every pane; user bars
    // are not included.
    std::vector<QWidget*> bars{m_menuHost};
    for (const DraftorBarTable::Bar& bar : DraftorBarTable::ToolBars()) {
        bars.push_back(m_bars->Find(bar.id));
    }
    for (const DraftorBarTable::Pane& pane : DraftorBarTable::Panes()) {
        bars.push_back(m_panes.at(pane.id));
    }
    return bars;
}

void CMainFrame::ShowFullScreen(bool on) {
    // Asking for the current state again does nothing, so the saved visibility is not overwritten.
    if (on == m_fullScreen) {
        return;
    }
    if (on) {
        m_shownBeforeFullScreen.clear();
        // Which tab is in front in each tab group is recorded before anything is hidden.
        m_frontBeforeFullScreen = KDockTabs::FrontPanes(*this);
        for (QWidget* bar : FullScreenBars()) {
            m_shownBeforeFullScreen[bar] = !bar->isHidden();
            bar->hide();
        }
        m_fullScreenState.Enter();
    } else {
        m_fullScreenState.Leave();
        // The menu host always comes back, whatever it was before; the other bars get their
        // recorded visibility.
        m_menuHost->show();
        for (const auto& [bar, shown] : m_shownBeforeFullScreen) {
            if (bar != m_menuHost) {
                bar->setVisible(shown);
            }
        }
        // Hidden whole, a tab group would come back with its first tab in front.
        KDockTabs::BringToFront(*this, m_frontBeforeFullScreen);
    }
    m_fullScreen = on;
    UpdateActions();
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    // Only the first paint of the view's viewport counts; the flag is cleared so the exit is
    // queued once.
    if (m_exitAfterFirstPaint && event->type() == QEvent::Paint && watched == m_viewWidget->viewport()) {
        m_exitAfterFirstPaint = false;
        // Queued, so the paint this event starts is done first; exit, not
        // quit, so no window is asked to close (nothing saved).
        QMetaObject::invokeMethod(
            qApp,
            [] {
                PrintFirstPaintTime();
                QCoreApplication::exit(0);
            },
            Qt::QueuedConnection);
    }
    if (m_splash) {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::NonClientAreaMouseButtonPress:
            HideSplashScreen();
            // While the splash shows, a key press or click anywhere only dismisses it and is
            // swallowed.
            return true;
        case QEvent::Show:
            // A box shown at start (a file that failed to open) must be
            // seen and take the first click.
            if (const auto* shown = qobject_cast<QWidget*>(watched);
                shown && shown != m_splash && shown->isWindow() && shown->isModal()) {
                HideSplashScreen();
            }
            break;
        default: break;
        }
    }
    // The skin behind everything that draws no background of its own.
    if (m_skin && watched == this && event->type() == QEvent::Paint) {
        // Painting here, before the frame's own paint, puts the tiles behind whatever the frame
        // draws.
        QPainter painter(this);
        m_skin->FillWithBitmap(&painter, rect(), this);
    }
    // What a command can do follows the current tool (copy needs its
    // selection): the commands' state is brought up to date before a key
    // is matched against the shortcuts, in the window or in one of its
    // floating bars and panes, and after each click in the view.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* widget = qobject_cast<QWidget*>(watched);
        const QWidget* window = widget ? widget->window() : nullptr;
        // Only keys aimed at this frame, at a widget in it or in one of its floating windows
        // refresh the states.
        if (watched == this || window == this || (window && window->parentWidget() == this)) {
            UpdateActions();
        }
    } else if ((event->type() == QEvent::MouseButtonPress ||
                event->type() == QEvent::MouseButtonRelease) &&
               watched == m_viewWidget->viewport()) {
        // Queued, so the view has handled the click and its tool has changed its selection before
        // the states are read.
        QMetaObject::invokeMethod(this, [this] { UpdateActions(); }, Qt::QueuedConnection);
    }
    // A key press is seen once, at the widget it goes to first.
    const QWidget* focus = QApplication::focusWidget();
    if (event->type() != QEvent::KeyPress || watched != (focus ? focus : this)) {
        return QMainWindow::eventFilter(watched, event);
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    // Keys that reach a floating window are left alone here.
    if (!widget || widget->window() != this) {
        return QMainWindow::eventFilter(watched, event);
    }
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Esc leaves full screen, and Delete in the view runs the delete command; in both cases the
    // event still goes on to the base filter.
    if (key == Qt::Key_Escape && m_fullScreen) {
        ShowFullScreen(false);
    } else if (key == Qt::Key_Delete && (widget == m_viewWidget || widget == m_viewWidget->viewport())) {
        RunCommand(DraftorBarTable::kDelete);
    }
    return QMainWindow::eventFilter(watched, event);
}

// The list shows itself in the menu items; the separator and the task pane
// follow it.
void CMainFrame::RebuildRecentMenu() {
    // The task pane lists recent files too, so it is refreshed together with the menu.
    if (auto* tasks = dynamic_cast<CTaskPane*>(FindPane(kTaskPane))) {
        tasks->UpdateRecentFiles();
    }
    // The entry kept in BuildFileMenu is hidden while there are no recent files.
    m_recentSeparator->setVisible(!m_recentFiles.GetFiles().isEmpty());
}

// The user's layout replaces the first-start one; a shared layout file, when
// there is one, replaces the user's first.
void CMainFrame::LoadLayout() {
    // Copying the shared group into the user's file first lets it override the user's own layout.
    const std::unique_ptr<QSettings> settings = ProgramSettings();
    if (QFileInfo::exists(SharedLayoutPath())) {
        QSettings shared(SharedLayoutPath(), QSettings::IniFormat);
        CopyGroup(shared, *settings);
    }
    settings->beginGroup(QString::fromUtf8(kLayoutGroup));
    // Bars and floating panes are loaded before the main window state that places them.
    m_bars->Load(*settings);
    m_floatingBars->GetPanes().Load(*settings);
    KLayoutRestore::Restore(*this, *settings, QStringLiteral("State"), QStringLiteral("Geometry"));
    // Only a window restored maximised (or full screen) gets its size after
    // its layout; at any other size the layout comes back at the size it
    // was saved at.
    m_paneExtents.clear();
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        for (const QString& entry : settings->value(QStringLiteral("PaneExtents")).toStringList()) {
            const QStringList fields = entry.split(QLatin1Char(':'));
            bool idRead = false;
            bool extentRead = false;
            const unsigned id = fields.value(0).toUInt(&idRead);
            const int extent = fields.value(1).toInt(&extentRead);
            // Entries are "id:extent", for example "1:250"; any entry that is malformed, not
            // positive or names an unknown pane is dropped.
            if (fields.size() == 2 && idRead && extentRead && extent > 0 && m_panes.contains(id)) {
                m_paneExtents[id] = extent;
            }
        }
    }
    // Auto-hide state and menu bar visibility are loaded last; the menu bar is shown when no value
    // was saved.
    m_autoHide->Load(*settings);
    m_menuHost->setVisible(settings->value(QStringLiteral("MenuBar"), true).toBool());
}

void CMainFrame::SaveLayout() const {
    const std::unique_ptr<QSettings> settings = ProgramSettings();
    settings->beginGroup(QString::fromUtf8(kLayoutGroup));
    // The group is cleared first, so keys of bars or panes that no longer exist do not linger.
    settings->remove(QString());
    KLayoutRestore::Save(*this, *settings, QStringLiteral("State"), QStringLiteral("Geometry"));
    settings->setValue(QStringLiteral("PaneExtents"), GetPaneExtents());
    m_autoHide->Save(*settings);
    m_floatingBars->GetPanes().Save(*settings);
    settings->setValue(QStringLiteral("MenuBar"), !m_menuHost->isHidden());
    m_bars->Save(*settings);
    settings->endGroup();
    // When a shared layout file exists, this user's layout is also copied into it.
    if (QFileInfo::exists(SharedLayoutPath())) {
        QSettings shared(SharedLayoutPath(), QSettings::IniFormat);
        CopyGroup(*settings, shared);
    }
}

QStringList CMainFrame::GetPaneExtents() const {
    // A pane behind another tab keeps a stale size of its own: its group is
    // as wide as the pane whose tab is current.
    QStringList extents;
    for (const auto& [id, pane] : m_panes) {
        const Qt::DockWidgetArea side = dockWidgetArea(pane);
        // Hidden, floating or undocked panes, and panes behind another tab, are not recorded.
        if (!pane->isVisible() || pane->isFloating() || side == Qt::NoDockWidgetArea ||
            KDockTabs::IsBehindTab(*this, *pane)) {
            continue;
        }
        const bool across = side == Qt::LeftDockWidgetArea || side == Qt::RightDockWidgetArea;
        // Left and right panes record their width, top and bottom ones their height.
        extents << QStringLiteral("%1:%2").arg(id).arg(across ? pane->width() : pane->height());
    }
    return extents;
}

void CMainFrame::PutBackPaneExtents() {
    // Shown maximised, the window may first come at its former size.
    if (m_paneExtents.empty() || !isVisible() || size() == normalGeometry().size()) {
        return;
    }
    QList<QDockWidget*> across;
    QList<int> widths;
    QList<QDockWidget*> along;
    QList<int> heights;
    for (const auto& [id, extent] : m_paneExtents) {
        DraftorPane* pane = m_panes.at(id);
        const Qt::DockWidgetArea side = dockWidgetArea(pane);
        if (pane->isFloating() || side == Qt::NoDockWidgetArea) {
            continue;
        }
        if (side == Qt::LeftDockWidgetArea || side == Qt::RightDockWidgetArea) {
            across << pane;
            widths << extent;
        } else {
            along << pane;
            heights << extent;
        }
    }
    // Cleared before resizing, so the resize events the docks cause do not apply the extents
    // again.
    m_paneExtents.clear();
    resizeDocks(across, widths, Qt::Horizontal);
    resizeDocks(along, heights, Qt::Vertical);
}

void CMainFrame::UpdateTitle() {
    const QString program = QString::fromUtf8(DraftorTitles::kWindowTitle);
    const std::string& path = m_document.GetPathName();
    // With no path the title is the program's title alone; otherwise it is the file name, a dash
    // and the program's title.
    if (path.empty()) {
        setWindowTitle(program);
    } else {
        const QString name = QFileInfo(QString::fromStdString(path)).fileName();
        setWindowTitle(QStringLiteral("%1 - %2").arg(name, program));
    }
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // Full screen is left first, so the layout saved records the bars as the user had them.
    ShowFullScreen(false);
    // The layout is saved only when the window really closes; if SaveModified returns false the
    // close is ignored and the window stays.
    if (m_document.SaveModified()) {
        SaveLayout();
        event->accept();
    } else {
        event->ignore();
    }
}

void CMainFrame::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    PutBackPaneExtents();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) {
        // Only drags carrying URLs are accepted.
        event->acceptProposedAction();
    }
}

void CMainFrame::dropEvent(QDropEvent* event) {
    for (const QUrl& url : event->mimeData()->urls()) {
        // Only the first local file is opened; the drop is accepted even when no URL is a local
        // file.
        if (url.isLocalFile()) {
            OpenFile(url.toLocalFile());
            break;
        }
    }
    event->acceptProposedAction();
}

// ---- customising

std::vector<KToolBarSet::Category> CMainFrame::GetCommandCategories() const {
    // The file category lists the file menu without separators and the recent list; one category
    // follows for each toolbar, and "其他" gathers the tool commands on no bar plus the table's
    // other commands.
    std::vector<KToolBarSet::Category> categories;
    KToolBarSet::Category file{QStringLiteral("文件"), {}};
    for (const DraftorBarTable::Item& item : DraftorBarTable::FileMenu()) {
        if (item.id != DraftorBarTable::kSeparator && item.id != DraftorBarTable::kRecentFiles) {
            file.ids.push_back(item.id);
        }
    }
    categories.push_back(file);
    std::vector<unsigned> onBars;
    for (const DraftorBarTable::Bar& bar : DraftorBarTable::ToolBars()) {
        KToolBarSet::Category category{QString::fromUtf8(bar.title), {}};
        for (const DraftorBarTable::Item& item : bar.buttons) {
            if (item.id != DraftorBarTable::kSeparator) {
                category.ids.push_back(item.id);
                onBars.push_back(item.id);
            }
        }
        categories.push_back(category);
    }
    KToolBarSet::Category other{QStringLiteral("其他"), {}};
    for (const DraftorToolRow& row : DraftorToolTable::Rows()) {
        if (std::ranges::find(onBars, row.id) == onBars.end() && DraftorView::IsToolCommand(row.id)) {
            other.ids.push_back(row.id);
        }
    }
    for (const DraftorBarTable::Item& item : DraftorBarTable::OtherCommands()) {
        other.ids.push_back(item.id);
    }
    categories.push_back(other);
    return categories;
}

QString CMainFrame::GetCommandText(unsigned id) const {
    // A bar button's table text is used first, then the action's text; when both are missing the
    // id's number is the name.
    for (const DraftorBarTable::Bar& bar : DraftorBarTable::ToolBars()) {
        for (const DraftorBarTable::Item& item : bar.buttons) {
            if (item.id == id) {
                return QString::fromUtf8(item.text);
            }
        }
    }
    const QAction* action = FindAction(id);
    return action && !action->text().isEmpty() ? action->text() : QString::number(id);
}

std::vector<unsigned> CMainFrame::GetBarButtons(unsigned id) const {
    return m_bars->GetButtons(id);
}

void CMainFrame::SetResetHook(unsigned bar, std::function<void(QToolBar*)> hook) {
    // One hook per bar id; setting it again replaces the earlier one. BarHooks runs it after every
    // reset of that bar.
    m_resetHooks[bar] = std::move(hook);
}

void CMainFrame::OnCopyTreePieces(unsigned id) {
    auto* pane = dynamic_cast<CWorkSpaceBar*>(FindPane(kDocumentPane));
    // Nothing happens without the document pane or a top layer.
    if (!pane || !KDocument::GetTopLayer()) {
        return;
    }
    const QTreeWidgetItem* node = pane->GetSelectedNode();
    const int kind = pane->GetNodeKind(node);
    std::vector<KPattern*> pieces;
    // The command must match the selected node's kind: the group command needs a group node, the
    // piece command a piece node; any other combination does nothing.
    if (id == kCmdCopyGroupPieces && kind == CWorkSpaceBar::kGroup) {
        const auto* group = static_cast<const KPatternGroup*>(pane->GetNodeTarget(node));
        for (int i = 0; i < group->GetPatternCount(); ++i) {
            pieces.push_back(group->GetAtPattern(i));
        }
    } else if (id == kCmdCopyPiece && kind == CWorkSpaceBar::kPiece) {
        pieces.push_back(static_cast<KPattern*>(pane->GetNodeTarget(node)));
    } else {
        return;
    }
    // Only after copying are the document marked modified and the view repainted.
    PToolPatternCut::CopyPattern(pieces);
    m_document.SetModifiedFlag();
    RepaintView();
}

void CMainFrame::RepaintView() {
    m_view.DelayEraseBkgnd(1);
    m_viewWidget->viewport()->update();
}

CStyleBitmapBar* CMainFrame::GetStylePane() const {
    return dynamic_cast<CStyleBitmapBar*>(FindPane(kStylePane));
}

void CMainFrame::OnInsertStylePicture() {
    static constexpr const char* kFilter = "图像文件(*.bmp)|*.bmp|所有文件(*.*)|*.*||";
    std::string path;
    if (!KUiService::Current().ChooseOpenFile(kFilter, "bmp", std::string(), path)) {
        return;
    }
    KFile file;
    // The file is opened only to check that it can be read; the pane is given the path.
    if (!file.Open(path)) {
        KPrompt::Message(DraftorDoc::kOpenFailed, DraftorDoc::kOpenCaption, KPrompt::IconEnum::Information);
        return;
    }
    if (CStyleBitmapBar* pane = GetStylePane()) {
        pane->SetPicture(QString::fromStdString(path));
    }
}

void CMainFrame::ApplyBitmapSkin() {
    const QString path =
        QString::fromStdString((KProgramFolder::Get() / "SysData" / "DraftorBackground.bmp").string());
    QPixmap skin;
    // The skin is set up at most once, and a missing or unreadable picture leaves the default
    // look.
    if (m_skin || !skin.load(path) || skin.isNull()) {
        return;
    }
    m_skin = new CBitmapVisualManager(skin, *this);
    // Parented to the frame, so it lives as long as the widgets using it.
    m_skin->setParent(this);
    // Every bar, the menu host, the menu bar, the status bar and every pane get the skin and
    // repaint.
    std::vector<QWidget*> bars{m_menuHost, menuBar(), statusBar()};
    for (const unsigned id : m_bars->GetBarIds()) {
        bars.push_back(m_bars->Find(id));
    }
    for (const auto& [id, pane] : m_panes) {
        bars.push_back(pane);
    }
    for (QWidget* bar : bars) {
        bar->setStyle(m_skin);
        bar->update();
    }
    update();
}

void CMainFrame::ShowSplashScreen(bool allowed) {
    // The splash shows at most once per frame, and only when allowed.
    if (!allowed || m_splashShown || m_splash) {
        return;
    }
    m_splashShown = true;
    const std::filesystem::path folder = KProgramFolder::Get() / "SysData";
    const KSystemSetting* setting = KGlobalData::GetSystemSetting();
    std::error_code error;
    // Music plays only when the setting asks for it, a player exists and the sound file is there.
    if (m_sound && setting && setting->StartMusic && std::filesystem::exists(folder / "DraftorSplash.wav", error)) {
        m_soundStarted = m_sound->PlayLoop((folder / "DraftorSplash.wav").string());
    }
    KFileBitmap picture;
    // A missing or invalid splash picture falls back to the built-in one.
    const QImage image = picture.LoadFromFile((folder / "DraftorSplash.bmp").string()) && picture.IsValid()
                             ? picture.GetImage()
                             : CSplashWnd::BuiltInPicture();
    m_splash = new CSplashWnd(image, this);
    m_splash->show();
    // Above the floating bars and panes too, which come up after it.
    m_floatingBars->KeepAbove(*m_splash);
    // Painted at once, so it shows before start-up work blocks the event loop.
    m_splash->repaint();
}

void CMainFrame::HideSplashScreen() {
    if (!m_splash) {
        return;
    }
    CSplashWnd* splash = m_splash;
    // The pointer is cleared first, so a call made while hiding does nothing; deleteLater lets a
    // call from inside the event filter finish before the window goes.
    m_splash = nullptr;
    splash->hide();
    splash->deleteLater();
    // Only sound this splash started is stopped.
    if (m_soundStarted && m_sound) {
        m_sound->Stop();
    }
    m_soundStarted = false;
    update();
}

void CMainFrame::OnViewCustomize() {
    // The customise dialog works on the bars and also gets the keyboard, user tools and user
    // images managers.
    KCustomizeDialog::Open(*m_bars, DraftorBarTable::kCustomize, *this,
                           {m_keys.get(), m_userTools.get(), m_userImages.get()});
}
