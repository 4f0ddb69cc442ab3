#include "apps/draftor/widgets/cmeasurebar.h"

#include "apps/draftor/widgets/cmainframe.h"
#include "apps/draftor/widgets/cmeasurelistctrl.h"
#include "apps/draftor/widgets/draftorframedpage.h"

CMeasureBar::CMeasureBar(unsigned id, const QString& title, CMainFrame& frame) : DraftorPane(id, title, &frame) {
    auto* page = new DraftorFramedPage(this);
    m_list = new CMeasureListCtrl(frame, *this, page);
    page->SetChild(m_list);
    delete widget();
    setWidget(page);
}

void CMeasureBar::OnCommand(const KCommand& command) {
    m_list->OnCommand(command);
}
