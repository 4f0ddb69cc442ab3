#include "apps/layplan/widgets/cmainframe.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QScreen>
#include <QTabWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QThread>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>

#include "apps/layplan/app/layplantitles.h"
#include "apps/layplan/document/layplandoc.h"
#include "apps/layplan/view/layplanmarkinfo.h"
#include "apps/layplan/widgets/carrangebar.h"
#include "apps/layplan/widgets/cbackgroundvisualmanager.h"
#include "apps/layplan/widgets/cbcgmtoolbar.h"
#include "apps/layplan/widgets/cbcgtranstoolbar.h"
#include "apps/layplan/widgets/cinfobar.h"
#include "apps/layplan/widgets/clooktitlebar.h"
#include "apps/layplan/widgets/csplashwnd.h"
#include "apps/layplan/widgets/kpdpreviewchooser.h"
#include "platform/widgets/kbuttondragger.h"
#include "platform/widgets/kfloatingbars.h"
#include "platform/widgets/kfloatingpanes.h"
#include "platform/widgets/klockindicators.h"
#include "platform/widgets/kmenubarhost.h"
#include "platform/widgets/klayoutrestore.h"
#include "apps/layplan/widgets/layplanbarpictures.h"
#include "apps/layplan/widgets/layplanicon.h"
#include "apps/layplan/widgets/layplansettings.h"
#include "core/draw/bitmap/kfilebitmap.h"
#include "core/model/registry/kglobaldata.h"
#include "marker/model/maker/kcommand.h"
#include "marker/model/maker/kmaker.h"
#include "platform/widgets/kaboutdialog.h"
#include "platform/widgets/kcustomizedialog.h"
#include "platform/widgets/kdialogrunner.h"
#include "platform/widgets/kkeyboardmanager.h"
#include "platform/widgets/kusertools.h"
#include "platform/widgets/ksoundplayer.h"

namespace {
QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// Toolbar buttons by resource, 0 a separator.
const std::vector<unsigned> kBasicButtons = {
    57600, 57601, 57603, 57643, 57644, 32830, 32831, 0,    5016, 5001, 5002, 5003, 0,
    5004,  5005,  5006,  5007,  5008,  5009,  5010,  5012, 32887, 0,   32852, 32853, 5013};
const std::vector<unsigned> kTransformButtons = {4201, 4202, 4203, 4204,  4205, 4206, 4207,
                                                 4208, 4209, 4216, 4217,  32912, 4210, 4211,
                                                 4212, 4213, 4214, 4215, 32882};
const std::vector<unsigned> kGridButtons = {4235, 4231, 4232, 4233, 4234};
// Pictures on the buttons of a bar. The view names its commands later; the
// tooltips follow.
void DressButtons(QToolBar& bar) {
    bar.setIconSize(QSize(KToolbarPainter::kWidth, KToolbarPainter::kHeight));
    for (QAction* action : bar.actions()) {
        const auto picture = KToolbarPainter::Find(LayplanBarPictures::kTable, action->objectName().toUInt());
        if (picture != KToolbarPainter::Picture::kNone) KToolbarPainter::Dress(*action, picture);
    }
}
// The older settings file is taken over before the first read.
QString SettingsOrganization() {
    LayplanSettings::TakeOverOlder();
    return LayplanSettings::Organization();
}
// Menu items of the view's commands that no bar or key reaches, by the
// command table's menu texts; 0 a separator.
struct MenuItem {
    unsigned id;
    const char* text;
};
constexpr MenuItem kImportItems[] = {{32906, "导入DXF文件..."}, {32909, "设置背景排料"}};
constexpr MenuItem kOutputItems[] = {
    {5015, "输出小排料图..."}, {32911, "输出BMP图像..."}, {0, nullptr}, {57608, "打印"}, {57609, "打印预览"}};
constexpr MenuItem kSettingItems[] = {
    {32829, "系统设置"},   {32888, "设置网格"},     {0, nullptr},        {32890, "任意排"},
    {32891, "网格格点排"}, {32892, "网格中心排"},   {32893, "混合排"},   {32915, "条格线吸附"},
    {0, nullptr},          {32904, "排料输出模式"}, {32905, "打样输出模式"}, {0, nullptr},
    {32908, "填充翻片色"}};
constexpr MenuItem kToolItems[] = {{32910, "分段测量"}, {32900, "裁片对折"}, {0, nullptr}, {32884, "单位换算"}};
// Marker commands that change what the windows of pieces to place show.
constexpr unsigned kCmdMarkerLoaded = 2;
constexpr unsigned kCmdPlacementsChanged = 23;
}  // namespace

