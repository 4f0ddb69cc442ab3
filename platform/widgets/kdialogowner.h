#pragma once

class QWidget;

// The window a modal dialog or box belongs to and stands over: the active
// window while it is on screen, else the main window that is shown; null
// with neither. A floating toolbar or pane (the menu bar among them) stands
// for its main window: the user works in that window, and a dialog centred
// over a strip of buttons lands beside what the user looks at.
class KDialogOwner {
public:
    static QWidget* Get();
};
