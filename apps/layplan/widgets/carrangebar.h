#pragma once

#include <QDockWidget>

#include <memory>

class KArrangeListWnd;
class KArrangeWnd;
class KArrangeWndWidget;
class KMaker;
class KMScrollView;
class QTabWidget;

// The piece pane "裁片列表": a tab window (id 1) with the chart of pieces to
// place (id 2, "图表") in a one-pixel shadow frame and their list (id 3,
// "列表"), the chart on top at start.
class CArrangeBar : public QDockWidget {
public:
    static constexpr int kTabId = 1;
    static constexpr int kChartId = 2;
    static constexpr int kListId = 3;

    // The controller is not owned and outlives the pane.
    explicit CArrangeBar(KMaker& maker, QWidget* parent = nullptr);
    ~CArrangeBar() override;

    // The marker view the windows redraw after a pick is cancelled or a
    // piece dropped; null until the view exists.
    void SetMarkerView(KMScrollView* view);
    // A marker command: commands 1, 2, 5, 6, 11, 12 and 23 repaint both
    // windows; nothing from the pane itself or without a document.
    void OnCommand(unsigned command, const void* sender);

    KArrangeWnd& GetChart() const { return *m_chart; }
    KArrangeListWnd& GetList() const { return *m_list; }
    QTabWidget* GetTabs() const { return m_tabs; }
    KArrangeWndWidget* GetChartWindow() const { return m_chartWindow; }
    KArrangeWndWidget* GetListWindow() const { return m_listWindow; }

private:
    std::unique_ptr<KArrangeWnd> m_chart;
    std::unique_ptr<KArrangeListWnd> m_list;
    QTabWidget* m_tabs = nullptr;
    KArrangeWndWidget* m_chartWindow = nullptr;
    KArrangeWndWidget* m_listWindow = nullptr;
};
