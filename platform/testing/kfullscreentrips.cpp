/*
 * Tests full screen against what the X server reports as well as the program's own view.
 * ExpectFullScreenRoundTrips records the window's net-wm state, frame and maximised flag once
 * before the trips, then after each way out waits until the state and frame are the recorded ones
 * again.
 */
#include "platform/testing/kfullscreentrips.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QWidget>

#include "platform/testing/kxinput.h"

bool XStandsAtTripNormal(const QWidget& window) {
    constexpr int kFrameWidthMost = 20;
    constexpr int kFrameHeightMost = 60;
    const QRect frame = XFrameGeometry(window);
    // The frame may outgrow the window by its decorations, at most 19 pixels across and 59 down: a
    // 1000x600 window in a 1010x630 frame passes, one in a 1020x630 frame does not.
    return window.geometry() == kTripNormalGeometry && frame.contains(kTripNormalGeometry) &&
           frame.width() - kTripNormalGeometry.width() < kFrameWidthMost &&
           frame.height() - kTripNormalGeometry.height() < kFrameHeightMost;
}

void ExpectFullScreenRoundTrips(const QWidget& window, const QWidget& menuBar, const std::function<bool()>& isOn,
                                const std::function<bool()>& backToo,
                                const std::function<std::string()>& describe) {
    const QStringList state = XNetWmState(window);
    const QRect frame = XFrameGeometry(window);
    const bool maximised = window.isMaximized();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const auto shown = [&] { return XDescribeState(window) + describe(); };
    for (int trip = 0; trip < 10; ++trip) {
        SCOPED_TRACE(testing::Message() << "trip " << trip);
        XKeys(QStringLiteral("F12"));
        ASSERT_TRUE(XWaitFor([&] {
            return isOn() && XNetWmState(window).contains(QStringLiteral("FULLSCREEN")) &&
                   XFrameGeometry(window) == screen;
        })) << shown();
        // Odd trips leave with F12 and even ones with Escape: trip 0 uses Escape, trip 1 F12.
        XKeys(trip % 2 ? QStringLiteral("F12") : QStringLiteral("Escape"));
        ASSERT_TRUE(XWaitFor([&] {
            return !isOn() && XNetWmState(window) == state && XFrameGeometry(window) == frame && backToo();
        })) << shown();
        EXPECT_EQ(window.isMaximized(), maximised);
        EXPECT_FALSE(menuBar.isHidden());
    }
}
