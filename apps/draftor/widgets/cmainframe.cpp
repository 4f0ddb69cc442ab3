#include "apps/draftor/widgets/cmainframe.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenuBar>
#include <QMimeData>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include "apps/draftor/app/draftortitles.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/ksystemsetting.h"
#include "core/model/tools/ktool.h"
#include "apps/draftor/document/draftordoc.h"
#include "frame/command/kcommand.h"
#include "core/widgets/view/kviewwidget.h"
#include "apps/draftor/view/draftorview.h"
#include "drafttools/widgets/ksizetabledlg.h"

namespace {
constexpr const char* kRecentGroup = "Recent File List";

std::unique_ptr<QSettings> ProgramSettings() {
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QString::fromUtf8(DraftorTitles::kRegistryKey),
                                       QStringLiteral("Draftor"));
}

QString IdName(unsigned id) {
    return QString::number(id);
}
}  // namespace

CMainFrame::CMainFrame(DraftorDoc& document, DraftorView& view, QWidget* parent)
    : QMainWindow(parent), m_document(document), m_view(view) {
    m_view.SetDocument(&m_document);
    m_viewWidget = new KViewWidget(m_view, this);
    m_viewWidget->setObjectName(QStringLiteral("DraftorView"));
    setCentralWidget(m_viewWidget);
    statusBar()->showMessage(QString());
    setAcceptDrops(true);

    m_document.SetFrameHost(this);
    KCommand::SetSink(this);

    LoadRecentFiles();
    BuildFileMenu();
    m_view.OnInitialUpdate();
    BuildToolBars();

    const KSystemSetting* setting = KGlobalData::GetSystemSetting();
    const int minutes = setting ? setting->AutoSaveTime : 0;
    if (minutes > 0) {
        m_autoSave = new QTimer(this);
        m_autoSave->setObjectName(IdName(kAutoSaveTimer));
        m_autoSave->setInterval(minutes * 60000);
        connect(m_autoSave, &QTimer::timeout, this, [this] { m_document.AutoSave(); });
        m_autoSave->start();
    }
    UpdateTitle();
    UpdateActions();
}

CMainFrame::~CMainFrame() {
    if (KCommand::GetSink() == this) {
        KCommand::SetSink(nullptr);
    }
    if (m_document.GetFrameHost() == this) {
        m_document.SetFrameHost(nullptr);
    }
}

QAction* CMainFrame::AddAction(unsigned id, const QString& text, std::function<void()> handler) {
    auto* action = new QAction(text, this);
    action->setObjectName(IdName(id));
    connect(action, &QAction::triggered, this, [this, handler = std::move(handler)] {
        handler();
        UpdateActions();
    });
    m_actions[id] = action;
    return action;
}

