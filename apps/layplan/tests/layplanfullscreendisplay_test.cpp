// Layplan's full screen on a real display with a window manager: typed F12
// and left by F12 or Escape, trip after trip, the window comes back as the
// X server had it before, maximised or normal at its place and size, with
// the floating information pane above it.
#include <gtest/gtest.h>

#include <memory>

#include "apps/layplan/tests/layplandisplayfixture.h"
#include "apps/layplan/widgets/cinfobar.h"
#include "apps/layplan/widgets/cmainframe.h"
#include "platform/testing/kfullscreentrips.h"
#include "platform/testing/kxdisplay.h"
#include "platform/testing/kxinput.h"
#include "platform/widgets/kmenubarhost.h"

namespace {

class LayplanFullScreenDisplay : public LayplanDisplayFixture<testing::TestWithParam<bool>> {
protected:
    LayplanFullScreenDisplay() : LayplanDisplayFixture("layplan-fullscreen") {}
    void SetUp() override {
        LayplanDisplayFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        const bool maximised = GetParam();
        m_document->OnNewDocument();
        m_window = std::make_unique<CMainFrame>(*m_document);
        m_window->showMaximized();
        m_window->GetInfoBar()->show();
        ASSERT_TRUE(XWaitFor([this] {
            return XIsViewable(*m_window) && m_window->isActiveWindow() &&
                   XNetWmState(*m_window).contains(QStringLiteral("MAXIMIZED_VERT"));
        }));
        if (!maximised) {
            m_window->showNormal();
            m_window->setGeometry(kTripNormalGeometry);
            ASSERT_TRUE(XWaitFor([this] {
                return XNetWmState(*m_window).isEmpty() && XStandsAtTripNormal(*m_window) && m_window->isActiveWindow();
            }));
        }
        ASSERT_TRUE(XWaitFor([this] { return XIsAbove(*m_window->GetInfoBar(), *m_window); }));
    }
    void TearDown() override {
        m_window.reset();
        LayplanDisplayFixture::TearDown();
    }

    std::unique_ptr<CMainFrame> m_window;
};

}  // namespace

TEST_P(LayplanFullScreenDisplay, LeavingGivesBackTheWindowItTook) {
    ASSERT_EQ(m_window->isMaximized(), GetParam());
    const QWidget& information = *m_window->GetInfoBar();
    ExpectFullScreenRoundTrips(
        *m_window, *m_window->GetMenuBarHost(), [this] { return m_window->IsFullScreen(); },
        [&] { return XIsAbove(information, *m_window); },
        [&] { return std::string(XIsAbove(information, *m_window) ? "" : ", information pane below"); });
}

INSTANTIATE_TEST_SUITE_P(From, LayplanFullScreenDisplay, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "Maximised" : "Normal");
});
