#include "platform/widgets/kcommandtable.h"

#include <QAction>
#include <QWidget>

#include <utility>

#include "platform/widgets/kcontrolid.h"

KCommandTable::KCommandTable(QObject* owner, std::function<void()> afterCommand)
    : m_owner(owner), m_afterCommand(std::move(afterCommand)) {}

QAction* KCommandTable::Add(unsigned id, const QString& text, std::function<void()> handler) {
    auto* action = new QAction(text, m_owner);
    SetControlId(action, static_cast<int>(id));
    QObject::connect(action, &QAction::triggered, m_owner, [this, id] {
        const auto found = m_handlers.find(id);
        if (found != m_handlers.end()) m_guard.Run(found->second);
        if (m_afterCommand) m_afterCommand();
    });
    m_actions[id] = action;
    // Keys match an action only through a shown widget holding it in the
    // active window; a floating bar is a window of its own, and a hidden bar
    // is not shown. The window itself always is, and Qt counts a floating
    // tool window as its parent's. One action holds each key once, however
    // many widgets hold the action.
    if (auto* window = qobject_cast<QWidget*>(m_owner)) {
        window->addAction(action);
    }
    if (handler) {
        m_handlers[id] = std::move(handler);
    } else {
        action->setEnabled(false);
    }
    return action;
}

void KCommandTable::SetHandler(unsigned id, std::function<void()> handler) {
    QAction* action = Find(id);
    if (!action) return;
    m_handlers[id] = std::move(handler);
    action->setEnabled(true);
}

QAction* KCommandTable::Find(unsigned id) const {
    const auto found = m_actions.find(id);
    return found == m_actions.end() ? nullptr : found->second;
}

bool KCommandTable::Run(unsigned id) {
    QAction* action = Find(id);
    if (!action || !action->isEnabled()) return false;
    action->trigger();
    return true;
}
