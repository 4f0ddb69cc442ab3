#pragma once

#include <QTableWidget>

#include "frame/command/kcommand.h"

class CMainFrame;
class QDockWidget;

// The measurement list (id 1): one row a measurement of the layer's data
// frame, "名称", "值" and "类型" each a third of the width. A double click
// makes the frame or piece that shows the measurement current and selects
// the measurement. Names are not edited here.
class CMeasureListCtrl : public QTableWidget {
public:
    CMeasureListCtrl(CMainFrame& frame, const QDockWidget& pane, QWidget* parent);

    // 1, 2, 8, 12, 16, 17, 19 and 20 refill; every other command is ignored.
    void OnCommand(const KCommand& command);
    void FillList();
    // What a double click on the row does.
    void JumpTo(int row);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    CMainFrame& m_frame;
    const QDockWidget& m_pane;
};
