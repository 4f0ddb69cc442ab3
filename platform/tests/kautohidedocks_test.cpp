#include <gtest/gtest.h>

#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QSettings>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

#include "platform/testing/kwidgettestapplication.h"
#include "platform/widgets/kautohidedocks.h"

namespace {

// A window with two panes tabbed together on the right and one alone at the
// bottom, all three able to hide.
class AutoHideDocks : public KWidgetTest {
protected:
    void SetUp() override {
        KWidgetTest::SetUp();
        if (IsSkipped()) return;
        m_window = std::make_unique<QMainWindow>();
        m_window->setCentralWidget(new QLabel(QStringLiteral("view")));
        m_autoHide = new KAutoHideDocks(*m_window);
        const auto add = [this](const char* name, Qt::DockWidgetArea side) {
            auto* dock = new QDockWidget(QString::fromUtf8(name), m_window.get());
            dock->setObjectName(QString::fromUtf8(name));
            dock->setWidget(new QLabel(QString::fromUtf8(name)));
            m_window->addDockWidget(side, dock);
            m_autoHide->Add(*dock);
            return dock;
        };
        m_a = add("a", Qt::RightDockWidgetArea);
        m_b = add("b", Qt::RightDockWidgetArea);
        m_window->tabifyDockWidget(m_a, m_b);
        m_c = add("c", Qt::BottomDockWidgetArea);
        m_window->resize(800, 600);
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }
    static void Click(QDockWidget* dock) {
        QTest::mouseClick(dock->findChild<QToolButton*>(QStringLiteral("pin")), Qt::LeftButton);
    }

    std::unique_ptr<QMainWindow> m_window;
    KAutoHideDocks* m_autoHide = nullptr;  // child of the window
    QDockWidget* m_a = nullptr;
    QDockWidget* m_b = nullptr;
    QDockWidget* m_c = nullptr;
};

}  // namespace

// Each pane folds at its own side; a pane slides out from that side; pinned
// again it goes back to its tab group, or to its side when alone.
TEST_F(AutoHideDocks, PanesFoldAtTheirSideAndReturnWhereTheyWere) {
    Click(m_a);
    Click(m_c);
    QTabBar* right = m_autoHide->GetEdgeTabs(Qt::RightDockWidgetArea);
    QTabBar* bottom = m_autoHide->GetEdgeTabs(Qt::BottomDockWidgetArea);
    ASSERT_TRUE(right && bottom);
    EXPECT_EQ(right->shape(), QTabBar::RoundedEast);
    EXPECT_EQ(bottom->shape(), QTabBar::RoundedSouth);
    EXPECT_EQ(right->tabText(0), "a");
    EXPECT_EQ(bottom->tabText(0), "c");
    EXPECT_EQ(m_autoHide->GetEdgeTabs(Qt::LeftDockWidgetArea), nullptr);

    m_autoHide->SlideOut(*m_a);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_autoHide->GetOverlay()->width() >= 200; }));
    // Beside its edge strip, over the window.
    EXPECT_EQ(m_autoHide->GetOverlay()->geometry().right() + 1, right->parentWidget()->x());
    EXPECT_TRUE(m_a->isVisible());
    // Another tab takes its place at once.
    m_autoHide->SlideOut(*m_c);
    EXPECT_EQ(m_autoHide->GetSlidOut(), m_c);
    EXPECT_FALSE(m_a->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_autoHide->GetOverlay()->height() >= 200; }));
    EXPECT_EQ(m_autoHide->GetOverlay()->geometry().bottom() + 1, bottom->parentWidget()->y());

    // Hiding the slid-out pane folds it; showing a folded one slides it out.
    m_c->hide();
    EXPECT_EQ(m_autoHide->GetSlidOut(), nullptr);
    m_a->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_autoHide->GetSlidOut() == m_a; }));

    Click(m_a);
    Click(m_c);
    EXPECT_TRUE(m_window->tabifiedDockWidgets(m_b).contains(m_a));
    EXPECT_EQ(m_window->dockWidgetArea(m_c), Qt::BottomDockWidgetArea);
    EXPECT_TRUE(m_autoHide->IsPinned(*m_a) && m_autoHide->IsPinned(*m_c));
}

// The unpinned panes and their sides go through the settings; loading pins
// the panes that are not listed.
TEST_F(AutoHideDocks, SettingsKeepTheUnpinnedPanes) {
    QTemporaryDir folder;
    QSettings settings(folder.filePath(QStringLiteral("layout.ini")), QSettings::IniFormat);
    Click(m_b);
    m_autoHide->Save(settings);
    EXPECT_EQ(settings.value(QStringLiteral("AutoHide")).toStringList(),
              QStringList{QStringLiteral("b:%1").arg(int(Qt::RightDockWidgetArea))});
    Click(m_b);
    Click(m_c);
    m_autoHide->Load(settings);
    EXPECT_FALSE(m_autoHide->IsPinned(*m_b));
    EXPECT_TRUE(m_autoHide->IsPinned(*m_c));
    EXPECT_EQ(m_autoHide->GetEdgeTabs(Qt::RightDockWidgetArea)->tabText(0), "b");
    EXPECT_EQ(m_autoHide->GetEdgeTabs(Qt::BottomDockWidgetArea)->count(), 0);
}
