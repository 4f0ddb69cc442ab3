// Where the keyboard focus of a main window with docking bars goes, on a
// real display: the window manager activates the window, and the bars float
// and dock as a hand drags them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include <memory>

#include "platform/testing/kpanedrag.h"
#include "platform/testing/kxdisplay.h"
#include "platform/testing/kxfocus.h"
#include "platform/testing/kxinput.h"
#include "platform/widgets/kbarfocus.h"
#include "platform/widgets/kfloatingbars.h"
#include "platform/widgets/kmenubarhost.h"

namespace {
// How the centre takes the focus, as the programs' views do.
enum class Centre {
    kItself,  // the view is the central widget
    kChild,   // a plain window holding the view
    kProxy,   // a plain window whose focus goes to the view
};

// A main window made as the programs make theirs: the menu bar's host, a bar
// with an editable list, and the view set in the centre last, so that the
// list comes first in the focus chain. E is a command of the window.
class BarWindow {
public:
    explicit BarWindow(Centre centre) {
        m_window.menuBar()->addMenu(QStringLiteral("&File"));
        new KMenuBarHost(m_window, QStringLiteral("Menu"));
        m_bar = new QToolBar(QStringLiteral("Tools"), &m_window);
        m_bar->setObjectName(QStringLiteral("Tools"));
        m_bar->addAction(QStringLiteral("A"));
        m_list = new QComboBox(m_bar);
        m_list->setEditable(true);
        m_bar->addWidget(m_list);
        m_window.addToolBar(Qt::TopToolBarArea, m_bar);
        m_pane = new QDockWidget(QStringLiteral("Pane"), &m_window);
        m_pane->setObjectName(QStringLiteral("Pane"));
        m_paneList = new QListWidget;
        m_paneList->addItems({QStringLiteral("one"), QStringLiteral("two")});
        m_pane->setWidget(m_paneList);
        m_window.addDockWidget(Qt::RightDockWidgetArea, m_pane);
        m_view = new QWidget;
        m_view->setFocusPolicy(Qt::StrongFocus);
        m_view->setMinimumSize(400, 300);
        if (centre == Centre::kItself) {
            m_window.setCentralWidget(m_view);
        } else {
            auto* holder = new QWidget;
            (new QVBoxLayout(holder))->addWidget(m_view);
            if (centre == Centre::kProxy) {
                holder->setFocusProxy(m_view);
            }
            m_window.setCentralWidget(holder);
        }
        auto* command = new QAction(QStringLiteral("Command"), &m_window);
        command->setShortcut(QKeySequence(Qt::Key_E));
        QObject::connect(command, &QAction::triggered, [this] { ++m_commands; });
        m_window.addAction(command);
        m_window.resize(800, 600);
        new KFloatingBars(m_window);
    }

    // Shown and activated by the window manager.
    bool Show() {
        m_window.show();
        return XWaitFor([this] { return m_window.isActiveWindow() && QApplication::focusWidget(); });
    }
    // The first widget Qt would give the focus to: the first of the chain.
    QWidget* FirstInChain() const {
        for (QWidget* widget = m_window.nextInFocusChain(); widget != &m_window; widget = widget->nextInFocusChain()) {
            if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisible()) {
                return widget;
            }
        }
        return nullptr;
    }
    QPoint Centre(const QWidget& widget) const { return widget.mapToGlobal(widget.rect().center()); }
    // Dragged by its gripper with the real pointer and dropped there, away
    // from the window's edges: it floats on the screen.
    bool FloatAt(const QPoint& drop) {
        XDrag(m_bar->mapToGlobal(ToolBarGripperPoint(*m_bar)), drop);
        return XWaitFor([this] {
            return m_bar->isWindow() && !m_bar->windowFlags().testFlag(Qt::X11BypassWindowManagerHint) &&
                   XIsViewable(*m_bar);
        });
    }
    // E typed reaches the window's command, not the list.
    bool KeyReachesTheCommand() {
        const int before = m_commands;
        const QString text = m_list->currentText();
        XKeys(QStringLiteral("e"));
        return XWaitFor([this, before] { return m_commands == before + 1; }) && m_list->currentText() == text;
    }

