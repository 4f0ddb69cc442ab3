#pragma once

#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/model/plot/kprinting.h"
#include "platform/widgets/kcommandtable.h"
#include "platform/widgets/krecentfilelist.h"
#include "platform/widgets/ktoolbarset.h"

class KButtonDragger;
class KFileList;
class KMenuBarHost;
class KFileListView;
class PlotdeskCommands;
class PlotdeskDoc;
class PlotdeskPrinting;
class PlotdeskView;
class PlotdeskViewCore;
class QAction;
class QLabel;
class QMenuBar;
class QSplitter;
class QTimer;

// The plot manager's main window: the queue (made here; "绘图机初始化失败!"
// when the plotting server is missing), the menu bar "菜单" with 文件, the
// toolbar "基本工具", the status bar, the preview above the job list, and a
// one-second refresh of the list. Every action carries its command id as
// object name. Files named on the command line or dropped on the window open
// as documents, which leave the queue alone.
class CMainFrame : public QMainWindow {
public:
    static constexpr int kRefreshMilliseconds = 1000;

    // The document is not owned and outlives the window.
    explicit CMainFrame(PlotdeskDoc& document, QWidget* parent = nullptr);
    ~CMainFrame() override;

    QAction* FindAction(unsigned id) const;
    // Runs the command as the menu would; false for an unknown id.
    bool RunCommand(unsigned id);
    bool OpenFile(const QString& path);
    QStringList GetRecentFiles() const { return m_recentFiles.GetFiles(); }
    // The timer's work: every row refreshed.
    void OnTimer();

    KPrinting& GetPrinting() { return m_printing; }
    // The printer side of the print commands.
    PlotdeskPrinting& GetPagePrinting() const { return *m_printer; }
    KFileList& GetList() { return *m_list; }
    PlotdeskViewCore& GetViewCore() { return *m_viewCore; }
    PlotdeskView* GetView() const { return m_view; }
    KFileListView* GetListView() const { return m_listView; }
    QSplitter* GetSplitter() const { return m_splitter; }
    // The toolbar, whose buttons Alt and a drag move; kept with the bars'
    // places in the settings.
    KToolBarSet& GetToolBars() const { return *m_bars; }
    // The menu bar, which lives on a bar of its own that docks like the
    // toolbar.
    QMenuBar* menuBar() const;
    KMenuBarHost* GetMenuBarHost() const { return m_menuHost; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QAction* AddAction(unsigned id, const QString& text, std::function<void()> handler,
                       const char* prompt = nullptr);
    void BuildMenus();
    void BuildToolBar();
    void BuildStatusBar();
    void UpdateTitle();
    void RepaintPreview();

    PlotdeskDoc& m_document;
    KPrinting m_printing;
    std::unique_ptr<KFileList> m_list;
    std::unique_ptr<PlotdeskViewCore> m_viewCore;
    std::unique_ptr<PlotdeskCommands> m_commands;
    std::unique_ptr<PlotdeskPrinting> m_printer;
    QSplitter* m_splitter = nullptr;
    PlotdeskView* m_view = nullptr;
    KFileListView* m_listView = nullptr;
    QTimer* m_timer = nullptr;
    QLabel* m_statusPane = nullptr;
    // Plotdesk's commands always have a handler and update nothing after.
    KCommandTable m_commandTable{this, {}};
    KRecentFileList m_recentFiles;
    bool m_splitDone = false;
    std::unique_ptr<KToolBarSet> m_bars;
    std::unique_ptr<KButtonDragger> m_dragger;
    KMenuBarHost* m_menuHost = nullptr;  // child
};
