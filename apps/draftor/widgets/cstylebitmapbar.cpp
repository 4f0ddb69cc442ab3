#include "apps/draftor/widgets/cstylebitmapbar.h"

#include <QPainter>
#include <QResizeEvent>

#include "apps/draftor/widgets/cstylebitmapwnd.h"

namespace {
// The pane's page: keeps the picture window one pixel in and frames it.
class FramedPage : public QWidget {
public:
    explicit FramedPage(QWidget* parent) : QWidget(parent) {}
    void SetChild(QWidget* child) { m_child = child; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (m_child) {
            m_child->setGeometry(1, 1, std::max(0, width() - 2), std::max(0, height() - 2));
        }
    }
    void paintEvent(QPaintEvent*) override {
        if (!m_child) {
            return;
        }
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawRect(m_child->geometry().adjusted(-1, -1, 0, 0));
    }

private:
    QWidget* m_child = nullptr;
};
}  // namespace

CStyleBitmapBar::CStyleBitmapBar(unsigned id, const QString& title, QWidget* parent) : DraftorPane(id, title, parent) {
    auto* page = new FramedPage(this);
    m_picture = new CStyleBitmapWnd(page);
    page->SetChild(m_picture);
    delete widget();
    setWidget(page);
}

void CStyleBitmapBar::SetPicture(const QString& path) {
    m_picture->LoadPicture(path);
}
