// Draftor's view on a real display: a drag in it and a key that brings up a
// dialog, mixed in any order by real input, leave the dialog and, after it,
// the menus and the view answering the mouse.
#include <gtest/gtest.h>

#include "apps/draftor/tests/draftorframeworld.h"
#include "core/widgets/view/kviewwidget.h"
#include "platform/testing/kxdisplay.h"
#include "platform/testing/kxdragdialog.h"
#include "platform/testing/kxinput.h"

namespace {

class DraftorMouseOnDisplay : public DraftorFrameWorld {
protected:
    void SetUp() override {
        VZ_REQUIRE_X_DISPLAY();
        DraftorFrameWorld::SetUp();
        Open();
        ASSERT_TRUE(XWaitFor([this] { return XIsViewable(*m_window) && m_window->isActiveWindow(); }));
    }
};

// A drag in the view, Q bringing up "显示", a click on its Cancel button and
// the button's release, in every order a hand mixes them.
TEST_F(DraftorMouseOnDisplay, EveryOrderOfADragAndAKeyLeavesTheMouseWorking) {
    QWidget* view = m_window->GetViewWidget()->viewport();
    const QPoint centre = view->mapToGlobal(view->rect().center());
    // Clicked in the view first, as a user starts.
    XClick(centre);
    const KXDragDialog drag{centre - QPoint(60, 40), centre + QPoint(40, 30), centre, QStringLiteral("q"), view,
                            m_window.get()};
    for (const char* order : {"PMKCR", "PMKRC", "PKMRC", "PKRC", "PMRKC", "PKCMR", "KPMRC"}) {
        SCOPED_TRACE(order);
        EXPECT_EQ(XPlayDragDialog(QString::fromLatin1(order), drag), "");
    }
}

}  // namespace
