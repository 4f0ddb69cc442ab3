#pragma once

#include <chrono>

// Waits of fixed lengths and elapsed times go through a clock, so tests can
// replace it and never wait the real times.
class KClock {
public:
    virtual ~KClock() = default;
    virtual void Sleep(std::chrono::milliseconds duration) = 0;
    // A monotonic time, for elapsed times that no change of the wall clock
    // (midnight, a new time zone) may turn back.
    virtual std::chrono::steady_clock::time_point Now() { return std::chrono::steady_clock::now(); }
    // The clock that really waits.
    static KClock& System();
};
