#pragma once

#include <memory>
#include <vector>

#include "digitizer/tools/itoolcommand.h"

// The digitizer tools by command id, in registration order, with the current
// tool. Every lookup finds the first match.
class IToolCommands {
public:
    IToolCommands() = default;
    IToolCommands(const IToolCommands&) = delete;
    IToolCommands& operator=(const IToolCommands&) = delete;
    virtual ~IToolCommands();

    // A null tool is ignored; the registry owns the tool from then on.
    void AddTool(unsigned id, std::unique_ptr<ITool> tool, unsigned state);
    IToolCommand* FindTool(unsigned id) const;
    IToolCommand* FindTool(const ITool* tool) const;
    // The current tool's Exit, then the new one's Enter: 1. For an unknown id
    // no tool stays current: 0. The state word is not consulted.
    int SetCurrTool(unsigned id);
    ITool* GetCurrTool() const { return m_current; }
    // 0 for an unknown id.
    int EnableTool(unsigned id, unsigned state);
    // Deletes every tool without calling Exit; no tool is current afterwards.
    void Empty();

private:
    std::vector<std::unique_ptr<IToolCommand>> m_commands;
    ITool* m_current = nullptr;  // one of the registered tools
};
