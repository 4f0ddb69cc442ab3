#pragma once

#include <QAbstractScrollArea>

#include "platform/widgets/kmousecapture.h"

class KArrangeBaseWnd;

// The window of either view of pieces to place: the core's shown image on
// the viewport, mouse input in client pixels, both scroll bars (inert where
// the core does not scroll), the mouse taken while the pointer is over the
// window and the sort menu "排序" on a right click. The window's text names
// the core ("ARRANGEWND", "ARRANGEWNDLIST").
class KArrangeWndWidget : public QAbstractScrollArea {
public:
    // The core is not owned and must outlive the window.
    KArrangeWndWidget(KArrangeBaseWnd& core, const QString& text, QWidget* parent = nullptr);
    ~KArrangeWndWidget() override;

    KArrangeBaseWnd& GetCore() const { return m_core; }
    // Repaints now (the core erases first when due).
    void Redraw();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void scrollContentsBy(int, int) override {}

private:
    void SyncScrollBars();
    void OnScrollAction(bool vertical, int action);

    KArrangeBaseWnd& m_core;
    // Held while the pointer is over the window; given up to dialogs and
    // menus, the core told.
    KMouseCapture m_capture;
};
