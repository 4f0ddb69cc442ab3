// Keys typed after a start with a kept layout of moved bars reach the
// program's commands, on a real display: the window manager activates the
// window, and the keys come through the X server.
#include <gtest/gtest.h>

#include <QApplication>
#include <QToolBar>

#include <memory>

#include "apps/draftor/tests/draftortestworld.h"
#include "apps/draftor/view/draftorview.h"
#include "apps/draftor/widgets/cmainframe.h"
#include "apps/draftor/widgets/draftorbartable.h"
#include "apps/draftor/widgets/draftorpane.h"
#include "core/widgets/view/kviewwidget.h"
#include "platform/testing/kxdisplay.h"
#include "platform/testing/kxfocus.h"
#include "platform/testing/kpanedrag.h"
#include "platform/testing/kxinput.h"
#include "platform/widgets/kmenubarhost.h"

namespace {
constexpr unsigned kBasicBar = 32785;      // "标准工具", first of the first row
constexpr unsigned kTransformBar = 32782;  // "变换工具"

class DraftorKeysAfterStart : public DraftorTestWorld {
protected:
    void SetUp() override {
        VZ_REQUIRE_X_DISPLAY();
        DraftorTestWorld::SetUp();
    }
    void TearDown() override {
        Stop();
        DraftorTestWorld::TearDown();
    }
    // Shown maximised as at the program's start, its kept layout restored,
    // and activated by the window manager.
    void Start() {
        m_view = std::make_unique<DraftorView>();
        m_window = std::make_unique<CMainFrame>(*m_doc, *m_view);
        m_window->showMaximized();
        ASSERT_TRUE(XWaitFor([this] { return m_window->isActiveWindow() && QApplication::focusWidget(); }));
    }
    // Closed as the user closes it: the layout is kept.
    void Stop() {
        if (m_window) {
            m_window->close();
        }
        m_window.reset();
        m_view.reset();
    }
    std::unique_ptr<DraftorView> m_view;
    std::unique_ptr<CMainFrame> m_window;
};
}  // namespace

// The menu bar moved to the start of the first row, "变换工具" on a second
// row, the panes shown and hidden: after a start with that layout the view
// has the keys, and Q opens "显示" (the ghost frames) rather than going to
// a bar's list, and a tool's letter makes its tool current.
TEST_F(DraftorKeysAfterStart, KeysReachTheCommandsAfterAStartWithMovedBars) {
    for (const bool panesShown : {false, true}) {
        SCOPED_TRACE(panesShown);
        ASSERT_NO_FATAL_FAILURE(Start());
        QToolBar* basic = m_window->FindToolBar(kBasicBar);
        ASSERT_NE(basic, nullptr);
        m_window->insertToolBar(basic, m_window->GetMenuBarHost());
        m_window->addToolBarBreak(Qt::TopToolBarArea);
        m_window->addToolBar(Qt::TopToolBarArea, m_window->FindToolBar(kTransformBar));
        for (const DraftorBarTable::Pane& pane : DraftorBarTable::Panes()) {
            m_window->FindPane(pane.id)->setVisible(panesShown);
        }
        const auto moved = [this] {
            const QToolBar* menu = m_window->GetMenuBarHost();
            const QToolBar* first = m_window->FindToolBar(kBasicBar);
            return menu->x() < first->x() && menu->y() == first->y() &&
                   m_window->FindToolBar(kTransformBar)->y() > menu->y();
        };
        ASSERT_TRUE(XWaitFor(moved));
        Stop();

        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_TRUE(XWaitFor(moved));
        EXPECT_TRUE(XFocusSettlesIn(*m_window->GetViewWidget())) << DescribeFocus();
        EXPECT_EQ(XKeysOpenDialog(QStringLiteral("q")), QString::fromUtf8("显示"));
        EXPECT_TRUE(XFocusSettlesIn(*m_window->GetViewWidget())) << DescribeFocus();
        // "矩形框"'s letter.
        XKeys(QStringLiteral("e"));
        EXPECT_TRUE(XWaitFor([this] { return m_window->FindAction(5001)->isChecked(); }));
        Stop();
    }
}

// "变换工具" floated by its gripper, then dragged again by it (the window
// manager activates the bar's window at the press): after each drag the
// view has the keys and Q opens "显示".
TEST_F(DraftorKeysAfterStart, AFloatingBarDraggedAgainLeavesTheKeysToTheView) {
    ASSERT_NO_FATAL_FAILURE(Start());
    QWidget* view = m_window->GetViewWidget();
    ASSERT_TRUE(XFocusSettlesIn(*view));
    QToolBar* transform = m_window->FindToolBar(kTransformBar);
    ASSERT_NE(transform, nullptr);
    const QPoint middle = view->mapToGlobal(view->rect().center());
    for (const QPoint& drop : {middle, middle + QPoint(-200, 80), middle + QPoint(150, -100)}) {
        SCOPED_TRACE(testing::Message() << "dropped at " << drop.x() << "," << drop.y());
        const QPoint from = transform->mapToGlobal(ToolBarGripperPoint(*transform));
        XDrag(from, drop);
        ASSERT_TRUE(XWaitFor([transform, from] {
            return transform->isWindow() && !transform->windowFlags().testFlag(Qt::X11BypassWindowManagerHint) &&
                   XIsViewable(*transform) && transform->mapToGlobal(ToolBarGripperPoint(*transform)) != from;
        }));
        EXPECT_TRUE(XFocusSettlesIn(*view)) << DescribeKeyRoute();
        EXPECT_EQ(XKeysOpenDialog(QStringLiteral("q")), QString::fromUtf8("显示")) << DescribeKeyRoute();
    }
}
