#pragma once

#include <QStringList>

#include "apps/draftor/widgets/draftorpane.h"

class CMainFrame;
class QTreeWidget;
class QTreeWidgetItem;

// The pane "任务": groups of shortcuts. "打开文档" (first, emphasised) with
// "更多文档..." and the four newest recent files, "文档" with new, open and
// save, "操作" with the calculator and the material estimate. A click runs
// the task's command through the window, or opens the recent file.
class CTaskPane : public DraftorPane {
public:
    static constexpr int kRecentShown = 4;

    CTaskPane(unsigned id, const QString& title, CMainFrame& frame);

    // The recent files again from the window's list.
    void UpdateRecentFiles();
    // Builds the tree when it does not exist yet.
    QTreeWidget* GetTasks();
    // What a click on the item does.
    void RunTask(QTreeWidgetItem* item);

protected:
    std::unique_ptr<QWidget> BuildContents() override;

private:
    CMainFrame& m_frame;
    QTreeWidget* m_tasks = nullptr;  // child, once built
    QTreeWidgetItem* m_recentGroup = nullptr;
};
