// Floating bars and panes on a real display with a window manager: on the
// screen above their window after a restart and after each hide and show of
// the window, mapped again where the window manager lost a map, and inside
// the screen wherever a real drag drops them.
#include <gtest/gtest.h>

#include <QDockWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QToolBar>

#include <X11/Xlib.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/testing/kpanedrag.h"
#include "platform/testing/kstackinglog.h"
#include "platform/testing/kxdisplay.h"
#include "platform/testing/kxinput.h"
#include "platform/widgets/kfloatingbars.h"
#include "platform/widgets/kmenubarhost.h"

namespace {

// A window with a toolbar and a pane, as a program builds it at each start,
// restored from a kept layout when there is one.
class FloatingBarsOnDisplay : public testing::Test {
protected:
    void SetUp() override {
        VZ_REQUIRE_X_DISPLAY();
        Build();
    }
    void Build(const QByteArray& state = {}) {
        m_window.reset();
        m_window = std::make_unique<QMainWindow>();
        m_window->setAnimated(false);
        m_window->setCentralWidget(new QLabel(QStringLiteral("view")));
        if (m_withMenuBar) {
            m_window->menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("Open"));
            m_menuBar = new KMenuBarHost(*m_window, QStringLiteral("menu"));
        }
        m_bar = new QToolBar(QStringLiteral("bar"), m_window.get());
        m_bar->setObjectName(QStringLiteral("bar"));
        for (const char* name : {"a", "b", "c", "d"}) m_bar->addAction(QString::fromLatin1(name));
        m_window->addToolBar(m_bar);
        m_pane = new QDockWidget(QStringLiteral("pane"), m_window.get());
        m_pane->setObjectName(QStringLiteral("pane"));
        m_pane->setWidget(new QLabel(QStringLiteral("pane")));
        m_window->addDockWidget(Qt::LeftDockWidgetArea, m_pane);
        m_floating = new KFloatingBars(*m_window);
        if (!state.isEmpty()) {
            ASSERT_TRUE(m_window->restoreState(state));
        }
        m_window->setGeometry(60, 60, 900, 560);
        m_window->show();
        ASSERT_TRUE(XWaitFor([this] { return XIsViewable(*m_window); }));
    }
    void Float() {
        FloatToolBar(*m_bar, QPoint(300, 300));
        m_pane->setFloating(true);
        m_pane->move(500, 250);
        ASSERT_TRUE(XWaitFor([this] { return AllUp(); }));
    }
    // Each floating one mapped, viewable and above the window.
    bool AllUp() const {
        for (const QWidget* floating : {static_cast<QWidget*>(m_bar), static_cast<QWidget*>(m_pane)}) {
            if (!floating->isWindow() || !XIsViewable(*floating) || !XIsAbove(*floating, *m_window)) return false;
        }
        return true;
    }
    static QRect Area() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    bool m_withMenuBar = false;
    std::unique_ptr<QMainWindow> m_window;
    KMenuBarHost* m_menuBar = nullptr;
    KFloatingBars* m_floating = nullptr;  // child of the window
    QToolBar* m_bar = nullptr;
    QDockWidget* m_pane = nullptr;
};

}  // namespace

// A fresh window restored from the kept layout brings its floating bar and
// pane up above it; hidden by the program, the window takes them off the
// screen, and shown again, brings them back above it, each time.
TEST_F(FloatingBarsOnDisplay, TheyComeBackAboveTheWindowAfterARestartAndEachHideAndShow) {
    Float();
    const QByteArray state = m_window->saveState();
    Build(state);
    ASSERT_TRUE(m_bar->isFloating() && m_pane->isFloating());
    EXPECT_TRUE(XWaitFor([this] { return AllUp(); })) << "after the restart";
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        m_window->hide();
        EXPECT_TRUE(XWaitFor([this] { return !XIsViewable(*m_bar) && !XIsViewable(*m_pane); }));
        m_window->show();
        EXPECT_TRUE(XWaitFor([this] { return AllUp(); }));
    }
}

// A map the window manager lost (here: the bar withdrawn behind the
// program's back, as the window manager leaves it after a lost race) shows
// in the map state the server reports, and the bar is mapped again.
TEST_F(FloatingBarsOnDisplay, AMapTheWindowManagerLostIsMadeAgain) {
    Float();
    for (QWidget* lost : {static_cast<QWidget*>(m_bar), static_cast<QWidget*>(m_pane)}) {
        SCOPED_TRACE(lost->windowTitle().toStdString());
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        ASSERT_NE(x11, nullptr);
        XWithdrawWindow(x11->display(), lost->winId(), DefaultScreen(x11->display()));
        XFlush(x11->display());
        ASSERT_TRUE(XWaitFor([lost] { return !XIsViewable(*lost); }));
        EXPECT_TRUE(lost->isVisible()) << "the program still has it shown";
        // What each show of the window and each return from full screen do.
        m_floating->Lift();
        EXPECT_TRUE(XWaitFor([this] { return AllUp(); }));
    }
}

