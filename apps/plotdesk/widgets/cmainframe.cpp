/*
 * Builds and runs the main window. The constructor creates the print queue, then the job list, the
 * view core (which reads the list's selection as its current job), the commands and the page
 * printer, in that order of dependency. The preview sits over the list in a splitter; the menus,
 * toolbar and status bar follow, and then the saved bar layout is loaded. The document's path
 * changes feed the recent-file list and the title, and a timer refreshes the list rows. The
 * destructor takes the widgets down before the owned list and view core.
 */
#include "apps/plotdesk/widgets/cmainframe.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include "apps/plotdesk/app/plotdesktitles.h"
#include "apps/plotdesk/commands/plotdeskcommands.h"
#include "apps/plotdesk/document/plotdeskdoc.h"
#include "apps/plotdesk/list/kfilelist.h"
#include "apps/plotdesk/view/plotdeskviewcore.h"
#include "apps/plotdesk/widgets/kfilelistview.h"
#include "apps/plotdesk/widgets/plotdeskprinting.h"
#include "apps/plotdesk/widgets/plotdeskview.h"
#include "platform/ui/kprompt.h"
#include "platform/widgets/kbuttondragger.h"
#include "platform/widgets/kfloatingbars.h"
#include "platform/widgets/klockindicators.h"
#include "platform/widgets/kmenubarhost.h"

namespace T = PlotdeskTitles;

namespace {

constexpr int kListHeight = 300;

// Turns the UTF-8 literals used for every visible text into a QString.
QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// The toolbar's pictures, 16 by 15, drawn here.
QIcon ButtonIcon(unsigned id) {
    // Each icon starts as a transparent 16 × 15 pixmap. Ids without a case return it blank.
    QPixmap pixmap(16, 15);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    switch (id) {
        case T::kCmdImportPlt:  // a sheet with an arrow into it
            p.drawRect(6, 2, 8, 11);
            p.drawLine(1, 7, 9, 7);
            p.drawLine(6, 4, 9, 7);
            p.drawLine(6, 10, 9, 7);
            break;
        case T::kCmdPlot:  // a pen over a sheet
            p.drawRect(2, 9, 12, 4);
            p.drawLine(8, 1, 8, 8);
            p.drawLine(6, 6, 8, 8);
            p.drawLine(10, 6, 8, 8);
            break;
        case T::kCmdZoomAll:  // a magnifier
            p.drawEllipse(2, 1, 8, 8);
            p.setPen(QPen(Qt::black, 2));
            p.drawLine(9, 8, 14, 13);
            break;
        case T::kCmdMirror:  // arrows up and down about a line
            p.drawLine(1, 7, 14, 7);
            p.drawLine(8, 1, 8, 5);
            p.drawLine(8, 9, 8, 13);
            p.drawLine(6, 3, 8, 1);
            p.drawLine(10, 3, 8, 1);
            p.drawLine(6, 11, 8, 13);
            p.drawLine(10, 11, 8, 13);
            break;
        case T::kCmdRotateLeft:
        case T::kCmdRotateRight: {
            // Three quarters from the bottom, counter-clockwise for the left
            // turn; the head at the end, on the side where the arc comes down.
            const bool left = id == T::kCmdRotateLeft;
            // Qt measures arcs in sixteenths of a degree, with positive spans counter-clockwise,
            // so the sign picks the turning direction.
            p.drawArc(3, 3, 10, 10, 270 * 16, 270 * 16 * (left ? 1 : -1));
            const int x = left ? 3 : 13;
            p.drawLine(x, 8, x - 2, 6);
            p.drawLine(x, 8, x + 2, 6);
            break;
        }
        case T::kCmdDeleteFile:  // a cross
            p.setPen(QPen(QColor(192, 0, 0), 2));
            p.drawLine(3, 2, 13, 12);
            p.drawLine(13, 2, 3, 12);
            break;
        default:
            break;
    }
    return QIcon(pixmap);
}

}  // namespace

