#pragma once

#include <QIcon>

// The program's icon (resource 128) that its windows show: a digitizer
// tablet with its cursor puck on a green ground, drawn at the sizes windows
// ask for.
class TraceboardIcon {
public:
    static QIcon Program();
};
