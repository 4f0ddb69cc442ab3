// Draftor's 变换工具 floating on a real display with a window manager: a
// button dragged onto it with Alt from the drawing bar shows there with all
// the others, and so after a restart.
#include <QAction>
#include <QToolBar>

#include "apps/draftor/tests/draftorframeworld.h"
#include "apps/draftor/widgets/cmainframe.h"
#include "platform/testing/kaltdrag.h"
#include "platform/testing/kfloatingbarcheck.h"
#include "platform/testing/kpanedrag.h"
#include "platform/testing/kxdisplay.h"
#include "platform/testing/kxinput.h"

namespace {
constexpr unsigned kDrawingBar = 32781;
constexpr unsigned kTransformBar = 32782;
}  // namespace

class DraftorFloatingBarSizeDisplay : public DraftorFrameWorld {
protected:
    void SetUp() override {
        VZ_REQUIRE_X_DISPLAY();
        DraftorFrameWorld::SetUp();
        OpenOnDisplay();
    }
    // Maximised, as the program starts, and on the screen.
    void OpenOnDisplay() {
        Open(true);
        ASSERT_TRUE(XWaitFor([this] { return XIsViewable(*m_window); }));
    }
    QToolBar& Bar(unsigned id) const { return *m_window->FindToolBar(id); }
    // The bar's first button.
    QWidget& FirstButton(unsigned id) const {
        for (QAction* action : Bar(id).actions()) {
            if (!action->isSeparator()) {
                return *Bar(id).widgetForAction(action);
            }
        }
        return Bar(id);
    }
    // The bar floats, mapped, with every button shown on the screen.
    bool Whole(unsigned id) const {
        return XWaitFor([this, id] {
            return Bar(id).isWindow() && XIsViewable(Bar(id)) && FloatingBarFaultsOnDisplay(Bar(id)).empty();
        });
    }
};

TEST_F(DraftorFloatingBarSizeDisplay, AButtonDraggedOntoTheFloatingTransformBarShowsThereAndAfterARestart) {
    QToolBar& bar = Bar(kTransformBar);
    XDrag(XSteadyPoint(bar, ToolBarGripperPoint(bar)), QPoint(600, 420));
    ASSERT_TRUE(Whole(kTransformBar)) << testing::PrintToString(FloatingBarFaultsOnDisplay(bar));
    const size_t buttons = bar.actions().size();

    QWidget& first = FirstButton(kTransformBar);
    AltDrag(FirstButton(kDrawingBar), first.mapToGlobal(QPoint(1, first.height() / 2)));
    ASSERT_EQ(bar.actions().size(), buttons + 1);
    EXPECT_TRUE(Whole(kTransformBar)) << testing::PrintToString(FloatingBarFaultsOnDisplay(bar));

    ASSERT_TRUE(m_window->close());
    OpenOnDisplay();
    QToolBar& restored = Bar(kTransformBar);
    ASSERT_EQ(restored.actions().size(), buttons + 1);
    EXPECT_TRUE(Whole(kTransformBar)) << "restarted: " << testing::PrintToString(FloatingBarFaultsOnDisplay(restored));
}
