#include "apps/draftor/widgets/csplashwnd.h"

#include <QLinearGradient>
#include <QPainter>

#include "platform/widgets/kcentredplace.h"

CSplashWnd::CSplashWnd(QImage picture, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint), m_picture(std::move(picture)) {
    setObjectName(QStringLiteral("CSplashWnd"));
    // Above its owner only, never above a box the program shows, and never
    // the active window that such a box would take as its parent.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::ArrowCursor);
    resize(m_picture.size());
    move(KCentredPlace::TopLeft(size(), owner));
}

QImage CSplashWnd::BuiltInPicture() {
    QImage picture(400, 250, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient shade(0, 0, 0, picture.height());
    shade.setColorAt(0, QColor(40, 70, 120));
    shade.setColorAt(1, QColor(150, 180, 220));
    painter.fillRect(picture.rect(), shade);
    painter.setPen(Qt::white);
    QFont title = painter.font();
    title.setPointSize(28);
    painter.setFont(title);
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("Draftor"));
    return picture;
}

void CSplashWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
}
