#pragma once

// A main window's command keys typed through the X server (kxinput.h) under
// the layouts a user leaves its menu bar and main toolbar in: each key
// reaches its own command, whatever floats or is hidden and whichever of the
// window and its floating bars is active.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QKeySequence>
#include <QMenu>
#include <QObject>
#include <QShortcutEvent>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QToolBar>
#include <QWidget>

#include <functional>
#include <map>
#include <vector>

#include "platform/testing/kpanedrag.h"
#include "platform/testing/kscriptedfilechooser.h"
#include "platform/testing/kxinput.h"

// Where a user leaves the menu bar and the main toolbar.
struct KBarLayout {
    const char* name;
    bool menuBarFloats;
    bool toolBarFloats;
    bool hidden;  // both hidden from the bars' menu
};

inline constexpr KBarLayout kBarLayouts[] = {
    {"default", false, false, false},
    {"menu bar floating", true, false, false},
    {"main toolbar floating", false, true, false},
    {"both floating", true, true, false},
    {"both hidden", false, false, true},
};

// The key as xdotool names it ("ctrl+o", "F12", "alt+BackSpace"); empty for
// a key this table does not know.
inline QString XKeyName(const QKeySequence& key) {
    static const std::map<Qt::Key, QString> named{
        {Qt::Key_Backspace, QStringLiteral("BackSpace")},
        {Qt::Key_Delete, QStringLiteral("Delete")},
        {Qt::Key_Escape, QStringLiteral("Escape")},
        {Qt::Key_Return, QStringLiteral("Return")},
        {Qt::Key_Space, QStringLiteral("space")},
        {Qt::Key_Tab, QStringLiteral("Tab")},
        {Qt::Key_Insert, QStringLiteral("Insert")},
        {Qt::Key_Home, QStringLiteral("Home")},
        {Qt::Key_End, QStringLiteral("End")},
        {Qt::Key_PageUp, QStringLiteral("Prior")},
        {Qt::Key_PageDown, QStringLiteral("Next")},
        {Qt::Key_Left, QStringLiteral("Left")},
        {Qt::Key_Right, QStringLiteral("Right")},
        {Qt::Key_Up, QStringLiteral("Up")},
        {Qt::Key_Down, QStringLiteral("Down")},
        {Qt::Key_Comma, QStringLiteral("comma")},
        {Qt::Key_Period, QStringLiteral("period")},
        {Qt::Key_Minus, QStringLiteral("minus")},
        {Qt::Key_Equal, QStringLiteral("equal")},
        {Qt::Key_Semicolon, QStringLiteral("semicolon")},
        {Qt::Key_Slash, QStringLiteral("slash")},
        {Qt::Key_Backslash, QStringLiteral("backslash")},
        {Qt::Key_BracketLeft, QStringLiteral("bracketleft")},
        {Qt::Key_BracketRight, QStringLiteral("bracketright")},
        {Qt::Key_Apostrophe, QStringLiteral("apostrophe")},
        {Qt::Key_QuoteLeft, QStringLiteral("grave")},
    };
    if (key.count() != 1) {
        return {};
    }
    const Qt::Key code = key[0].key();
    QString name;
    if (code >= Qt::Key_A && code <= Qt::Key_Z) {
        name = QChar(u'a' + (code - Qt::Key_A));
    } else if (code >= Qt::Key_0 && code <= Qt::Key_9) {
        name = QChar(u'0' + (code - Qt::Key_0));
    } else if (code >= Qt::Key_F1 && code <= Qt::Key_F24) {
        name = QStringLiteral("F%1").arg(code - Qt::Key_F1 + 1);
    } else if (const auto found = named.find(code); found != named.end()) {
        name = found->second;
    } else {
        return {};
    }
    const Qt::KeyboardModifiers modifiers = key[0].keyboardModifiers();
    for (const auto& [modifier, text] : {std::pair{Qt::ShiftModifier, "shift+"}, std::pair{Qt::AltModifier, "alt+"},
                                         std::pair{Qt::ControlModifier, "ctrl+"}}) {
        if (modifiers.testFlag(modifier)) {
            name.prepend(QString::fromLatin1(text));
        }
    }
    return name;
}

// The window's commands: the actions it owns (its command table's), whether
// or not a menu, a bar or the window itself holds them.
inline QList<QAction*> CommandsOf(const QWidget& window) {
    return window.findChildren<QAction*>(Qt::FindDirectChildrenOnly);
}

// Every command of the window hears its keys in place of running, so a
// command's dialog never opens: "id key" for each, "ambiguous" before it
// where Qt found the key held twice.
class KCommandKeyProbe : public QObject {
public:
    explicit KCommandKeyProbe(const QWidget& window) {
        for (QAction* action : CommandsOf(window)) {
            action->installEventFilter(this);
        }
    }
    const QStringList& GetHeard() const { return m_heard; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Shortcut) {
            return false;
        }
        const auto* shortcut = static_cast<const QShortcutEvent*>(event);
        m_heard << (shortcut->isAmbiguous() ? QStringLiteral("ambiguous ") : QString()) + watched->objectName() +
                       QLatin1Char(' ') + shortcut->key().toString(QKeySequence::PortableText);
        return true;
    }

