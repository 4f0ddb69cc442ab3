// Floating toolbars at the size their buttons need: as buttons are moved onto
// and off them with Alt and a drag, as the customising sets them, after a
// restart from the kept layout, and within the screen, where a bar longer
// than the screen keeps the rest in its overflow; on a real display with a
// window manager too, as the X server shows them.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QToolBar>
#include <QToolButton>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/testing/kaltdrag.h"
#include "platform/testing/kfloatingbarcheck.h"
#include "platform/testing/kpanedrag.h"
#include "platform/testing/kstackinglog.h"
#include "platform/testing/kwidgettestapplication.h"
#include "platform/testing/kxdisplay.h"
#include "platform/testing/kxinput.h"
#include "platform/widgets/kbuttondragger.h"
#include "platform/widgets/kfloatingbars.h"
#include "platform/widgets/kmenubarhost.h"
#include "platform/widgets/ktoolbarset.h"

namespace {
constexpr unsigned kTransform = 1;
constexpr unsigned kDrawing = 2;

// A window as the programs build theirs: the menu bar on its host, its
// floating bars kept on the screen, a bar of five buttons to float and a bar
// of eight to take buttons from. Plain, without the host, its bars are laid
// out as Qt alone does.
class BarWindow {
public:
    enum class Fitted { kYes, kPlain };
    explicit BarWindow(Qt::ToolBarArea area = Qt::TopToolBarArea, Fitted fitted = Fitted::kYes) {
        window.resize(760, 460);
        window.setCentralWidget(new QWidget);
        window.menuBar()->addMenu(QStringLiteral("文件(&F)"))->addAction(QStringLiteral("x"));
        if (fitted == Fitted::kYes) {
            new KMenuBarHost(window, QStringLiteral("菜单"));
        }
        KToolBarSet::Hooks hooks;
        hooks.action = [this](unsigned id) {
            QAction*& action = actions[id];
            if (!action) {
                action = new QAction(QStringLiteral("命令%1").arg(id), &window);
                action->setObjectName(QString::number(id));
            }
            return action;
        };
        bars = std::make_unique<KToolBarSet>(window, 3000, 2, std::move(hooks));
        for (const auto& [id, buttons] :
             {std::pair<unsigned, std::vector<unsigned>>{kTransform, {101, 102, 103, 104, 105}},
              std::pair<unsigned, std::vector<unsigned>>{kDrawing, {201, 202, 203, 204, 205, 206, 207, 208}}}) {
            auto* bar = new QToolBar(QString::number(id), &window);
            bar->setObjectName(QString::number(id));
            window.addToolBar(id == kTransform ? area : Qt::TopToolBarArea, bar);
            bars->AddBar(id, bar, buttons);
            bars->Reset(id);
        }
        dragger = std::make_unique<KButtonDragger>(*bars);
        new KFloatingBars(window);
    }
    QToolBar& Bar(unsigned id) const { return *bars->Find(id); }
    QWidget& Button(unsigned bar, int index) const { return *Bar(bar).widgetForAction(Bar(bar).actions().at(index)); }
    // Over the bar just inside its first button: a drop there goes first.
    QPoint First(unsigned bar) const { return Button(bar, 0).mapToGlobal(QPoint(1, 1)); }
    static void Settle() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    QMainWindow window;
    std::map<unsigned, QAction*> actions;
    std::unique_ptr<KToolBarSet> bars;
    std::unique_ptr<KButtonDragger> dragger;
};

QRect Area() { return QGuiApplication::primaryScreen()->availableGeometry(); }

}  // namespace

class FloatingBarSize : public KWidgetTest {};

