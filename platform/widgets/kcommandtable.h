#pragma once

#include <QString>

#include <functional>
#include <map>
#include <utility>

#include "platform/ui/kcommandguard.h"

class QAction;
class QObject;

// A main window's commands by id: one action each (its object name the id)
// that menus, toolbars and keys share, with a handler that may come later; an
// action without one stays disabled. After every handler the window's own
// update runs (enabling and ticking its actions). An owner that is a widget
// (the main window) holds every action as well, so a command's keys, the
// program's and those the user gave, reach it while the window or one of its
// floating bars and panes is active, whether its menu and bars are docked,
// floating or hidden.
class KCommandTable {
public:
    // The actions are children of the owner; the update may be empty.
    KCommandTable(QObject* owner, std::function<void()> afterCommand);

    QAction* Add(unsigned id, const QString& text, std::function<void()> handler = {});
    // Gives the command its handler and enables it; an unknown id is ignored.
    void SetHandler(unsigned id, std::function<void()> handler);
    // Null for an id the table does not have.
    QAction* Find(unsigned id) const;
    // Runs the command as the menu would; false for an id the table does not
    // have or whose action is disabled.
    bool Run(unsigned id);
    // Every action by id, for a window's own refresh of checked states.
    const std::map<unsigned, QAction*>& Actions() const { return m_actions; }
    // Every handler runs through the guard: by default running out of memory
    // ends the command with a message; a program adds its caption and what
    // puts its document back.
    void SetGuard(KCommandGuard guard) { m_guard = std::move(guard); }

private:
    QObject* m_owner;
    std::function<void()> m_afterCommand;
    std::map<unsigned, QAction*> m_actions;
    std::map<unsigned, std::function<void()>> m_handlers;
    KCommandGuard m_guard;
};
