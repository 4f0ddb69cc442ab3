#include <QApplication>
#include <QDockWidget>
#include <QEnterEvent>
#include <QImage>
#include <QLayout>
#include <QMainWindow>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include "apps/draftor/tests/draftorframeworld.h"
#include "apps/draftor/widgets/cmainframe.h"
#include "apps/draftor/widgets/draftorpane.h"
#include "core/widgets/view/kviewwidget.h"
#include "platform/testing/kwidgettestapplication.h"
#include "platform/widgets/kautohidedocks.h"

namespace {
constexpr unsigned kTasks = 32779;
constexpr unsigned kDocument = 32774;
constexpr unsigned kMeasure = 32775;
constexpr unsigned kStyle = 32776;

QStringList TabTexts(const QTabBar* tabs) {
    QStringList texts;
    for (int i = 0; tabs && i < tabs->count(); ++i) {
        texts << tabs->tabText(i);
    }
    return texts;
}

// The tabs of the window's pane group, as the window shows them.
QStringList GroupTabs(QMainWindow& window) {
    window.layout()->activate();
    for (const QTabBar* tabs : window.findChildren<QTabBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!tabs->isHidden() && tabs->count() > 1) {
            return TabTexts(tabs);
        }
    }
    return {};
}
}  // namespace

// Draftor's main window with its panes that hide automatically.
class DraftorAutoHide : public DraftorFrameWorld {
protected:
    void SetUp() override {
        VZ_REQUIRE_WIDGET_APPLICATION();
        DraftorFrameWorld::SetUp();
        OpenExposed();
    }
    QToolButton* Pin(unsigned pane) const {
        return m_window->FindPane(pane)->findChild<QToolButton*>(QStringLiteral("pin"));
    }
    KAutoHideDocks& AutoHide() const { return m_window->GetAutoHide(); }
    QTabBar* EdgeTabs() const { return AutoHide().GetEdgeTabs(Qt::LeftDockWidgetArea); }
    void Point(QWidget* widget, QPoint at) {
        QEnterEvent enter(at, widget->mapTo(m_window.get(), at), widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &enter);
    }
    void Leave(QWidget* widget) {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(widget, &leave);
    }
    // Slid out to its full width, as the screen shows it.
    bool FullyOut(unsigned pane) const {
        QWidget* overlay = AutoHide().GetOverlay();
        return QTest::qWaitFor([&] {
            return AutoHide().GetSlidOut() == m_window->FindPane(pane) && overlay->isVisible() &&
                   overlay->width() == m_window->FindPane(pane)->width();
        });
    }
    bool Folded() const {
        return QTest::qWaitFor([&] { return AutoHide().GetSlidOut() == nullptr; }, 2000);
    }
};

// Unpinned, 测量表 folds into a tab at the left edge; pointing at the tab
// slides it out over the window, leaving folds it back; a click keeps it
// out until the focus goes elsewhere; the pin docks it back into the tabs.
TEST_F(DraftorAutoHide, AnUnpinnedPaneSlidesOutFromItsEdgeTabAndPinsBack) {
    EXPECT_EQ(Pin(kTasks), nullptr);
    for (const unsigned id : {kDocument, kMeasure, kStyle}) {
        ASSERT_NE(Pin(id), nullptr) << id;
        EXPECT_TRUE(Pin(id)->isVisible()) << id;
    }
    DraftorPane* measure = m_window->FindPane(kMeasure);
    QTest::mouseClick(Pin(kMeasure), Qt::LeftButton);
    EXPECT_FALSE(AutoHide().IsPinned(*measure));
    EXPECT_FALSE(measure->isVisible());
    EXPECT_FALSE(m_window->tabifiedDockWidgets(m_window->FindPane(kTasks)).contains(measure));
    QTabBar* tabs = EdgeTabs();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(TabTexts(tabs), QStringList{"测量表"});
    QTest::qWait(20);
    ASSERT_TRUE(tabs->isVisible());
    // The strip stands at the window's left edge, beside the docked panes.
    EXPECT_LT(tabs->mapTo(m_window.get(), QPoint(0, 0)).x(), m_window->FindPane(kDocument)->x());

    // Pointed at: out, beside the strip, over the window, its list shown.
    Point(tabs, tabs->tabRect(0).center());
    ASSERT_TRUE(FullyOut(kMeasure));
    QWidget* overlay = AutoHide().GetOverlay();
    EXPECT_EQ(overlay->x(), tabs->parentWidget()->geometry().right() + 1);
    EXPECT_TRUE(m_window->rect().contains(overlay->geometry()));
    const QWidget* list = measure->findChild<QWidget*>(QStringLiteral("1"));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    // What the screen shows there is the pane, above the view.
    QCoreApplication::processEvents();
    const QPoint inside = overlay->geometry().center();
    EXPECT_EQ(m_window->childAt(inside)->window(), m_window.get());
    EXPECT_TRUE(overlay->isAncestorOf(m_window->childAt(inside)));
    const QImage screen = m_window->grab().toImage();
    const QImage pane = measure->grab().toImage();
    const QPoint corner = measure->mapTo(m_window.get(), QPoint(0, 0));
    const QPoint probe(pane.width() / 2, pane.height() / 2);
    EXPECT_EQ(screen.pixel(corner + probe), pane.pixel(probe));

    // The pointer crosses from the tab into the pane: it stays out; leaving
    // the pane folds it.
    Leave(tabs);
    Point(overlay, QPoint(5, 5));
    QTest::qWait(KAutoHideDocks::kFoldDelayMs + 50);
    EXPECT_EQ(AutoHide().GetSlidOut(), measure);
    Leave(overlay);
    ASSERT_TRUE(Folded());
    EXPECT_FALSE(measure->isVisible());
    EXPECT_FALSE(overlay->isVisible());

    // Clicked: out with the focus, the pointer leaving does not fold it; the
    // focus going to the view does.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    ASSERT_TRUE(FullyOut(kMeasure));
    Leave(tabs);
    QTest::qWait(KAutoHideDocks::kFoldDelayMs + 50);
    EXPECT_EQ(AutoHide().GetSlidOut(), measure);
    m_window->GetViewWidget()->setFocus();
    ASSERT_TRUE(Folded());

    // The pane's command slides it out; pinned from there it docks back as a
    // tab beside the tasks pane, and the edge strip goes.
    ASSERT_TRUE(m_window->RunCommand(kMeasure));
    ASSERT_TRUE(FullyOut(kMeasure));
    QTest::mouseClick(Pin(kMeasure), Qt::LeftButton);
    EXPECT_TRUE(AutoHide().IsPinned(*measure));
    EXPECT_EQ(AutoHide().GetSlidOut(), nullptr);
    EXPECT_TRUE(m_window->tabifiedDockWidgets(m_window->FindPane(kTasks)).contains(measure));
    EXPECT_EQ(m_window->dockWidgetArea(measure), Qt::LeftDockWidgetArea);
    QTest::qWait(20);
    EXPECT_TRUE(measure->isVisible());
    EXPECT_FALSE(tabs->isVisible());
    EXPECT_EQ(tabs->count(), 0);
}

