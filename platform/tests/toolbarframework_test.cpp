// What the toolbar framework gives a main window over Qt: buttons moved with
// Alt and a drag, the lock-key panes, the menu bar on a bar of its own,
// floating bars kept above their window and docked bars that keep their
// lengths after any drag, driven through a small window as the programs
// build theirs.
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

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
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
        FloatToolBar(*w.bars->Find(kSecondBar), QPoint(120, 360));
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
        EXPECT_EQ(second->pos(), QPoint(120, 360)) << "where it was left";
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

namespace {
// A window with the menu bar on its host in a row of its own and four bars
// A to D of text buttons in the row under it, with room to spare; bar E in
// a row of its own under them. Plain, without the host, it only lays out
// a state it is given as Qt does.
class RowWindow {
public:
    enum class Fitted { kYes, kPlain };
    explicit RowWindow(Fitted fitted = Fitted::kYes) {
        window.resize(1100, 500);
        window.setCentralWidget(new QWidget);
        window.menuBar()->addMenu(QStringLiteral("文件"))->addAction(QStringLiteral("新建"));
        window.menuBar()->addMenu(QStringLiteral("查看(&V)"))->addAction(QStringLiteral("x"));
        if (fitted == Fitted::kYes) {
            host = new KMenuBarHost(window, QStringLiteral("菜单"));
        } else {
            auto* menus = new QToolBar(&window);
            menus->setObjectName(QString::fromUtf8(KMenuBarHost::kName));
            menus->addAction(QStringLiteral("文件"));
            window.addToolBar(menus);
            window.addToolBarBreak();
        }
        for (const auto& [name, count] : {std::pair("A", 3), std::pair("B", 4), std::pair("C", 5), std::pair("D", 3),
                                          std::pair("E", 2)}) {
            auto* bar = new QToolBar(QString::fromUtf8(name), &window);
            bar->setObjectName(QString::fromUtf8(name));
            for (int i = 0; i < count; ++i) bar->addAction(QStringLiteral("%1%2").arg(QString::fromUtf8(name)).arg(i));
            if (bar->objectName() == QStringLiteral("E")) window.addToolBarBreak();
            window.addToolBar(bar);
        }
    }
    // M for the menu bar's.
    QToolBar& Bar(const char* name) const {
        return *window.findChild<QToolBar*>(QString::fromUtf8(*name == 'M' ? KMenuBarHost::kName : name));
    }
    void Show() {
        window.show();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    // The names (M the menu bar's) of the shown bars docked in that area's line through the
    // bar, along it.
    std::string LineOf(const QToolBar& through) const {
        const bool across = through.orientation() == Qt::Horizontal;
        std::vector<const QToolBar*> line;
        for (const QToolBar* bar : window.findChildren<QToolBar*>()) {
            if (bar->isVisible() && !bar->isWindow() && window.toolBarArea(bar) == window.toolBarArea(&through) &&
                (across ? bar->y() == through.y() : bar->x() == through.x())) {
                line.push_back(bar);
            }
        }
        std::ranges::sort(line, {}, [across](const QToolBar* bar) { return across ? bar->x() : bar->y(); });
        std::string names;
        for (const QToolBar* bar : line) names += bar->objectName() == QString::fromUtf8(KMenuBarHost::kName) ? "M" : bar->objectName().toStdString();
        return names;
    }
    // The bars with buttons in their overflow, and those longer or shorter
    // than their buttons though not at their line's end.
    std::vector<std::string> Misfits() const {
        std::vector<std::string> misfits;
        for (const QToolBar* bar : window.findChildren<QToolBar*>()) {
            if (!bar->isVisible() || bar->isWindow()) continue;
            const std::string name = bar->objectName().toStdString();
            if (!Overflowing(*bar).empty()) misfits.push_back(name + " folded");
            const bool across = bar->orientation() == Qt::Horizontal;
            const QRect shape = bar->geometry();
            const int end = across ? window.width() : window.centralWidget()->geometry().bottom() + 1;
            const bool last = (across ? shape.right() : shape.bottom()) + 1 >= end;
            const int length = across ? shape.width() : shape.height();
            const int own = across ? bar->sizeHint().width() : bar->sizeHint().height();
            if (!last && length != own) misfits.push_back(name + " at " + std::to_string(length));
        }
        return misfits;
    }

    QMainWindow window;
    KMenuBarHost* host = nullptr;
};

// A drag of a bar by its gripper as a hand gives it: a press, moves ten
// pixels apart along the way and a release, all delivered to the bar, which
// holds the mouse.
class GripperDrag {
public:
    explicit GripperDrag(QToolBar& bar) : m_bar(bar) {
        const QPoint grip = bar.orientation() == Qt::Horizontal ? QPoint(4, bar.height() / 2)
                                                                : QPoint(bar.width() / 2, 4);
        m_at = bar.mapToGlobal(grip);
        Send(QEvent::MouseButtonPress, m_at, Qt::LeftButton);
    }
    void By(const QPoint& offset) {
        const QPoint to = m_at + offset;
        const int steps = std::max(1, offset.manhattanLength() / 10);
        const QPoint from = m_at;
        for (int i = 1; i <= steps; ++i) {
            m_at = from + (to - from) * i / steps;
            Send(QEvent::MouseMove, m_at, Qt::LeftButton);
            QCoreApplication::processEvents();
        }
    }
    QPoint At() const { return m_at; }
    void Release() {
        Send(QEvent::MouseButtonRelease, m_at, Qt::NoButton);
        QCoreApplication::processEvents();
        // A bar Qt docks glides to its place first.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !m_bar.isWindow() || !m_bar.windowFlags().testFlag(
                                                                                 Qt::X11BypassWindowManagerHint); }));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