CMainFrame::CMainFrame(LayplanDoc& document, QWidget* parent)
    : CMainFrame(document, Options{}, parent) {}

CMainFrame::CMainFrame(LayplanDoc& document, const Options& options, QWidget* parent)
    : QMainWindow(parent),
      m_document(document),
      m_recentFiles(SettingsOrganization(), LayplanSettings::Application(),
                    LayplanTitles::kRecentFileCount, Text("最近文件")),
      m_options(options) {
    setObjectName(QStringLiteral("CMainFrame"));
    m_previousFolders = KFolderChooser::Installed();
    KFolderChooser::Install(&m_folders);
    m_commands.SetGuard(
        KCommandGuard(LayplanTitles::kAppTitle, [this] { return m_document.WatchCommand(); }));
    auto* centre = new QWidget(this);
    centre->setAutoFillBackground(true);
    setCentralWidget(centre);
    setAcceptDrops(true);
    m_statusPane = new QLabel(this);
    m_statusPane->setObjectName(QStringLiteral("0"));
    statusBar()->addWidget(m_statusPane, 1);
    new KLockIndicators(*statusBar(), {KLockIndicators::Lock::kCaps});
    BuildMenus();
    BuildBars();
    BuildCommandMenus();
    // Floating bars and panes come up above the window, as its transients.
    m_floatingBars = new KFloatingBars(*this);
    // The user's tools are commands like the others; the program's keys are
    // the defaults of the user's.
    m_userTools = std::make_unique<KUserTools>(m_commands, LayplanSettings::Organization(), LayplanSettings::Application());
    m_keys = std::make_unique<KKeyboardManager>([this](unsigned id) { return FindAction(id); },
                                                LayplanSettings::Organization(), LayplanSettings::Application());
    m_keys->AdoptAll(m_commands.Actions());
    m_document.SetFrameHost(this);
    UpdateTitle();
    UpdateActions();
    BuildLook();
    // The user toolbars and the edited buttons live in the program's settings.
    m_bars->LoadFrom(LayplanSettings::Organization(), LayplanSettings::Application());
    KCommand::SetMainWindowSink([this](const KCommand& command) {
        // An automatic run's worker ends with a command: the windows take it
        // on their own thread, after the worker has let go of the bed.
        if (QThread::currentThread() != thread()) {
            QMetaObject::invokeMethod(
                this, [this, number = command.GetCommand()] { OnUserCommand(number); },
                Qt::QueuedConnection);
            return;
        }
        OnUserCommand(command.GetCommand());
    });
    // Escape is the window's own, in every child window too.
    qApp->installEventFilter(this);
    // The period is read once; a change takes effect at the next start.
    const int64_t minutes = std::max(m_document.GetMaker().GetSystemVar()->GetAutoSaveTime(), 1);
    // A period past what a timer holds waits as long as one can.
    m_autoSaveTimer.setInterval(
        static_cast<int>(std::min<int64_t>(minutes * 60000, std::numeric_limits<int>::max())));
    connect(&m_autoSaveTimer, &QTimer::timeout, this, [this] { OnAutoSaveTimer(); });
    m_autoSaveTimer.start();
}

CMainFrame::~CMainFrame() {
    qApp->removeEventFilter(this);
    KCommand::SetMainWindowSink({});
    if (KFolderChooser::Installed() == &m_folders) KFolderChooser::Install(m_previousFolders);
    delete m_splash;
    // Hidden first: QWidget's destructor would otherwise close a shown
    // window through this class's closeEvent after this part is gone.
    hide();
    m_document.SetFrameHost(nullptr);
}

