/*
 * Builds the main window around the document. The constructor makes every action by command id in
 * BuildMenus, then the bars, which look those actions up, then loads the saved bar layout and
 * registers the frame as the document's view host. All commands go through m_commands, so
 * InstallView can later give the view's handlers and checked states to ids that were created here
 * with no handler. UpdateActions gathers checked states from bar visibility, the m_checks
 * callbacks and the user-toolbar set, and runs again whenever bars, the pane or commands change.
 * An application-wide event filter offers the view's keys to the view first, and closing asks to
 * save the document and then saves the bar layout.
 */
#include "apps/traceboard/widgets/cmainframe.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QFileInfo>
#include <QImage>
#include <QCursor>
#include <QPixmap>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <memory>

#include "apps/traceboard/app/traceboardtitles.h"
#include "apps/traceboard/document/chxrinputmanagerdoc.h"
#include "apps/traceboard/view/chxrinputmanagerview.h"
#include "apps/traceboard/app/chxrinputmanagerapp.h"
#include "apps/traceboard/widgets/cpatlistbar.h"
#include "apps/traceboard/widgets/cpatlistwnd.h"
#include "apps/traceboard/widgets/cpieceinfodlg.h"
#include "apps/traceboard/widgets/crotatedlg.h"
#include "apps/traceboard/widgets/csyssettingdlg.h"
#include "apps/traceboard/widgets/traceboardbarpictures.h"
#include "apps/traceboard/widgets/traceboardviewprinter.h"
#include "digitizer/piece/kdlayer.h"
#include "digitizer/tools/kdigiticons.h"
#include "core/widgets/view/kviewwidget.h"
#include "platform/ui/kfilechooser.h"
#include "platform/widgets/kaboutdialog.h"
#include "platform/widgets/kbuttondragger.h"
#include "platform/widgets/kcustomizedialog.h"
#include "platform/widgets/klockindicators.h"
#include "platform/widgets/kfloatingbars.h"
#include "platform/widgets/kmenubarhost.h"
#include "platform/widgets/kscreenpointer.h"

namespace {
// Converts from UTF-8 so the Chinese labels in this file keep their characters.
QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Only these keys reach the view handler: the four arrows and F1 through F6 inclusive, since Qt
// numbers the function keys consecutively.
bool IsViewKey(int key) {
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up ||
           key == Qt::Key_Down || (key >= Qt::Key_F1 && key <= Qt::Key_F6);
}
}  // namespace

CMainFrame::CMainFrame(CHXRInputManagerDoc& document, QWidget* parent)
    : QMainWindow(parent),
      m_document(document),
      m_recentFiles(QString::fromUtf8(TraceboardTitles::kSettingsName), QStringLiteral("Traceboard"),
                    TraceboardTitles::kRecentFileCount, Text("最近文件")) {
    setObjectName(QStringLiteral("CMainFrame"));
    // A plain centre until the view takes it.
    auto* centre = new QWidget(this);
    centre->setAutoFillBackground(true);
    setCentralWidget(centre);
    // Menus come before bars: BuildBars dereferences FindAction for every pictured command and
    // every default button, so those actions must already exist, and m_bars must exist before
    // LoadFrom below.
    BuildMenus();
    BuildBars();
    // Floating bars and panes come up above the window, as its transients.
    new KFloatingBars(*this);
    // The user toolbars, the edited buttons and the bars' places live in the
    // program's settings.
    m_bars->LoadFrom(Text(TraceboardTitles::kSettingsName), QStringLiteral("Traceboard"), true);
    // Undone in the destructor, so the document never calls back into a destroyed frame.
    m_document.SetViewHost(this);
    UpdateTitle();
    UpdateActions();
    // Filters every object in the application, so a view key is seen here before whichever widget
    // has the focus gets it.
    qApp->installEventFilter(this);
}

CMainFrame::~CMainFrame() {
    // Hidden first: QWidget's destructor would otherwise close a shown
    // window through this class's closeEvent after this part is gone.
    hide();
    // The filter, the document's host pointer and the view's frame pointer and pointer hooks are
    // cleared before the members go; the hooks capture this window's viewport.
    qApp->removeEventFilter(this);
    m_document.SetViewHost(nullptr);
    if (m_view) {
        m_view->SetFrame(nullptr);
        m_view->SetPointerHooks({});
    }
}

// Only the text before the first tab becomes the action's name, e.g. "A\tB" gives "A"; text with
// no tab is kept whole.
QAction* CMainFrame::AddAction(unsigned id, const QString& text, std::function<void()> handler) {
    return m_commands.Add(id, text.section(QLatin1Char('\t'), 0, 0), std::move(handler));
}