private:
    void Send(QEvent::Type type, const QPoint& global, Qt::MouseButtons buttons) {
        QMouseEvent event(type, m_bar.mapFromGlobal(global), global,
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&m_bar, &event);
    }
    QToolBar& m_bar;
    QPoint m_at;
};
}  // namespace

// Bars dragged by their grippers along a row or a column, or into a row
// from another, take their places there in the order they were dropped,
// each at its own length, none folded while the line has room: while
// dragging, after the drop and after the window's state is restored in a
// window that lays it out as Qt does.
TEST_F(ToolbarFramework, BarsDraggedAlongTheirLinesKeepTheirButtonsAndTheOrderTheyWereDroppedIn) {
    struct Step {
        const char* bar;
        // Along the line, by the lengths of these bars, back for a minus.
        const char* by;
        int sign;
    };
    struct Case {
        const char* name;
        Qt::ToolBarArea area;  // none: the top with the menu bar first in the row
        std::vector<Step> steps;
        const char* line;
    };
    const Case cases[] = {
        {"the last a bar back", Qt::TopToolBarArea, {{"D", "C", -1}}, "ABDC"},
        {"the last two bars back", Qt::TopToolBarArea, {{"D", "BC", -1}}, "ADBC"},
        {"there and back", Qt::TopToolBarArea, {{"D", "C", -1}, {"D", "C", 1}}, "ABCD"},
        {"the first forward", Qt::TopToolBarArea, {{"A", "B", 1}}, "BACD"},
        {"the last past the row's start", Qt::TopToolBarArea, {{"D", "ABCC", -1}}, "DABC"},
        {"a little, too little to pass", Qt::TopToolBarArea, {{"C", "", -1}}, "ABCD"},
        {"down a side a bar back", Qt::LeftToolBarArea, {{"D", "C", -1}}, "ABDC"},
        {"down a side the first forward", Qt::LeftToolBarArea, {{"A", "BC", 1}}, "BCAD"},
        {"the menu bar in the row forward", Qt::NoToolBarArea, {{"M", "AB", 1}}, "ABMCD"},
        {"the menu bar in the row there and back", Qt::NoToolBarArea, {{"M", "ABC", 1}, {"M", "ABC", -1}},
         "MABCD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RowWindow w;
        if (c.area == Qt::NoToolBarArea) {
            w.window.insertToolBar(&w.Bar("A"), w.host);
        } else if (c.area != Qt::TopToolBarArea) {
            for (const char* name : {"A", "B", "C", "D"}) w.window.addToolBar(c.area, &w.Bar(name));
        }
        w.Show();
        ASSERT_EQ(w.LineOf(w.Bar("A")), c.area == Qt::NoToolBarArea ? "MABCD" : "ABCD");
        ASSERT_EQ(w.Misfits(), std::vector<std::string>{});
        const bool across = w.Bar("A").orientation() == Qt::Horizontal;
        for (const Step& step : c.steps) {
            int length = step.sign * 40;  // less than a bar
            if (*step.by) {
                length = 0;
                for (const char* name = step.by; *name; ++name) {
                    const QToolBar& by = w.Bar(std::string(1, *name).c_str());
                    length += across ? by.width() : by.height();
                }
            }
            GripperDrag drag(w.Bar(step.bar));
            drag.By(across ? QPoint(step.sign * length, 0) : QPoint(0, step.sign * length));
            EXPECT_EQ(w.Misfits(), std::vector<std::string>{}) << "while dragging " << step.bar;
            drag.Release();
        }
        EXPECT_EQ(w.LineOf(w.Bar("A")), c.line);
        EXPECT_EQ(w.Misfits(), std::vector<std::string>{});
        RowWindow plain(RowWindow::Fitted::kPlain);
        ASSERT_TRUE(plain.window.restoreState(w.window.saveState()));
        plain.Show();
        EXPECT_EQ(plain.LineOf(plain.Bar("A")), c.line) << "restored";
        EXPECT_EQ(plain.Misfits(), std::vector<std::string>{}) << "restored";
    }
}

// A bar Qt's own drag takes off its line (off the row's height) docks into
// another line or floats; the line it joins takes it at its own length,
// the line it leaves closes up; so for the menu bar.
TEST_F(ToolbarFramework, ABarDockedIntoALineOrFloatedLeavesEveryBarItsOwnLength) {
    struct Case {
        const char* name;
        const char* bar;
        const char* before;  // the bar it is dropped on, null to float
        const char* line;  // the line of A then
    };
    const Case cases[] = {
        {"from its own row between two", "E", "C", "ABECD"},
        {"off the row to float", "B", nullptr, "ACD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RowWindow w;
        w.Show();
        QToolBar& bar = w.Bar(c.bar);
        GripperDrag drag(bar);
        if (c.before) {
            // Off its line first: the lines close up once it is off.
            drag.By(QPoint(0, bar.height()));
            const QToolBar& before = w.Bar(c.before);
            drag.By(before.mapToGlobal(QPoint(4, before.height() / 2)) - drag.At());
        } else {
            drag.By(QPoint(60, 200));
        }
        drag.Release();
        EXPECT_EQ(bar.isWindow(), c.before == nullptr);
        EXPECT_EQ(w.LineOf(w.Bar("A")), c.line);
        EXPECT_EQ(w.Misfits(), std::vector<std::string>{});
    }
}

// A kept state with a bar squeezed into its overflow, as Qt's toolbar
// layout saves it after a move along the row, shows the bar whole.
TEST_F(ToolbarFramework, ARestoredStateWithASqueezedBarShowsItWhole) {
    QByteArray state;
    {
        RowWindow w;
        w.Show();
        state = WithKeptWidth(w.window.saveState(), QStringLiteral("B"), 30);
        ASSERT_FALSE(state.isEmpty());
    }
    RowWindow plain(RowWindow::Fitted::kPlain);
    ASSERT_TRUE(plain.window.restoreState(state));
    plain.Show();
    ASSERT_NE(plain.Misfits(), std::vector<std::string>{}) << "squeezed, as Qt lays it out";
    RowWindow w;
    ASSERT_TRUE(w.window.restoreState(state));
    w.Show();
    EXPECT_EQ(w.LineOf(w.Bar("A")), "ABCD");
    EXPECT_EQ(w.Misfits(), std::vector<std::string>{});
}

// Alt pressed and released alone in the window opens the first menu while
// the menu bar floats or docks down a side; a key or a click between, or
// the menu bar docked across (where Qt's menu bar takes Alt), opens none.
TEST_F(ToolbarFramework, AltAloneOpensTheFirstMenuWhileTheMenuBarIsAwayFromTheWindowsTop) {
    enum class Between { kNothing, kKey, kClick };
    struct Case {
        const char* name;
        std::optional<Qt::ToolBarArea> area;  // none: floating
        Between between;
        bool opens;
    };
    const Case cases[] = {
        {"floating", std::nullopt, Between::kNothing, true},
        {"down the left side", Qt::LeftToolBarArea, Between::kNothing, true},
        {"down the right side", Qt::RightToolBarArea, Between::kNothing, true},
        {"floating, a key between", std::nullopt, Between::kKey, false},
        {"floating, a click between", std::nullopt, Between::kClick, false},
        {"across the top", Qt::TopToolBarArea, Between::kNothing, false},
        {"across the bottom", Qt::BottomToolBarArea, Between::kNothing, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RowWindow w;
        w.Show();
        if (c.area) {
            w.window.addToolBar(*c.area, w.host);
        } else {
            FloatToolBar(*w.host, QPoint(300, 300));
        }
        QCoreApplication::processEvents();
        QApplication::setActiveWindow(&w.window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
        QWidget* view = w.window.centralWidget();
        QTest::keyPress(view, Qt::Key_Alt);
        if (c.between == Between::kKey) QTest::keyClick(view, Qt::Key_Shift, Qt::AltModifier);
        if (c.between == Between::kClick) QTest::mouseClick(view, Qt::LeftButton, Qt::AltModifier);
        QTest::keyRelease(view, Qt::Key_Alt, Qt::AltModifier);
        QCoreApplication::processEvents();
        QMenu* first = w.host->GetMenuBar()->actions().front()->menu();
        EXPECT_EQ(first->isVisible(), c.opens);
        if (c.opens) EXPECT_EQ(first->activeAction(), first->actions().front());
        EXPECT_FALSE(w.host->GetMenuBar()->actions().at(1)->menu()->isVisible());
        first->close();
    }
}
