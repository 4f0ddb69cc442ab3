#include "platform/widgets/kscreenfit.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {
// The start that keeps an extent inside [low, high) where it fits, at the
// low end where it does not.
int Fitted(int start, int extent, int low, int high) {
    return std::max(low, std::min(start, high - extent));
}
}  // namespace

QRect KScreenFit::Inside(const QWidget& window, QRect geometry, const QPoint* on) {
    const QScreen* screen = QGuiApplication::screenAt(on ? *on : geometry.center());
    if (!screen) {
        screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    }
    if (!screen) {
        return geometry;
    }
    const QRect inner = window.geometry();
    const QRect frame = window.frameGeometry();
    const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                           frame.bottom() - inner.bottom());
    const QRect area = screen->availableGeometry().marginsRemoved(margins);
    const QSize size = geometry.size().boundedTo(area.size()).expandedTo(window.minimumSize());
    return QRect(QPoint(Fitted(geometry.x(), size.width(), area.left(), area.right() + 1),
                        Fitted(geometry.y(), size.height(), area.top(), area.bottom() + 1)),
                 size);
}

void KScreenFit::Keep(QWidget& window, const QPoint* on) {
    const QRect inside = Inside(window, window.geometry(), on);
    if (inside != window.geometry()) {
        window.setGeometry(inside);
    }
}
