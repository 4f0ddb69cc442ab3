// Layplan's floating panes on a real display with a window manager: on the
// screen above the window at every start, inside the screen wherever they
// are dropped or restored, and below the start-up picture while it shows.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QStatusBar>

#include <memory>

#include "apps/layplan/tests/layplandisplayfixture.h"
#include "apps/layplan/widgets/carrangebar.h"
#include "apps/layplan/widgets/cinfobar.h"
#include "apps/layplan/widgets/cmainframe.h"
#include "apps/layplan/widgets/csplashwnd.h"
#include "platform/testing/kpanedrag.h"
#include "platform/testing/kxdisplay.h"
#include "platform/testing/kxinput.h"

namespace {

// The program's objects over a folder of the test's own, the window opened
// as the program opens it (maximised) and closed as the user closes it, so
// that each start restores the layout the last one kept.
class LayplanFloatingDisplay : public LayplanDisplayFixture<> {
protected:
    LayplanFloatingDisplay() : LayplanDisplayFixture("layplan-floating") {}
    void SetUp() override {
        LayplanDisplayFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        m_document->OnNewDocument();
        Start();
        // Both panes floating, the information pane shown.
        m_window->GetArrangeBar()->setFloating(true);
        m_window->GetArrangeBar()->setGeometry(300, 300, 502, 351);
        m_window->GetInfoBar()->show();
        ASSERT_TRUE(XWaitFor([this] { return AllUp(); }));
    }
    void TearDown() override {
        m_window.reset();
        LayplanDisplayFixture::TearDown();
    }
    void Start(const CMainFrame::Options& options = {}) {
        m_window = std::make_unique<CMainFrame>(*m_document, options);
        m_window->showMaximized();
        ASSERT_TRUE(XWaitFor([this] { return XIsViewable(*m_window); }));
    }
    void Restart(const CMainFrame::Options& options = {}) {
        ASSERT_TRUE(m_window->close());
        m_window.reset();
        Start(options);
    }
    std::vector<QWidget*> Panes() const { return {m_window->GetArrangeBar(), m_window->GetInfoBar()}; }
    // Each pane floating, mapped, viewable, above the window and inside the
    // screen's available area.
    bool AllUp() const {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        for (const QWidget* pane : Panes()) {
            if (!pane->isWindow() || !pane->isVisible() || !XIsViewable(*pane) || !XIsAbove(*pane, *m_window) ||
                !area.contains(pane->frameGeometry())) {
                return false;
            }
        }
        return true;
    }
    std::string Faults() const {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        std::string faults;
        for (const QWidget* pane : Panes()) {
            const std::string title = pane->windowTitle().toStdString();
            if (!XIsViewable(*pane)) faults += title + " unmapped; ";
            else if (!XIsAbove(*pane, *m_window)) faults += title + " below; ";
            if (!area.contains(pane->frameGeometry())) {
                faults += title + " at " + std::to_string(pane->frameGeometry().x()) + "," +
                          std::to_string(pane->frameGeometry().y()) + "; ";
            }
        }
        return faults;
    }

    std::unique_ptr<CMainFrame> m_window;
};

}  // namespace

// Start after start, the floating panes come back on the screen above the
// window.
TEST_F(LayplanFloatingDisplay, EveryStartBringsTheFloatingPanesBack) {
    for (int start = 0; start < 15; ++start) {
        SCOPED_TRACE(testing::Message() << "start " << start);
        Restart();
        EXPECT_TRUE(XWaitFor([this] { return AllUp(); })) << Faults();
    }
}

// Dragged by its caption with the real pointer onto the status bar, or
// against an edge of the screen, the piece pane lies inside the screen; a
// pane kept beyond the screen's edge comes back inside it.
TEST_F(LayplanFloatingDisplay, DroppedOrRestoredAnywhereThePanesLieInsideTheScreen) {
    CArrangeBar& pieces = *m_window->GetArrangeBar();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QStatusBar* status = m_window->statusBar();
    const QPoint drops[] = {status->mapToGlobal(status->rect().center()), {area.right(), area.bottom()},
                            {area.left(), area.bottom()}, {area.right(), area.top() + 40}};
    for (const QPoint& drop : drops) {
        SCOPED_TRACE(testing::Message() << "dropped at " << drop.x() << "," << drop.y());
        XDrag(pieces.mapToGlobal(PaneCaptionPoint(pieces, 30)), drop);
        EXPECT_TRUE(XWaitFor([this] { return AllUp(); })) << Faults();
    }
    m_window->GetInfoBar()->move(area.right() - 20, area.bottom() - 20);
    pieces.move(area.left() - 300, area.bottom() - 10);
    Restart();
    EXPECT_TRUE(XWaitFor([this] { return AllUp(); })) << Faults();
}

// At a start with floating panes, the start-up picture stands above each of
// them while it shows, and takes the first click.
TEST_F(LayplanFloatingDisplay, TheStartUpPictureStandsAboveTheFloatingPanes) {
    CMainFrame::Options options;
    options.showSplash = true;
    Restart(options);
    const CSplashWnd* splash = m_window->GetSplash();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(XWaitFor([this, splash] {
        if (!AllUp() || !XIsViewable(*splash)) return false;
        for (const QWidget* pane : Panes()) {
            if (!XIsAbove(*splash, *pane)) return false;
        }
        return true;
    })) << Faults();
    XClick(splash->mapToGlobal(splash->rect().center()));
    EXPECT_TRUE(XWaitFor([this] { return m_window->GetSplash() == nullptr; }));
}
