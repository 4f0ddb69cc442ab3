// Draftor's full screen on a real display with a window manager: typed F12
// and left by F12 or Escape, trip after trip, the window comes back as the
// X server had it before, maximised or normal at its place and size.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "apps/draftor/tests/draftorframeworld.h"
#include "apps/draftor/widgets/cmainframe.h"
#include "platform/testing/kxdisplay.h"
#include "platform/testing/kxinput.h"
#include "platform/widgets/kmenubarhost.h"

namespace {

class DraftorFullScreenDisplay : public DraftorFrameWorld, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        VZ_REQUIRE_X_DISPLAY();
        DraftorFrameWorld::SetUp();
        const bool maximised = GetParam();
        Open(maximised);
        if (!maximised) {
            m_window->setGeometry(kNormal);
        }
        ASSERT_TRUE(XWaitFor([this, maximised] {
            return XIsViewable(*m_window) && m_window->isActiveWindow() &&
                   XNetWmState(*m_window).contains(QStringLiteral("MAXIMIZED_VERT")) == maximised &&
                   (maximised || IsAtNormal());
        }));
    }
    // Where the window manager placed it, its frame round the normal
    // geometry.
    bool IsAtNormal() const {
        const QRect frame = XFrameGeometry(*m_window);
        return m_window->geometry() == kNormal && frame.contains(kNormal) && frame.width() - kNormal.width() < 20 &&
               frame.height() - kNormal.height() < 60;
    }
    std::string Shown() const { return XDescribeState(*m_window); }

    static constexpr QRect kNormal{QPoint(50, 60), QSize(1000, 600)};
};

}  // namespace

TEST_P(DraftorFullScreenDisplay, LeavingGivesBackTheWindowItTook) {
    const QStringList state = XNetWmState(*m_window);
    const QRect frame = XFrameGeometry(*m_window);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    for (int trip = 0; trip < 10; ++trip) {
        SCOPED_TRACE(testing::Message() << "trip " << trip);
        XKeys(QStringLiteral("F12"));
        ASSERT_TRUE(XWaitFor([this, screen] {
            return m_window->IsFullScreenMode() && XNetWmState(*m_window).contains(QStringLiteral("FULLSCREEN")) &&
                   XFrameGeometry(*m_window) == screen;
        })) << Shown();
        XKeys(trip % 2 ? QStringLiteral("F12") : QStringLiteral("Escape"));
        ASSERT_TRUE(XWaitFor([this, &state, frame] {
            return !m_window->IsFullScreenMode() && XNetWmState(*m_window) == state &&
                   XFrameGeometry(*m_window) == frame;
        })) << Shown();
        EXPECT_EQ(m_window->isMaximized(), GetParam());
        EXPECT_FALSE(m_window->GetMenuBarHost()->isHidden());
    }
}

INSTANTIATE_TEST_SUITE_P(From, DraftorFullScreenDisplay, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "Maximised" : "Normal");
});