void CMainFrame::BuildFileMenu() {
    m_fileMenu = menuBar()->addMenu(QStringLiteral("文件"));
    m_fileMenu->setObjectName(QStringLiteral("文件"));
    QAction* newFile = AddAction(DraftorDoc::kCmdNew, QStringLiteral("新建"), [this] { OnNew(); });
    newFile->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    QAction* open = AddAction(DraftorDoc::kCmdOpen, QStringLiteral("打开文件..."),
                              [this] { m_document.OnFileOpen(); });
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    QAction* save = AddAction(DraftorDoc::kCmdSave, QStringLiteral("保存文件"),
                              [this] { m_document.OnFileSave(); });
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    QAction* saveAs = AddAction(DraftorDoc::kCmdSaveAs, QStringLiteral("另存为..."),
                                [this] { m_document.OnFileSaveAs(); });
    QAction* exit = AddAction(kCmdExit, QStringLiteral("关闭"), [this] { close(); });
    QAction* undo = AddAction(DraftorDoc::kCmdUndo, QStringLiteral("撤消"),
                              [this] { m_document.OnEditUndo(); });
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    AddAction(DraftorDoc::kCmdRedo, QStringLiteral("重新执行"), [this] { m_document.OnEditRedo(); });
    AddAction(kCmdSizeTable, QStringLiteral("尺寸表"), [this] { OnSizeTable(); });
    // The shortcuts of actions shown only on toolbars work window-wide too.
    addAction(undo);
    addAction(m_actions[DraftorDoc::kCmdRedo]);

    m_fileMenu->addAction(newFile);
    m_fileMenu->addAction(open);
    m_fileMenu->addAction(save);
    m_fileMenu->addAction(saveAs);
    m_recentSeparator = m_fileMenu->addSeparator();
    for (int i = 0; i < DraftorTitles::kRecentFileCount; ++i) {
        const unsigned id = kCmdFirstRecent + static_cast<unsigned>(i);
        QAction* recent = AddAction(id, QString(), [this, i] {
            if (i < m_recentFiles.size()) {
                OpenFile(m_recentFiles[i]);
            }
        });
        m_recentActions.push_back(recent);
        m_fileMenu->addAction(recent);
    }
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(exit);
    connect(m_fileMenu, &QMenu::aboutToShow, this, [this] { UpdateActions(); });
    RebuildRecentMenu();
}

void CMainFrame::BuildToolBars() {
    QToolBar* basic = addToolBar(QStringLiteral("基本工具"));
    basic->setObjectName(QStringLiteral("32785"));
    for (const unsigned id : {DraftorDoc::kCmdNew, DraftorDoc::kCmdOpen, DraftorDoc::kCmdSave,
                              DraftorDoc::kCmdUndo, DraftorDoc::kCmdRedo}) {
        basic->addAction(m_actions[id]);
    }
    m_actions[DraftorDoc::kCmdOpen]->setToolTip(QStringLiteral("打开"));
    m_actions[DraftorDoc::kCmdSave]->setToolTip(QStringLiteral("保存"));

    QToolBar* tools = addToolBar(QStringLiteral("绘图工具"));
    tools->setObjectName(QStringLiteral("32781"));
    for (const DraftorToolRow& row : DraftorToolTable::Rows()) {
        if (!m_view.GetToolCommands().FindTool(row.id) || m_actions.count(row.id)) {
            continue;
        }
        QAction* button = AddAction(row.id, QString::fromUtf8(row.text),
                                    [this, id = row.id] { m_view.OnToolCommand(id); });
        button->setCheckable(true);
        tools->addAction(button);
    }
    if (QAction* select = FindAction(DraftorView::kStartTool)) {
        select->setShortcut(QKeySequence(Qt::Key_F));
        addAction(select);
    }
    QAction* remove = AddAction(kCmdDelete, QStringLiteral("删除"), [this] { OnToolEdit(kCmdDelete); });
    tools->addAction(remove);
    // Delete belongs to the view: text fields of other windows keep theirs.
    remove->setShortcut(QKeySequence(Qt::Key_Delete));
    remove->setShortcutContext(Qt::WidgetShortcut);
    m_viewWidget->addAction(remove);
    m_viewWidget->viewport()->addAction(remove);
    QAction* selectAll =
        AddAction(kCmdSelectAll, QStringLiteral("选择全部"), [this] { OnToolEdit(kCmdSelectAll); });
    selectAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    addAction(selectAll);
}

void CMainFrame::OnToolEdit(unsigned id) {
    KTool* tool = m_view.GetToolCommands().GetCurrTool();
    if (!tool) {
        return;
    }
    if (id == kCmdDelete) {
        tool->Delete();
    } else {
        tool->SelectAll();
    }
    UpdateTitle();
}

QAction* CMainFrame::FindAction(unsigned id) const {
    const auto found = m_actions.find(id);
    return found == m_actions.end() ? nullptr : found->second;
}

bool CMainFrame::RunCommand(unsigned id) {
    UpdateActions();
    QAction* action = FindAction(id);
    if (!action || !action->isEnabled()) {
        return false;
    }
    action->trigger();
    return true;
}

