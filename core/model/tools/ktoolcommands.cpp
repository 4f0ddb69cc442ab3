/*
 * Keeps a view's tool registry and switches the current tool. SwitchTo is the one path that calls
 * Exit and Enter. SetCurrTool adds a back link from the new entry to the old one, while GoFoward
 * and GoBack follow the links without changing them. SwapCurrTool and Empty change the current
 * tool without either call.
 */
#include "core/model/tools/ktoolcommands.h"

#include <algorithm>

// Empty clears the current tool before the entries go, so no pointer to a destroyed tool remains.
KToolCommands::~KToolCommands() { Empty(); }

void KToolCommands::AddTool(unsigned id, std::unique_ptr<KTool> tool, unsigned state) {
    if (tool != nullptr) {
        m_commands.push_back(std::make_unique<KToolCommand>(id, std::move(tool), state));
    }
}

KToolCommand* KToolCommands::FindTool(unsigned id) const {
    auto found = std::find_if(m_commands.begin(), m_commands.end(),
                              [id](const auto& command) { return command->GetID() == id; });
    return found != m_commands.end() ? found->get() : nullptr;
}

KToolCommand* KToolCommands::FindTool(const KTool* tool) const {
    if (tool == nullptr) {
        return nullptr;
    }
    auto found = std::find_if(m_commands.begin(), m_commands.end(),
                              [tool](const auto& command) { return command->GetTool() == tool; });
    return found != m_commands.end() ? found->get() : nullptr;
}

KToolCommand* KToolCommands::SwitchTo(unsigned id) {
    if (m_currTool != nullptr) {
        // The old tool exits even when the id is unknown or names the same tool, which is then
        // entered again.
        m_currTool->Exit();
        m_currTool = nullptr;
    }
    KToolCommand* command = FindTool(id);
    if (command != nullptr) {
        m_currTool = command->GetTool();
        m_currTool->Enter();
    }
    return command;
}

int KToolCommands::SetCurrTool(unsigned id) {
    // Looked up before switching; a tool installed through SwapCurrTool is not in the registry, so
    // no back link is set for it.
    const KToolCommand* old = FindTool(m_currTool);
    KToolCommand* command = SwitchTo(id);
    if (command == nullptr) {
        return 0;
    }
    if (old != nullptr) {
        // Overwrites any back link that Link set.
        command->SetBackLink(old->GetID());
    }
    return 1;
}

KTool* KToolCommands::SwapCurrTool(KTool* tool) {
    std::swap(m_currTool, tool);
    return tool;
}

int KToolCommands::EnableTool(unsigned id, unsigned state) {
    KToolCommand* command = FindTool(id);
    if (command == nullptr) {
        return 0;
    }
    command->SetState(state);
    return 1;
}

void KToolCommands::Link(unsigned from, unsigned to) {
    KToolCommand* fromCommand = FindTool(from);
    KToolCommand* toCommand = FindTool(to);
    if (fromCommand != nullptr && toCommand != nullptr) {
        fromCommand->SetForwardLink(to);
        toCommand->SetBackLink(from);
    }
}

int KToolCommands::GoFoward() {
    // Unlike SetCurrTool, this leaves the links as they are.
    const KToolCommand* current = FindTool(m_currTool);
    if (current == nullptr || current->GetForwardLink() == KToolCommand::kNoId) {
        return 0;
    }
    return SwitchTo(current->GetForwardLink()) != nullptr ? 1 : 0;
}

int KToolCommands::GoBack() {
    const KToolCommand* current = FindTool(m_currTool);
    if (current == nullptr || current->GetBackLink() == KToolCommand::kNoId) {
        return 0;
    }
    return SwitchTo(current->GetBackLink()) != nullptr ? 1 : 0;
}

void KToolCommands::Empty() {
    // Cleared without Exit, so the current tool is not told that it stops.
    m_currTool = nullptr;
    m_commands.clear();
}
