#include "core/model/tools/ktoolcommand.h"

KToolCommand::KToolCommand(unsigned id, KTool* tool, unsigned state)
    : m_tool(tool), m_id(id), m_state(state) {}

KToolCommand::~KToolCommand() = default;