// A bar floated across or down, as it was docked, shows every button and
// keeps its orientation: after a button is dragged onto it, after the
// customising gives it more, after one is dragged off it (it shrinks) and
// after a restart from the layout kept then.
TEST_F(FloatingBarSize, ItShowsEveryButtonAsItsButtonsChangeAndAfterARestart) {
    for (const Qt::ToolBarArea docked : {Qt::TopToolBarArea, Qt::LeftToolBarArea}) {
        const Qt::Orientation orientation = docked == Qt::TopToolBarArea ? Qt::Horizontal : Qt::Vertical;
        SCOPED_TRACE(orientation == Qt::Horizontal ? "across" : "down");
        QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("vz"), QStringLiteral("bars")).clear();
        std::vector<unsigned> kept;
        {
            BarWindow w(docked);
            w.window.show();
            BarWindow::Settle();
            QToolBar& bar = w.Bar(kTransform);
            FloatToolBar(bar, Area().topLeft() + QPoint(200, 100));
            BarWindow::Settle();
            ASSERT_TRUE(bar.isFloating());
            ASSERT_EQ(bar.orientation(), orientation);
            EXPECT_EQ(FloatingBarFaults(bar), std::vector<std::string>{}) << "floated";

            AltDrag(w.Button(kDrawing, 0), w.First(kTransform));
            BarWindow::Settle();
            ASSERT_EQ(w.bars->GetButtons(kTransform).size(), 6U);
            EXPECT_EQ(FloatingBarFaults(bar), std::vector<std::string>{}) << "a button dragged onto it";

            std::vector<unsigned> more = w.bars->GetButtons(kTransform);
            more.insert(more.end(), {KToolBarSet::kSeparator, 206, 207, 208});
            w.bars->SetButtons(kTransform, more);
            BarWindow::Settle();
            EXPECT_EQ(FloatingBarFaults(bar), std::vector<std::string>{}) << "customised";

            const QSize longest = bar.size();
            AltDrag(w.Button(kTransform, 0), w.First(kDrawing));
            BarWindow::Settle();
            EXPECT_EQ(FloatingBarFaults(bar), std::vector<std::string>{}) << "a button dragged off it";
            EXPECT_LT(orientation == Qt::Horizontal ? bar.width() : bar.height(),
                      orientation == Qt::Horizontal ? longest.width() : longest.height());
            EXPECT_EQ(bar.orientation(), orientation);

            AltDrag(w.Button(kDrawing, 1), w.First(kTransform));
            BarWindow::Settle();
            kept = w.bars->GetButtons(kTransform);
            w.bars->SaveTo(QStringLiteral("vz"), QStringLiteral("bars"), true);
        }
        BarWindow w(docked);
        w.bars->LoadFrom(QStringLiteral("vz"), QStringLiteral("bars"), true);
        w.window.show();
        BarWindow::Settle();
        const QToolBar& bar = w.Bar(kTransform);
        ASSERT_TRUE(bar.isFloating()) << "restarted";
        EXPECT_EQ(w.bars->GetButtons(kTransform), kept);
        EXPECT_EQ(bar.orientation(), orientation) << "restarted";
        EXPECT_EQ(FloatingBarFaults(bar), std::vector<std::string>{}) << "restarted";
    }
}

// A layout kept with a floating bar too short for its buttons, as Qt alone
// keeps it, comes back with every button shown.
TEST_F(FloatingBarSize, AKeptBarTooShortForItsButtonsComesBackWhole) {
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("vz"), QStringLiteral("bars")).clear();
    {
        BarWindow plain(Qt::TopToolBarArea, BarWindow::Fitted::kPlain);
        plain.window.show();
        BarWindow::Settle();
        FloatToolBar(plain.Bar(kTransform), Area().topLeft() + QPoint(200, 100));
        BarWindow::Settle();
        AltDrag(plain.Button(kDrawing, 0), plain.First(kTransform));
        BarWindow::Settle();
        ASSERT_NE(FloatingBarFaults(plain.Bar(kTransform)), std::vector<std::string>{}) << "folded, as Qt lays it out";
        plain.bars->SaveTo(QStringLiteral("vz"), QStringLiteral("bars"), true);
    }
    BarWindow w;
    w.bars->LoadFrom(QStringLiteral("vz"), QStringLiteral("bars"), true);
    w.window.show();
    BarWindow::Settle();
    ASSERT_TRUE(w.Bar(kTransform).isFloating());
    ASSERT_EQ(w.bars->GetButtons(kTransform).size(), 6U);
    EXPECT_EQ(FloatingBarFaults(w.Bar(kTransform)), std::vector<std::string>{});
}

