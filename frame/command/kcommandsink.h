#pragma once

#include "frame/command/kcommandenum.h"

// The receiver of commands: the main window installs one (KCommand::SetSink)
// and refreshes its panes in OnCommand before the send returns.
class KCommandSink {
public:
    virtual ~KCommandSink();
    virtual void OnCommand(KCommandEnum command) = 0;
};
