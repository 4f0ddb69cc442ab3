#pragma once

#include <QIcon>

#include <functional>

class QPainter;

// A program's icon: one drawing on a 32-unit square, smoothed, on a clear
// ground, rendered at the sizes windows ask for.
class KProgramIcon {
public:
    static QIcon Make(const std::function<void(QPainter&)>& draw);
};
