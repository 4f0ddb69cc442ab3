// What the toolbar framework gives a main window over Qt: buttons moved with
// Alt and a drag, the lock-key panes, the menu bar on a bar of its own and
// floating bars kept above their window, driven through a small window as
// the programs build theirs.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDataStream>
#include <QDockWidget>
#include <QMenu>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <memory>
#include <set>

#include "platform/testing/kaltdrag.h"
#include "platform/testing/kscreenimage.h"
#include "platform/testing/kscriptedlockstate.h"
#include "platform/testing/kstackinglog.h"
#include "platform/testing/kwidgettestapplication.h"
#include "platform/widgets/kbuttondragger.h"
#include "platform/widgets/kfloatingbars.h"
#include "platform/widgets/klockindicators.h"
#include "platform/widgets/kmenubarhost.h"
#include "platform/widgets/ktoolbarset.h"

namespace {
constexpr unsigned kFirstBar = 1;
constexpr unsigned kSecondBar = 2;
constexpr unsigned kFirstUserBar = 3000;
constexpr unsigned kCombo = 900;

// A window with two bars of buttons, the first ending in a combo box, room
// for two user toolbars and a menu bar on its host.
class BarWindow {
public:
    BarWindow() {
        window.resize(800, 500);
        window.setCentralWidget(new QWidget);
        QMenuBar* menus = window.menuBar();
        for (const char* title : {"文件(&F)", "查看(&V)", "帮助(&H)"}) {
            menus->addMenu(QString::fromUtf8(title))->addAction(QStringLiteral("x"));
        }
        host = new KMenuBarHost(window, QStringLiteral("菜单"));
        KToolBarSet::Hooks hooks;
        hooks.action = [this](unsigned id) {
            QAction*& action = actions[id];
            if (!action) {
                action = new QAction(QString::number(id), &window);
                action->setObjectName(QString::number(id));
                QObject::connect(action, &QAction::triggered, &window, [this, id] { triggered.push_back(id); });
            }
            return action;
        };
        hooks.isControl = [](unsigned id) { return id == kCombo; };
        hooks.makeControl = [](unsigned) {
            auto* combo = new QComboBox;
            combo->addItems({QStringLiteral("one"), QStringLiteral("two")});
            return combo;
        };
        bars = std::make_unique<KToolBarSet>(window, kFirstUserBar, 2, std::move(hooks));
        for (const auto& [id, buttons] :
             {std::pair<unsigned, std::vector<unsigned>>{kFirstBar, {101, 102, 103, kCombo}},
              std::pair<unsigned, std::vector<unsigned>>{kSecondBar, {201, 202}}}) {
            auto* bar = new QToolBar(QString::number(id), &window);
            bar->setObjectName(QString::number(id));
            window.addToolBar(Qt::TopToolBarArea, bar);
            bars->AddBar(id, bar, buttons);
            bars->Reset(id);
        }
        dragger = std::make_unique<KButtonDragger>(*bars);
    }
    void Show() {
        window.show();
        QCoreApplication::processEvents();
    }
    QWidget* Button(unsigned bar, int index) const {
        QToolBar* owner = bars->Find(bar);
        return owner->widgetForAction(owner->actions().at(index));
    }
    // Just inside the button's left edge: a drop there goes before it.
    QPoint Before(unsigned bar, int index) const {
        QWidget* button = Button(bar, index);
        return button->mapToGlobal(QPoint(1, button->height() / 2));
    }
    QPoint After(unsigned bar, int index) const {
        QWidget* button = Button(bar, index);
        return button->mapToGlobal(QPoint(button->width() - 1, button->height() / 2));
    }

    QMainWindow window;
    KMenuBarHost* host = nullptr;
    std::map<unsigned, QAction*> actions;
    std::vector<unsigned> triggered;
    std::unique_ptr<KToolBarSet> bars;
    std::unique_ptr<KButtonDragger> dragger;
};

std::vector<unsigned> V(std::initializer_list<unsigned> ids) { return ids; }
}  // namespace

class ToolbarFramework : public KWidgetTest {};

