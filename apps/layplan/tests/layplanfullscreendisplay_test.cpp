// Layplan's full screen on a real display with a window manager: typed F12
// and left by F12 or Escape, trip after trip, the window comes back as the
// X server had it before, maximised or normal at its place and size, with
// the floating information pane above it.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include <memory>

#include "apps/layplan/tests/layplandisplayfixture.h"
#include "apps/layplan/widgets/cinfobar.h"
#include "apps/layplan/widgets/cmainframe.h"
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
            m_window->setGeometry(kNormal);
            ASSERT_TRUE(XWaitFor(
                [this] { return XNetWmState(*m_window).isEmpty() && IsAtNormal() && m_window->isActiveWindow(); }));
        }
        ASSERT_TRUE(XWaitFor([this] { return XIsAbove(*m_window->GetInfoBar(), *m_window); }));
    }
    void TearDown() override {
        m_window.reset();
        LayplanDisplayFixture::TearDown();
    }
    // Where the window manager placed it, its frame round the normal
    // geometry.
    bool IsAtNormal() const {
        const QRect frame = XFrameGeometry(*m_window);
        return m_window->geometry() == kNormal && frame.contains(kNormal) && frame.width() - kNormal.width() < 20 &&
               frame.height() - kNormal.height() < 60;
    }
    std::string Shown() const {
        return XDescribeState(*m_window) + (XIsAbove(*m_window->GetInfoBar(), *m_window) ? "" : ", information pane below");
    }

    static constexpr QRect kNormal{QPoint(50, 60), QSize(1000, 600)};
    std::unique_ptr<CMainFrame> m_window;
};

}  // namespace

TEST_P(LayplanFullScreenDisplay, LeavingGivesBackTheWindowItTook) {
    const QStringList state = XNetWmState(*m_window);
    const QRect frame = XFrameGeometry(*m_window);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    for (int trip = 0; trip < 10; ++trip) {
        SCOPED_TRACE(testing::Message() << "trip " << trip);
        XKeys(QStringLiteral("F12"));
        ASSERT_TRUE(XWaitFor([this, screen] {
            return m_window->IsFullScreen() && XNetWmState(*m_window).contains(QStringLiteral("FULLSCREEN")) &&
                   XFrameGeometry(*m_window) == screen;
        })) << Shown();
        XKeys(trip % 2 ? QStringLiteral("F12") : QStringLiteral("Escape"));
        ASSERT_TRUE(XWaitFor([this, &state, frame] {
            return !m_window->IsFullScreen() && XNetWmState(*m_window) == state && XFrameGeometry(*m_window) == frame &&
                   XIsAbove(*m_window->GetInfoBar(), *m_window);
        })) << Shown();
        EXPECT_EQ(m_window->isMaximized(), GetParam());
        EXPECT_FALSE(m_window->GetMenuBarHost()->isHidden());
    }
}

INSTANTIATE_TEST_SUITE_P(From, LayplanFullScreenDisplay, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "Maximised" : "Normal");
});
