// Draftor's floating menu bar, toolbar and pane on a real display with a
// window manager: on the screen above the window after a restart, after
// every return from full screen and after the window is hidden and shown;
// and the start-up picture above them while it shows.
#include <QApplication>
#include <QDockWidget>
#include <QToolBar>

#include <vector>

#include "apps/draftor/tests/draftorframeworld.h"
#include "apps/draftor/widgets/cmainframe.h"
#include "apps/draftor/widgets/csplashwnd.h"
#include "apps/draftor/widgets/draftorpane.h"
#include "core/widgets/view/kviewwidget.h"
#include "platform/testing/kstackinglog.h"
#include "platform/testing/kxdisplay.h"
#include "platform/testing/kxinput.h"
#include "platform/widgets/kmenubarhost.h"

namespace {
constexpr unsigned kBasicBar = 32784;
}  // namespace

class DraftorFloatingDisplay : public DraftorFrameWorld {
protected:
    void SetUp() override {
        VZ_REQUIRE_X_DISPLAY();
        DraftorFrameWorld::SetUp();
        OpenOnDisplay();
        FloatToolBar(*m_window->GetMenuBarHost(), QPoint(200, 300));
        FloatToolBar(*m_window->FindToolBar(kBasicBar), QPoint(240, 380));
        m_window->FindPane(CMainFrame::kDocumentPane)->setFloating(true);
        ASSERT_TRUE(XWaitFor([this] { return AllUp(); }));
    }
    // Maximised, as the program starts, and active.
    void OpenOnDisplay() {
        Open(true);
        ASSERT_TRUE(XWaitFor([this] { return XIsViewable(*m_window) && m_window->isActiveWindow(); }));
    }
    // Closed (the layout kept) and made anew from the kept layout.
    void RestartOnDisplay() {
        ASSERT_TRUE(m_window->close());
        OpenOnDisplay();
    }
    std::vector<QWidget*> Floating() const {
        return {m_window->GetMenuBarHost(), m_window->FindToolBar(kBasicBar),
                m_window->FindPane(CMainFrame::kDocumentPane)};
    }
    // Each of them floating, mapped, viewable and above the window.
    bool AllUp() const {
        for (const QWidget* floating : Floating()) {
            if (!floating->isWindow() || !floating->isVisible() || !XIsViewable(*floating) ||
                !XIsAbove(*floating, *m_window)) {
                return false;
            }
        }
        return true;
    }
    // The ones that are not up, by title.
    std::string Missing() const {
        std::string missing;
        for (const QWidget* floating : Floating()) {
            if (!XIsViewable(*floating)) missing += floating->windowTitle().toStdString() + " unmapped; ";
            else if (!XIsAbove(*floating, *m_window)) missing += floating->windowTitle().toStdString() + " below; ";
        }
        return missing;
    }
};

// After a restart, full screen left by F12 or by Escape brings every
// floating one back on the screen above the window, round after round; the
// layout and the bars' menu have them shown throughout.
TEST_F(DraftorFloatingDisplay, FullScreenRoundTripsBringEveryFloatingOneBack) {
    RestartOnDisplay();
    ASSERT_TRUE(XWaitFor([this] { return AllUp(); })) << "after the restart: " << Missing();
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        XKeys(QStringLiteral("F12"));
        ASSERT_TRUE(XWaitFor([this] { return m_window->IsFullScreenMode(); }));
        XKeys(round % 2 ? QStringLiteral("F12") : QStringLiteral("Escape"));
        ASSERT_TRUE(XWaitFor([this] { return !m_window->IsFullScreenMode(); }));
        EXPECT_TRUE(XWaitFor([this] { return AllUp(); })) << Missing();
    }
}

// Hidden by the program and shown again, the window brings them back above
// it each time.
TEST_F(DraftorFloatingDisplay, HiddenAndShownTheWindowBringsThemBack) {
    RestartOnDisplay();
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        m_window->hide();
        EXPECT_TRUE(XWaitFor([this] { return !XIsViewable(*m_window); }));
        m_window->showMaximized();
        EXPECT_TRUE(XWaitFor([this] { return AllUp(); })) << Missing();
    }
}

// Shown at a start whose layout floats bars and a pane, the start-up picture
// stands above each of them while it shows, and still takes the first click.
TEST_F(DraftorFloatingDisplay, TheStartUpPictureStandsAboveTheFloatingOnes) {
    ASSERT_TRUE(m_window->close());
    Open(true);
    m_window->ShowSplashScreen(true);
    const CSplashWnd* splash = m_window->GetSplash();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(XWaitFor([this, splash] {
        if (!AllUp() || !XIsViewable(*splash)) return false;
        for (const QWidget* floating : Floating()) {
            if (!XIsAbove(*splash, *floating)) return false;
        }
        return true;
    })) << Missing();
    const QWidget* view = m_window->GetViewWidget();
    XClick(view->mapToGlobal(view->rect().center()));
    EXPECT_TRUE(XWaitFor([this] { return m_window->GetSplash() == nullptr; }));
}
