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

// A window with three panes tabbed together on the right and one alone at
// the bottom, all four able to hide.
class AutoHideDocks : public KWidgetTest {
protected:
    void SetUp() override {
        KWidgetTest::SetUp();
        if (IsSkipped()) return;
        Build();
    }
    // A new window, as a program builds it at each start.
    void Build(bool show = true) {
        m_window.reset();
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
        m_d = add("d", Qt::RightDockWidgetArea);
        m_window->tabifyDockWidget(m_a, m_b);
        m_window->tabifyDockWidget(m_b, m_d);
        m_c = add("c", Qt::BottomDockWidgetArea);
        m_window->resize(800, 600);
        if (show) Show();
    }
    void Show() {
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }
    static void Click(QDockWidget* dock) {
        QTest::mouseClick(dock->findChild<QToolButton*>(QStringLiteral("pin")), Qt::LeftButton);
    }
    QDockWidget* Pane(char name) const {
        return m_window->findChild<QDockWidget*>(QString(QLatin1Char(name)));
    }
    // The titles of the right group's tabs, as the window shows them.
    QString RightTabs() const {
        m_window->layout()->activate();
        for (QTabBar* tabs : m_window->findChildren<QTabBar*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (tabs->isHidden() || tabs->count() < 2) continue;
            QString titles;
            for (int i = 0; i < tabs->count(); ++i) titles += tabs->tabText(i);
            return titles;
        }
        return {};
    }
    // The window closes and starts again on the layout it saved.
    void Restart() {
        QSettings settings(m_folder.filePath(QStringLiteral("layout.ini")), QSettings::IniFormat);
        settings.setValue(QStringLiteral("State"), m_window->saveState());
        m_autoHide->Save(settings);
        Build(false);
        m_window->restoreState(settings.value(QStringLiteral("State")).toByteArray());
        m_autoHide->Load(settings);
        Show();
    }

    std::unique_ptr<QMainWindow> m_window;
    KAutoHideDocks* m_autoHide = nullptr;  // child of the window
    QDockWidget* m_a = nullptr;
    QDockWidget* m_b = nullptr;
    QDockWidget* m_c = nullptr;
    QDockWidget* m_d = nullptr;
    QTemporaryDir m_folder;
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
    // Name, side, extent and the tab group it left.
    const QStringList saved = settings.value(QStringLiteral("AutoHide")).toStringList();
    ASSERT_EQ(saved.size(), 1);
    const QStringList fields = saved[0].split(QLatin1Char(':'));
    ASSERT_EQ(fields.size(), 4);
    EXPECT_EQ(fields[0], "b");
    EXPECT_EQ(fields[1].toInt(), int(Qt::RightDockWidgetArea));
    EXPECT_GE(fields[2].toInt(), 200);
    EXPECT_EQ(fields[3], "a,b,d");
    Click(m_b);
    Click(m_c);
    m_autoHide->Load(settings);
    EXPECT_FALSE(m_autoHide->IsPinned(*m_b));
    EXPECT_TRUE(m_autoHide->IsPinned(*m_c));
    EXPECT_EQ(m_autoHide->GetEdgeTabs(Qt::RightDockWidgetArea)->tabText(0), "b");
    EXPECT_EQ(m_autoHide->GetEdgeTabs(Qt::BottomDockWidgetArea)->count(), 0);
}

// Pinned back, a pane takes its old place among the tabs, after the nearest
// pane that stood before it there, however the others were unpinned and
// pinned meanwhile; the window keeps that order in the layout it saves.
TEST_F(AutoHideDocks, APanePinnedBackTakesItsPlaceAmongTheTabs) {
    struct Case {
        const char* unpin;  // in this order
        const char* pin;    // then these
    };
    const Case cases[] = {
        {"a", "a"}, {"b", "b"}, {"d", "d"}, {"ba", "ba"}, {"ba", "ab"}, {"bd", "db"}, {"abd", "dba"},
    };
    for (const Case& c : cases) {
        Build();
        ASSERT_EQ(RightTabs(), "abd");
        for (const char* name = c.unpin; *name; ++name) m_autoHide->SetPinned(*Pane(*name), false);
        for (const char* name = c.pin; *name; ++name) m_autoHide->SetPinned(*Pane(*name), true);
        EXPECT_EQ(RightTabs(), "abd") << c.unpin << " " << c.pin;
        Restart();
        EXPECT_EQ(RightTabs(), "abd") << c.unpin << " " << c.pin << ", restarted";
    }
}

// After a restart an unpinned pane slides out as wide as it stood in its
// dock (a pane behind another tab as wide as its group), and pinned back it
// takes its tab again.
TEST_F(AutoHideDocks, AfterARestartAPaneSlidesOutAsWideAsItStood) {
    m_window->resizeDocks({m_a}, {330}, Qt::Horizontal);
    m_a->raise();
    QCoreApplication::processEvents();
    ASSERT_EQ(m_a->width(), 330);
    ASSERT_NE(m_b->width(), 330) << "behind a's tab";
    Click(m_b);
    Restart();
    ASSERT_FALSE(m_autoHide->IsPinned(*m_b));
    m_autoHide->SlideOut(*m_b);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_autoHide->GetOverlay()->width() == 330; }))
        << m_autoHide->GetOverlay()->width();
    EXPECT_EQ(m_b->width(), 330);
    m_autoHide->SetPinned(*m_b, true);
    EXPECT_EQ(RightTabs(), "abd");
}
