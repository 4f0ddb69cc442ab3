// Full screen on a real display with a window manager: the window covers
// the screen, and coming back it is exactly the window it was, maximised or
// normal at its place and size, trip after trip, whether each step waits
// for the window manager or the two follow at once.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>

#include <memory>
#include <ostream>

#include "platform/testing/kxdisplay.h"
#include "platform/testing/kxinput.h"
#include "platform/widgets/kfullscreen.h"

namespace {

struct Trip {
    const char* name;
    bool maximised;
    // Left and entered again before the window manager showed the window
    // full screen, the events that came meanwhile handled, as quick keys do.
    bool backToBack;
};

void PrintTo(const Trip& trip, std::ostream* out) {
    *out << trip.name;
}

class FullScreenOnDisplay : public testing::TestWithParam<Trip> {
protected:
    void SetUp() override {
        VZ_REQUIRE_X_DISPLAY();
        m_window = std::make_unique<QMainWindow>();
        m_window->setCentralWidget(new QLabel(QStringLiteral("view")));
        m_fullScreen = std::make_unique<KFullScreen>(*m_window);
        if (GetParam().maximised) {
            m_window->showMaximized();
        } else {
            m_window->setGeometry(kNormal);
            m_window->show();
        }
        ASSERT_TRUE(XWaitFor([this] { return XIsViewable(*m_window) && XNetWmState(*m_window) == Before(); }))
            << XIsViewable(*m_window) << " [" << XNetWmState(*m_window).join(QLatin1Char(' ')).toStdString() << "]";
        // Placed by the window manager, the frame stands still.
        ASSERT_TRUE(XWaitFor([this] {
            const QRect frame = XFrameGeometry(*m_window);
            XRoundTrip();
            return frame.isValid() && frame == XFrameGeometry(*m_window) &&
                   (GetParam().maximised || m_window->geometry() == kNormal);
        }));
    }
    void TearDown() override {
        m_fullScreen.reset();
        m_window.reset();
    }
    // The window manager has answered every request, the ones the window
    // asked again after its answers too.
    void Settle() {
        ASSERT_TRUE(XWindowManagerSync(*m_window));
        ASSERT_TRUE(XWaitFor([this] { return !m_fullScreen->IsSettling(); }));
        ASSERT_TRUE(XWindowManagerSync(*m_window));
    }
    QStringList Before() const {
        return GetParam().maximised ? QStringList{QStringLiteral("MAXIMIZED_HORZ"), QStringLiteral("MAXIMIZED_VERT")}
                                    : QStringList{};
    }

    static constexpr QRect kNormal{QPoint(60, 70), QSize(900, 560)};
    std::unique_ptr<QMainWindow> m_window;
    std::unique_ptr<KFullScreen> m_fullScreen;
};

TEST_P(FullScreenOnDisplay, EveryTripGivesBackTheWindowItTook) {
    const QRect frame = XFrameGeometry(*m_window);
    const QRect inner = m_window->geometry();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    for (int trip = 0; trip < 10; ++trip) {
        SCOPED_TRACE(testing::Message() << "trip " << trip);
        m_fullScreen->Enter();
        if (GetParam().backToBack) {
            m_fullScreen->Leave();
            XRoundTrip();
            m_fullScreen->Enter();
        }
        Settle();
        EXPECT_TRUE(XNetWmState(*m_window).contains(QStringLiteral("FULLSCREEN")));
        EXPECT_EQ(XFrameGeometry(*m_window), screen);
        EXPECT_TRUE(XWaitFor([this, screen] { return m_window->isFullScreen() && m_window->geometry() == screen; }));
        m_fullScreen->Leave();
        Settle();
        EXPECT_EQ(XNetWmState(*m_window), Before());
        EXPECT_EQ(XFrameGeometry(*m_window), frame);
        EXPECT_TRUE(XWaitFor([this, inner] {
            return m_window->geometry() == inner && m_window->isMaximized() == GetParam().maximised &&
                   !m_window->isFullScreen();
        }));
    }
}

const Trip kTrips[] = {
    {"Maximised", true, false},
    {"Normal", false, false},
    {"MaximisedBackToBack", true, true},
    {"NormalBackToBack", false, true},
};
INSTANTIATE_TEST_SUITE_P(Trips, FullScreenOnDisplay, testing::ValuesIn(kTrips),
                         [](const testing::TestParamInfo<Trip>& info) { return std::string(info.param.name); });

}  // namespace
