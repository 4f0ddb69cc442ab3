#pragma once

#include "apps/draftor/widgets/draftorpane.h"

class CMainFrame;
class CMeasureListCtrl;

// The pane "测量表": the measurement list framed one pixel in.
class CMeasureBar : public DraftorPane {
public:
    CMeasureBar(unsigned id, const QString& title, CMainFrame& frame);
    CMeasureListCtrl* GetList() const { return m_list; }

protected:
    void OnCommand(const KCommand& command) override;

private:
    CMeasureListCtrl* m_list = nullptr;  // child
};