CMainFrame::CMainFrame(PlotdeskDoc& document, QWidget* parent)
    : QMainWindow(parent),
      m_document(document),
      m_recentFiles(Text(T::kSettingsName), QStringLiteral("Plotdesk"), T::kRecentFileCount,
                    Text("最近文件")) {
    setObjectName(QStringLiteral("CMainFrame"));
    setAcceptDrops(true);
    // On failure the user is told, but construction goes on. The view core checks IsUsable before
    // drawing or zooming.
    if (!m_printing.Create()) KPrompt::Message(T::kPlotterInitFailed);

    m_list = std::make_unique<KFileList>(m_printing);
    // The view core asks the list for its selection on every call, so the preview follows the
    // selection without being notified.
    m_viewCore = std::make_unique<PlotdeskViewCore>(m_printing, [this] { return m_list->GetSelFile(); });
    // The commands need the list and the view core, and the page printer needs the commands, so
    // this order must hold.
    m_commands = std::make_unique<PlotdeskCommands>(m_printing, *m_list, *m_viewCore,
                                                    [this] { RepaintPreview(); });
    m_printer = std::make_unique<PlotdeskPrinting>(*m_commands, this);

    m_splitter = new QSplitter(Qt::Vertical, this);
    m_view = new PlotdeskView(*m_viewCore, m_splitter);
    m_listView = new KFileListView(*m_list, m_splitter);
    m_splitter->addWidget(m_view);
    m_splitter->addWidget(m_listView);
    setCentralWidget(m_splitter);
    // The first hook shows the rows and repaints the preview. The second also refits the preview
    // to the current job before repainting.
    m_list->SetPreviewHooks(
        [this] {
            m_listView->ShowRows();
            RepaintPreview();
        },
        [this] {
            m_viewCore->ZoomAll();
            RepaintPreview();
        });

    // BuildMenus must come first. It makes the menu host that menuBar() reads and every action the
    // toolbar hook looks up by id.
    BuildMenus();
    BuildToolBar();
    BuildStatusBar();
    // Floating bars come up above the window, as its transients.
    new KFloatingBars(*this);
    // The toolbar's buttons and the bars' places live in the settings.
    m_bars->LoadFrom(Text(T::kSettingsName), QStringLiteral("Plotdesk"), true);
    // Each path the document takes enters the recent-file list and renames the window. The
    // destructor clears this hook because the document outlives the window.
    m_document.SetPathListener([this](const std::string& path) {
        m_recentFiles.Add(QString::fromStdString(path));
        UpdateTitle();
    });
    UpdateTitle();

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("1"));
    connect(m_timer, &QTimer::timeout, this, [this] { OnTimer(); });
    // The timer refreshes the rows once every kRefreshMilliseconds.
    m_timer->start(kRefreshMilliseconds);
    // The list is filled once now rather than waiting for the first tick.
    m_list->FillList();
}

CMainFrame::~CMainFrame() {
    // Hiding and stopping the timer first keeps OnTimer and painting from reaching members while
    // they are destroyed.
    hide();
    m_timer->stop();
    m_document.SetPathListener({});
    // The windows go before the list and the view core they show.
    delete m_splitter;
    m_splitter = nullptr;
}

QAction* CMainFrame::AddAction(unsigned id, const QString& text, std::function<void()> handler,
                               const char* prompt) {
    // The prompt splits at the newline: the first part becomes the status tip and the last the
    // tool tip. A prompt without a newline, such as "绘图设置", fills both.
    QAction* action = m_commandTable.Add(id, text, std::move(handler));
    if (prompt) {
        const QStringList parts = QString::fromUtf8(prompt).split(QLatin1Char('\n'));
        action->setStatusTip(parts.front());
        action->setToolTip(parts.back());
    }
    return action;
}

QAction* CMainFrame::FindAction(unsigned id) const { return m_commandTable.Find(id); }

bool CMainFrame::RunCommand(unsigned id) { return m_commandTable.Run(id); }

// Reads m_menuHost, so this must not be called before BuildMenus creates the host.
QMenuBar* CMainFrame::menuBar() const { return m_menuHost->GetMenuBar(); }