TEST_F(ToolbarFramework, AltDragMovesAButtonWithinABarOntoAnotherOrLeavesIt) {
    enum class Target { kBefore, kAfter, kUserBar, kAway };
    struct Case {
        const char* name;
        unsigned bar;
        int index;
        Target target;
        unsigned targetBar;
        int targetIndex;
        std::vector<unsigned> first;
        std::vector<unsigned> second;
        std::vector<unsigned> user;
    };
    const Case cases[] = {
        {"forward in its bar", kFirstBar, 0, Target::kBefore, kFirstBar, 2, V({102, 101, 103, kCombo}),
         V({201, 202}), {}},
        {"backward in its bar", kFirstBar, 2, Target::kBefore, kFirstBar, 0, V({103, 101, 102, kCombo}),
         V({201, 202}), {}},
        {"onto its own place", kFirstBar, 1, Target::kAfter, kFirstBar, 1, V({101, 102, 103, kCombo}),
         V({201, 202}), {}},
        {"before a button of another bar", kFirstBar, 1, Target::kBefore, kSecondBar, 1,
         V({101, 103, kCombo}), V({201, 102, 202}), {}},
        {"at the end of another bar", kSecondBar, 0, Target::kAfter, kFirstBar, 3,
         V({101, 102, 103, kCombo, 201}), V({202}), {}},
        {"onto a user toolbar", kFirstBar, 0, Target::kUserBar, 0, 0, V({102, 103, kCombo}), V({201, 202}),
         V({101})},
        {"away from every bar", kFirstBar, 0, Target::kAway, 0, 0, V({101, 102, 103, kCombo}),
         V({201, 202}), {}},
    };
    BarWindow w;
    const unsigned user = w.bars->NewUserBar(QStringLiteral("我的"));
    w.window.addToolBar(Qt::BottomToolBarArea, w.bars->Find(user));
    w.Show();
    for (const Case& c : cases) {
        for (const unsigned bar : {kFirstBar, kSecondBar, user}) {
            w.bars->Reset(bar);
        }
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QPoint to;
        switch (c.target) {
        case Target::kBefore: to = w.Before(c.targetBar, c.targetIndex); break;
        case Target::kAfter: to = w.After(c.targetBar, c.targetIndex); break;
        case Target::kUserBar: to = w.bars->Find(user)->mapToGlobal(w.bars->Find(user)->rect().center()); break;
        case Target::kAway: to = w.window.centralWidget()->mapToGlobal(QPoint(100, 100)); break;
        }
        AltDrag(*w.Button(c.bar, c.index), to);
        QCoreApplication::processEvents();
        EXPECT_EQ(w.bars->GetButtons(kFirstBar), c.first) << c.name;
        EXPECT_EQ(w.bars->GetButtons(kSecondBar), c.second) << c.name;
        EXPECT_EQ(w.bars->GetButtons(user), c.user) << c.name;
        EXPECT_TRUE(w.triggered.empty()) << c.name;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << c.name;
    }
}

TEST_F(ToolbarFramework, APressWithoutAltClicksAndMovesNothing) {
    BarWindow w;
    w.Show();
    AltDrag(*w.Button(kFirstBar, 0), w.Before(kSecondBar, 0), Qt::NoModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.bars->GetButtons(kFirstBar), V({101, 102, 103, kCombo}));
    EXPECT_EQ(w.bars->GetButtons(kSecondBar), V({201, 202}));
    // An Alt press released where it was is no click either.
    AltDrag(*w.Button(kFirstBar, 1), w.Button(kFirstBar, 1)->mapToGlobal(w.Button(kFirstBar, 1)->rect().center()));
    QCoreApplication::processEvents();
    EXPECT_EQ(w.bars->GetButtons(kFirstBar), V({101, 102, 103, kCombo}));
    EXPECT_TRUE(w.triggered.empty());
    QWidget* button = w.Button(kFirstBar, 2);
    QMouseEvent press(QEvent::MouseButtonPress, button->rect().center(), button->mapToGlobal(button->rect().center()),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, button->rect().center(),
                        button->mapToGlobal(button->rect().center()), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button, &press);
    QApplication::sendEvent(button, &release);
    EXPECT_EQ(w.triggered, V({103}));
}

