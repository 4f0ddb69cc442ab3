// A saved main-window layout never stops a start: one the window refuses,
// or one a start died with, is dropped for the default layout with a line
// on standard error and every other setting kept; a good one stays.
#include <gtest/gtest.h>

#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <string>

#include "platform/testing/kwidgettestapplication.h"
#include "platform/testing/kxdisplay.h"
#include "platform/testing/kxinput.h"
#include "platform/widgets/klayoutrestore.h"
#include "platform/widgets/kmenubarhost.h"

namespace {

const QString kTrialKey = QStringLiteral("LayoutOnTrial");

class LayoutRestore : public KWidgetTest {
protected:
    void SetUp() override {
        KWidgetTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(m_folder.isValid());
    }
    // The settings' group the layout lives in, as a program opens it.
    std::unique_ptr<QSettings> Open() const {
        auto settings = std::make_unique<QSettings>(m_folder.filePath(QStringLiteral("program.ini")),
                                                    QSettings::IniFormat);
        settings->beginGroup(QStringLiteral("Settings"));
        return settings;
    }
    // A start: the window with its pane at the default side, the saved
    // layout restored; what was written on standard error meanwhile.
    bool Start(std::string* errors = nullptr) {
        m_window = std::make_unique<QMainWindow>();
        m_window->setCentralWidget(new QLabel(QStringLiteral("view")));
        m_pane = new QDockWidget(QStringLiteral("pane"), m_window.get());
        m_pane->setObjectName(QStringLiteral("pane"));
        m_pane->setWidget(new QLabel(QStringLiteral("pane")));
        m_window->addDockWidget(Qt::LeftDockWidgetArea, m_pane);
        m_window->resize(800, 600);
        testing::internal::CaptureStderr();
        const bool restored = KLayoutRestore::Restore(*m_window, *Open(), QStringLiteral("State"), QStringLiteral("Geometry"));
        const std::string written = testing::internal::GetCapturedStderr();
        if (errors) {
            *errors = written;
        } else {
            EXPECT_EQ(written, "");
        }
        m_window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        return restored;
    }
    // A normal close.
    void Close() {
        KLayoutRestore::Save(*m_window, *Open(), QStringLiteral("State"), QStringLiteral("Geometry"));
        m_window.reset();
    }
    // A layout with the pane on the right, saved at a normal close, and
    // other settings beside it.
    void SaveRightLayout() {
        Start();
        m_window->addDockWidget(Qt::RightDockWidgetArea, m_pane);
        Close();
        const std::unique_ptr<QSettings> settings = Open();
        settings->setValue(QStringLiteral("Buttons/1"), QStringLiteral("5, 6"));
        settings->setValue(QStringLiteral("MenuBar"), false);
    }
    void ExpectOtherSettingsKept() const {
        const std::unique_ptr<QSettings> settings = Open();
        EXPECT_EQ(settings->value(QStringLiteral("Buttons/1")).toString(), QStringLiteral("5, 6"));
        EXPECT_EQ(settings->value(QStringLiteral("MenuBar")).toBool(), false);
    }
    // One line that says the default layout is used.
    static void ExpectOneLine(const std::string& errors) {
        EXPECT_NE(errors.find("default layout"), std::string::npos) << errors;
        EXPECT_EQ(errors.find('\n'), errors.size() - 1) << errors;
    }

