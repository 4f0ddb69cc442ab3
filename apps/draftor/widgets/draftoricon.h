#pragma once

#include <QIcon>

// The program's icon (resource 128) that its windows and the about box
// show: a pattern piece with its grain line on the start-up picture's blue,
// drawn at the sizes windows ask for.
class DraftorIcon {
public:
    static QIcon Program();
};
