#pragma once

#include <memory>

#include "digitizer/tools/itool.h"

// One registry entry: the tool (owned), its command id and a state word that
// the host may keep there.
class IToolCommand {
public:
    static constexpr unsigned kNoId = static_cast<unsigned>(-1);
    static constexpr unsigned kDefaultState = 2;

    IToolCommand() = default;
    IToolCommand(unsigned id, std::unique_ptr<ITool> tool, unsigned state)
        : m_tool(std::move(tool)), m_id(id), m_state(state) {}
    virtual ~IToolCommand();

    ITool* GetTool() const { return m_tool.get(); }
    unsigned GetID() const { return m_id; }
    unsigned GetState() const { return m_state; }
    void SetState(unsigned state) { m_state = state; }

private:
    std::unique_ptr<ITool> m_tool;
    unsigned m_id = kNoId;
    unsigned m_state = kDefaultState;
};