    QMainWindow m_window;
    QToolBar* m_bar = nullptr;
    QComboBox* m_list = nullptr;
    QDockWidget* m_pane = nullptr;
    QListWidget* m_paneList = nullptr;
    QWidget* m_view = nullptr;
    int m_commands = 0;
};
}  // namespace

// Activated with no focus widget, the window would give its first widget in
// the chain, the bar's list, the keys; the view takes them instead, however
// the centre passes the focus on.
TEST(BarFocus, TheViewTakesTheKeysWhenTheWindowIsActivated) {
    VZ_REQUIRE_X_DISPLAY();
    for (const Centre centre : {Centre::kItself, Centre::kChild, Centre::kProxy}) {
        SCOPED_TRACE(static_cast<int>(centre));
        BarWindow bars(centre);
        ASSERT_TRUE(bars.Show());
        QWidget* first = bars.FirstInChain();
        ASSERT_TRUE(first && (first == bars.m_list || bars.m_list->isAncestorOf(first)));
        EXPECT_TRUE(XFocusSettlesIn(*bars.m_view)) << DescribeFocus();
        EXPECT_TRUE(bars.KeyReachesTheCommand());
    }
}

// A click or Tab into the list keeps the focus there, and the keys type
// into it.
TEST(BarFocus, AClickOrTabIntoTheListKeepsTheFocus) {
    VZ_REQUIRE_X_DISPLAY();
    BarWindow bars(Centre::kItself);
    ASSERT_TRUE(bars.Show());
    XClick(bars.Centre(*bars.m_list->lineEdit()));
    EXPECT_TRUE(XFocusSettlesIn(*bars.m_list));
    XKeys(QStringLiteral("1 2"));
    EXPECT_TRUE(XWaitFor([&] { return bars.m_list->currentText() == QStringLiteral("12"); }))
        << bars.m_list->currentText().toStdString();

    XClick(bars.Centre(*bars.m_view));
    ASSERT_TRUE(XFocusSettlesIn(*bars.m_view));
    // The view is the last of the chain: Tab goes round to the list.
    XKeys(QStringLiteral("Tab"));
    EXPECT_TRUE(XFocusSettlesIn(*bars.m_list)) << DescribeFocus();
    XKeys(QStringLiteral("shift+Tab"));
    EXPECT_TRUE(XFocusSettlesIn(*bars.m_view)) << DescribeFocus();

    // The window given the focus, as a program leaves a list with Escape,
    // passes it on to the view.
    XClick(bars.Centre(*bars.m_list->lineEdit()));
    ASSERT_TRUE(XFocusSettlesIn(*bars.m_list));
    bars.m_window.setFocus();
    EXPECT_TRUE(XFocusSettlesIn(*bars.m_view)) << DescribeFocus();
}

// The bar whose list has the focus hidden or laid again in its row: the
// focus goes back to the view, or stays in the list that is still there;
// the keys reach the window's command.
TEST(BarFocus, TheFocusComesBackWhenTheBarIsHiddenOrLaidAgain) {
    VZ_REQUIRE_X_DISPLAY();
    BarWindow bars(Centre::kChild);
    ASSERT_TRUE(bars.Show());
    ASSERT_TRUE(XFocusSettlesIn(*bars.m_view));

    XClick(bars.Centre(*bars.m_list->lineEdit()));
    ASSERT_TRUE(XFocusSettlesIn(*bars.m_list));
    bars.m_bar->hide();
    EXPECT_TRUE(XFocusSettlesIn(*bars.m_view)) << DescribeFocus();
    EXPECT_TRUE(bars.KeyReachesTheCommand());
    bars.m_bar->show();
    XRoundTrip();

    // Laid again before the menu bar's host in its row, as a drop does.
    XClick(bars.Centre(*bars.m_list->lineEdit()));
    ASSERT_TRUE(XFocusSettlesIn(*bars.m_list));
    bars.m_window.insertToolBar(KMenuBarHost::Find(bars.m_window), bars.m_bar);
    EXPECT_TRUE(XFocusSettlesIn(*bars.m_list)) << DescribeFocus();
    XClick(bars.Centre(*bars.m_view));
    ASSERT_TRUE(XFocusSettlesIn(*bars.m_view));
    bars.m_window.insertToolBar(KMenuBarHost::Find(bars.m_window), bars.m_bar);
    EXPECT_TRUE(XFocusSettlesIn(*bars.m_view)) << DescribeFocus();

    EXPECT_TRUE(bars.KeyReachesTheCommand());
}