void CMainFrame::SetCommandHandler(unsigned id, std::function<void()> handler) {
    m_commands.SetHandler(id, std::move(handler));
}

QAction* CMainFrame::FindAction(unsigned id) const { return m_commands.Find(id); }

// Valid only once BuildMenus has made m_menuHost.
QMenuBar* CMainFrame::menuBar() const { return m_menuHost->GetMenuBar(); }

bool CMainFrame::RunCommand(unsigned id) { return m_commands.Run(id); }

void CMainFrame::BuildMenus() {
    m_menuHost = new KMenuBarHost(*this, Text("菜单"));
    // Bars and panes carry their command id as object name, as the actions do.
    menuBar()->setObjectName(QString::number(kCmdMenuBar));

    QMenu* file = menuBar()->addMenu(Text("文件(&F)"));
    m_fileMenu = file;
    QAction* create = AddAction(kCmdNew, Text("新建(&N)"), [this] { OnNew(); });
    create->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    QAction* open = AddAction(kCmdOpen, Text("打开(&O)..."), [this] { OnOpen(); });
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    QAction* save = AddAction(kCmdSave, Text("保存(&S)"), [this] {
        // The path joins the recent files only when the save succeeded; the title is refreshed
        // either way.
        if (m_document.DoFileSave()) m_recentFiles.Add(QString::fromStdString(m_document.GetPathName()));
        UpdateTitle();
    });
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    file->addAction(create);
    file->addAction(open);
    file->addAction(save);
    file->addAction(AddAction(kCmdSaveAs, Text("另存为(&A)..."), [this] {
        if (m_document.DoSaveAs()) m_recentFiles.Add(QString::fromStdString(m_document.GetPathName()));
        UpdateTitle();
    }));
    // The settings and the connection are the view's and the dialogs'.
    file->addAction(AddAction(32811, Text("系统设置")));
    file->addSeparator();
    file->addAction(AddAction(32781, Text("数字化仪设置...")));
    file->addAction(AddAction(32771, Text("数字化仪连接...")));
    file->addSeparator();
    // Each recent slot gets id kCmdFirstRecent + place, e.g. place 2 gives 57618; choosing it
    // calls OpenFile with the stored path.
    m_recentFiles.AddItems(
        *file,
        [this](int place, std::function<void()> open) {
            return AddAction(kCmdFirstRecent + static_cast<unsigned>(place), Text("最近文件"), std::move(open));
        },
        [this](const QString& path) { OpenFile(path); });
    file->addSeparator();
    file->addAction(AddAction(kCmdExit, Text("退出(&X)"), [this] { close(); }));

    QMenu* view = menuBar()->addMenu(Text("查看(&V)"));
    QAction* toolBar = AddAction(kCmdToolBar, Text("工具栏(&T)"),
                                 [this] { m_toolBar->setVisible(!m_toolBar->isVisible()); });
    QAction* statusBarAction = AddAction(kCmdStatusBar, Text("状态栏(&S)"),
                                         [this] { statusBar()->setVisible(!statusBar()->isVisible()); });
    QAction* pane = AddAction(kCmdPiecePane, Text("裁片中心"),
                              [this] { m_pane->setVisible(!m_pane->isVisible()); });
    // Checkable so UpdateActions can mirror whether the bar or pane is shown.
    for (QAction* action : {toolBar, statusBarAction, pane}) {
        action->setCheckable(true);
        view->addAction(action);
    }

    // The tools are the view's.
    QMenu* tools = menuBar()->addMenu(Text("工具"));
    tools->addAction(AddAction(32772, Text("输入")));
    tools->addAction(AddAction(32773, Text("套排输入")));
    tools->addAction(AddAction(32776, Text("编辑")));
    tools->addAction(AddAction(32778, Text("矫正")));
    tools->addAction(AddAction(32779, Text("放缩")));
    tools->addAction(AddAction(32780, Text("满屏")));
    tools->addAction(AddAction(32775, Text("删除")));
    // No menu item; it is reachable from the main toolbar's default buttons.
    AddAction(32777, Text("旋转"));

    QMenu* help = menuBar()->addMenu(Text("帮助(&H)"));
    help->addAction(AddAction(kCmdAbout, Text("关于数字化仪(&A)..."), [this] { OnAbout(); }));

    // Keys without a menu item: print is the view's; undo does nothing.
    QAction* print = AddAction(kCmdPrint, Text("打印"));
    print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    // An empty handler rather than none, so the action and its two shortcuts have a handler that
    // does nothing.
    QAction* undo = AddAction(kCmdUndo, Text("撤消"), [] {});
    undo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)});
    AddAction(57608, Text("直接打印"));
    AddAction(57609, Text("打印预览"));
    AddAction(57644, Text("重复"));
}

