#pragma once

#include <gtest/gtest.h>

#include <QApplication>

// Widgets need a QApplication, and a test program has one application at
// most: made here before the first test, so that tests which only need a
// QGuiApplication find this one already running.
inline void EnsureWidgetApplication() {
    if (QCoreApplication::instance()) {
        return;
    }
    static int argc = 1;
    static char name[] = "vz_widget_tests";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
}

class KWidgetTestEnvironment : public testing::Environment {
public:
    void SetUp() override { EnsureWidgetApplication(); }
};

// Any test file that includes this header registers the environment once for
// its program (the test framework owns it).
inline testing::Environment* const kWidgetTestEnvironment =
    testing::AddGlobalTestEnvironment(new KWidgetTestEnvironment);
