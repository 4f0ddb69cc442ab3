#pragma once

#include <QIcon>

// The program's icon (resource 128) that its windows show: a pen plotter on
// its stand, its pen drawing on the sheet, on a slate ground, drawn at the
// sizes windows ask for.
class PlotdeskIcon {
public:
    static QIcon Program();
};