void CMainFrame::BuildMenus() {
    m_menuHost = new KMenuBarHost(*this, Text("菜单"));
    QMenu* file = menuBar()->addMenu(Text("文件(&F)"));
    QAction* create = AddAction(T::kCmdNew, Text("新建(&N)"), [this] { m_document.OnNewDocument(); });
    create->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    QAction* open = AddAction(T::kCmdOpen, Text("打开(&O)..."), [this] { m_document.OnFileOpen(); });
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    QAction* save = AddAction(T::kCmdSave, Text("保存(&S)"), [this] { m_document.OnFileSave(); });
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    file->addAction(create);
    file->addAction(open);
    file->addAction(save);
    file->addAction(AddAction(T::kCmdSaveAs, Text("另存为(&A)..."),
                              [this] { m_document.OnFileSaveAs(); }));
    file->addAction(AddAction(T::kCmdImportPlt, Text("倒入PLT文件"),
                              [this] { m_commands->OnImportPlt(); }, "倒入PLT文件\n倒入PLT文件"));
    file->addAction(AddAction(T::kCmdExportPlt, Text("输出PLT文件"),
                              [this] { m_commands->OnExportPlt(); }, "输出PLT文件\n输出PLT文件"));
    file->addSeparator();
    file->addAction(AddAction(T::kCmdPlotSetting, Text("绘图设置..."),
                              [this] { m_commands->OnPlotSetting(); }, "绘图设置"));
    file->addAction(AddAction(T::kCmdPlot, Text("绘图..."), [this] { m_commands->OnPlot(); },
                              "绘图\n绘图..."));
    QAction* print = AddAction(T::kCmdPrint, Text("打印(&P)..."), [this] { m_printer->Print(true); });
    print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    file->addAction(print);
    // Registered without a menu item, so it runs only by id through the command table.
    AddAction(T::kCmdPrintDirect, Text("打印"), [this] { m_printer->Print(false); });
    file->addAction(AddAction(T::kCmdPrintPreview, Text("打印预览(&V)"),
                              [this] { m_printer->Preview(); }));
    file->addAction(AddAction(T::kCmdPrintSetup, Text("打印设置(&R)..."),
                              [this] { m_printer->PageSetup(); }));
    file->addSeparator();
    m_recentFiles.AddItems(
        *file,
        [this](int place, std::function<void()> open) {
            // Recent entries take consecutive ids from kCmdFirstRecent, so place 0 uses
            // kCmdFirstRecent itself.
            return AddAction(T::kCmdFirstRecent + static_cast<unsigned>(place), Text("最近文件"), std::move(open));
        },
        [this](const QString& path) { OpenFile(path); });
    file->addSeparator();
    file->addAction(AddAction(T::kCmdExit, Text("退出(&X)"), [this] { close(); }));

    // The toolbar's commands without a menu item.
    AddAction(T::kCmdMirror, Text("镜像"), [this] { m_commands->OnMirror(); }, "镜像\n上下镜像");
    AddAction(T::kCmdRotateLeft, Text("左旋"), [this] { m_commands->OnRotate(90); },
              "左旋\n向左旋转90度");
    AddAction(T::kCmdRotateRight, Text("右旋"), [this] { m_commands->OnRotate(-90); },
              "右旋\n向右旋转90度");
    AddAction(T::kCmdDeleteFile, Text("删除"), [this] { m_commands->OnDeleteFile(); },
              "删除\n删除一个文件");
    AddAction(T::kCmdZoomAll, Text("放大镜"), [this] { m_commands->OnZoomAll(); },
              "放大镜\n放大镜");
}

void CMainFrame::BuildToolBar() {
    // The same number serves as the bar's id in the toolbar set and as its object name.
    constexpr unsigned kToolBar = 128;
    QToolBar* bar = addToolBar(Text("基本工具"));
    bar->setObjectName(QString::number(kToolBar));
    bar->setIconSize(QSize(16, 15));
    KToolBarSet::Hooks hooks;
    // The icon is drawn each time an action is looked up. An unknown id returns null and gets no
    // icon.
    hooks.action = [this](unsigned id) {
        QAction* action = FindAction(id);
        if (action) action->setIcon(ButtonIcon(id));
        return action;
    };
    // The bar's own; the program has no user toolbars.
    m_bars = std::make_unique<KToolBarSet>(*this, 0, 0, std::move(hooks));
    m_bars->AddBar(kToolBar, bar,
                   {T::kCmdImportPlt, T::kCmdPlot, 0, T::kCmdZoomAll, T::kCmdMirror, T::kCmdRotateLeft,
                    T::kCmdRotateRight, 0, T::kCmdDeleteFile});
    m_bars->Reset(kToolBar);
    m_dragger = std::make_unique<KButtonDragger>(*m_bars);
}

void CMainFrame::BuildStatusBar() {
    m_statusPane = new QLabel(Text(T::kIdleText), this);
    m_statusPane->setObjectName(QStringLiteral("0"));
    statusBar()->addWidget(m_statusPane, 1);
    new KLockIndicators(*statusBar(), {KLockIndicators::Lock::kCaps, KLockIndicators::Lock::kNum,
                                       KLockIndicators::Lock::kScroll});
}

void CMainFrame::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (m_splitDone) return;
    m_splitDone = true;
    // The sizes run only on the first show, once the splitter has a real height. QSplitter treats
    // sizes that do not sum to its height as proportions.
    const int height = m_splitter->height();
    m_splitter->setSizes({2 * height / 3, kListHeight});
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // Saves under the same settings name and group the constructor loads from.
    m_bars->SaveTo(Text(T::kSettingsName), QStringLiteral("Plotdesk"), true);
    QMainWindow::closeEvent(event);
}

void CMainFrame::OnTimer() {
    // The rows are refreshed only once the list view exists.
    if (m_listView) m_list->UpdateRows(-1);
}

void CMainFrame::RepaintPreview() {
    if (m_view) m_view->Refresh();
}

bool CMainFrame::OpenFile(const QString& path) { return m_document.OpenPath(path.toStdString()); }

void CMainFrame::UpdateTitle() {
    setWindowTitle(QString::fromStdString(m_document.GetTitle()) + QStringLiteral(" - ") +
                   Text(T::kAppTitle));
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    // Any drag carrying URLs is accepted. The drop decides which of them to open.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    for (const QUrl& url : event->mimeData()->urls()) {
        // Only local files are opened, each as a document. The drop is accepted even when none of
        // them is local.
        if (url.isLocalFile()) OpenFile(url.toLocalFile());
    }
    event->acceptProposedAction();
}
