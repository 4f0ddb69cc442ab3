#include "apps/draftor/widgets/cstylebitmapbar.h"

#include "apps/draftor/widgets/cstylebitmapwnd.h"
#include "apps/draftor/widgets/draftorframedpage.h"

CStyleBitmapBar::CStyleBitmapBar(unsigned id, const QString& title, QWidget* parent) : DraftorPane(id, title, parent) {}

CStyleBitmapWnd* CStyleBitmapBar::GetPictureWnd() {
    EnsureContents();
    return m_picture;
}

std::unique_ptr<QWidget> CStyleBitmapBar::BuildContents() {
    auto page = std::make_unique<DraftorFramedPage>(nullptr);
    m_picture = new CStyleBitmapWnd(page.get());
    page->SetChild(m_picture);
    return page;
}

// The file is read now, even behind another tab, so what the user inserted
// is what the pane shows later.
void CStyleBitmapBar::SetPicture(const QString& path) {
    GetPictureWnd()->LoadPicture(path);
}