// Dragged off its row and dropped to float, again and again, the bar takes
// no keys from the view: E reaches the window's command. A click into the
// floating bar's list gives the list the keys, and a click into the view
// takes them back.
TEST(BarFocus, AFloatedBarLeavesTheKeysToTheViewUntilItsListIsClicked) {
    VZ_REQUIRE_X_DISPLAY();
    BarWindow bars(Centre::kItself);
    ASSERT_TRUE(bars.Show());
    ASSERT_TRUE(XFocusSettlesIn(*bars.m_view));
    const QPoint middle = bars.Centre(*bars.m_view);
    for (const QPoint& drop : {middle, middle + QPoint(-150, 100), middle + QPoint(100, -80)}) {
        SCOPED_TRACE(testing::Message() << "dropped at " << drop.x() << "," << drop.y());
        if (bars.m_bar->isWindow()) {
            bars.m_window.addToolBar(Qt::TopToolBarArea, bars.m_bar);
            bars.m_bar->show();
            ASSERT_TRUE(XWaitFor([&bars] { return !bars.m_bar->isWindow() && bars.m_bar->isVisible(); }));
            ASSERT_TRUE(XFocusSettlesIn(*bars.m_view)) << DescribeFocus();
        }
        ASSERT_TRUE(bars.FloatAt(drop));
        EXPECT_TRUE(XFocusSettlesIn(*bars.m_view)) << DescribeFocus();
        EXPECT_TRUE(bars.KeyReachesTheCommand());
    }

    XClick(bars.Centre(*bars.m_list->lineEdit()));
    EXPECT_TRUE(XFocusSettlesIn(*bars.m_list)) << DescribeFocus();
    XKeys(QStringLiteral("1 2"));
    EXPECT_TRUE(XWaitFor([&] { return bars.m_list->currentText() == QStringLiteral("12"); }))
        << bars.m_list->currentText().toStdString();

    XClick(middle);
    EXPECT_TRUE(XFocusSettlesIn(*bars.m_view)) << DescribeFocus();
    EXPECT_TRUE(bars.KeyReachesTheCommand());
}

// Floating, with the keys left in its list once, the bar dragged again by
// its gripper (the window manager activates its window at the press): after
// each drag the keys go back to the view. A click into the list still gives it
// the keys.
TEST(BarFocus, AFloatingBarDraggedAgainLeavesTheKeysWhereTheyWere) {
    VZ_REQUIRE_X_DISPLAY();
    BarWindow bars(Centre::kItself);
    ASSERT_TRUE(bars.Show());
    ASSERT_TRUE(XFocusSettlesIn(*bars.m_view));
    const QPoint middle = bars.Centre(*bars.m_view);
    ASSERT_TRUE(bars.FloatAt(middle));
    XClick(bars.Centre(*bars.m_list->lineEdit()));
    ASSERT_TRUE(XFocusSettlesIn(*bars.m_list));
    XClick(middle + QPoint(0, 120));
    ASSERT_TRUE(XFocusSettlesIn(*bars.m_view));

    for (const QPoint& drop : {middle + QPoint(-150, 100), middle + QPoint(100, -80)}) {
        SCOPED_TRACE(testing::Message() << "dropped at " << drop.x() << "," << drop.y());
        XDrag(bars.m_bar->mapToGlobal(ToolBarGripperPoint(*bars.m_bar)), drop);
        ASSERT_TRUE(XWaitFor([&bars] {
            return bars.m_bar->isWindow() && !bars.m_bar->windowFlags().testFlag(Qt::X11BypassWindowManagerHint) &&
                   XIsViewable(*bars.m_bar);
        }));
        EXPECT_TRUE(XFocusSettlesIn(*bars.m_view)) << DescribeKeyRoute();
        EXPECT_TRUE(bars.KeyReachesTheCommand()) << DescribeKeyRoute();
    }

    XClick(bars.Centre(*bars.m_list->lineEdit()));
    EXPECT_TRUE(XFocusSettlesIn(*bars.m_list)) << DescribeKeyRoute();
    XKeys(QStringLiteral("ctrl+a 4 5"));
    EXPECT_TRUE(XWaitFor([&] { return bars.m_list->currentText() == QStringLiteral("45"); }))
        << bars.m_list->currentText().toStdString();
}