    QTemporaryDir m_folder;
    std::unique_ptr<QMainWindow> m_window;
    QDockWidget* m_pane = nullptr;
};

// A state the window refuses (of another program, cut short, not a state at
// all) is dropped at once: the pane stays at its default side, the keys go,
// and the next start has nothing to drop.
TEST_F(LayoutRestore, AStateTheWindowRefusesIsDroppedForTheDefault) {
    SaveRightLayout();
    const QByteArray good = Open()->value(QStringLiteral("State")).toByteArray();
    for (const QByteArray& state : {QByteArray("not a state"), good.left(good.size() / 2)}) {
        SCOPED_TRACE(state.size());
        Open()->setValue(QStringLiteral("State"), state);
        std::string errors;
        EXPECT_FALSE(Start(&errors));
        ExpectOneLine(errors);
        EXPECT_EQ(m_window->dockWidgetArea(m_pane), Qt::LeftDockWidgetArea);
        EXPECT_FALSE(Open()->contains(QStringLiteral("State")));
        EXPECT_FALSE(Open()->contains(QStringLiteral("Geometry")));
        EXPECT_FALSE(Open()->contains(kTrialKey));
        ExpectOtherSettingsKept();
        m_window.reset();
        EXPECT_FALSE(Start());
        m_window.reset();
    }
}

// A layout whose start ended before it was off trial (the mark holds the id
// of a process that does not run) is dropped by the next start.
TEST_F(LayoutRestore, ALayoutAStartDiedWithIsDroppedByTheNextStart) {
    // An id above any a process can have on Linux, and no id at all.
    for (const QVariant& mark : {QVariant(0x3ffffff0LL), QVariant(QStringLiteral("broken"))}) {
        SCOPED_TRACE(mark.toString().toStdString());
        SaveRightLayout();
        Open()->setValue(kTrialKey, mark);
        std::string errors;
        EXPECT_FALSE(Start(&errors));
        ExpectOneLine(errors);
        EXPECT_EQ(m_window->dockWidgetArea(m_pane), Qt::LeftDockWidgetArea);
        EXPECT_FALSE(Open()->contains(QStringLiteral("State")));
        EXPECT_FALSE(Open()->contains(kTrialKey));
        ExpectOtherSettingsKept();
        m_window.reset();
    }
}

// A good layout comes back at every start, whether the start closed
// normally soon after showing, ran past its trial, or still runs while
// another starts.
TEST_F(LayoutRestore, AGoodLayoutIsKeptAcrossStarts) {
    SaveRightLayout();
    for (int start = 0; start < 5; ++start) {
        SCOPED_TRACE(start);
        ASSERT_TRUE(Start());
        EXPECT_EQ(m_window->dockWidgetArea(m_pane), Qt::RightDockWidgetArea);
        Close();
        EXPECT_FALSE(Open()->contains(kTrialKey));
        ExpectOtherSettingsKept();
    }
    // Run past its trial, the start ends without saving (as one killed).
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Open()->contains(kTrialKey));
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Open()->contains(kTrialKey); },
                                KLayoutRestore::kTrialMs + 20000));
    m_window.reset();
    ASSERT_TRUE(Start());
    EXPECT_EQ(m_window->dockWidgetArea(m_pane), Qt::RightDockWidgetArea);
    // Another window of this process still on trial is a start that runs.
    const std::unique_ptr<QMainWindow> first = std::move(m_window);
    ASSERT_TRUE(Start());
    EXPECT_EQ(m_window->dockWidgetArea(m_pane), Qt::RightDockWidgetArea);
    Close();
    ExpectOtherSettingsKept();
}

// A window with the menu bar on its bar, two toolbars in one row and a wide
// pane, as the programs build theirs.
std::unique_ptr<QMainWindow> BarWindow() {
    auto window = std::make_unique<QMainWindow>();
    window->setCentralWidget(new QLabel(QStringLiteral("view")));
    window->menuBar()->addMenu(QStringLiteral("File"));
    new KMenuBarHost(*window, QStringLiteral("menu"));
    for (const char* name : {"A", "B"}) {
        QToolBar* bar = window->addToolBar(QString::fromUtf8(name));
        bar->setObjectName(QString::fromUtf8(name));
        bar->addAction(QString::fromUtf8(name));
    }
    auto* pane = new QDockWidget(QStringLiteral("pane"), window.get());
    pane->setObjectName(QStringLiteral("pane"));
    auto* content = new QLabel(QStringLiteral("pane"));
    content->setMinimumWidth(500);
    pane->setWidget(content);
    window->addDockWidget(Qt::LeftDockWidgetArea, pane);
    return window;
}

// On a real display the window manager maximises a window after it mapped
// at its normal size, and Qt's layout keeps a state restored into the hidden
// window till the window is large enough for it. The bars' rows, laid again
// at the show, must leave that state its toolbar items: the window shows
// maximised with its pane and bars where they were saved, and runs on.
TEST(LayoutRestoreOnDisplay, AMaximisedLayoutWithAWidePaneAtTheRightStartsAndStays) {
    VZ_REQUIRE_X_DISPLAY();
    QByteArray geometry;
    QByteArray state;
    {
        const std::unique_ptr<QMainWindow> window = BarWindow();
        window->resize(400, 300);
        window->showMaximized();
        ASSERT_TRUE(XWaitFor([&] { return XIsViewable(*window) && window->isMaximized(); }));
        window->addDockWidget(Qt::RightDockWidgetArea, window->findChild<QDockWidget*>(QStringLiteral("pane")));
        XRoundTrip();
        geometry = window->saveGeometry();
        state = window->saveState();
    }
    const std::unique_ptr<QMainWindow> window = BarWindow();
    ASSERT_TRUE(window->restoreGeometry(geometry));
    ASSERT_TRUE(window->restoreState(state));
    window->show();
    ASSERT_TRUE(XWaitFor([&] { return XIsViewable(*window) && window->isMaximized(); }));
    auto* pane = window->findChild<QDockWidget*>(QStringLiteral("pane"));
    auto* a = window->findChild<QToolBar*>(QStringLiteral("A"));
    auto* b = window->findChild<QToolBar*>(QStringLiteral("B"));
    // A and B side by side in one row, the pane at the right, through a
    // relayout over the settled state.
    XRoundTrip();
    window->layout()->invalidate();
    window->layout()->activate();
    EXPECT_EQ(a->y(), b->y());
    EXPECT_LE(a->x() + a->width(), b->x());
    EXPECT_EQ(window->dockWidgetArea(pane), Qt::RightDockWidgetArea);
    EXPECT_TRUE(pane->isVisible());
    EXPECT_GE(pane->width(), 500);
}

}  // namespace