CSplashWnd* CMainFrame::GetSplash() const { return m_splash; }

void CMainFrame::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (m_shownOnce) return;
    m_shownOnce = true;
    LoadLayout();
    // The floating pane shows once the window is mapped, as its transient
    // above it, and once the window's layout has run.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_infoBar->setVisible(m_showInfoPane);
            PlaceInfoPane();
            // The start-up picture stays on top of the window's own.
            if (m_splash) m_splash->raise();
        },
        Qt::QueuedConnection);
}

void CMainFrame::ShowSplash() {
    if (!m_options.showSplash || m_splash) return;
    m_options.showSplash = false;
    const KMSystemVariable* settings = m_document.GetMaker().GetSystemVar();
    m_splash = new CSplashWnd(KGlobalData::GetSysExePath(), settings->GetSing() != 0,
                              m_options.sound ? m_options.sound() : nullptr, this);
    m_splash->show();
    // Above the floating bars and panes too, which come up after it.
    m_floatingBars->KeepAbove(*m_splash);
}

void CMainFrame::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // After the move that may come with it (maximising).
    if (m_shownOnce && m_infoPaneInView) {
        QMetaObject::invokeMethod(this, [this] { PlaceInfoPane(); }, Qt::QueuedConnection);
    }
}

void CMainFrame::PlaceInfoPane() {
    QRect area;
    if (m_infoPaneInView) {
        // Inside the centre (the view), clear of the menu and the toolbars.
        const QWidget* centre = centralWidget();
        if (centre) area = QRect(centre->mapToGlobal(QPoint(0, 0)), centre->size());
    } else {
        const QScreen* screen = QGuiApplication::screenAt(m_infoBar->frameGeometry().center());
        if (!screen) screen = this->screen();
        if (screen) area = screen->availableGeometry();
    }
    m_infoBar->FitInto(area, kInfoPaneRect.size());
}

CLookToolBar* CMainFrame::GetBasicBar() const { return m_basicBar; }

CLookToolBar* CMainFrame::GetTransformBar() const { return m_transformBar; }

QAction* CMainFrame::ToolbarAction(unsigned id) {
    // The document's commands keep their menu actions; the view's commands
    // (the marker tools and transforms among them) wait disabled for its
    // command table.
    if (QAction* existing = FindAction(id)) return existing;
    return AddAction(id, QString::number(id));
}

QAction* CMainFrame::AddToggle(unsigned id, const QString& text, QWidget* bar) {
    QAction* toggle = AddAction(id, text, [bar] { bar->setVisible(!bar->isVisible()); });
    toggle->setCheckable(true);
    toggle->setChecked(true);
    return toggle;
}

