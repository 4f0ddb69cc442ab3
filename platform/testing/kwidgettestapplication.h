#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

// Widgets need a QApplication, and a test program has one application at
// most. The first widget test makes it; it goes again after the last test,
// before the exit handlers tear down the globals it still uses. Tests that
// made a plainer application earlier in the same process leave no room for
// one: the widget tests then skip (ctest runs every test in its own process,
// so they never do there). A QApplication is not made for every test, since
// a running application changes defaults such as an image's resolution.
inline std::unique_ptr<QApplication>& WidgetTestApplication() {
    static std::unique_ptr<QApplication> application;
    return application;
}

// False when another kind of application already runs.
inline bool EnsureWidgetApplication() {
    if (QCoreApplication::instance()) {
        return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    }
    static int argc = 1;
    static char name[] = "vz_widget_tests";
    static char* argv[] = {name, nullptr};
    WidgetTestApplication() = std::make_unique<QApplication>(argc, argv);
    return true;
}

// For the SetUp of widget tests.
#define VZ_REQUIRE_WIDGET_APPLICATION()                                              \
    do {                                                                             \
        if (!EnsureWidgetApplication()) {                                            \
            GTEST_SKIP() << "another kind of application runs in this test program"; \
        }                                                                            \
    } while (false)

// A base for fixtures of widget tests.
class KWidgetTest : public testing::Test {
protected:
    void SetUp() override { VZ_REQUIRE_WIDGET_APPLICATION(); }
};

// The user settings of the run (Qt's file dialog keeps its history there) go
// to a folder of the run, never to the user's own; a fixture may name another.
class KWidgetTestEnvironment : public testing::Environment {
public:
    void SetUp() override {
        m_settings = std::make_unique<QTemporaryDir>();
        if (m_settings->isValid()) {
            QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings->path());
            QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings->path());
        }
    }
    void TearDown() override {
        WidgetTestApplication().reset();
        m_settings.reset();
    }

private:
    std::unique_ptr<QTemporaryDir> m_settings;
};

// Any test file that includes this header registers the environment once for
// its program (the test framework owns it).
inline testing::Environment* const kWidgetTestEnvironment =
    testing::AddGlobalTestEnvironment(new KWidgetTestEnvironment);
