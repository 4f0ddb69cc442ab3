// Draftor's panes keep the room they are made with wherever they dock,
// float as panes inside the screen, and full screen gives each pane group
// back with the same tab in front.
#include <QApplication>
#include <QDockWidget>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "apps/draftor/tests/draftorframeworld.h"
#include "apps/draftor/widgets/cmainframe.h"
#include "apps/draftor/widgets/draftorpane.h"
#include "core/widgets/view/kviewwidget.h"
#include "platform/testing/kpanedrag.h"
#include "platform/testing/kwidgettestapplication.h"
#include "platform/widgets/kdocktabs.h"

namespace {
constexpr unsigned kTasks = 32779;
constexpr unsigned kDocument = 32774;
constexpr unsigned kMeasure = 32775;
constexpr unsigned kStyle = 32776;
constexpr unsigned kFullScreen = 32896;
// Each pane is made this size.
constexpr QSize kPaneSize(200, 200);
}  // namespace

class DraftorPaneFloat : public DraftorFrameWorld {
protected:
    void SetUp() override {
        VZ_REQUIRE_WIDGET_APPLICATION();
        DraftorFrameWorld::SetUp();
        m_animated = false;
        OpenExposed();
    }
    static QRect Area() { return QGuiApplication::primaryScreen()->availableGeometry(); }
    QPoint ViewMiddle() const {
        const QWidget* view = m_window->GetViewWidget();
        return view->mapToGlobal(view->rect().center());
    }
    // The pane's tree or list by its control id, with room to show rows.
    static bool HasRoom(const DraftorPane& pane, const char* control) {
        const auto* tree = pane.findChild<QTreeWidget*>(QString::fromUtf8(control));
        return tree && tree->isVisible() && tree->viewport()->height() > 0 && tree->width() > 0;
    }
    // Each of the caption's buttons shown inside the pane.
    static bool ButtonsInside(const DraftorPane& pane) {
        bool any = false;
        for (const QToolButton* button : pane.titleBarWidget()->findChildren<QToolButton*>()) {
            if (button->isVisible()) {
                any = true;
                if (!pane.rect().contains(QRect(button->mapTo(&pane, QPoint(0, 0)), button->size()))) {
                    return false;
                }
            }
        }
        return any;
    }
};

// 文档 docked across the top or the bottom keeps its room: its tree and list
// show. Dragged off from there by its caption, far along it, it floats as a
// pane, 200 by 200 with its caption's buttons on it, inside the screen; and
// so again from its float button once it slid into a dock.
TEST_F(DraftorPaneFloat, TheDocumentPaneDockedAcrossTheWindowShowsItsTreeAndFloatsAsAPane) {
    for (const Qt::DockWidgetArea side : {Qt::TopDockWidgetArea, Qt::BottomDockWidgetArea}) {
        SCOPED_TRACE(side == Qt::TopDockWidgetArea ? "top" : "bottom");
        OpenExposed();
        DraftorPane& pane = *m_window->FindPane(kDocument);
        m_window->addDockWidget(side, &pane);
        QCoreApplication::processEvents();
        ASSERT_EQ(m_window->dockWidgetArea(&pane), side);
        EXPECT_GE(pane.height(), kPaneSize.height());
        EXPECT_GT(pane.width(), kPaneSize.width());
        EXPECT_TRUE(HasRoom(pane, "2024")) << "the tree";
        EXPECT_TRUE(HasRoom(pane, "2")) << "the list";

        DragPaneCaption(pane, pane.width() * 3 / 4, ViewMiddle());
        ASSERT_TRUE(pane.isFloating());
        EXPECT_EQ(pane.size(), kPaneSize);
        EXPECT_TRUE(Area().contains(pane.frameGeometry()));
        EXPECT_TRUE(ButtonsInside(pane));
        EXPECT_TRUE(HasRoom(pane, "2024")) << "the tree, floating";

        // Dragged onto the window's bottom edge it slides into the dock
        // there; its float button floats it as a pane again.
        m_window->setAnimated(true);
        const QWidget* view = m_window->GetViewWidget();
        DragPaneCaption(pane, 20, view->mapToGlobal(QPoint(view->width() / 2, view->height() - 5)));
        ASSERT_TRUE(QTest::qWaitFor([&pane] { return !pane.isFloating(); }));
        QTest::mouseClick(pane.titleBarWidget()->findChild<QToolButton*>(QStringLiteral("float")), Qt::LeftButton);
        ASSERT_TRUE(pane.isFloating());
        EXPECT_EQ(pane.size(), kPaneSize);
        EXPECT_TRUE(Area().contains(pane.frameGeometry()));
    }
}

// Each pane that floats, dragged off the tab group by its caption, floats
// 200 by 200 inside the screen; resized there, it floats at that size again
// after it went back into the group and the program started again.
TEST_F(DraftorPaneFloat, PanesDraggedOffTheGroupFloatAtTheirOwnSizeAlsoAfterARestart) {
    // Over the view, each pane beside the one before.
    const auto dropOf = [this](unsigned id) {
        return ViewMiddle() + QPoint((static_cast<int>(id) - static_cast<int>(kMeasure)) * 230, 0);
    };
    for (const unsigned id : {kDocument, kMeasure, kStyle}) {
        SCOPED_TRACE(id);
        DraftorPane* pane = m_window->FindPane(id);
        pane->raise();
        QCoreApplication::processEvents();
        ASSERT_GT(pane->height(), Area().height() / 2) << "docked, it is as high as the window";
        DragPaneCaption(*pane, 20, dropOf(id));
        ASSERT_TRUE(pane->isFloating());
        EXPECT_EQ(pane->size(), kPaneSize);
        EXPECT_TRUE(Area().contains(pane->frameGeometry()));
        pane->resize(kPaneSize + QSize(id - kDocument, 40));
        QCoreApplication::processEvents();
        pane->setFloating(false);
        QCoreApplication::processEvents();
        int tab = 0;
        EXPECT_NE(KDockTabs::TabsOf(*m_window, *pane, tab), nullptr) << "back in the group";
    }
    Restart();
    for (const unsigned id : {kDocument, kMeasure, kStyle}) {
        SCOPED_TRACE(id);
        DraftorPane* pane = m_window->FindPane(id);
        ASSERT_FALSE(pane->isFloating());
        pane->raise();
        QCoreApplication::processEvents();
        DragPaneCaption(*pane, 20, dropOf(id));
        ASSERT_TRUE(pane->isFloating());
        EXPECT_EQ(pane->size(), kPaneSize + QSize(id - kDocument, 40));
    }
}

// F12 and back gives each pane group the tab it had in front, whichever it
// was, as Esc does.
TEST_F(DraftorPaneFloat, FullScreenAndBackKeepsTheTabInFront) {
    for (const unsigned id : {kTasks, kDocument, kMeasure, kStyle}) {
        SCOPED_TRACE(id);
        DraftorPane* pane = m_window->FindPane(id);
        pane->raise();
        QCoreApplication::processEvents();
        ASSERT_FALSE(KDockTabs::IsBehindTab(*m_window, *pane));
        ASSERT_TRUE(m_window->RunCommand(kFullScreen));
        ASSERT_TRUE(m_window->IsFullScreenMode());
        ASSERT_TRUE(m_window->RunCommand(kFullScreen));
        ASSERT_FALSE(m_window->IsFullScreenMode());
        QCoreApplication::processEvents();
        EXPECT_FALSE(pane->isHidden());
        EXPECT_FALSE(KDockTabs::IsBehindTab(*m_window, *pane));
        EXPECT_TRUE(pane->widget()->isVisible());
    }
}
