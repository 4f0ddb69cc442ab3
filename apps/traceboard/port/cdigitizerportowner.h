#pragma once

#include <functional>

// Who receives the tablet's bytes: the digitizer view. The port calls
// OnPortByte on the owner's (GUI) thread, one byte at a time in the order
// they arrived.
class CDigitizerPortOwner {
public:
    virtual ~CDigitizerPortOwner() = default;
    virtual void OnPortByte(char byte) = 0;
};

// Runs a task later on the GUI thread, in the order posted, without waiting
// for it. The program posts through the Qt event loop.
using CGuiPoster = std::function<void(std::function<void()> task)>;
