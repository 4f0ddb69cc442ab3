#pragma once

#include <QDockWidget>

class CPatListWnd;
class KDLayer;
class QTabWidget;

// The docked piece pane "裁片中心": a tab window (id 1) whose one tab holds
// the piece list. Escape with no pop-up menu open hands the focus back to
// the main window.
class CPatListBar : public QDockWidget {
public:
    static constexpr int kIdTabs = 1;

    // The layer is not owned and outlives the pane.
    CPatListBar(KDLayer& layer, QWidget* parent);

    CPatListWnd* GetList() const { return m_list; }
    QTabWidget* GetTabs() const { return m_tabs; }
    void Refresh(bool toEnd);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTabWidget* m_tabs = nullptr;
    CPatListWnd* m_list = nullptr;
    bool m_handing = false;  // a context-menu request on its way through the tab window
};
