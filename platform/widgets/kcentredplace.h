#pragma once

#include <QPoint>
#include <QSize>

class QWidget;

// Where a window of a given size stands when it centres itself at its
// creation: over its owner while the owner is shown in its normal state,
// else on the available area of the owner's screen. A maximised owner being
// shown has not its final size yet (the window manager gives it later), so
// a window centred on it would land in a different place on each start.
class KCentredPlace {
public:
    // The owner may be null: the primary screen then.
    static QPoint TopLeft(QSize size, const QWidget* owner);
};
