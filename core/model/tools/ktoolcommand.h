#pragma once

#include <memory>

#include "core/model/tools/ktool.h"

// One entry of a view's tool registry: the tool (owned), the command id that
// selects it, its enable state and the ids of the tools to go back and forward
// to (kNoId for none).
class KToolCommand {
public:
    static constexpr unsigned kNoId = ~0U;
    static constexpr unsigned kDefaultState = 2;

    KToolCommand() = default;
    KToolCommand(unsigned id, std::unique_ptr<KTool> tool, unsigned state);
    KToolCommand(const KToolCommand&) = delete;
    KToolCommand& operator=(const KToolCommand&) = delete;
    virtual ~KToolCommand();

    KTool* GetTool() const { return m_tool.get(); }
    unsigned GetID() const { return m_id; }
    unsigned GetState() const { return m_state; }
    void SetState(unsigned state) { m_state = state; }
    unsigned GetBackLink() const { return m_backLink; }
    void SetBackLink(unsigned id) { m_backLink = id; }
    unsigned GetForwardLink() const { return m_forwardLink; }
    void SetForwardLink(unsigned id) { m_forwardLink = id; }

private:
    std::unique_ptr<KTool> m_tool;
    unsigned m_id = kNoId;
    // Stored for the program's command-update handlers.
    unsigned m_state = kDefaultState;
    unsigned m_backLink = kNoId;
    unsigned m_forwardLink = kNoId;
};