TEST_F(ToolbarFramework, AComboMovesAsItselfAndTheMoveIsKeptWithTheButtons) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QSettings settings(folder.filePath(QStringLiteral("bars.ini")), QSettings::IniFormat);
    {
        BarWindow w;
        w.Show();
        auto* combo = qobject_cast<QComboBox*>(w.Button(kFirstBar, 3));
        ASSERT_NE(combo, nullptr);
        combo->setCurrentIndex(1);
        AltDrag(*combo, w.Before(kSecondBar, 1));
        QCoreApplication::processEvents();
        EXPECT_EQ(w.bars->GetButtons(kSecondBar), V({201, kCombo, 202}));
        EXPECT_EQ(w.Button(kSecondBar, 1), combo);
        EXPECT_EQ(combo->currentIndex(), 1);
        EXPECT_TRUE(combo->isVisible());
        // Pressed on its list's arrow with Alt, the combo did not open.
        EXPECT_FALSE(combo->view()->isVisible());
        w.bars->Save(settings);
    }
    BarWindow again;
    again.bars->Load(settings);
    EXPECT_EQ(again.bars->GetButtons(kFirstBar), V({101, 102, 103}));
    EXPECT_EQ(again.bars->GetButtons(kSecondBar), V({201, kCombo, 202}));
    EXPECT_NE(qobject_cast<QComboBox*>(again.Button(kSecondBar, 1)), nullptr);
}

TEST_F(ToolbarFramework, TheDropPlaceShowsWhileDraggingAndTheMovedButtonAfterwards) {
    BarWindow w;
    w.Show();
    QWidget* from = w.Button(kFirstBar, 0);
    const QPoint start = from->mapToGlobal(from->rect().center());
    QMouseEvent press(QEvent::MouseButtonPress, from->rect().center(), start, Qt::LeftButton, Qt::LeftButton,
                      Qt::AltModifier);
    QApplication::sendEvent(from, &press);
    const QPoint over = w.Before(kSecondBar, 1);
    QMouseEvent move(QEvent::MouseMove, from->mapFromGlobal(over), over, Qt::NoButton, Qt::LeftButton,
                     Qt::AltModifier);
    QApplication::sendEvent(from, &move);
    EXPECT_TRUE(w.dragger->IsDragging());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::DragMoveCursor);
    auto* marker = w.bars->Find(kSecondBar)->findChild<QWidget*>(QStringLiteral("DropMarker"));
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->isVisible());
    EXPECT_NEAR(marker->geometry().center().x(), w.Button(kSecondBar, 1)->geometry().left(), 2);
    const QImage showing = ScreenImage(*w.bars->Find(kSecondBar));
    EXPECT_EQ(showing.pixelColor(marker->geometry().center()), marker->palette().color(QPalette::WindowText));
    // Away from the bars the cursor says no and the marker goes.
    const QPoint away = w.window.centralWidget()->mapToGlobal(QPoint(50, 50));
    QMouseEvent off(QEvent::MouseMove, from->mapFromGlobal(away), away, Qt::NoButton, Qt::LeftButton,
                    Qt::AltModifier);
    QApplication::sendEvent(from, &off);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ForbiddenCursor);
    EXPECT_FALSE(marker->isVisible());
    QMouseEvent back(QEvent::MouseMove, from->mapFromGlobal(over), over, Qt::NoButton, Qt::LeftButton,
                     Qt::AltModifier);
    QApplication::sendEvent(from, &back);
    QMouseEvent release(QEvent::MouseButtonRelease, from->mapFromGlobal(over), over, Qt::LeftButton,
                        Qt::NoButton, Qt::AltModifier);
    QApplication::sendEvent(from, &release);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.dragger->IsDragging());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(w.bars->GetButtons(kSecondBar), V({201, 101, 202}));
    // The button shows in its new place: its text is drawn there.
    QWidget* moved = w.Button(kSecondBar, 1);
    ASSERT_TRUE(moved->isVisible());
    const QImage after = ScreenImage(*moved);
    ASSERT_FALSE(after.isNull());
    std::set<QRgb> colours;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) colours.insert(after.pixel(x, y));
    }
    EXPECT_GT(colours.size(), 2u);
}

