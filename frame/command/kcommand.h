#pragma once

#include <cstdint>

#include "frame/command/kcommandenum.h"

class KCommandSink;

// A command record as the main window hands it to its panes, and the channel
// by which tools, dialogs and the document tell the main window that the
// model changed.
class KCommand {
public:
    KCommand() = default;
    KCommand(KCommandEnum command, const void* sender) : Command(command), Sender(sender) {}
    KCommand(KCommandEnum command, const void* sender, uint32_t uValue)
        : Command(command), Sender(sender), UValue(uValue) {}
    KCommand(KCommandEnum command, const void* sender, uint32_t uValue, int32_t lValue)
        : Command(command), Sender(sender), UValue(uValue), LValue(lValue) {}
    KCommand(const KCommand&) = default;
    KCommand& operator=(const KCommand&) = default;
    virtual ~KCommand();

    // Calls the installed sink synchronously: when this returns, the command
    // has been handled. Without a sink nothing happens.
    static void SendCommand(KCommandEnum command);
    // The sink is not owned; null uninstalls.
    static void SetSink(KCommandSink* sink);
    static KCommandSink* GetSink();

    KCommandEnum Command = static_cast<KCommandEnum>(0);
    // The pane that issued the command, or null; opaque here, only compared.
    const void* Sender = nullptr;
    uint32_t UValue = 0;
    int32_t LValue = 0;
};