// The pane floating, with the keys left in its list once, then dragged by
// its caption, which takes no focus (the window manager activates the
// pane's window at the press): after each drag the keys go back to the
// view. A click into the list still gives it the keys, and after a drag
// from there they go back to the list.
TEST(BarFocus, AFloatingPaneDraggedByItsCaptionLeavesTheKeysWhereTheyWere) {
    VZ_REQUIRE_X_DISPLAY();
    BarWindow bars(Centre::kItself);
    ASSERT_TRUE(bars.Show());
    ASSERT_TRUE(XFocusSettlesIn(*bars.m_view));
    QDockWidget& pane = *bars.m_pane;
    const QPoint middle = bars.Centre(*bars.m_view);
    // Where the floating pane never lies.
    const QPoint inView = bars.m_view->mapToGlobal(QPoint(20, bars.m_view->height() - 20));
    XDrag(pane.mapToGlobal(PaneCaptionPoint(pane, 20)), middle);
    ASSERT_TRUE(XWaitFor([&pane] { return pane.isFloating() && XIsViewable(pane); }));
    ASSERT_TRUE(XFocusSettlesIn(*bars.m_view)) << DescribeKeyRoute();
    XClick(bars.Centre(*bars.m_paneList));
    ASSERT_TRUE(XFocusSettlesIn(*bars.m_paneList)) << DescribeKeyRoute();
    XClick(inView);
    ASSERT_TRUE(XFocusSettlesIn(*bars.m_view)) << DescribeKeyRoute();

    const auto dragTo = [&pane](const QPoint& drop) {
        const QPoint from = pane.mapToGlobal(PaneCaptionPoint(pane, 20));
        XDrag(from, drop);
        return XWaitFor([&pane, from] {
            return pane.isFloating() && XIsViewable(pane) && pane.mapToGlobal(PaneCaptionPoint(pane, 20)) != from;
        });
    };
    for (const QPoint& drop : {middle + QPoint(-150, -100), middle + QPoint(100, -80)}) {
        SCOPED_TRACE(testing::Message() << "dropped at " << drop.x() << "," << drop.y());
        ASSERT_TRUE(dragTo(drop));
        EXPECT_TRUE(XFocusSettlesIn(*bars.m_view)) << DescribeKeyRoute();
        EXPECT_TRUE(bars.KeyReachesTheCommand()) << DescribeKeyRoute();
    }

    XClick(bars.Centre(*bars.m_paneList));
    ASSERT_TRUE(XFocusSettlesIn(*bars.m_paneList)) << DescribeKeyRoute();
    ASSERT_TRUE(dragTo(middle + QPoint(-60, -60)));
    EXPECT_TRUE(XFocusSettlesIn(*bars.m_paneList)) << DescribeKeyRoute();
    XKeys(QStringLiteral("Down"));
    EXPECT_TRUE(XWaitFor([&bars] { return bars.m_paneList->currentRow() >= 0; })) << DescribeKeyRoute();
}

// The view is the centre itself, its focus proxy or its first widget that
// takes the focus; none without a centre.
TEST(BarFocus, TheViewIsTheCentreOrWhereItPassesTheFocus) {
    VZ_REQUIRE_X_DISPLAY();
    QMainWindow empty;
    empty.show();
    EXPECT_EQ(KBarFocus(empty).FindView(), nullptr);
    for (const Centre centre : {Centre::kItself, Centre::kChild, Centre::kProxy}) {
        BarWindow bars(centre);
        bars.m_window.show();
        EXPECT_EQ(KBarFocus(bars.m_window).FindView(), bars.m_view) << static_cast<int>(centre);
    }
}
