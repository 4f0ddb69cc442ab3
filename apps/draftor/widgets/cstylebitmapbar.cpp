#include "apps/draftor/widgets/cstylebitmapbar.h"

#include "apps/draftor/widgets/cstylebitmapwnd.h"
#include "apps/draftor/widgets/draftorframedpage.h"

CStyleBitmapBar::CStyleBitmapBar(unsigned id, const QString& title, QWidget* parent) : DraftorPane(id, title, parent) {
    auto* page = new DraftorFramedPage(this);
    m_picture = new CStyleBitmapWnd(page);
    page->SetChild(m_picture);
    delete widget();
    setWidget(page);
}

void CStyleBitmapBar::SetPicture(const QString& path) {
    m_picture->LoadPicture(path);
}
