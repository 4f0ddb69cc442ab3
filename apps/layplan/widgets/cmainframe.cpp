#include "apps/layplan/widgets/cmainframe.h"

#include <QCloseEvent>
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
#include <QUrl>
#include <QVBoxLayout>

#include <memory>

#include "apps/layplan/app/layplantitles.h"
#include "apps/layplan/document/layplandoc.h"
#include "apps/layplan/widgets/kpdpreviewchooser.h"

namespace {
constexpr const char* kRecentGroup = "Recent File List";

std::unique_ptr<QSettings> ProgramSettings() {
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QString::fromUtf8(LayplanTitles::kSettingsName),
                                       QStringLiteral("Layplan"));
}

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }
}  // namespace

CMainFrame::CMainFrame(LayplanDoc& document, QWidget* parent)
    : QMainWindow(parent), m_document(document) {
    setObjectName(QStringLiteral("CMainFrame"));
    auto* centre = new QWidget(this);
    centre->setAutoFillBackground(true);
    setCentralWidget(centre);
    setAcceptDrops(true);
    {
        const std::unique_ptr<QSettings> settings = ProgramSettings();
        settings->beginGroup(QString::fromUtf8(kRecentGroup));
        for (int i = 1; i <= LayplanTitles::kRecentFileCount; ++i) {
            const QString file = settings->value(QStringLiteral("File%1").arg(i)).toString();
            if (!file.isEmpty()) m_recentFiles.push_back(file);
        }
    }
    m_statusPane = new QLabel(this);
    m_statusPane->setObjectName(QStringLiteral("0"));
    statusBar()->addWidget(m_statusPane, 1);
    BuildMenus();
    RebuildRecentMenu();
    m_document.SetFrameHost(this);
    UpdateTitle();
    UpdateActions();
}

CMainFrame::~CMainFrame() {
    // Hidden first: QWidget's destructor would otherwise close a shown
    // window through this class's closeEvent after this part is gone.
    hide();
    m_document.SetFrameHost(nullptr);
}

QAction* CMainFrame::AddAction(unsigned id, const QString& text, std::function<void()> handler) {
    auto* action = new QAction(text, this);
    action->setObjectName(QString::number(id));
    connect(action, &QAction::triggered, this, [this, id] {
        const auto found = m_handlers.find(id);
        if (found != m_handlers.end() && found->second) found->second();
        UpdateActions();
    });
    m_actions[id] = action;
    if (handler) {
        m_handlers[id] = std::move(handler);
    } else {
        action->setEnabled(false);
    }
    return action;
}

void CMainFrame::SetCommandHandler(unsigned id, std::function<void()> handler) {
    QAction* action = FindAction(id);
    if (!action) return;
    m_handlers[id] = std::move(handler);
    action->setEnabled(true);
}

QAction* CMainFrame::FindAction(unsigned id) const {
    const auto found = m_actions.find(id);
    return found == m_actions.end() ? nullptr : found->second;
}

bool CMainFrame::RunCommand(unsigned id) {
    UpdateActions();
    QAction* action = FindAction(id);
    if (!action || !action->isEnabled()) return false;
    action->trigger();
    return true;
}

void CMainFrame::BuildMenus() {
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
    for (int i = 0; i < LayplanTitles::kRecentFileCount; ++i) {
        const unsigned id = kCmdFirstRecent + static_cast<unsigned>(i);
        QAction* recent = AddAction(id, Text("最近文件"), [this, i] {
            if (i < m_recentFiles.size()) OpenFile(m_recentFiles[i]);
        });
        file->addAction(recent);
        m_recentActions.push_back(recent);
    }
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
}

bool CMainFrame::OpenFile(const QString& path) {
    if (!m_document.SaveModified()) return false;
    return m_document.OpenPath(path.toStdString());
}

void CMainFrame::OnAbout() {
    QDialog about(this);
    about.setObjectName(QStringLiteral("100"));
    about.setWindowTitle(Text(LayplanTitles::kAboutCaption));
    auto* layout = new QVBoxLayout(&about);
    auto* icon = new QLabel(&about);
    icon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
    layout->addWidget(icon);
    layout->addWidget(new QLabel(Text(LayplanTitles::kAboutText), &about));
    auto* buttons = new QDialogButtonBox(&about);
    QPushButton* ok = buttons->addButton(Text(LayplanTitles::kAboutButton),
                                         QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("1"));
    connect(buttons, &QDialogButtonBox::accepted, &about, &QDialog::accept);
    layout->addWidget(buttons);
    about.exec();
}

std::string CMainFrame::GetStatusText() const { return m_statusPane->text().toStdString(); }

void CMainFrame::SetStatusText(const std::string& text) {
    m_statusPane->setText(QString::fromStdString(text));
    m_statusPane->repaint();
}

void CMainFrame::DocumentPathChanged(const std::string& path) {
    AddRecentFile(QString::fromStdString(path));
    UpdateTitle();
}

void CMainFrame::AddRecentFile(const QString& path) {
    if (path.isEmpty()) return;
    m_recentFiles.removeAll(path);
    m_recentFiles.prepend(path);
    while (m_recentFiles.size() > LayplanTitles::kRecentFileCount) m_recentFiles.removeLast();
    const std::unique_ptr<QSettings> settings = ProgramSettings();
    settings->beginGroup(QString::fromUtf8(kRecentGroup));
    settings->remove(QString());
    for (qsizetype i = 0; i < m_recentFiles.size(); ++i) {
        settings->setValue(QStringLiteral("File%1").arg(i + 1), m_recentFiles[i]);
    }
    RebuildRecentMenu();
}

void CMainFrame::RebuildRecentMenu() {
    // With no file the first entry stays as a disabled "最近文件".
    for (size_t i = 0; i < m_recentActions.size(); ++i) {
        QAction* action = m_recentActions[i];
        const bool used = static_cast<qsizetype>(i) < m_recentFiles.size();
        action->setVisible(used || i == 0);
        action->setEnabled(used);
        action->setText(used ? QStringLiteral("&%1 %2").arg(i + 1).arg(
                                   m_recentFiles[static_cast<qsizetype>(i)])
                             : Text("最近文件"));
    }
}

void CMainFrame::UpdateTitle() {
    const std::string& path = m_document.GetPathName();
    const QString name = path.empty() ? Text(LayplanTitles::kNewFileName)
                                      : QFileInfo(QString::fromStdString(path)).fileName();
    setWindowTitle(name + QStringLiteral(" - ") + Text(LayplanTitles::kAppTitle));
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (!m_document.SaveModified()) {
        event->ignore();
        return;
    }
    event->accept();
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
