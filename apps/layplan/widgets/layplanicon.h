#pragma once

#include <QIcon>

// The program's icon (resource 128) that its windows and the about box
// show: pieces laid on a length of fabric, on the start-up picture's blue,
// drawn at the sizes windows ask for.
class LayplanIcon {
public:
    static QIcon Program();
};