// A bar given more buttons than the screen holds stays inside the screen's
// area and keeps the rest in its overflow; one that grows over the screen's
// edge moves back inside it with every button shown.
TEST_F(FloatingBarSize, ItStaysInsideTheScreenWhereTheOverflowShowsOnlyForWantOfRoom) {
    BarWindow w;
    w.window.show();
    BarWindow::Settle();
    QToolBar& bar = w.Bar(kTransform);
    FloatToolBar(bar, Area().topLeft() + QPoint(Area().width() - bar.width() - 10, 100));
    BarWindow::Settle();
    ASSERT_EQ(FloatingBarFaults(bar), std::vector<std::string>{});

    AltDrag(w.Button(kDrawing, 0), w.First(kTransform));
    BarWindow::Settle();
    EXPECT_EQ(FloatingBarFaults(bar), std::vector<std::string>{}) << "grown over the edge";
    EXPECT_TRUE(Area().contains(bar.geometry())) << "grown over the edge";

    std::vector<unsigned> many;
    for (unsigned id = 300; id < 400; ++id)
        many.push_back(id);
    w.bars->SetButtons(kTransform, many);
    BarWindow::Settle();
    EXPECT_TRUE(Area().contains(bar.geometry())) << "longer than the screen";
    EXPECT_EQ(bar.width(), Area().width());
    const auto* overflow = bar.findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    ASSERT_NE(overflow, nullptr);
    EXPECT_TRUE(overflow->isVisible()) << "longer than the screen";
}

// On a real display with a window manager: a bar floated by a real drag of
// its gripper shows every button on the screen, at the size the X server
// gives its window, after a button is dragged onto it, after one is dragged
// off it and after a restart from the layout kept then.
TEST(FloatingBarSizeOnDisplay, EveryButtonShowsOnTheScreenAsButtonsComeAndGoAndAfterARestart) {
    VZ_REQUIRE_X_DISPLAY();
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("vz"), QStringLiteral("bars")).clear();
    const auto open = [](BarWindow& w) {
        w.window.setGeometry(60, 60, 900, 560);
        w.window.show();
        return XWaitFor([&w] { return XIsViewable(w.window); });
    };
    const auto allShown = [](QToolBar& bar) {
        return XWaitFor(
            [&bar] { return bar.isWindow() && XIsViewable(bar) && FloatingBarFaultsOnDisplay(bar).empty(); });
    };
    std::vector<unsigned> kept;
    {
        BarWindow w;
        ASSERT_TRUE(open(w));
        QToolBar& bar = w.Bar(kTransform);
        XDrag(bar.mapToGlobal(ToolBarGripperPoint(bar)), QPoint(500, 420));
        EXPECT_TRUE(allShown(bar)) << "floated: " << testing::PrintToString(FloatingBarFaultsOnDisplay(bar));

        AltDrag(w.Button(kDrawing, 0), w.First(kTransform));
        ASSERT_EQ(w.bars->GetButtons(kTransform).size(), 6U);
        EXPECT_TRUE(allShown(bar)) << "a button dragged onto it: "
                                   << testing::PrintToString(FloatingBarFaultsOnDisplay(bar));

        const int longest = bar.width();
        AltDrag(w.Button(kTransform, 0), w.First(kDrawing));
        EXPECT_TRUE(allShown(bar)) << "a button dragged off it: "
                                   << testing::PrintToString(FloatingBarFaultsOnDisplay(bar));
        EXPECT_LT(bar.width(), longest);

        AltDrag(w.Button(kDrawing, 1), w.First(kTransform));
        AltDrag(w.Button(kDrawing, 1), w.First(kTransform));
        EXPECT_TRUE(allShown(bar)) << "two more: " << testing::PrintToString(FloatingBarFaultsOnDisplay(bar));
        kept = w.bars->GetButtons(kTransform);
        w.bars->SaveTo(QStringLiteral("vz"), QStringLiteral("bars"), true);
    }
    BarWindow w;
    w.bars->LoadFrom(QStringLiteral("vz"), QStringLiteral("bars"), true);
    ASSERT_TRUE(open(w));
    QToolBar& bar = w.Bar(kTransform);
    EXPECT_EQ(w.bars->GetButtons(kTransform), kept);
    EXPECT_TRUE(allShown(bar)) << "restarted: " << testing::PrintToString(FloatingBarFaultsOnDisplay(bar));
}
