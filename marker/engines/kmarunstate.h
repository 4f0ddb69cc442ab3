#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>

// The stop and pause requests of a run, which its engine checks between
// copies and in its searches: a paused run waits in ShouldStop until it is
// resumed or stopped.
class KMARunState {
public:
    // True once a stop was asked; waits first while the run is paused.
    bool ShouldStop() {
        if (m_paused.load()) {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return !m_paused.load() || m_stop.load(); });
        }
        return m_stop.load();
    }
    bool StopRequested() const { return m_stop.load(); }
    void RequestStop() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
    }
    void Pause() { m_paused = true; }
    void Resume() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_paused = false;
        }
        m_wake.notify_all();
    }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_paused{false};
    std::mutex m_mutex;
    std::condition_variable m_wake;
};
