// Draftor's full screen on a real display with a window manager: typed F12
// and left by F12 or Escape, trip after trip, the window comes back as the
// X server had it before, maximised or normal at its place and size.
#include <gtest/gtest.h>

#include "apps/draftor/tests/draftorframeworld.h"
#include "apps/draftor/widgets/cmainframe.h"
#include "platform/testing/kfullscreentrips.h"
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
            m_window->setGeometry(kTripNormalGeometry);
        }
        ASSERT_TRUE(XWaitFor([this, maximised] {
            return XIsViewable(*m_window) && m_window->isActiveWindow() &&
                   XNetWmState(*m_window).contains(QStringLiteral("MAXIMIZED_VERT")) == maximised &&
                   (maximised || XStandsAtTripNormal(*m_window));
        }));
    }
};

}  // namespace

TEST_P(DraftorFullScreenDisplay, LeavingGivesBackTheWindowItTook) {
    ASSERT_EQ(m_window->isMaximized(), GetParam());
    ExpectFullScreenRoundTrips(*m_window, *m_window->GetMenuBarHost(), [this] { return m_window->IsFullScreenMode(); });
}

INSTANTIATE_TEST_SUITE_P(From, DraftorFullScreenDisplay, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "Maximised" : "Normal");
});