TEST_F(ToolbarFramework, LockPanesShowTheirTextWhileTheLockIsOnAndFollowTheKeys) {
    QMainWindow window;
    window.resize(600, 300);
    auto* indicators = new KLockIndicators(
        *window.statusBar(),
        {KLockIndicators::Lock::kCaps, KLockIndicators::Lock::kNum, KLockIndicators::Lock::kScroll});
    // Under the offscreen platform the display tells nothing: all empty.
    for (const unsigned id : {59137u, 59138u, 59139u}) {
        ASSERT_NE(window.findChild<QLabel*>(QString::number(id)), nullptr) << id;
        EXPECT_TRUE(window.findChild<QLabel*>(QString::number(id))->text().isEmpty()) << id;
    }
    EXPECT_EQ(KLockIndicators::Find(window), indicators);
    auto [source, state] = KScriptedLockState::Make();
    indicators->SetSource(std::move(source));
    window.show();
    QCoreApplication::processEvents();
    struct Case {
        int key;
        std::optional<KLockState> state;
        const char* caps;
        const char* num;
        const char* scroll;
    };
    const Case cases[] = {
        {Qt::Key_CapsLock, KLockState{true, false, false}, "CAP", "", ""},
        {Qt::Key_NumLock, KLockState{true, true, false}, "CAP", "NUM", ""},
        {Qt::Key_ScrollLock, KLockState{false, true, true}, "", "NUM", "SCRL"},
        {Qt::Key_CapsLock, std::nullopt, "", "", ""},
    };
    const QImage empty = ScreenImage(*indicators->FindPane(KLockIndicators::Lock::kCaps));
    for (const Case& c : cases) {
        *state = c.state;
        // The key's own event: the state has changed when it comes.
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
        QApplication::sendEvent(window.statusBar(), &press);
        EXPECT_EQ(indicators->FindPane(KLockIndicators::Lock::kCaps)->text().toStdString(), c.caps);
        EXPECT_EQ(indicators->FindPane(KLockIndicators::Lock::kNum)->text().toStdString(), c.num);
        EXPECT_EQ(indicators->FindPane(KLockIndicators::Lock::kScroll)->text().toStdString(), c.scroll);
        const QImage shown = ScreenImage(*indicators->FindPane(KLockIndicators::Lock::kCaps));
        EXPECT_EQ(shown == empty, std::string(c.caps).empty()) << c.key;
    }
    // Other keys leave the panes as they are until a lock key comes.
    *state = KLockState{true, true, true};
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(window.statusBar(), &letter);
    EXPECT_TRUE(indicators->FindPane(KLockIndicators::Lock::kCaps)->text().isEmpty());
    EXPECT_EQ(KLockStateSource::ForDisplay()->Read(), std::nullopt);
}

TEST_F(ToolbarFramework, TheMenuBarDocksOnEverySideStacksItsMenusAndKeepsItsPlace) {
    QByteArray state;
    {
        BarWindow w;
        w.Show();
        // The window's own place for a menu bar stays empty.
        EXPECT_EQ(w.window.menuWidget(), nullptr);
        EXPECT_EQ(KMenuBarHost::Find(w.window), w.host);
        EXPECT_EQ(KMenuBarHost::MenuBarOf(w.window), w.host->GetMenuBar());
        EXPECT_EQ(w.host->objectName(), QStringLiteral("MenuBar"));
        EXPECT_EQ(w.host->windowTitle(), QStringLiteral("菜单"));
        EXPECT_TRUE(w.host->isMovable());
        EXPECT_TRUE(w.host->isFloatable());
        EXPECT_EQ(w.host->allowedAreas(), Qt::AllToolBarAreas);
        EXPECT_EQ(w.window.toolBarArea(w.host), Qt::TopToolBarArea);
        // Above the toolbars, in a row of its own.
        EXPECT_LT(w.host->geometry().bottom(), w.bars->Find(kFirstBar)->geometry().top());
        const QList<QAction*> menus = w.host->GetMenuBar()->actions();
        ASSERT_EQ(menus.size(), 3);
        for (const Qt::ToolBarArea area : {Qt::LeftToolBarArea, Qt::RightToolBarArea, Qt::BottomToolBarArea}) {
            w.window.addToolBar(area, w.host);
            QCoreApplication::processEvents();
            EXPECT_EQ(w.window.toolBarArea(w.host), area);
            const QMenuBar* bar = w.host->GetMenuBar();
            if (area == Qt::BottomToolBarArea) {
                EXPECT_TRUE(bar->isVisible());
                EXPECT_TRUE(bar->isEnabled());
                EXPECT_TRUE(bar->actionGeometry(menus[2]).intersects(bar->rect()));
                EXPECT_EQ(w.host->widgetForAction(menus[0]), nullptr);
                continue;
            }
            // Down a side each menu is a button that opens it, one under the other.
            EXPECT_FALSE(bar->isVisible()) << area;
            int top = -1;
            for (QAction* menu : menus) {
                auto* button = qobject_cast<QToolButton*>(w.host->widgetForAction(menu));
                ASSERT_NE(button, nullptr) << area;
                EXPECT_TRUE(button->isVisible()) << area;
                EXPECT_TRUE(button->isEnabled()) << area;
                EXPECT_EQ(button->popupMode(), QToolButton::InstantPopup);
                EXPECT_EQ(button->defaultAction(), menu);
                EXPECT_GT(button->y(), top) << area;
                top = button->y();
            }
        }
        w.window.addToolBar(Qt::LeftToolBarArea, w.host);
        state = w.window.saveState();
    }
    BarWindow again;
    ASSERT_TRUE(again.window.restoreState(state));
    again.Show();
    EXPECT_EQ(again.window.toolBarArea(again.host), Qt::LeftToolBarArea);
    EXPECT_GT(ScreenImage(*again.host).width(), 0);
}

