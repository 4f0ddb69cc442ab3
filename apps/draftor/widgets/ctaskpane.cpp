/*
 * Builds a tree of shortcut items on first use and runs what a clicked item stands for. Each item
 * carries either a command number or a file path in its data roles. RunTask checks the path first,
 * so a recent file always opens rather than running a command. The recent group is kept so that
 * UpdateRecentFiles can replace its items whenever the window's list changes.
 */
#include "apps/draftor/widgets/ctaskpane.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QTreeWidget>

#include "apps/draftor/widgets/cmainframe.h"

namespace {
// Data roles on column 0: a command number for shortcut items and a full path for recent files;
// group headers carry neither.
constexpr int kCommandRole = Qt::UserRole;
constexpr int kPathRole = Qt::UserRole + 1;

struct Task {
    const char* text;
    unsigned command;
};
constexpr Task kDocumentTasks[] = {{"新建文档", 57600}, {"打开文档", 57601}, {"保存文档", 57603}};
constexpr Task kOperationTasks[] = {{"计算器", 5310}, {"估算用料", 32943}};

QTreeWidgetItem* AddTask(QTreeWidgetItem* group, const QString& text, unsigned command) {
    auto* item = new QTreeWidgetItem(group, {text});
    item->setData(0, kCommandRole, command);
    return item;
}
}  // namespace

// A tree view's own size hint: it widens the tab group at start.
CTaskPane::CTaskPane(unsigned id, const QString& title, CMainFrame& frame)
    : DraftorPane(id, title, &frame, QSize(256, 192)), m_frame(frame) {}

QTreeWidget* CTaskPane::GetTasks() {
    EnsureContents();
    return m_tasks;
}

std::unique_ptr<QWidget> CTaskPane::BuildContents() {
    auto tasks = std::make_unique<QTreeWidget>();
    m_tasks = tasks.get();
    m_tasks->setObjectName(QStringLiteral("tasks"));
    m_tasks->header()->hide();
    m_tasks->setRootIsDecorated(false);
    // The recent group is created first, so it heads the tree, and before UpdateRecentFiles runs,
    // because that method needs it.
    m_recentGroup = new QTreeWidgetItem(m_tasks, {QStringLiteral("打开文档")});
    QFont emphasised = m_recentGroup->font(0);
    emphasised.setBold(true);
    m_recentGroup->setFont(0, emphasised);
    auto* documents = new QTreeWidgetItem(m_tasks, {QStringLiteral("文档")});
    for (const Task& task : kDocumentTasks) {
        AddTask(documents, QString::fromUtf8(task.text), task.command);
    }
    auto* operations = new QTreeWidgetItem(m_tasks, {QStringLiteral("操作")});
    for (const Task& task : kOperationTasks) {
        AddTask(operations, QString::fromUtf8(task.text), task.command);
    }
    UpdateRecentFiles();
    m_tasks->expandAll();
    connect(m_tasks, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { RunTask(item); });
    return tasks;
}

void CTaskPane::UpdateRecentFiles() {
    if (!m_recentGroup) {
        return;  // the list is read when the tree is built
    }
    // The old items are taken out and deleted first. The first new item reuses the 打开文档 task's
    // command; then up to kRecentShown files follow, each showing its file name with the full path
    // as tooltip.
    qDeleteAll(m_recentGroup->takeChildren());
    AddTask(m_recentGroup, QStringLiteral("更多文档..."), 57601);
    const QStringList recent = m_frame.GetRecentFiles();
    for (qsizetype i = 0; i < recent.size() && i < kRecentShown; ++i) {
        auto* item = new QTreeWidgetItem(m_recentGroup, {QFileInfo(recent[i]).fileName()});
        item->setToolTip(0, recent[i]);
        item->setData(0, kPathRole, recent[i]);
    }
    m_recentGroup->setExpanded(true);
}

void CTaskPane::RunTask(QTreeWidgetItem* item) {
    if (!item) {
        return;
    }
    const QString path = item->data(0, kPathRole).toString();
    if (!path.isEmpty()) {
        m_frame.OpenFile(path);
        return;
    }
    // Group headers have no command role, so toUInt gives 0 and a click on one does nothing.
    const unsigned command = item->data(0, kCommandRole).toUInt();
    if (command != 0) {
        m_frame.RunCommand(command);
    }
}