// Every command in TraceboardBarPictures::kTable must already have an action, since FindAction's
// result is dereferenced unchecked.
void CMainFrame::BuildBars() {
    m_toolBar = addToolBar(Text("主工具条"));
    m_toolBar->setObjectName(QString::number(kCmdToolBar));
    m_toolBar->setIconSize(QSize(16, 16));
    // The buttons show their pictures; their names become the status-bar
    // prompts and the tooltips, which the view may make more telling.
    for (const KToolbarPainter::Entry& entry : TraceboardBarPictures::kTable) {
        QAction& action = *FindAction(entry.command);
        KToolbarPainter::Dress(action, entry.picture, KToolbarPainter::NameOf(action.text()));
    }
    KToolBarSet::Hooks hooks;
    // User toolbars copy the main toolbar's 16×16 icon size.
    hooks.makeBar = [this](unsigned, const QString& title) {
        auto* bar = new QToolBar(title, this);
        bar->setIconSize(m_toolBar->iconSize());
        return bar;
    };
    hooks.action = [this](unsigned id) { return FindAction(id); };
    // The recent files are no commands to put on a bar.
    hooks.notCommand = [](unsigned id) {
        // Excludes the half-open range of recent-file ids, kCmdFirstRecent up to kCmdFirstRecent +
        // kRecentFileCount.
        return id >= kCmdFirstRecent && id < kCmdFirstRecent + static_cast<unsigned>(TraceboardTitles::kRecentFileCount);
    };
    // The pane comes after the bar.
    hooks.changed = [this] {
        // The guard covers calls made while BuildBars runs, before the pane exists; UpdateActions
        // dereferences m_pane.
        if (m_pane) UpdateActions();
    };
    // The user-toolbar ids span 32793 to 32802, so the set gets ten slots.
    m_bars = std::make_unique<KToolBarSet>(*this, kCmdFirstUserToolbar,
                                           kCmdLastUserToolbar - kCmdFirstUserToolbar + 1, std::move(hooks));
    m_bars->AddBar(kCmdToolBar, m_toolBar,
                   {kCmdNew, kCmdOpen, kCmdSave, 32779u, 32780u, 0u, 32772u, 32773u, 32776u, 32775u, 0u, 32777u});
    m_bars->Reset(kCmdToolBar);
    // The dragger works on the bar set, so it is made only after the bar set holds the main
    // toolbar.
    m_dragger = std::make_unique<KButtonDragger>(*m_bars);

    statusBar()->setObjectName(QString::number(kCmdStatusBar));
    statusBar()->showMessage(QString());
    new KLockIndicators(*statusBar(), {KLockIndicators::Lock::kCaps, KLockIndicators::Lock::kNum,
                                       KLockIndicators::Lock::kScroll});

    m_pane = new CPatListBar(m_document.GetLayer(), this);
    m_pane->setObjectName(QString::number(kCmdPiecePane));
    m_pane->setAllowedAreas(Qt::AllDockWidgetAreas);
    addDockWidget(Qt::LeftDockWidgetArea, m_pane);
    // The pane starts 200 pixels wide.
    resizeDocks({m_pane}, {200}, Qt::Horizontal);

    // A right click on a bar: the "DUMMY" menu, its user-toolbar items
    // standing for the user toolbars that exist.
    m_barMenu = new QMenu(QStringLiteral("DUMMY"), this);
    m_barMenu->addAction(FindAction(kCmdPiecePane));
    m_barMenu->addAction(AddAction(kCmdCustomize, Text("定制界面"),
                                   [this] { KCustomizeDialog::Open(*m_bars, kCmdCustomize, *this); }));
    // One checkable item per user-toolbar id; UpdateUserToggles later matches them by the same
    // placeholder text.
    for (unsigned id = kCmdFirstUserToolbar; id <= kCmdLastUserToolbar; ++id) {
        QAction* item = AddAction(id, QStringLiteral("<User Toolbar>"), [this, id] { m_bars->ToggleUserBar(id); });
        item->setCheckable(true);
        m_barMenu->addAction(item);
    }
    for (QWidget* bar : std::initializer_list<QWidget*>{menuBar(), m_toolBar, statusBar()}) {
        bar->setContextMenuPolicy(Qt::CustomContextMenu);
        // Checked states are refreshed before the menu shows, so they reflect the bars as they are
        // now.
        connect(bar, &QWidget::customContextMenuRequested, this, [this, bar](const QPoint& at) {
            UpdateActions();
            m_barMenu->popup(bar->mapToGlobal(at));
        });
    }
    // Closing or showing the pane by any means keeps its menu check in step.
    connect(m_pane, &QDockWidget::visibilityChanged, this, [this] { UpdateActions(); });
}