void CMainFrame::BuildBars() {
    const auto actionOf = [this](unsigned id) { return ToolbarAction(id); };
    m_basicBar = new CBCGMToolBar(kBasicBar, [this](unsigned id) {
        if (QAction* action = FindAction(id); action && action->isEnabled()) action->trigger();
    }, this);
    m_basicBar->Load(kBasicButtons, actionOf);
    addToolBar(Qt::TopToolBarArea, m_basicBar);
    m_gridBar = new CLookToolBar(Text("网格工具"), kGridBar, this);
    m_gridBar->Load(kGridButtons, actionOf);

    setDockNestingEnabled(true);
    m_arrangeBar = new CArrangeBar(m_document.GetMaker(), this);
    addDockWidget(Qt::BottomDockWidgetArea, m_arrangeBar);
    resizeDocks({m_arrangeBar}, {150}, Qt::Vertical);
    m_infoBar = new CInfoBar(this);
    addDockWidget(Qt::RightDockWidgetArea, m_infoBar);
    // Floating maps its window at once, before the main window's: the
    // window manager would give it the focus. Held off the screen until the
    // floating bars are lifted after the window's show.
    m_infoBar->setAttribute(Qt::WA_DontShowOnScreen);
    m_infoBar->setFloating(true);
    m_infoBar->setGeometry(kInfoPaneRect);
    // Floating shows it at once, a window of its own without an owner that
    // the main window would cover: it waits for the main window's show.
    m_infoBar->hide();

    m_transformBar = new CBCGTRANSToolBar(kTransformBar, this);
    m_transformBar->Load(kTransformButtons, actionOf);
    // Docked in the order basic, transform, grid; the basic bar has a row of
    // its own, so that its marking controls show on a narrow screen.
    addToolBar(Qt::TopToolBarArea, m_transformBar);
    addToolBar(Qt::TopToolBarArea, m_gridBar);
    insertToolBarBreak(m_transformBar);
    m_basicBar->OnReset();
    m_transformBar->OnReset();
    m_bars = std::make_unique<KToolBarSet>(*this, kFirstUserBar, kUserBarCount, BarHooks());
    m_dragger = std::make_unique<KButtonDragger>(*m_bars);
    m_bars->AddBar(kBasicBar, m_basicBar, kBasicButtons);
    m_bars->AddBar(kTransformBar, m_transformBar, kTransformButtons);
    // Buttons move onto and off the grid bar too; the customising sheet
    // offers only the other two.
    m_bars->AddBar(kGridBar, m_gridBar, kGridButtons, KToolBarSet::Offer::kNotInDialog);
    for (CLookToolBar* bar : {static_cast<CLookToolBar*>(m_basicBar),
                              static_cast<CLookToolBar*>(m_transformBar), m_gridBar}) {
        DressButtons(*bar);
    }

    // Before the help menu.
    auto* view = new QMenu(Text("查看(&V)"), menuBar());
    menuBar()->insertMenu(menuBar()->actions().last(), view);
    view->addAction(AddToggle(kBasicBar, Text("工 具 栏"), m_basicBar));
    view->addAction(AddToggle(kTransformBar, Text("变换工具"), m_transformBar));
    view->addAction(AddToggle(kGridBar, Text("网格工具"), m_gridBar));
    view->addAction(AddToggle(kPiecePane, Text("裁 片 栏"), m_arrangeBar));
    view->addAction(AddToggle(kInfoPane, Text("排料信息"), m_infoBar));
    QAction* full = AddAction(kCmdFullScreen, Text("全屏"), [this] { SetFullScreen(!m_fullScreen); });
    full->setCheckable(true);
    full->setShortcut(QKeySequence(Qt::Key_F12));
    full->setShortcutContext(Qt::ApplicationShortcut);
    view->addAction(full);
    view->addSeparator();
    view->addAction(AddAction(kCmdCustomize, Text("定制界面..."),
                              [this] {
                                  KCustomizeDialog::Open(*m_bars, kCmdCustomize, *this,
                                                         {m_keys.get(), m_userTools.get()});
                              }));
    for (unsigned id = kFirstUserBar; id < kFirstUserBar + kUserBarCount; ++id) {
        AddAction(id, Text("用户工具栏"), [this, id] { m_bars->ToggleUserBar(id); })->setCheckable(true);
    }
    connect(view, &QMenu::aboutToShow, this, [this] { UpdateActions(); });
}

