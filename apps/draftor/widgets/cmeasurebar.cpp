#include "apps/draftor/widgets/cmeasurebar.h"

#include "apps/draftor/widgets/cmainframe.h"
#include "apps/draftor/widgets/cmeasurelistctrl.h"
#include "apps/draftor/widgets/draftorframedpage.h"

CMeasureBar::CMeasureBar(unsigned id, const QString& title, CMainFrame& frame)
    : DraftorPane(id, title, &frame), m_frame(frame) {}

CMeasureListCtrl* CMeasureBar::GetList() {
    EnsureContents();
    return m_list;
}

// The new list fills itself from the document, so the refills it missed
// before it existed leave nothing behind.
std::unique_ptr<QWidget> CMeasureBar::BuildContents() {
    auto page = std::make_unique<DraftorFramedPage>(nullptr);
    m_list = new CMeasureListCtrl(m_frame, *this, page.get());
    page->SetChild(m_list);
    return page;
}

void CMeasureBar::OnCommand(const KCommand& command) {
    if (m_list) {
        m_list->OnCommand(command);
    }
}
