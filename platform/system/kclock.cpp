/*
 * Gives KClock a process-wide instance whose Sleep blocks the calling thread for real.
 */
#include "platform/system/kclock.h"

#include <thread>

namespace {

class SystemClock : public KClock {
public:
    void Sleep(std::chrono::milliseconds duration) override { std::this_thread::sleep_for(duration); }
};

}  // namespace

KClock& KClock::System() {
    static SystemClock clock;
    return clock;
}
