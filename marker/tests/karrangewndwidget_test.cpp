// The windows of pieces to place on the screen: mouse input through Qt.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QScrollBar>
#include <QTest>

#include <memory>

#include "marker/testing/kmarrangebed.h"
#include "marker/testing/kmtestmaker.h"
#include "marker/view/karrangelistwnd.h"
#include "marker/view/karrangewnd.h"
#include "marker/widgets/karrangewndwidget.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwidgettestapplication.h"

namespace {

class KArrangeWndWidgetTest : public KWidgetTest {
protected:
    void SetUp() override {
        KWidgetTest::SetUp();
        if (IsSkipped()) return;
        m_maker = std::make_unique<KMTestMaker>("vzlay-arrange-widget");
        kmarrange::AddFile(m_maker->Bed(), "衬衫", 1,
                           {{"面", {{{"S", 300, 200, 1, 1, 0, "前片"}, {"M", 320, 210, 1, 1, 0, "前片"}}}}});
    }
    std::unique_ptr<KMTestMaker> m_maker;
};

TEST_F(KArrangeWndWidgetTest, ListClicksPickAndScrollBarsFollowTheCore) {
    KArrangeListWnd core(*m_maker->maker);
    KArrangeWndWidget window(core, QStringLiteral("ARRANGEWNDLIST"));
    window.resize(300, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.Redraw();
    EXPECT_EQ(core.GetClientSize().cx, window.viewport()->width());
    EXPECT_EQ(window.horizontalScrollBar()->maximum(), 2000);
    QTest::mouseClick(window.viewport(), Qt::LeftButton, {}, QPoint(16 + 32, 16 + 32));
    ASSERT_NE(m_maker->maker->GetDraging(), nullptr);
    QTest::mouseClick(window.viewport(), Qt::RightButton, {}, QPoint(5, 150));
    EXPECT_EQ(m_maker->maker->GetDraging(), nullptr);
    // The sort menu, when the platform sends the context menu.
    if (auto* menu = window.findChild<QMenu*>(QStringLiteral("10022"))) {
        QAction* bySize = menu->findChild<QAction*>(QStringLiteral("32773"));
        ASSERT_NE(bySize, nullptr);
        bySize->trigger();
        EXPECT_EQ(core.GetSort(), kSortSize);
        menu->close();
    }
    window.horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    int low = 0, high = 0, position = 0;
    core.GetScrollInfo(false, low, high, position);
    EXPECT_EQ(position, 128);
    EXPECT_EQ(window.horizontalScrollBar()->value(), 128);
    window.horizontalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(window.horizontalScrollBar()->value(), 64);
    EXPECT_TRUE(window.grab().save(QString::fromStdString((TestOutputDir() / "arrange_list_window.png").string())));
}

TEST_F(KArrangeWndWidgetTest, ChartShowsThePieces) {
    KArrangeWnd core(*m_maker->maker);
    KArrangeWndWidget window(core, QStringLiteral("ARRANGEWND"));
    window.resize(300, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.Redraw();
    EXPECT_NE(core.GetLayout(), nullptr);
    EXPECT_FALSE(window.verticalScrollBar()->isEnabled());
    EXPECT_TRUE(window.grab().save(QString::fromStdString((TestOutputDir() / "arrange_chart_window.png").string())));
}

}  // namespace