// Dragged with the real pointer to a point at or beyond any edge of the
// screen, the floating bar (by its handle) and the floating pane (by its
// caption) lie wholly inside the screen's available area.
TEST_F(FloatingBarsOnDisplay, ARealDragToAnyEdgeLeavesThemInsideTheScreen) {
    Float();
    const QRect area = Area();
    const QPoint drops[] = {{area.center().x(), area.bottom()}, {area.right(), area.center().y()},
                            {area.right(), area.bottom()},      {area.left(), area.center().y()},
                            {area.center().x(), area.top()},    {area.left(), area.top()}};
    for (const QPoint& drop : drops) {
        SCOPED_TRACE(testing::Message() << "dropped at " << drop.x() << "," << drop.y());
        XDrag(m_bar->mapToGlobal(ToolBarGripperPoint(*m_bar)), drop);
        EXPECT_TRUE(XWaitFor([this, area] {
            return m_bar->isWindow() && XIsViewable(*m_bar) && area.contains(m_bar->frameGeometry());
        })) << "bar at " << m_bar->frameGeometry().x() << "," << m_bar->frameGeometry().y();
        XDrag(m_pane->mapToGlobal(PaneCaptionPoint(*m_pane, 20)), drop);
        EXPECT_TRUE(XWaitFor([this, area] {
            return m_pane->isFloating() && XIsViewable(*m_pane) && area.contains(m_pane->frameGeometry());
        })) << "pane at " << m_pane->frameGeometry().x() << "," << m_pane->frameGeometry().y();
    }
}


// Dragged off their docks with the real pointer to a corner or an edge of
// the screen, the toolbar, the menu bar (by their handles) and the pane (by
// its caption) are fitted inside the screen, the program knows them where
// they stand, and a fresh window restored from the kept layout brings each
// back there.
TEST_F(FloatingBarsOnDisplay, FittedAtACornerOrEdgeTheyComeBackThereAfterARestart) {
    m_withMenuBar = true;
    const QRect area = Area();
    const QPoint drops[] = {{area.right(), area.bottom()}, {area.left(), area.bottom()},
                            {area.right(), area.top()},    {area.left(), area.top()},
                            {area.center().x(), area.bottom()}, {area.right(), area.center().y()}};
    for (const QPoint& drop : drops) {
        SCOPED_TRACE(testing::Message() << "dropped at " << drop.x() << "," << drop.y());
        Build();
        const std::vector<std::pair<const char*, QWidget*>> floating = {
            {"menu bar", m_menuBar}, {"bar", m_bar}, {"pane", m_pane}};
        // Each from where the window has laid it once the one before left.
        for (const auto& named : floating) {
            QWidget* window = named.second;
            const QPoint from = window == m_pane ? PaneCaptionPoint(*m_pane, 20)
                                                 : ToolBarGripperPoint(*static_cast<QToolBar*>(window));
            // The window lays its docks anew as each leaves.
            XDrag(XSteadyPoint(*window, from), drop);
            ASSERT_TRUE(XWaitFor([window] { return window->isWindow() && XIsViewable(*window); }))
                << named.first << " floats";
        }
        std::vector<QRect> fitted;
        for (const auto& named : floating) {
            SCOPED_TRACE(named.first);
            QWidget* window = named.second;
            EXPECT_TRUE(XWaitFor([window, area] {
                return window->isWindow() && XIsViewable(*window) && area.contains(XWindowGeometry(*window)) &&
                       window->geometry() == XWindowGeometry(*window);
            })) << "stands at " << XWindowGeometry(*window).x() << "," << XWindowGeometry(*window).y() << ", known at "
                << window->geometry().x() << "," << window->geometry().y();
            fitted.push_back(XWindowGeometry(*window));
        }
        const QByteArray state = m_window->saveState();
        Build(state);
        const std::vector<std::pair<const char*, QWidget*>> restored = {
            {"menu bar", m_menuBar}, {"bar", m_bar}, {"pane", m_pane}};
        for (std::size_t i = 0; i < restored.size(); ++i) {
            SCOPED_TRACE(restored[i].first);
            QWidget* window = restored[i].second;
            EXPECT_TRUE(XWaitFor([window, &fitted, i] {
                return window->isWindow() && XIsViewable(*window) &&
                       XWindowGeometry(*window).topLeft() == fitted[i].topLeft();
            })) << "back at " << XWindowGeometry(*window).x() << "," << XWindowGeometry(*window).y() << ", fitted at "
                << fitted[i].x() << "," << fitted[i].y();
        }
    }
}
