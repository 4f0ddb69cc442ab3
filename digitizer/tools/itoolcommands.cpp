/*
 * Keeps the tool registry: each added tool is wrapped in an IToolCommand that owns it, lookups
 * scan in registration order, and one raw pointer marks the current tool.
 */
#include "digitizer/tools/itoolcommands.h"

IToolCommand::~IToolCommand() = default;

IToolCommands::~IToolCommands() {
    Empty();
}

// Duplicate ids are accepted, but lookups by id reach only the first.
void IToolCommands::AddTool(unsigned id, std::unique_ptr<ITool> tool, unsigned state) {
    if (!tool) return;
    m_commands.push_back(std::make_unique<IToolCommand>(id, std::move(tool), state));
}

IToolCommand* IToolCommands::FindTool(unsigned id) const {
    for (const auto& command : m_commands) {
        if (command->GetID() == id) return command.get();
    }
    return nullptr;
}

IToolCommand* IToolCommands::FindTool(const ITool* tool) const {
    for (const auto& command : m_commands) {
        if (command->GetTool() == tool) return command.get();
    }
    return nullptr;
}

int IToolCommands::SetCurrTool(unsigned id) {
    // The pointer is cleared before the old tool's Exit runs, so GetCurrTool answers null during
    // Exit; the old tool is exited even when the new id is unknown.
    if (m_current) {
        ITool* old = m_current;
        m_current = nullptr;
        old->Exit();
    }
    IToolCommand* command = FindTool(id);
    if (!command) return 0;
    m_current = command->GetTool();
    m_current->Enter();
    return 1;
}

int IToolCommands::EnableTool(unsigned id, unsigned state) {
    IToolCommand* command = FindTool(id);
    if (!command) return 0;
    command->SetState(state);
    return 1;
}

void IToolCommands::Empty() {
    m_current = nullptr;
    m_commands.clear();
}