void CMainFrame::BuildCommandMenus() {
    // Into a menu before the item (at its end without one); the view brings
    // the handlers and the ticks.
    const auto fill = [this](QMenu& menu, QAction* before, std::span<const MenuItem> items) {
        for (const MenuItem& item : items) {
            if (item.id == 0) {
                menu.insertSeparator(before);
            } else {
                QAction* action = FindAction(item.id);
                menu.insertAction(before, action ? action : AddAction(item.id, Text(item.text)));
            }
        }
    };
    // Imports after the design files' commands, exports and printing after
    // the plotting.
    QMenu& file = *menuBar()->actions().front()->menu();
    const auto after = [&file](QAction* item) {
        const QList<QAction*> items = file.actions();
        const qsizetype place = items.indexOf(item) + 1;
        return place > 0 && place < items.size() ? items[place] : nullptr;
    };
    fill(file, after(FindAction(LayplanDoc::kCmdUpdate)), kImportItems);
    fill(file, after(FindAction(kCmdPlot)), kOutputItems);
    // Before the help menu.
    QAction* help = menuBar()->actions().last();
    auto* settings = new QMenu(Text("设置(&S)"), menuBar());
    menuBar()->insertMenu(help, settings);
    fill(*settings, nullptr, kSettingItems);
    auto* tools = new QMenu(Text("工具(&T)"), menuBar());
    menuBar()->insertMenu(help, tools);
    fill(*tools, nullptr, kToolItems);
    for (const QMenu* menu : {&file, settings, tools}) {
        connect(menu, &QMenu::aboutToShow, this, [this] { UpdateActions(); });
    }
}

KToolBarSet::Hooks CMainFrame::BarHooks() {
    KToolBarSet::Hooks hooks;
    hooks.makeBar = [this](unsigned id, const QString& title) {
        auto* bar = new CLookToolBar(title, id, this);
        bar->SetLook(m_look);
        return bar;
    };
    hooks.action = [this](unsigned id) { return ToolbarAction(id); };
    // The combo boxes stay where they are; the view fills them once.
    hooks.isControl = [](unsigned id) {
        return id == CBCGMToolBar::kModeCombo || id == CBCGMToolBar::kBedCombo ||
               id == CBCGTRANSToolBar::kAngleCombo || id == CBCGTRANSToolBar::kStepCombo;
    };
    hooks.makeControl = [this](unsigned id) { return MakeBarControl(id); };
    // The recent files are no commands to put on a bar.
    hooks.notCommand = [](unsigned id) {
        return id >= kCmdFirstRecent && id < kCmdFirstRecent + static_cast<unsigned>(LayplanTitles::kRecentFileCount);
    };
    hooks.afterReset = [](unsigned, QToolBar* bar) {
        if (auto* own = dynamic_cast<CLookToolBar*>(bar)) own->OnReset();
    };
    hooks.changed = [this] { UpdateActions(); };
    return hooks;
}

QComboBox* CMainFrame::MakeBarControl(unsigned id) {
    QComboBox* copy = CBCGMToolBar::MakeControl(id);
    if (!copy) copy = CBCGTRANSToolBar::MakeControl(id);
    QPointer<QComboBox> own = copy ? m_basicBar->GetCombo(id) : nullptr;
    if (!own) own = copy ? m_transformBar->GetCombo(id) : nullptr;
    // Without the bar's own list the copy keeps the reset's items.
    if (!own) return copy;
    copy->setModel(own->model());
    const auto follow = [copy, own] {
        if (!own) return;
        const QSignalBlocker quiet(copy);
        if (copy->currentIndex() != own->currentIndex()) copy->setCurrentIndex(own->currentIndex());
        if (copy->isEditable() && copy->currentText() != own->currentText()) copy->setEditText(own->currentText());
    };
    follow();
    connect(own, &QComboBox::currentIndexChanged, copy, follow);
    connect(own, &QComboBox::editTextChanged, copy, follow);
    // The view refills the list quietly: the copy takes the choice after.
    connect(own->model(), &QAbstractItemModel::rowsInserted, copy, follow, Qt::QueuedConnection);
    connect(own->model(), &QAbstractItemModel::modelReset, copy, follow, Qt::QueuedConnection);
    // What is typed or chosen here is the own list's, which the view reads;
    // a choice runs its command.
    connect(copy, &QComboBox::editTextChanged, own, [copy, own] {
        if (own->currentText() != copy->currentText()) own->setEditText(copy->currentText());
    });
    connect(copy, &QComboBox::activated, this, [this, copy, own, id](int index) {
        if (!own) return;
        own->setCurrentIndex(index);
        if (own->isEditable()) own->setEditText(copy->currentText());
        RunCommand(id);
    });
    return copy;
}