namespace {
// The bar window with a pane and the floating bars kept above it.
class PaneWindow : public BarWindow {
public:
    PaneWindow() {
        pane = new QDockWidget(QStringLiteral("面板"), &window);
        pane->setObjectName(QStringLiteral("Pane"));
        pane->setWidget(new QLabel(QStringLiteral("x")));
        window.addDockWidget(Qt::LeftDockWidgetArea, pane);
        new KFloatingBars(window);
    }
    QDockWidget* pane = nullptr;
};
}  // namespace

// A layout kept with the menu bar, a toolbar and a pane floating comes back
// before the window is mapped, so each floating window shows before its
// owner does; the window, shown maximised, maps each of them again after
// itself as its transient and raises it; so again on leaving full screen.
// A pane floated while the window shows is its transient too.
TEST_F(ToolbarFramework, FloatingBarsComeBackAboveTheirMaximisedWindow) {
    QByteArray state;
    {
        PaneWindow w;
        w.Show();
        FloatToolBar(*w.host, QPoint(300, 300));
        FloatToolBar(*w.bars->Find(kSecondBar), QPoint(320, 360));
        w.pane->setFloating(true);
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.host->isFloating() && w.bars->Find(kSecondBar)->isFloating());
        state = w.window.saveState();
    }
    PaneWindow w;
    ASSERT_TRUE(w.window.restoreState(state));
    QToolBar* second = w.bars->Find(kSecondBar);
    ASSERT_TRUE(w.host->isFloating() && second->isFloating() && w.pane->isFloating());
    ASSERT_TRUE(second->isVisible()) << "shown before its window, as a restored layout does";
    {
        KStackingLog log;
        w.window.showMaximized();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
        QCoreApplication::processEvents();
        EXPECT_EQ(KStackingLog::CountFloating(w.window), 3);
        EXPECT_EQ(log.FloatingFaults(w.window), std::vector<std::string>{});
        EXPECT_EQ(second->pos(), QPoint(320, 360)) << "where it was left";
    }
    {
        KStackingLog log;
        w.window.showFullScreen();
        QCoreApplication::processEvents();
        w.window.showMaximized();
        QCoreApplication::processEvents();
        for (const QWidget* bar : std::initializer_list<const QWidget*>{w.host, second, w.pane}) {
            EXPECT_TRUE(log.Raised(bar)) << bar->windowTitle().toStdString();
            EXPECT_EQ(bar->windowHandle()->transientParent(), w.window.windowHandle());
        }
    }
    w.pane->setFloating(false);
    QCoreApplication::processEvents();
    w.pane->setFloating(true);
    QCoreApplication::processEvents();
    ASSERT_NE(w.pane->windowHandle(), nullptr);
    EXPECT_EQ(w.pane->windowHandle()->transientParent(), w.window.windowHandle());
}

