// Floating panes on a real display with a window manager: a pane floated
// after any history of docks comes back at its own size and place after a
// restart and after a trip through full screen.
#include <gtest/gtest.h>

#include <QDockWidget>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QResizeEvent>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>

#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "platform/testing/kpanedrag.h"
#include "platform/testing/kxdisplay.h"
#include "platform/testing/kxinput.h"
#include "platform/widgets/kfloatingbars.h"
#include "platform/widgets/kfloatingpanes.h"
#include "platform/widgets/kfullscreen.h"
#include "platform/widgets/klayoutrestore.h"

namespace {

using namespace std::chrono_literals;

// A main window that restores its saved layout at its first show, as a
// program whose layout waits for the show does.
class ShownWindow : public QMainWindow {
public:
    std::function<void()> onFirstShow;

protected:
    void showEvent(QShowEvent* event) override {
        QMainWindow::showEvent(event);
        if (onFirstShow) {
            std::exchange(onFirstShow, nullptr)();
        }
    }
};

class FloatingPanesOnDisplay : public testing::Test {
protected:
    void SetUp() override {
        VZ_REQUIRE_X_DISPLAY();
        ASSERT_TRUE(m_folder.isValid());
    }
    std::unique_ptr<QSettings> Open() const {
        auto settings =
            std::make_unique<QSettings>(m_folder.filePath(QStringLiteral("layout.ini")), QSettings::IniFormat);
        settings->beginGroup(QStringLiteral("Settings"));
        return settings;
    }
    // A start: the window built as at each start, two panes down the left
    // side and a toolbar; the saved layout restored before the show or at
    // it; shown maximised.
    void Start(bool restoreAtShow) {
        m_window.reset();
        m_window = std::make_unique<ShownWindow>();
        m_window->setCentralWidget(new QLabel(QStringLiteral("view")));
        m_window->statusBar()->showMessage(QStringLiteral("ready"));
        m_bar = new QToolBar(QStringLiteral("bar"), m_window.get());
        m_bar->setObjectName(QStringLiteral("bar"));
        m_bar->addAction(QStringLiteral("a"));
        m_window->addToolBar(m_bar);
        const auto add = [this](const char* name) {
            auto* pane = new QDockWidget(QString::fromUtf8(name), m_window.get());
            pane->setObjectName(QString::fromUtf8(name));
            pane->setWidget(new QLabel(QString::fromUtf8(name)));
            m_window->addDockWidget(Qt::LeftDockWidgetArea, pane);
            return pane;
        };
        m_pane = add("pane");
        m_other = add("other");
        m_floating = new KFloatingBars(*m_window);
        const auto restore = [this] {
            const std::unique_ptr<QSettings> settings = Open();
            m_floating->GetPanes().Load(*settings);
            KLayoutRestore::Restore(*m_window, *settings, QStringLiteral("State"));
        };
        if (restoreAtShow) {
            m_window->onFirstShow = restore;
        } else {
            restore();
        }
        m_window->showMaximized();
        // Laid out over the whole area before a drag starts.
        ASSERT_TRUE(XWaitFor([this] {
            return XIsViewable(*m_window) && m_window->isMaximized() &&
                   m_window->frameGeometry().width() == Area().width() &&
                   XWindowGeometry(*m_window) == m_window->geometry();
        }));
        XRoundTrip();
    }
    void Close() {
        KLayoutRestore::Save(*m_window, *Open(), QStringLiteral("State"));
        m_floating->GetPanes().Save(*Open());
    }
    // Full screen and back as a program gives it: the bars hidden, the
    // window over the whole screen without its frame; then all as before.
    void FullScreenTrip() {
        KFullScreen fullScreen(*m_window);
        m_bar->hide();
        fullScreen.Enter();
        ASSERT_TRUE(XWaitFor([this, &fullScreen] {
            return !fullScreen.IsSettling() && XNetWmState(*m_window).contains(QStringLiteral("FULLSCREEN"));
        })) << XDescribeState(*m_window);
        fullScreen.Leave();
        m_bar->show();
        ASSERT_TRUE(XWaitFor([this, &fullScreen] {
            return !fullScreen.IsSettling() && !XNetWmState(*m_window).contains(QStringLiteral("FULLSCREEN"));
        })) << XDescribeState(*m_window);
    }
    QPoint Caption(const QDockWidget& pane) const { return pane.mapToGlobal(PaneCaptionPoint(pane, 20)); }
    // The middle of the window's edge on the side, where a drop docks.
    QPoint Edge(Qt::DockWidgetArea side) const {
        const QRect inner(m_window->mapToGlobal(QPoint(0, 0)), m_window->size());
        switch (side) {
        case Qt::LeftDockWidgetArea: return {inner.left() + 8, inner.center().y()};
        case Qt::RightDockWidgetArea: return {inner.right() - 8, inner.center().y()};
        case Qt::TopDockWidgetArea: {
            const QWidget* view = m_window->centralWidget();
            return view->mapToGlobal(QPoint(view->width() / 2, 4));
        }
        default: {
            const QWidget* view = m_window->centralWidget();
            return view->mapToGlobal(QPoint(view->width() / 2, view->height() - 4));
        }
        }
    }
    static QRect Area() { return QGuiApplication::primaryScreen()->availableGeometry(); }
    // Floating, on the screen where the program knows it to be.
    bool Settled(const QDockWidget& pane) const {
        return pane.isFloating() && XIsViewable(pane) && XWindowGeometry(pane) == pane.geometry();
    }
    static bool Near(const QRect& a, const QRect& b) {
        constexpr int kSlack = 3;
        return std::abs(a.left() - b.left()) <= kSlack && std::abs(a.top() - b.top()) <= kSlack &&
               std::abs(a.width() - b.width()) <= kSlack && std::abs(a.height() - b.height()) <= kSlack;
    }
    static std::string Text(const QRect& r) {
        return (QStringLiteral("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y())).toStdString();
    }

    QTemporaryDir m_folder;
    std::unique_ptr<ShownWindow> m_window;
    KFloatingBars* m_floating = nullptr;  // child of the window
    QToolBar* m_bar = nullptr;
    QDockWidget* m_pane = nullptr;
    QDockWidget* m_other = nullptr;
};

// Holds the window manager back for a while as the window asks for a size.
class WindowManagerHeldAtResize : public QObject {
public:
    WindowManagerHeldAtResize(QWidget& window, const QSize& size, std::chrono::milliseconds time)
        : m_size(size), m_time(time) {
        window.installEventFilter(this);
    }
    bool WasHeld() const { return m_held; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_held && event->type() == QEvent::Resize && !event->spontaneous() &&
            static_cast<QResizeEvent*>(event)->size() == m_size) {
            KXDisplay::Get().HoldWindowManagerBack(m_time);
            m_held = true;
            watched->removeEventFilter(this);
        }
        return false;
    }

private:
    QSize m_size;
    std::chrono::milliseconds m_time;
    bool m_held = false;
};

struct History {
    const char* name;
    bool restoreAtShow;
    std::function<void(FloatingPanesOnDisplay&)> arrange;
};

// Each history ends with the pane floating where the user left it; after
// a restart, and after a trip through full screen, it stands there at its
// size, the program knowing it there.
class FloatingPanesHistory : public FloatingPanesOnDisplay, public testing::WithParamInterface<int> {
public:
    static const History kHistories[];
    void DragTo(QDockWidget& pane, const QPoint& to) {
        XDrag(Caption(pane), to);
        XWaitFor([&pane] { return !(pane.windowFlags() & Qt::X11BypassWindowManagerHint); });
    }
    void DockAt(QDockWidget& pane, Qt::DockWidgetArea side) {
        DragTo(pane, Edge(side));
        ASSERT_TRUE(XWaitFor([&] { return !pane.isFloating() && m_window->dockWidgetArea(&pane) == side; }))
            << "docked at " << side;
    }
    void FloatAt(QDockWidget& pane, const QPoint& to) {
        DragTo(pane, to);
        ASSERT_TRUE(XWaitFor([&] { return Settled(pane); })) << "floats at " << Text(pane.geometry());
    }
};

const History FloatingPanesHistory::kHistories[] = {
    {"docked at the left, dragged off", false,
     [](FloatingPanesOnDisplay& t) {
         auto& h = static_cast<FloatingPanesHistory&>(t);
         h.FloatAt(*h.m_pane, Area().center());
     }},
    {"docked at the top, dragged onto the window's bottom edge", true,
     [](FloatingPanesOnDisplay& t) {
         auto& h = static_cast<FloatingPanesHistory&>(t);
         h.DockAt(*h.m_pane, Qt::TopDockWidgetArea);
         const QWidget* status = h.m_window->statusBar();
         h.FloatAt(*h.m_pane, status->mapToGlobal(QPoint(status->width() / 2 - 30, status->height() / 2)));
     }},
    {"tabbed at the right, dragged off by its caption", true,
     [](FloatingPanesOnDisplay& t) {
         auto& h = static_cast<FloatingPanesHistory&>(t);
         h.DockAt(*h.m_other, Qt::RightDockWidgetArea);
         h.m_window->tabifyDockWidget(h.m_other, h.m_pane);
         h.m_pane->raise();
         XRoundTrip();
         h.FloatAt(*h.m_pane, Area().center() + QPoint(250, 150));
     }},
    {"floated, dropped on the bottom dock, floated again and moved", false,
     [](FloatingPanesOnDisplay& t) {
         auto& h = static_cast<FloatingPanesHistory&>(t);
         h.FloatAt(*h.m_pane, Area().center());
         h.DockAt(*h.m_pane, Qt::BottomDockWidgetArea);
         h.FloatAt(*h.m_pane, Area().center() - QPoint(300, 100));
         h.FloatAt(*h.m_pane, Area().topLeft() + QPoint(900, 250));
     }},
    {"floated by its button at the right, resized", true,
     [](FloatingPanesOnDisplay& t) {
         auto& h = static_cast<FloatingPanesHistory&>(t);
         h.DockAt(*h.m_pane, Qt::RightDockWidgetArea);
         h.m_pane->setFloating(true);
         ASSERT_TRUE(XWaitFor([&] { return h.Settled(*h.m_pane); }));
         // As the user's drag on its frame: the window manager sizes it
         // first and Qt learns the size from the server.
         const QRect given(XWindowGeometry(*h.m_pane).topLeft() - QPoint(120, 40), QSize(320, 260));
         auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
         XMoveResizeWindow(x11->display(), h.m_pane->winId(), given.x(), given.y(), given.width(), given.height());
         XFlush(x11->display());
         ASSERT_TRUE(XWaitFor([&] {
             return h.Settled(*h.m_pane) && XWindowGeometry(*h.m_pane).size() == given.size();
         }));
     }},
};

}  // namespace

TEST_P(FloatingPanesHistory, TheFloatingPaneComesBackAtItsSizeAndPlace) {
    const History& history = kHistories[GetParam()];
    SCOPED_TRACE(history.name);
    Start(history.restoreAtShow);
    ASSERT_NO_FATAL_FAILURE(history.arrange(*this));
    ASSERT_TRUE(XWaitFor([this] { return Settled(*m_pane); }));
    const QRect left = XWindowGeometry(*m_pane);
    ASSERT_TRUE(Area().contains(left)) << Text(left);
    Close();
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(testing::Message() << "start " << start);
        Start(history.restoreAtShow);
        EXPECT_TRUE(XWaitFor([&] { return Settled(*m_pane) && Near(XWindowGeometry(*m_pane), left); }))
            << "left at " << Text(left) << ", back at " << Text(XWindowGeometry(*m_pane)) << ", known at "
            << Text(m_pane->geometry());
        ASSERT_NO_FATAL_FAILURE(FullScreenTrip());
        EXPECT_TRUE(XWaitFor([&] { return Settled(*m_pane) && Near(XWindowGeometry(*m_pane), left); }))
            << "left at " << Text(left) << ", after full screen at " << Text(XWindowGeometry(*m_pane)) << ", known at "
            << Text(m_pane->geometry());
        Close();
    }
}

