#pragma once

#include <QPoint>

#include <functional>

// Moves the mouse pointer to a screen point. Tests install a mover that
// records the points instead of moving the real pointer.
namespace KScreenPointer {
using Mover = std::function<void(QPoint global)>;

void SetPos(QPoint global);
// Answers the mover installed before; an empty one moves the real pointer.
Mover Install(Mover mover);
}  // namespace KScreenPointer
