/*
 * Keeps the one installed command sink in a file-level pointer; SendCommand calls it at once and
 * does nothing while none is installed.
 */
#include "frame/command/kcommand.h"

#include "frame/command/kcommandsink.h"

namespace {
KCommandSink* g_sink = nullptr;
}  // namespace

KCommandSink::~KCommandSink() = default;

KCommand::~KCommand() = default;

void KCommand::SendCommand(KCommandEnum command) {
    if (g_sink) {
        g_sink->OnCommand(command);
    }
}

void KCommand::SetSink(KCommandSink* sink) {
    g_sink = sink;
}

KCommandSink* KCommand::GetSink() {
    return g_sink;
}
