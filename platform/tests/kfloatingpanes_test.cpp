// Panes that float at sizes of their own inside the screen, and floating
// bars and panes kept off the screen while their window is not shown.
#include <gtest/gtest.h>

#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QWindow>

#include <memory>

#include "platform/testing/kpanedrag.h"
#include "platform/testing/kstackinglog.h"
#include "platform/testing/kwidgettestapplication.h"
#include "platform/widgets/kfloatingbars.h"
#include "platform/widgets/kfloatingpanes.h"

namespace {

// A window over most of the screen's available area with a pane down the left side,
// one across the top and a toolbar, as a program builds it at each start.
class FloatingPanes : public KWidgetTest {
protected:
    void SetUp() override {
        KWidgetTest::SetUp();
        if (IsSkipped()) return;
        Build();
        Show();
    }
    void Build() {
        m_window.reset();
        m_window = std::make_unique<QMainWindow>();
        // A drop docks at once, not at the end of a slide.
        m_window->setAnimated(false);
        m_window->setCentralWidget(new QLabel(QStringLiteral("view")));
        m_bar = new QToolBar(QStringLiteral("bar"), m_window.get());
        m_bar->setObjectName(QStringLiteral("bar"));
        m_bar->addAction(QStringLiteral("x"));
        m_window->addToolBar(m_bar);
        const auto add = [this](const char* name, Qt::DockWidgetArea side) {
            auto* pane = new QDockWidget(QString::fromUtf8(name), m_window.get());
            pane->setObjectName(QString::fromUtf8(name));
            pane->setWidget(new QLabel(QString::fromUtf8(name)));
            m_window->addDockWidget(side, pane);
            return pane;
        };
        m_side = add("side", Qt::LeftDockWidgetArea);
        m_top = add("top", Qt::TopDockWidgetArea);
        m_floating = new KFloatingBars(*m_window);
        // Room beside and below it for drops off the window.
        const QRect area = Area();
        m_window->setGeometry(area.adjusted(0, 0, -area.width() / 4, -area.height() / 4));
    }
    void Show() {
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        QCoreApplication::processEvents();
    }
    static QRect Area() { return QGuiApplication::primaryScreen()->availableGeometry(); }
    // The middle of the window's view, where a drop docks nowhere.
    QPoint ViewMiddle() const {
        const QWidget* view = m_window->centralWidget();
        return view->mapToGlobal(view->rect().center());
    }
    // Docked back, then moved to the side.
    void Dock(QDockWidget& pane, Qt::DockWidgetArea side) {
        pane.setFloating(false);
        m_window->addDockWidget(side, &pane);
        QCoreApplication::processEvents();
    }
    // Whether the platform window of the bar or pane is on the screen.
    static bool OnScreen(const QWidget& widget) {
        return widget.windowHandle() && widget.windowHandle()->isVisible();
    }

    std::unique_ptr<QMainWindow> m_window;
    KFloatingBars* m_floating = nullptr;  // child of the window
    QToolBar* m_bar = nullptr;
    QDockWidget* m_side = nullptr;
    QDockWidget* m_top = nullptr;
};

}  // namespace

// Dragged off its dock by the caption and dropped, a pane takes its floating
// size, 200 by 200 at first, wholly inside the screen's available area, with
// the drop point on its caption; however high or wide it stood docked and
// wherever on the screen the drop is. Dropped on the window's edge, it docks
// there and keeps its size while the window slides it into place.
TEST_F(FloatingPanes, APaneDraggedOffItsDockTakesItsFloatingSizeInsideTheScreen) {
    struct Case {
        const char* pane;
        // Where the caption is pressed, as a fraction of its width.
        double press;
        // The drop, as a fraction of the available area.
        double x;
        double y;
        bool docks;
    };
    const Case cases[] = {
        {"side", 0.1, 0.4, 0.4, false},
        {"side", 0.1, 0.98, 0.98, false},
        {"top", 0.1, 0.4, 0.4, false},
        {"top", 0.9, 0.4, 0.4, false},
        {"top", 0.9, 0.02, 0.98, false},
        {"top", 0.9, 0.5, 0.73, true},
    };
    for (const Case& test : cases) {
        for (const bool slides : {false, true}) {
            SCOPED_TRACE(testing::Message() << test.pane << " pressed at " << test.press << ", dropped at " << test.x
                                            << "," << test.y << (slides ? ", sliding" : ""));
            Build();
            m_window->setAnimated(slides);
            Show();
            QDockWidget* pane = m_window->findChild<QDockWidget*>(QString::fromUtf8(test.pane));
            ASSERT_TRUE(pane->height() > 200 || pane->width() > 200) << "docked, it is larger than it floats";
            const QRect area = Area();
            const QPoint drop(area.left() + static_cast<int>(test.x * area.width()),
                              area.top() + static_cast<int>(test.y * area.height()));
            DragPaneCaption(*pane, static_cast<int>(test.press * pane->width()), drop);
            if (test.docks) {
                EXPECT_TRUE(slides || !pane->isFloating());
                EXPECT_NE(pane->size(), KFloatingPanes::kFirstSize) << "resized while it slides in";
                EXPECT_EQ(m_floating->GetPanes().GetFloatingSize(*pane), KFloatingPanes::kFirstSize);
                continue;
            }
            ASSERT_TRUE(pane->isFloating());
            EXPECT_EQ(pane->size(), KFloatingPanes::kFirstSize);
            EXPECT_TRUE(area.contains(pane->frameGeometry()))
                << pane->frameGeometry().x() << "," << pane->frameGeometry().y();
            if (area.adjusted(100, 20, -100, -200).contains(drop)) {
                EXPECT_GE(drop.x(), pane->x());
                EXPECT_LT(drop.x(), pane->x() + pane->width());
            }
        }
    }
}

