#pragma once

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/system/kclock.h"

// A clock that does not wait: it records every sleep and runs an optional
// hook with the number of sleeps so far (on the sleeping thread); its time
// moves only by Advance.
class KFakeClock : public KClock {
public:
    void Sleep(std::chrono::milliseconds duration) override {
        size_t count = 0;
        {
            std::lock_guard lock(m_mutex);
            m_sleeps.push_back(static_cast<int>(duration.count()));
            count = m_sleeps.size();
        }
        if (m_onSleep) m_onSleep(count);
        std::this_thread::yield();
    }
    // Starts at the epoch of the steady clock and moves only when told.
    std::chrono::steady_clock::time_point Now() override {
        std::lock_guard lock(m_mutex);
        return std::chrono::steady_clock::time_point{} + m_elapsed;
    }
    void Advance(std::chrono::milliseconds by) {
        std::lock_guard lock(m_mutex);
        m_elapsed += by;
    }
    // Set before the clock is used.
    void OnSleep(std::function<void(size_t)> hook) { m_onSleep = std::move(hook); }
    std::vector<int> Sleeps() const {
        std::lock_guard lock(m_mutex);
        return m_sleeps;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<int> m_sleeps;
    std::chrono::milliseconds m_elapsed{0};
    std::function<void(size_t)> m_onSleep;
};
