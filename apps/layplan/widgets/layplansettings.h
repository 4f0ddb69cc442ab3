#pragma once

#include <QSettings>
#include <QString>

#include <memory>

// The program's settings: the user's INI file of "KPDLAYPLAN10" and the
// application title, with the recent files, the bars' buttons and the
// window's layout. Versions before the title was the file's name kept them
// in "Layplan.ini" of the same folder; TakeOverOlder copies that file's
// values once, so that nobody loses their settings with the new name.
class LayplanSettings {
public:
    static QString Organization();
    static QString Application();
    // Copies the older file's values into the program's file when only the
    // older one exists; later starts find the program's file and copy
    // nothing. The older file stays as it was.
    static void TakeOverOlder();
    static std::unique_ptr<QSettings> Open();
};