// A fresh menu that shares the bar menu's actions; QMenu does not own added actions, so the caller
// deleting it leaves them in place.
QMenu* CMainFrame::createPopupMenu() {
    UpdateActions();
    auto* menu = new QMenu(m_barMenu->title(), this);
    menu->addActions(m_barMenu->actions());
    return menu;
}

void CMainFrame::UpdateActions() {
    // isHidden, not isVisible: the states hold before the window is shown.
    FindAction(kCmdToolBar)->setChecked(!m_toolBar->isHidden());
    FindAction(kCmdStatusBar)->setChecked(!statusBar()->isHidden());
    FindAction(kCmdPiecePane)->setChecked(!m_pane->isHidden());
    // Each id in m_checks has an action, because SetCheckHandler stores only ids FindAction finds.
    for (const auto& [id, checked] : m_checks) FindAction(id)->setChecked(checked());
    // m_bars is null until BuildBars makes it.
    if (m_bars) {
        m_bars->UpdateUserToggles([this](unsigned id) { return FindAction(id); }, QStringLiteral("<User Toolbar>"));
    }
}

// An unknown id is ignored; a second call for the same id replaces the earlier callback.
void CMainFrame::SetCheckHandler(unsigned id, std::function<bool()> checked) {
    QAction* action = FindAction(id);
    if (!action) return;
    action->setCheckable(true);
    m_checks[id] = std::move(checked);
    UpdateActions();
}

void CMainFrame::InstallView(CHXRInputManagerView& view) {
    m_view = &view;
    m_viewWidget = new KViewWidget(view, this);
    m_viewWidget->setObjectName(QStringLiteral("CHXRInputManagerView"));
    // The pointer follows the puck through KScreenPointer (tests record it);
    // the tools' cursor pictures are the library's, hot spot in the middle.
    QWidget* viewport = m_viewWidget->viewport();
    const auto showCursor = [viewport](unsigned id) {
        const QImage icon = KDigitIcons::GetIcon(id);
        // A missing icon falls back to the arrow; otherwise the hot spot is the icon's centre,
        // e.g. 32×32 gives (16,16).
        viewport->setCursor(icon.isNull() ? QCursor(Qt::ArrowCursor)
                                          : QCursor(QPixmap::fromImage(icon), icon.width() / 2, icon.height() / 2));
    };
    view.SetPointerHooks({[viewport](KDevicePoint client) {
                              KScreenPointer::SetPos(viewport->mapToGlobal(QPoint(client.x, client.y)));
                          },
                          showCursor});
    // Shows the current tool's cursor at once rather than waiting for the next tool change.
    showCursor(view.GetCursorIcon());
    setCentralWidget(m_viewWidget);
    view.SetFrame(this);
    using View = CHXRInputManagerView;
    // One tool is current: a menu marks it as one of a set, which leaves no
    // empty check box beside a tool without a picture (矫正).
    auto* currentTool = new QActionGroup(this);
    // At most one tool is checked, and none is allowed.
    currentTool->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (unsigned id : {View::kCmdInput, View::kCmdDoubleInput, View::kCmdEdit, View::kCmdZoom,
                        View::kCmdDelete, View::kCmdCorrect}) {
        // Each tool gets both a handler and a checked state, so UpdateActions follows the view's
        // current tool.
        SetCommandHandler(id, [&view, id] { view.OnToolCommand(id); });
        SetCheckHandler(id, [&view, id] { return view.IsToolChecked(id); });
        currentTool->addAction(FindAction(id));
    }
    FindAction(View::kCmdZoom)->setToolTip(Text("放大镜"));
    FindAction(View::kCmdCorrect)->setToolTip(Text("丝绺线矫正裁片"));
    FindAction(View::kCmdZoomFull)->setToolTip(Text("全屏放缩"));
    SetCommandHandler(View::kCmdZoomFull, [&view] { view.OnZoomFull(); });
    SetCommandHandler(View::kCmdDigitSetting, [&view] { view.OnDigitSetting(); });
    SetCommandHandler(kCmdPrint, [&view] { TraceboardViewPrinter::Print(view); });
    SetCommandHandler(View::kCmdPrintDirect, [&view] { TraceboardViewPrinter::PrintDirect(view); });
    SetCommandHandler(View::kCmdPrintPreview, [&view] { TraceboardViewPrinter::Preview(view); });
    SetCommandHandler(View::kCmdRedo, [] {});
    SetCommandHandler(View::kCmdRotate, [this, &view] { CRotateDlg::Run(view, this); });
    SetCommandHandler(View::kCmdSystemSetting, [this, &view] {
        // The view is redrawn only when the dialog reports a change.
        if (CSysSettingDlg::Run(view.GetProcess().GetSystemSetting().viewColour, this)) {
            view.DelayEraseBkgnd(1);
        }
    });
    CPatListWnd* list = m_pane->GetList();
    list->SetOnSelected([&view] { view.DelayEraseBkgnd(1); });
    list->SetOnEdit([this, &view] {
        KDLayer& layer = m_document.GetLayer();
        // The edit dialog opens only while a piece is selected.
        if (KDPattern* piece = layer.GetSelectedDPattern()) {
            CPieceInfoDlg::Run(layer, *piece, view.GetProcess().GetGroupNames(), this);
        }
    });
    // Qt key codes are converted to the view's own key codes before the view sees them.
    SetViewKeyHandler([&view](int key) { return view.OnFrameKey(KViewWidget::VirtualKey(key)); });
}

