/*
 * Holds one registry entry; the constructor takes ownership of the tool.
 */
#include "core/model/tools/ktoolcommand.h"

KToolCommand::KToolCommand(unsigned id, std::unique_ptr<KTool> tool, unsigned state)
    : m_tool(std::move(tool)), m_id(id), m_state(state) {}

KToolCommand::~KToolCommand() = default;