void CMainFrame::OnNew() {
    if (m_document.SaveModified()) {
        m_document.OnNewDocument();
        m_view.OnInitialUpdate();
        UpdateTitle();
    }
}

void CMainFrame::OnSizeTable() {
    KSizeTableDlg dialog(this);
    const int result = dialog.DoModal();
    if (dialog.IsTableChanged()) {
        m_document.SetModifiedFlag();
    }
    if (result == QDialog::Accepted || dialog.IsTableChanged()) {
        KDocument::CreateAll(nullptr);
        m_view.DelayEraseBkgnd(1);
        m_viewWidget->viewport()->update();
    }
    UpdateTitle();
}

bool CMainFrame::OpenFile(const QString& path) {
    if (!m_document.SaveModified()) {
        return false;
    }
    const bool opened = m_document.OpenPath(path.toStdString());
    UpdateActions();
    return opened;
}

void CMainFrame::UpdateActions() {
    m_actions[DraftorDoc::kCmdUndo]->setEnabled(m_document.CanUndo());
    m_actions[DraftorDoc::kCmdRedo]->setEnabled(m_document.CanRedo());
    for (const auto& [id, action] : m_actions) {
        if (action->isCheckable()) {
            action->setChecked(m_view.IsToolChecked(id));
        }
    }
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
    const QString absolute = QFileInfo(QString::fromStdString(path)).absoluteFilePath();
    m_recentFiles.removeAll(absolute);
    m_recentFiles.prepend(absolute);
    while (m_recentFiles.size() > DraftorTitles::kRecentFileCount) {
        m_recentFiles.removeLast();
    }
    SaveRecentFiles();
    RebuildRecentMenu();
    UpdateTitle();
}

void CMainFrame::OnCommand(KCommandEnum) {
    UpdateActions();
    UpdateTitle();
}

void CMainFrame::RebuildRecentMenu() {
    for (size_t i = 0; i < m_recentActions.size(); ++i) {
        QAction* action = m_recentActions[i];
        const bool used = static_cast<qsizetype>(i) < m_recentFiles.size();
        action->setVisible(used);
        if (used) {
            action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(m_recentFiles[static_cast<qsizetype>(i)]));
        }
    }
    m_recentSeparator->setVisible(!m_recentFiles.isEmpty());
}

void CMainFrame::LoadRecentFiles() {
    const std::unique_ptr<QSettings> settings = ProgramSettings();
    settings->beginGroup(QString::fromUtf8(kRecentGroup));
    m_recentFiles.clear();
    for (int i = 1; i <= DraftorTitles::kRecentFileCount; ++i) {
        const QString file = settings->value(QStringLiteral("File%1").arg(i)).toString();
        if (!file.isEmpty()) {
            m_recentFiles.push_back(file);
        }
    }
}

void CMainFrame::SaveRecentFiles() const {
    const std::unique_ptr<QSettings> settings = ProgramSettings();
    settings->beginGroup(QString::fromUtf8(kRecentGroup));
    settings->remove(QString());
    for (qsizetype i = 0; i < m_recentFiles.size(); ++i) {
        settings->setValue(QStringLiteral("File%1").arg(i + 1), m_recentFiles[i]);
    }
}

void CMainFrame::UpdateTitle() {
    const QString program = QString::fromUtf8(DraftorTitles::kWindowTitle);
    const std::string& path = m_document.GetPathName();
    if (path.empty()) {
        setWindowTitle(program);
    } else {
        const QString name = QFileInfo(QString::fromStdString(path)).fileName();
        setWindowTitle(QStringLiteral("%1 - %2").arg(name, program));
    }
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (m_document.SaveModified()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

void CMainFrame::dropEvent(QDropEvent* event) {
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) {
            OpenFile(url.toLocalFile());
            break;
        }
    }
    event->acceptProposedAction();
}