// The pins are kept with the layout: a second window on the same settings
// shows the same panes folded, and a pane pinned again stays pinned.
TEST_F(DraftorAutoHide, PinsAreKeptWithTheLayout) {
    QTest::mouseClick(Pin(kDocument), Qt::LeftButton);
    QTest::mouseClick(Pin(kStyle), Qt::LeftButton);
    Restart();
    EXPECT_FALSE(AutoHide().IsPinned(*m_window->FindPane(kDocument)));
    EXPECT_FALSE(AutoHide().IsPinned(*m_window->FindPane(kStyle)));
    EXPECT_TRUE(AutoHide().IsPinned(*m_window->FindPane(kMeasure)));
    ASSERT_NE(EdgeTabs(), nullptr);
    EXPECT_EQ(TabTexts(EdgeTabs()), (QStringList{"文档", "款式图"}));
    EXPECT_FALSE(m_window->FindPane(kDocument)->isVisible());
    EXPECT_TRUE(m_window->FindPane(kTasks)->isVisible() || m_window->FindPane(kMeasure)->isVisible());

    Point(EdgeTabs(), EdgeTabs()->tabRect(1).center());
    ASSERT_TRUE(FullyOut(kStyle));
    QTest::mouseClick(Pin(kStyle), Qt::LeftButton);
    Restart();
    EXPECT_FALSE(AutoHide().IsPinned(*m_window->FindPane(kDocument)));
    EXPECT_TRUE(AutoHide().IsPinned(*m_window->FindPane(kStyle)));
    EXPECT_TRUE(m_window->tabifiedDockWidgets(m_window->FindPane(kTasks)).contains(m_window->FindPane(kStyle)));
    EXPECT_EQ(TabTexts(EdgeTabs()), QStringList{"文档"});
}

// Pinned back, 测量表 takes its own tab again, not the last, and keeps it
// over a restart; unpinned over a restart it slides out as wide as its
// group stood in the dock.
TEST_F(DraftorAutoHide, APanePinnedBackTakesItsTabAndAfterARestartSlidesOutAsWide) {
    const QStringList order = GroupTabs(*m_window);
    ASSERT_EQ(order.size(), 4);
    ASSERT_NE(order.indexOf("测量表"), order.size() - 1);
    m_window->resizeDocks({m_window->FindPane(kTasks)}, {330}, Qt::Horizontal);
    QCoreApplication::processEvents();
    const int width = m_window->FindPane(kDocument)->width();
    ASSERT_EQ(width, 330);

    QTest::mouseClick(Pin(kMeasure), Qt::LeftButton);
    AutoHide().SetPinned(*m_window->FindPane(kMeasure), true);
    EXPECT_EQ(GroupTabs(*m_window), order);

    QTest::mouseClick(Pin(kMeasure), Qt::LeftButton);
    Restart();
    ASSERT_NE(EdgeTabs(), nullptr);
    Point(EdgeTabs(), EdgeTabs()->tabRect(0).center());
    ASSERT_TRUE(FullyOut(kMeasure));
    EXPECT_EQ(AutoHide().GetOverlay()->width(), width);
    QTest::mouseClick(Pin(kMeasure), Qt::LeftButton);
    EXPECT_TRUE(AutoHide().IsPinned(*m_window->FindPane(kMeasure)));
    EXPECT_EQ(GroupTabs(*m_window), order);
    Restart();
    EXPECT_EQ(GroupTabs(*m_window), order);
}