// A loaded machine holds the window manager back while the program goes
// on: the pane dragged off its dock and dropped meanwhile takes its
// floating size under the pointer and keeps it, through the checks that keep
// it on the screen while the window manager catches up, and through a
// restart. Docked across the top, it is carried by the far end of its
// caption, beyond its floating width.
TEST_F(FloatingPanesOnDisplay, APaneDroppedWhileTheWindowManagerLagsKeepsItsFloatingSize) {
    for (const Qt::DockWidgetArea side : {Qt::LeftDockWidgetArea, Qt::TopDockWidgetArea}) {
        for (const std::chrono::milliseconds lag : {300ms, 1500ms}) {
            SCOPED_TRACE(testing::Message() << "docked at " << side << ", held back " << lag.count() << " ms");
            QFile::remove(m_folder.filePath(QStringLiteral("layout.ini")));
            Start(false);
            m_window->addDockWidget(side, m_pane);
            // Laid along its side: across the top it is wider than high.
            ASSERT_TRUE(XWaitFor([this, side] {
                const bool wide = m_pane->width() > m_pane->height();
                return m_window->dockWidgetArea(m_pane) == side && wide == (side == Qt::TopDockWidgetArea);
            }));
            XRoundTrip();
            const QPoint to = Area().center() + QPoint(200, 100);
            const int fromLeft = side == Qt::TopDockWidgetArea ? m_pane->width() - 60 : 20;
            const QPoint from = m_pane->mapToGlobal(PaneCaptionPoint(*m_pane, fromLeft));
            XPress(from);
            for (int step = 1; step <= 10; ++step) {
                XMoveTo(from + (to - from) * step / 10);
            }
            // Held back from the moment the pane asks its floating size.
            const WindowManagerHeldAtResize held(*m_pane, KFloatingPanes::kFirstSize, lag);
            XRelease(to);
            ASSERT_TRUE(XWaitFor([&] { return held.WasHeld(); }));
            const auto dropped = [this, &to] {
                const QRect stands = XWindowGeometry(*m_pane);
                return Settled(*m_pane) && stands.size() == KFloatingPanes::kFirstSize && stands.left() <= to.x() &&
                       to.x() <= stands.right();
            };
            EXPECT_TRUE(XWaitFor(dropped)) << "dropped at " << to.x() << ", stands " << Text(XWindowGeometry(*m_pane));
            // Nothing asked before the catch-up undoes it afterwards.
            XWaitFor([] { return false; }, 1000);
            EXPECT_TRUE(dropped()) << "dropped at " << to.x() << ", then " << Text(XWindowGeometry(*m_pane));
            const QRect left = XWindowGeometry(*m_pane);
            Close();
            Start(false);
            EXPECT_TRUE(XWaitFor([&] { return Settled(*m_pane) && Near(XWindowGeometry(*m_pane), left); }))
                << "left at " << Text(left) << ", back at " << Text(XWindowGeometry(*m_pane));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Histories, FloatingPanesHistory,
                         testing::Range(0, static_cast<int>(std::size(FloatingPanesHistory::kHistories))));
