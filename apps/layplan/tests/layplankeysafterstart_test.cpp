// Keys typed after a start with a kept layout of moved bars reach the
// program's commands, on a real display: the window manager activates the
// window, and the keys come through the X server.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QStyle>
#include <QToolBar>

#include <memory>

#include "apps/layplan/tests/layplandisplayfixture.h"
#include "apps/layplan/view/layplanview.h"
#include "apps/layplan/widgets/carrangebar.h"
#include "apps/layplan/widgets/clayplanviewwnd.h"
#include "apps/layplan/widgets/clooktoolbar.h"
#include "apps/layplan/widgets/cmainframe.h"
#include "core/widgets/view/kviewwidget.h"
#include "marker/widgets/kmakerqtui.h"
#include "platform/testing/kpanedrag.h"
#include "platform/testing/krecordingprompt.h"
#include "platform/testing/kxdisplay.h"
#include "platform/testing/kxfocus.h"
#include "platform/testing/kxinput.h"
#include "platform/widgets/kmenubarhost.h"

namespace {
// The program's objects, and its main window with the view in the centre as
// the program makes them at a start.
class LayplanKeysAfterStart : public LayplanDisplayFixture<> {
protected:
    LayplanKeysAfterStart() : LayplanDisplayFixture("layplan-keys") {}
    void TearDown() override {
        Stop();
        LayplanDisplayFixture::TearDown();
    }

    // Shown maximised as at the program's start, its kept layout restored,
    // and activated by the window manager.
    void Start() {
        m_window = std::make_unique<CMainFrame>(*m_document);
        m_process->GetMaker().SetMakerUi(std::make_unique<KMakerQtUi>(m_window.get(), m_window.get()));
        m_view = std::make_unique<LayplanView>(m_process->GetMaker(), *m_document);
        m_viewWindow = new CLayplanViewWnd(*m_view, *m_window);
        m_document->OnNewDocument();
        m_window->showMaximized();
        ASSERT_TRUE(XWaitFor([this] { return m_window->isActiveWindow() && QApplication::focusWidget(); }));
    }
    // Closed as the user closes it: the layout is kept.
    void Stop() {
        if (!m_window) {
            return;
        }
        m_window->close();
        m_process->GetMaker().SetMakerUi(nullptr);
        delete m_viewWindow;
        m_view.reset();
        m_window.reset();
    }
    QWidget* View() const { return m_viewWindow->GetViewWidget(); }
    QComboBox* AngleList() const { return m_window->GetTransformBar()->GetCombo(LayplanView::kAngleCombo); }
    static QPoint Centre(const QWidget& widget) { return widget.mapToGlobal(widget.rect().center()); }
    // A real click into the angle list gives it the keys: typed there, "45"
    // replaces its text.
    void ClickIntoTheAngleListAndType45() {
        QLineEdit* angle = AngleList()->lineEdit();
        ASSERT_NE(angle, nullptr);
        XClick(Centre(*angle));
        EXPECT_TRUE(XFocusSettlesIn(*AngleList())) << DescribeFocus();
        XKeys(QStringLiteral("ctrl+a 4 5"));
        EXPECT_TRUE(XWaitFor([this] { return AngleList()->currentText() == QStringLiteral("45"); }))
            << AngleList()->currentText().toStdString();
    }

    KRecordingPrompt m_prompt;
    std::unique_ptr<CMainFrame> m_window;
    std::unique_ptr<LayplanView> m_view;
    CLayplanViewWnd* m_viewWindow = nullptr;  // the window's centre
};
}  // namespace

// The menu bar moved to the start of the first row of bars, "变换工具" in
// the second, with the piece pane shown and hidden: after a start with that
// layout the view has the keys, and E opens "导入" instead of typing into
// the angle list, the first list of the window's focus chain.
TEST_F(LayplanKeysAfterStart, EOpensTheImportAfterAStartWithMovedBars) {
    for (const bool paneShown : {false, true}) {
        SCOPED_TRACE(paneShown);
        ASSERT_NO_FATAL_FAILURE(Start());
        m_window->insertToolBar(m_window->GetBasicBar(), m_window->GetMenuBarHost());
        m_window->GetArrangeBar()->setVisible(paneShown);
        const auto moved = [this] {
            const QToolBar* menu = m_window->GetMenuBarHost();
            return menu->x() < m_window->GetBasicBar()->x() && menu->y() == m_window->GetBasicBar()->y() &&
                   m_window->GetTransformBar()->y() > menu->y();
        };
        ASSERT_TRUE(XWaitFor(moved));
        Stop();

        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_TRUE(XWaitFor(moved));
        ASSERT_EQ(m_window->GetArrangeBar()->isVisible(), paneShown);
        EXPECT_TRUE(XFocusSettlesIn(*View())) << DescribeFocus();
        EXPECT_EQ(XKeysOpenDialog(QStringLiteral("e")), QString::fromUtf8("导入"));
        EXPECT_EQ(AngleList()->currentText(), QStringLiteral("1"));
        EXPECT_TRUE(XFocusSettlesIn(*View())) << DescribeFocus();
        Stop();
    }
}