// Resized while it floats, a pane floats at that size again however it is
// floated next: by a drag off its dock or by its float button; a pane that
// never floated floats from its button at 200 by 200 inside the screen.
TEST_F(FloatingPanes, APaneFloatsAgainAtTheSizeTheUserGaveIt) {
    m_top->setFloating(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_top->size(), KFloatingPanes::kFirstSize);
    EXPECT_TRUE(Area().contains(m_top->frameGeometry()));

    DragPaneCaption(*m_side, 20, ViewMiddle());
    ASSERT_TRUE(m_side->isFloating());
    const QSize given(260, 230);
    m_side->resize(given);
    QCoreApplication::processEvents();
    Dock(*m_side, Qt::BottomDockWidgetArea);
    ASSERT_FALSE(m_side->isFloating());
    EXPECT_EQ(m_floating->GetPanes().GetFloatingSize(*m_side), given);
    DragPaneCaption(*m_side, 20, ViewMiddle());
    ASSERT_TRUE(m_side->isFloating());
    EXPECT_EQ(m_side->size(), given);
    m_side->setFloating(false);
    m_side->setFloating(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_side->size(), given);
    EXPECT_TRUE(Area().contains(m_side->frameGeometry()));
    // Dropped on the window's edge, it docks there as before.
    Dock(*m_side, Qt::LeftDockWidgetArea);
    DragPaneCaption(*m_side, 20, m_window->mapToGlobal(QPoint(m_window->width() - 5, m_window->height() / 2)));
    EXPECT_FALSE(m_side->isFloating());
    EXPECT_EQ(m_window->dockWidgetArea(m_side), Qt::RightDockWidgetArea);
}

// A restart keeps each pane's floating size: a pane that floats at the end
// comes back at its size through the window's state, one docked at the end
// floats next at the size kept in the settings.
TEST_F(FloatingPanes, ARestartKeepsTheFloatingSizes) {
    m_top->setFloating(true);
    QCoreApplication::processEvents();
    m_top->resize(320, 240);
    m_side->setFloating(true);
    QCoreApplication::processEvents();
    m_side->resize(250, 280);
    QCoreApplication::processEvents();
    Dock(*m_side, Qt::LeftDockWidgetArea);
    QTemporaryDir folder;
    QSettings settings(folder.filePath(QStringLiteral("layout.ini")), QSettings::IniFormat);
    settings.setValue(QStringLiteral("State"), m_window->saveState());
    m_floating->GetPanes().Save(settings);

    Build();
    m_floating->GetPanes().Load(settings);
    ASSERT_TRUE(m_window->restoreState(settings.value(QStringLiteral("State")).toByteArray()));
    Show();
    ASSERT_TRUE(m_top->isFloating());
    EXPECT_EQ(m_top->size(), QSize(320, 240));
    ASSERT_FALSE(m_side->isFloating());
    DragPaneCaption(*m_side, 20, ViewMiddle());
    EXPECT_EQ(m_side->size(), QSize(250, 280));
    Dock(*m_top, Qt::TopDockWidgetArea);
    m_top->setFloating(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_top->size(), QSize(320, 240));
}