void CMainFrame::BuildLook() {
    const std::filesystem::path picture =
        KGlobalData::GetSysExePath() / "SysData" / "LayplanBackground.bmp";
    KFileBitmap bitmap;
    if (!bitmap.LoadFromFile(picture.string())) return;
    m_look = new CBackgroundVisualManager(bitmap.GetImage(), *this);
    for (CLookToolBar* bar : {static_cast<CLookToolBar*>(m_basicBar),
                              static_cast<CLookToolBar*>(m_transformBar), m_gridBar}) {
        bar->SetLook(m_look);
    }
    for (QDockWidget* pane : {static_cast<QDockWidget*>(m_arrangeBar),
                              static_cast<QDockWidget*>(m_infoBar)}) {
        pane->setTitleBarWidget(new CLookTitleBar(*m_look, pane));
    }
    m_look->PaintUnder(*m_arrangeBar->GetTabs());
    update();
}

QMenu* CMainFrame::createPopupMenu() {
    UpdateActions();
    auto* menu = new QMenu(Text("右键菜单"), this);
    menu->setObjectName(QStringLiteral("131"));
    const struct {
        unsigned id;
        const char* text;
    } items[] = {{kBasicBar, "工具栏"},
                 {kTransformBar, "变换工具"},
                 {kGridBar, "网格工具"},
                 {kPiecePane, "裁片栏"},
                 {kInfoPane, "排料信息"}};
    const auto mirror = [this, menu](unsigned id, const QString& text) {
        QAction* source = FindAction(id);
        QAction* item = menu->addAction(text);
        item->setObjectName(QString::number(id));
        item->setEnabled(source && source->isEnabled());
        item->setCheckable(source && source->isCheckable());
        item->setChecked(source && source->isChecked());
        connect(item, &QAction::triggered, this, [this, id] { RunCommand(id); });
    };
    for (const auto& item : items) mirror(item.id, Text(item.text));
    for (const unsigned id : m_bars->GetUserBarIds()) mirror(id, m_bars->GetBarTitle(id));
    menu->addSeparator();
    mirror(kCmdCustomize, Text("定制界面..."));
    return menu;
}

void CMainFrame::SetFullScreen(bool on) {
    if (on == m_fullScreen) return;
    QWidget* bars[] = {m_menuHost, m_basicBar, m_transformBar, m_gridBar};
    if (on) {
        QWidget* saved[] = {m_menuHost, m_basicBar,   m_transformBar,
                            m_gridBar, m_arrangeBar, statusBar()};
        for (size_t i = 0; i < m_savedVisible.size(); ++i) m_savedVisible[i] = saved[i]->isVisible();
        for (QWidget* bar : bars) bar->hide();
        m_fullScreenState.Enter();
    } else {
        m_fullScreenState.Leave();
        m_menuHost->show();
        for (size_t i = 1; i < 4; ++i) bars[i]->setVisible(m_savedVisible[i]);
    }
    m_fullScreen = on;
    FindAction(kCmdFullScreen)->setChecked(on);
}

void CMainFrame::OnAutoSaveTimer() {
    if (m_view) m_document.AutoSave();
}

void CMainFrame::AttachView(QWidget* view, std::function<void()> updateMarkInfo) {
    m_view = view;
    m_updateMarkInfo = std::move(updateMarkInfo);
}

QAction* CMainFrame::AddViewCommand(unsigned id, const QString& text, const QKeySequence& key,
                                    std::function<void()> handler) {
    QAction* action = FindAction(id);
    if (!action) action = AddAction(id, text);
    action->setText(text);
    if (!key.isEmpty()) m_keys->SetDefaults(*action, {key});
    SetCommandHandler(id, std::move(handler));
    return action;
}

void CMainFrame::UpdateMarkInfo() {
    m_infoBar->ClearLines();
    for (const std::string& line : BuildMarkInfoLines(m_document.GetMaker())) {
        m_infoBar->AddLine(QString::fromStdString(line));
    }
    if (m_shownOnce) PlaceInfoPane();
}