// Does nothing while no view is installed.
void CMainFrame::ZoomFull() {
    if (m_view) m_view->OnZoomFull();
}

void CMainFrame::SetStatusText(const std::string& text) {
    statusBar()->showMessage(QString::fromStdString(text));
}

void CMainFrame::RefreshPieces(bool toEnd) {
    m_pane->Refresh(toEnd);
}

QDockWidget* CMainFrame::GetPiecePane() const {
    return m_pane;
}

void CMainFrame::ViewInitialUpdate() {
    if (m_view) m_view->OnInitialUpdate();
}

// Does not ask to save; OnNew does that first.
bool CMainFrame::NewDocument() {
    if (!m_document.OnNewDocument()) return false;
    ViewInitialUpdate();
    UpdateTitle();
    UpdateActions();
    return true;
}

void CMainFrame::OnNew() {
    // A false result stops the new document, leaving the current one as it is.
    if (!m_document.SaveModified()) return;
    NewDocument();
}

void CMainFrame::OnOpen() {
    if (!m_document.SaveModified()) return;
    std::string path;
    // A cancelled chooser leaves the document unchanged.
    if (!KFileChooser::Open(TraceboardTitles::kFileFilter, TraceboardTitles::kFileExtension, path)) {
        return;
    }
    OpenFile(QString::fromStdString(path));
}

// The recent list and the title change only after a successful open.
bool CMainFrame::OpenFile(const QString& path) {
    if (!m_document.OnOpenDocument(path.toStdString())) return false;
    ViewInitialUpdate();
    m_recentFiles.Add(path);
    UpdateTitle();
    return true;
}

void CMainFrame::OnAbout() {
    KAboutDialog about(Text(TraceboardTitles::kAboutCaption), Text(TraceboardTitles::kAboutText), QString(), this);
    about.exec();
}

void CMainFrame::UpdateTitle() {
    const std::string& path = m_document.GetPathName();
    // An empty path shows the new-file name; otherwise only the file name, e.g. "/a/b/x.ext" gives
    // "x.ext - " followed by the application title.
    const QString name = path.empty() ? Text(TraceboardTitles::kNewFileName)
                                      : QFileInfo(QString::fromStdString(path)).fileName();
    setWindowTitle(name + QStringLiteral(" - ") + Text(TraceboardTitles::kAppTitle));
}

// The bar layout is saved only when the close goes ahead.
void CMainFrame::closeEvent(QCloseEvent* event) {
    if (!m_document.SaveModified()) {
        event->ignore();
        return;
    }
    m_bars->SaveTo(Text(TraceboardTitles::kSettingsName), QStringLiteral("Traceboard"), true);
    event->accept();
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    // The frame sees the view's keys first, but only those meant for it.
    if (event->type() == QEvent::KeyPress && m_viewKeys) {
        auto* widget = qobject_cast<QWidget*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        // Only keys aimed at widgets in this window, that the view claims, and that the handler
        // returns true for are consumed; all others are delivered as usual.
        if (widget && widget->window() == this && IsViewKey(key->key()) && m_viewKeys(key->key())) {
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