// A click into the angle list keeps the focus there and the keys type into
// it; back in the view, with "网格工具" laid again before "变换工具" in their
// row, E still opens "导入".
TEST_F(LayplanKeysAfterStart, TheAngleListKeepsAClickAndALaidAgainRowLeavesTheKeysToTheView) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(XFocusSettlesIn(*View()));
    ASSERT_NO_FATAL_FAILURE(ClickIntoTheAngleListAndType45());

    XClick(Centre(*View()));
    ASSERT_TRUE(XFocusSettlesIn(*View()));
    QToolBar* transform = m_window->GetTransformBar();
    m_window->insertToolBar(transform, m_window->GetGridBar());
    ASSERT_TRUE(XWaitFor([this, transform] { return m_window->GetGridBar()->x() < transform->x(); }));
    EXPECT_TRUE(XFocusSettlesIn(*View())) << DescribeFocus();
    EXPECT_EQ(XKeysOpenDialog(QStringLiteral("e")), QString::fromUtf8("导入"));
    EXPECT_EQ(AngleList()->currentText(), QStringLiteral("45"));
}

// "变换工具" dragged off by its gripper with the real pointer floats in a
// window of its own, which takes no keys from the view: E opens "导入".
// A click into the floating angle list gives the list the keys.
TEST_F(LayplanKeysAfterStart, AFloatedBarLeavesEToTheViewAndKeepsAClickIntoItsAngleList) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(XFocusSettlesIn(*View()));
    QToolBar* transform = m_window->GetTransformBar();
    XDrag(transform->mapToGlobal(ToolBarGripperPoint(*transform)), Centre(*View()));
    ASSERT_TRUE(XWaitFor([transform] {
        return transform->isWindow() && !transform->windowFlags().testFlag(Qt::X11BypassWindowManagerHint) &&
               XIsViewable(*transform);
    }));
    EXPECT_TRUE(XFocusSettlesIn(*View())) << DescribeFocus();
    EXPECT_EQ(XKeysOpenDialog(QStringLiteral("e")), QString::fromUtf8("导入"));
    EXPECT_EQ(AngleList()->currentText(), QStringLiteral("1"));

    ASSERT_NO_FATAL_FAILURE(ClickIntoTheAngleListAndType45());
}

// "变换工具" floating, the keys once in its angle list and back in the view,
// then dragged again by its gripper (the window manager activates the bar's
// window at the press): after each drag E opens "导入" and the list keeps
// its text. A click into the list still gives it the keys.
TEST_F(LayplanKeysAfterStart, AFloatingBarDraggedAgainLeavesEToTheView) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(XFocusSettlesIn(*View()));
    QToolBar* transform = m_window->GetTransformBar();
    const QPoint middle = Centre(*View());
    const auto dragTo = [transform](const QPoint& drop) {
        const QPoint from = transform->mapToGlobal(ToolBarGripperPoint(*transform));
        XDrag(from, drop);
        return XWaitFor([transform, from] {
            return transform->isWindow() && !transform->windowFlags().testFlag(Qt::X11BypassWindowManagerHint) &&
                   XIsViewable(*transform) && transform->mapToGlobal(ToolBarGripperPoint(*transform)) != from;
        });
    };
    ASSERT_TRUE(dragTo(middle));
    ASSERT_NO_FATAL_FAILURE(ClickIntoTheAngleListAndType45());
    XClick(middle + QPoint(0, 150));
    ASSERT_TRUE(XFocusSettlesIn(*View())) << DescribeKeyRoute();

    for (const QPoint& drop : {middle + QPoint(-200, 80), middle + QPoint(150, -100)}) {
        SCOPED_TRACE(testing::Message() << "dropped at " << drop.x() << "," << drop.y());
        ASSERT_TRUE(dragTo(drop));
        EXPECT_TRUE(XFocusSettlesIn(*View())) << DescribeKeyRoute();
        EXPECT_EQ(XKeysOpenDialog(QStringLiteral("e")), QString::fromUtf8("导入")) << DescribeKeyRoute();
        EXPECT_EQ(AngleList()->currentText(), QStringLiteral("45"));
    }

    QLineEdit* angle = AngleList()->lineEdit();
    XClick(Centre(*angle));
    EXPECT_TRUE(XFocusSettlesIn(*AngleList())) << DescribeKeyRoute();
    XKeys(QStringLiteral("ctrl+a 9 0"));
    EXPECT_TRUE(XWaitFor([this] { return AngleList()->currentText() == QStringLiteral("90"); }))
        << AngleList()->currentText().toStdString();
}
