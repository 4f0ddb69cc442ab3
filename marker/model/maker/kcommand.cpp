#include "marker/model/maker/kcommand.h"

#include <utility>

namespace {

// The one main window of the process, as the registered window message of
// the command channel reached it.
KCommand::Sink& MainWindowSink() {
    static KCommand::Sink sink;
    return sink;
}

}  // namespace

KCommand::KCommand(uint32_t command) : m_command(command) {}

KCommand::KCommand(uint32_t command, uint32_t value) : m_command(command), m_value(value) {}

KCommand::KCommand(uint32_t command, void* window, uint32_t value, long longValue)
    : m_command(command), m_window(window), m_value(value), m_longValue(longValue) {}

KCommand::~KCommand() = default;

void KCommand::SendCommand(uint32_t command, uint32_t value) {
    const Sink& sink = MainWindowSink();
    if (sink) sink(KCommand(command, value));
}

void KCommand::SendUCommand(uint32_t command, uint32_t value) {
    SendCommand(command + kUserBase, value);
}

void KCommand::SetMainWindowSink(Sink sink) { MainWindowSink() = std::move(sink); }
