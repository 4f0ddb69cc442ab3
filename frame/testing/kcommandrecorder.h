#pragma once

#include <functional>
#include <vector>

#include "frame/command/kcommand.h"
#include "frame/command/kcommandsink.h"

// Records every command sent while it lives, installed as the sink in place
// of the main window. An optional handler runs inside each send, as the main
// window's refresh would.
class KCommandRecorder : public KCommandSink {
public:
    KCommandRecorder() : m_previous(KCommand::GetSink()) { KCommand::SetSink(this); }
    ~KCommandRecorder() override { KCommand::SetSink(m_previous); }
    KCommandRecorder(const KCommandRecorder&) = delete;
    KCommandRecorder& operator=(const KCommandRecorder&) = delete;

    void OnCommand(KCommandEnum command) override {
        m_commands.push_back(command);
        if (m_handler) {
            m_handler(command);
        }
    }

    void SetHandler(std::function<void(KCommandEnum)> handler) { m_handler = std::move(handler); }
    const std::vector<KCommandEnum>& Commands() const { return m_commands; }
    void Clear() { m_commands.clear(); }

private:
    KCommandSink* m_previous;
    std::vector<KCommandEnum> m_commands;
    std::function<void(KCommandEnum)> m_handler;
};