private:
    QStringList m_heard;
};

// Every key of every enabled command of the window, typed at once where the
// X server sends keys now: each reached its own command once, in order.
inline void ExpectEveryCommandKeyReachesItsCommand(const QWidget& window) {
    QStringList names;
    QStringList expected;
    for (const QAction* action : CommandsOf(window)) {
        if (!action->isEnabled() || !action->isVisible()) {
            continue;
        }
        for (const QKeySequence& key : action->shortcuts()) {
            const QString name = XKeyName(key);
            ASSERT_FALSE(name.isEmpty()) << "no X name for " << key.toString().toStdString();
            names << name;
            expected << action->objectName() + QLatin1Char(' ') + key.toString(QKeySequence::PortableText);
        }
    }
    ASSERT_FALSE(names.isEmpty());
    KCommandKeyProbe probe(window);
    XKeys(names.join(QLatin1Char(' ')));
    XWaitFor([&] { return probe.GetHeard().size() >= expected.size(); });
    EXPECT_EQ(probe.GetHeard().join(QStringLiteral(", ")).toStdString(),
              expected.join(QStringLiteral(", ")).toStdString());
}

// Alt and the menu's mnemonic open the menu; Escape closes it again.
inline void ExpectAltOpensMenu(const QString& keys, const QMenu& menu) {
    XKeys(keys);
    EXPECT_TRUE(XWaitFor([&menu] { return menu.isVisible(); })) << keys.toStdString();
    XKeys(QStringLiteral("Escape Escape"));
    EXPECT_TRUE(XWaitFor([&menu] { return !menu.isVisible(); }));
}

// The bars arranged as the layout says, as a hand does: each floating bar
// dragged off by its gripper with the real pointer to the point (its
// gripper's place then), the bars hidden by the program's bars' menu.
inline void ArrangeBars(const KBarLayout& layout, QToolBar& menuBar, QToolBar& toolBar, const QPoint& menuBarTo,
                        const QPoint& toolBarTo, const std::function<void()>& hideFromBarsMenu) {
    const auto floatBar = [](QToolBar& bar, const QPoint& to) {
        XDrag(XSteadyPoint(bar, ToolBarGripperPoint(bar)), to);
        ASSERT_TRUE(XWaitFor([&bar] {
            return bar.isWindow() && !bar.windowFlags().testFlag(Qt::X11BypassWindowManagerHint) && XIsViewable(bar);
        })) << bar.windowTitle().toStdString();
    };
    if (layout.menuBarFloats) {
        ASSERT_NO_FATAL_FAILURE(floatBar(menuBar, menuBarTo));
    }
    if (layout.toolBarFloats) {
        ASSERT_NO_FATAL_FAILURE(floatBar(toolBar, toolBarTo));
    }
    if (layout.hidden) {
        hideFromBarsMenu();
        ASSERT_TRUE(XWaitFor([&] { return menuBar.isHidden() && toolBar.isHidden(); }));
    }
    XRoundTrip();
}

// Under the layout, every command key reaches its command with the window
// active after a click at the point, and again with each floating bar
// active after a click on its gripper; Alt and the mnemonic open the menu
// wherever the menu bar is shown (for a menu with one: no keys, no check).
inline void ExpectCommandKeysUnder(const KBarLayout& layout, QWidget& window, QToolBar& menuBar, QToolBar& toolBar,
                                   const QPoint& click, const QString& altKeys, const QMenu& menu) {
    SCOPED_TRACE(layout.name);
    std::vector<std::pair<QString, std::function<void()>>> actives{{QStringLiteral("window"), [&] { XClick(click); }}};
    for (QToolBar* bar : {&menuBar, &toolBar}) {
        if (bar->isFloating() && bar->isVisible()) {
            actives.emplace_back(bar->windowTitle(), [bar] { XClick(bar->mapToGlobal(ToolBarGripperPoint(*bar))); });
        }
    }
    for (const auto& [name, activate] : actives) {
        SCOPED_TRACE(name.toStdString() + " active");
        activate();
        XRoundTrip();
        ASSERT_NO_FATAL_FAILURE(ExpectEveryCommandKeyReachesItsCommand(window));
        if (!layout.hidden && !altKeys.isEmpty()) {
            ExpectAltOpensMenu(altKeys, menu);
        }
    }
}

// Ctrl+O typed in the window after a click at the point runs the open
// command for real: it asks the file chooser for a file (told no), or shows
// its own modal dialog (cancelled once the server shows it).
inline void ExpectOpenKeyAsksForAFile(const QPoint& click) {
    KScriptedFileChooser chooser;
    QString dialogTitle;
    QTimer closer;
    closer.setInterval(50);
    QObject::connect(&closer, &QTimer::timeout, [&dialogTitle] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog && XIsViewable(*dialog)) {
            dialogTitle = dialog->windowTitle();
            dialog->reject();
        }
    });
    closer.start();
    XClick(click);
    XKeys(QStringLiteral("ctrl+o"));
    EXPECT_TRUE(XWaitFor([&] {
        return (chooser.Requests().size() == 1 && !chooser.Requests().front().save) ||
               (!dialogTitle.isEmpty() && !QApplication::activeModalWidget());
    }));
}