void CMainFrame::OnUserCommand(unsigned command) {
    if ((command == 1 || command == kCmdMarkerLoaded || command == kCmdPlacementsChanged) &&
        m_view && m_updateMarkInfo) {
        m_updateMarkInfo();
    }
    DispatchCommand(KCommand(command));
    // A run's end, among others, changes which commands can run.
    UpdateActions();
}

void CMainFrame::DispatchCommand(const KCommand& command) {
    m_arrangeBar->OnCommand(command.GetCommand(), command.GetWindow());
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    // The window manager keeps an owned window above its owner only when
    // the owner was mapped first: the splash follows the window's mapping.
    if (watched == this && event->type() == QEvent::ShowToParent) ShowSplash();
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::NonClientAreaMouseButtonPress) {
        m_infoPaneInView = false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    m_infoPaneInView = false;
    if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) return false;
    if (!watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget != this && !isAncestorOf(widget)) return false;
    // Never the view's or its tools'; it only leaves full screen.
    if (m_fullScreen) SetFullScreen(false);
    return true;
}

QAction* CMainFrame::AddAction(unsigned id, const QString& text, std::function<void()> handler) {
    return m_commands.Add(id, text, std::move(handler));
}

void CMainFrame::SetCommandHandler(unsigned id, std::function<void()> handler) {
    m_commands.SetHandler(id, std::move(handler));
}

QAction* CMainFrame::FindAction(unsigned id) const { return m_commands.Find(id); }

QMenuBar* CMainFrame::menuBar() const { return m_menuHost->GetMenuBar(); }

bool CMainFrame::RunCommand(unsigned id) {
    UpdateActions();
    return m_commands.Run(id);
}

void CMainFrame::BuildMenus() {
    m_menuHost = new KMenuBarHost(*this, Text("主菜单"));
    QMenu* file = menuBar()->addMenu(Text("文件(&F)"));
    QAction* create = AddAction(LayplanDoc::kCmdNew, Text("新建(&N)"), [this] {
        if (m_document.SaveModified()) m_document.OnNewDocument();
    });
    create->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    QAction* open = AddAction(LayplanDoc::kCmdOpen, Text("打开(&O)..."),
                              [this] {
                                  KpdPreviewChooser preview(m_preview);
                                  m_document.OnFileOpen();
                              });
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    QAction* save = AddAction(LayplanDoc::kCmdSave, Text("保存(&S)"),
                              [this] { m_document.OnFileSave(); });
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    file->addAction(create);
    file->addAction(open);
    file->addAction(save);
    file->addAction(AddAction(LayplanDoc::kCmdSaveAs, Text("另存为(&A)..."),
                              [this] { m_document.OnFileSaveAs(); }));
    file->addSeparator();
    QAction* import = AddAction(LayplanDoc::kCmdImport, Text("导入设计文件"),
                                [this] { m_document.OnImportFile(); });
    import->setShortcut(QKeySequence(Qt::Key_E));
    file->addAction(import);
    file->addAction(AddAction(LayplanDoc::kCmdUpdate, Text("更新设计文件"),
                              [this] { m_document.OnUpdateFile(); }));
    file->addSeparator();
    // Plotting comes with the view and the plot output.
    file->addAction(AddAction(kCmdSavePlt, Text("输出PLT文件")));
    file->addAction(AddAction(kCmdPlotterSetup, Text("绘图机设置")));
    file->addAction(AddAction(kCmdPlot, Text("绘图输出")));
    file->addSeparator();
    m_recentFiles.AddItems(
        *file,
        [this](int place, std::function<void()> open) {
            return AddAction(kCmdFirstRecent + static_cast<unsigned>(place), Text("最近文件"), std::move(open));
        },
        [this](const QString& path) { OpenFile(path); });
    file->addSeparator();
    file->addAction(AddAction(kCmdExit, Text("退出(&X)"), [this] { close(); }));

    QMenu* edit = menuBar()->addMenu(Text("编辑(&E)"));
    QAction* undo = AddAction(LayplanDoc::kCmdUndo, Text("撤消(&U)"),
                              [this] { m_document.OnEditUndo(); });
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    edit->addAction(undo);
    edit->addAction(AddAction(LayplanDoc::kCmdRedo, Text("重做(&R)"),
                              [this] { m_document.OnEditRedo(); }));
    connect(edit, &QMenu::aboutToShow, this, [this] { UpdateActions(); });

    QMenu* help = menuBar()->addMenu(Text("帮助(&H)"));
    help->addAction(AddAction(kCmdAbout, Text("关于排料..."), [this] { OnAbout(); }));
}

