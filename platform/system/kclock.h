#pragma once

#include <chrono>

// Waits of fixed lengths go through a clock, so tests can replace it and
// never wait the real times.
class KClock {
public:
    virtual ~KClock() = default;
    virtual void Sleep(std::chrono::milliseconds duration) = 0;
    // The clock that really waits.
    static KClock& System();
};