// Alt and a menu's mnemonic pressed in the window open that menu with its
// first item picked, whether the menu bar docks on the window (its own
// keys) or floats (the window's); hidden, it opens nothing.
TEST_F(ToolbarFramework, AltAndAMnemonicOpenTheMenuWhereverTheMenuBarIs) {
    PaneWindow w;
    w.Show();
    QApplication::setActiveWindow(&w.window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
    QMenu* view = w.host->GetMenuBar()->actions().at(1)->menu();
    const auto press = [&w, view] {
        QTest::keyClick(w.window.centralWidget(), Qt::Key_V, Qt::AltModifier);
        QCoreApplication::processEvents();
        const bool open = view->isVisible();
        const bool first = view->activeAction() == view->actions().front();
        view->close();
        QCoreApplication::processEvents();
        return std::pair(open, first);
    };
    EXPECT_EQ(press(), std::pair(true, true)) << "docked";
    FloatToolBar(*w.host, QPoint(300, 300));
    QCoreApplication::processEvents();
    ASSERT_TRUE(w.host->isFloating());
    QApplication::setActiveWindow(&w.window);
    EXPECT_EQ(press(), std::pair(true, true)) << "floating";
    // Menus added later bring their keys.
    QMenu* later = w.host->GetMenuBar()->addMenu(QStringLiteral("工具(&T)"));
    later->addAction(QStringLiteral("y"));
    QTest::keyClick(w.window.centralWidget(), Qt::Key_T, Qt::AltModifier);
    QCoreApplication::processEvents();
    EXPECT_TRUE(later->isVisible());
    later->close();
    w.host->hide();
    EXPECT_EQ(press().first, false) << "hidden";
}

namespace {
// The window's state with the bar of that name given a kept width, as Qt
// keeps one for a bar dropped behind the room at a row's end, and with the
// layout.
QByteArray WithKeptWidth(QByteArray state, const QString& name, qint32 width) {
    QByteArray key;
    QDataStream named(&key, QIODevice::WriteOnly);
    named << name;
    const qsizetype at = state.indexOf(key);
    if (at < 0) return {};
    // After the name: shown (a byte), the place, then the kept width.
    QDataStream out(&state, QIODevice::ReadWrite);
    out.device()->seek(at + key.size() + 1 + 4);
    out << width;
    return state;
}

// The items of a bar left in its overflow, by object name or text.
std::vector<std::string> Overflowing(const QToolBar& bar) {
    std::vector<std::string> hidden;
    for (QAction* action : bar.actions()) {
        const QWidget* widget = bar.widgetForAction(action);
        if (!widget || !widget->isVisible()) hidden.push_back(action->text().toStdString());
    }
    return hidden;
}
}  // namespace

// The menu bar docked in a row between two toolbars, with a width kept for
// it, takes its own width and leaves the bars their buttons: once the window
// shows, and after a drop of the menu bar (the release on its gripper).
TEST_F(ToolbarFramework, TheMenuBarInARowTakesItsOwnWidthAndTheBarsKeepTheirButtons) {
    QByteArray state;
    {
        BarWindow w;
        w.window.insertToolBar(w.bars->Find(kSecondBar), w.host);
        w.Show();
        ASSERT_EQ(w.host->y(), w.bars->Find(kFirstBar)->y());
        state = WithKeptWidth(w.window.saveState(), QString::fromUtf8(KMenuBarHost::kName), 560);
        ASSERT_FALSE(state.isEmpty());
    }
    for (const bool atShow : {true, false}) {
        SCOPED_TRACE(atShow ? "at the show" : "after a drop");
        BarWindow w;
        if (atShow) ASSERT_TRUE(w.window.restoreState(state));
        w.Show();
        if (!atShow) {
            ASSERT_TRUE(w.window.restoreState(state));
            QCoreApplication::processEvents();
            QTest::mouseRelease(w.host, Qt::LeftButton, {}, QPoint(3, w.host->height() / 2));
        }
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QToolBar* first = w.bars->Find(kFirstBar);
        QToolBar* second = w.bars->Find(kSecondBar);
        EXPECT_EQ(w.host->y(), first->y());
        EXPECT_EQ(w.host->y(), second->y());
        EXPECT_EQ(w.host->width(), w.host->sizeHint().width());
        EXPECT_EQ(Overflowing(*first), std::vector<std::string>{});
        EXPECT_EQ(Overflowing(*second), std::vector<std::string>{});
    }
}