void CMainFrame::UpdateActions() {
    FindAction(LayplanDoc::kCmdUndo)->setEnabled(m_document.CanUndo());
    FindAction(LayplanDoc::kCmdRedo)->setEnabled(m_document.CanRedo());
    if (!m_basicBar) return;
    const std::pair<unsigned, QWidget*> toggles[] = {{kBasicBar, m_basicBar},
                                                     {kTransformBar, m_transformBar},
                                                     {kGridBar, m_gridBar},
                                                     {kPiecePane, m_arrangeBar},
                                                     {kInfoPane, m_infoBar}};
    for (const auto& [id, bar] : toggles) FindAction(id)->setChecked(bar->isVisible());
    if (m_bars) m_bars->UpdateUserToggles([this](unsigned id) { return FindAction(id); }, Text("用户工具栏"));
    if (m_updateViewCommands) m_updateViewCommands();
}

bool CMainFrame::OpenFile(const QString& path) {
    if (!m_document.SaveModified()) return false;
    return m_document.OpenPath(path.toStdString());
}

void CMainFrame::OnAbout() {
    KAboutDialog about(Text(LayplanTitles::kAboutCaption), Text(LayplanTitles::kAboutText),
                       Text(LayplanTitles::kAboutButton), this, LayplanIcon::Program());
    KDialogRunner::Exec(about);
}

std::string CMainFrame::GetStatusText() const { return m_statusPane->text().toStdString(); }

void CMainFrame::SetStatusText(const std::string& text) {
    m_statusPane->setText(QString::fromStdString(text));
    m_statusPane->repaint();
}

void CMainFrame::DocumentPathChanged(const std::string& path) {
    m_recentFiles.Add(QString::fromStdString(path));
    UpdateTitle();
}

void CMainFrame::UpdateTitle() {
    const std::string& path = m_document.GetPathName();
    const QString name = path.empty() ? Text(LayplanTitles::kNewFileName)
                                      : QFileInfo(QString::fromStdString(path)).fileName();
    setWindowTitle(name + QStringLiteral(" - ") + Text(LayplanTitles::kWindowTitle));
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (m_fullScreen) SetFullScreen(false);
    if (!m_document.SaveModified()) {
        event->ignore();
        return;
    }
    m_bars->SaveTo(LayplanSettings::Organization(), LayplanSettings::Application());
    SaveLayout();
    event->accept();
}

// At the first show: a layout restored before it is kept for the show with
// the centre of that time, which the view's window replaces. The window
// itself always starts maximised.
void CMainFrame::LoadLayout() {
    const std::unique_ptr<QSettings> settings = LayplanSettings::Open();
    settings->beginGroup(Text(LayplanTitles::kRegistryBase));
    m_floatingBars->GetPanes().Load(*settings);
    if (!KLayoutRestore::Restore(*this, *settings, QStringLiteral("State"))) return;
    // The floating pane waits for the window's first show, as it was kept,
    // and comes back where it was.
    m_showInfoPane = !m_infoBar->isHidden();
    m_infoPaneInView = false;
    m_infoBar->hide();
}

void CMainFrame::SaveLayout() const {
    const std::unique_ptr<QSettings> settings = LayplanSettings::Open();
    settings->beginGroup(Text(LayplanTitles::kRegistryBase));
    KLayoutRestore::Save(*this, *settings, QStringLiteral("State"));
    m_floatingBars->GetPanes().Save(*settings);
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) OpenFile(url.toLocalFile());
    }
    event->acceptProposedAction();
}
