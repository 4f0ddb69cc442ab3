/*
 * Moves the pointer through the mover held in a function-local static when one is installed,
 * otherwise through QCursor::setPos.
 */
#include "platform/widgets/kscreenpointer.h"

#include <QCursor>

#include <utility>

namespace KScreenPointer {
namespace {
Mover& Installed() {
    static Mover mover;
    return mover;
}
}  // namespace

void SetPos(QPoint global) {
    if (Installed()) {
        Installed()(global);
    } else {
        QCursor::setPos(global);
    }
}

Mover Install(Mover mover) {
    // Swaps in the new mover and returns the old one, so a caller can restore it later.
    return std::exchange(Installed(), std::move(mover));
}
}  // namespace KScreenPointer
