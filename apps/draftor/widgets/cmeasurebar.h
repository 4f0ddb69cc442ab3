#pragma once

#include "apps/draftor/widgets/draftorpane.h"

class CMainFrame;
class CMeasureListCtrl;

// The pane "测量表": the measurement list framed one pixel in.
class CMeasureBar : public DraftorPane {
public:
    CMeasureBar(unsigned id, const QString& title, CMainFrame& frame);
    // Builds the list when it does not exist yet.
    CMeasureListCtrl* GetList();

protected:
    void OnCommand(const KCommand& command) override;
    std::unique_ptr<QWidget> BuildContents() override;

private:
    CMainFrame& m_frame;
    CMeasureListCtrl* m_list = nullptr;  // child, once built
};
