#pragma once

#include <QGuiApplication>

// Texts need fonts, and fonts a running application: one per test program,
// made by the first test that measures or draws a text.
inline void EnsureGuiApplication() {
    if (QCoreApplication::instance()) {
        return;
    }
    static int argc = 1;
    static char name[] = "vzcore_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
}