// A layout kept with a bar and a pane floating restored into a window not
// shown, as a program that only prints does: neither comes on the screen
// until the window shows, and they leave it while the program hides the
// window, as its transients do when the window is minimised.
TEST_F(FloatingPanes, FloatingBarsAndPanesShowOnlyWithTheirWindow) {
    FloatToolBar(*m_bar, QPoint(300, 300));
    m_top->setFloating(true);
    QCoreApplication::processEvents();
    ASSERT_TRUE(OnScreen(*m_bar) && OnScreen(*m_top));
    const QByteArray state = m_window->saveState();
    Build();
    ASSERT_TRUE(m_window->restoreState(state));
    QCoreApplication::processEvents();
    ASSERT_TRUE(m_bar->isFloating() && m_top->isFloating());
    EXPECT_FALSE(OnScreen(*m_bar));
    EXPECT_FALSE(OnScreen(*m_top));
    // Shown again by the program, still off the screen.
    m_bar->hide();
    m_bar->show();
    EXPECT_FALSE(OnScreen(*m_bar));
    {
        KStackingLog log;
        Show();
        EXPECT_TRUE(OnScreen(*m_bar));
        EXPECT_TRUE(OnScreen(*m_top));
        EXPECT_EQ(log.FloatingFaults(*m_window), std::vector<std::string>{});
    }
    m_window->hide();
    EXPECT_FALSE(OnScreen(*m_bar));
    EXPECT_FALSE(OnScreen(*m_top));
    EXPECT_TRUE(m_bar->isVisible() && m_top->isVisible()) << "the layout still has them shown";
    Show();
    EXPECT_TRUE(OnScreen(*m_bar));
    EXPECT_TRUE(OnScreen(*m_top));
}


// Wherever a floating pane (by its caption) or a floating toolbar (by its
// handle) is dropped, at or beyond any edge of the screen or its corners, it
// lies wholly inside the screen's available area at its own size; and a
// layout kept with them beyond the screen brings them back inside it.
TEST_F(FloatingPanes, FloatingPanesAndBarsDroppedOrRestoredAnywhereLieInsideTheScreen) {
    FloatToolBar(*m_bar, QPoint(300, 300));
    m_top->setFloating(true);
    QCoreApplication::processEvents();
    const QRect area = Area();
    const QSize paneSize = m_top->size();
    const QPoint drops[] = {
        {area.center().x(), area.bottom()},       {area.center().x(), area.bottom() + 80},
        {area.right(), area.center().y()},        {area.right() + 80, area.center().y()},
        {area.left(), area.center().y()},         {area.left() - 80, area.center().y()},
        {area.center().x(), area.top()},          {area.center().x(), area.top() - 80},
        {area.right() + 80, area.bottom() + 80},  {area.left() - 80, area.top() - 80},
    };
    for (const QPoint& drop : drops) {
        SCOPED_TRACE(testing::Message() << "dropped at " << drop.x() << "," << drop.y());
        DragPaneCaption(*m_top, 20, drop);
        ASSERT_TRUE(m_top->isFloating());
        EXPECT_EQ(m_top->size(), paneSize);
        EXPECT_TRUE(area.contains(m_top->frameGeometry()))
            << "pane at " << m_top->frameGeometry().x() << "," << m_top->frameGeometry().y();
        const QPoint from = m_bar->mapToGlobal(ToolBarGripperPoint(*m_bar));
        const auto send = [this](QEvent::Type type, const QPoint& global, Qt::MouseButtons buttons) {
            QMouseEvent event(type, m_bar->mapFromGlobal(global), global,
                              type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(m_bar, &event);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (const QPoint& global : {from + QPoint(QApplication::startDragDistance() + 4, 0), (from + drop) / 2, drop}) {
            send(QEvent::MouseMove, global, Qt::LeftButton);
        }
        send(QEvent::MouseButtonRelease, drop, Qt::NoButton);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        ASSERT_TRUE(m_bar->isWindow());
        EXPECT_TRUE(area.contains(m_bar->frameGeometry()))
            << "bar at " << m_bar->frameGeometry().x() << "," << m_bar->frameGeometry().y();
    }
    for (const QPoint& beyond : {QPoint(area.right() - 10, area.bottom() - 10), QPoint(area.left() - 150, -150)}) {
        SCOPED_TRACE(testing::Message() << "kept at " << beyond.x() << "," << beyond.y());
        m_top->move(beyond);
        m_bar->move(beyond);
        const QByteArray state = m_window->saveState();
        Build();
        ASSERT_TRUE(m_window->restoreState(state));
        Show();
        ASSERT_TRUE(m_top->isFloating() && m_bar->isWindow());
        EXPECT_TRUE(area.contains(m_top->frameGeometry()))
            << "pane at " << m_top->frameGeometry().x() << "," << m_top->frameGeometry().y() << " "
            << m_top->frameGeometry().width() << "x" << m_top->frameGeometry().height() << " in " << area.width()
            << "x" << area.height() << " held " << m_top->testAttribute(Qt::WA_DontShowOnScreen);
        EXPECT_TRUE(area.contains(m_bar->frameGeometry()))
            << "bar at " << m_bar->frameGeometry().x() << "," << m_bar->frameGeometry().y();
    }
}
