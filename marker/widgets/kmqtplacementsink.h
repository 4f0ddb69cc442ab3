#pragma once

#include <QObject>

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>

#include "marker/engines/kmautomarksink.h"

class KMScrollView;

// Hands the placements of an automatic run from its worker thread to the
// marker view on the user-interface thread (the thread that made the sink)
// and waits until the view has laid each one, so the engine's next decision
// sees it. A call on the user-interface thread itself goes straight through.
// A stop on the user-interface thread releases a waiting worker (Release):
// what it handed over is then applied whole or not at all, never after.
// Work that runs out of memory there throws std::bad_alloc on the worker.
class KMQtPlacementSink : public QObject, public KMAutoMarkSink {
public:
    // The view is not owned and must outlive the sink.
    explicit KMQtPlacementSink(KMScrollView& view) : m_view(view) {}

    void OnAutoMarkUpdate(const KMAutoMarkInfo& info) override;
    void Apply(const std::function<void()>& work) override;
    void Release() override;
    void Rearm() override;

private:
    // Runs work on the user-interface thread and waits for it.
    void RunThere(std::function<void()> work);

    KMScrollView& m_view;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_released = false;
    // Raised by every release: work posted before it never runs.
    uint64_t m_generation = 0;
    uint64_t m_finished = 0;
    uint64_t m_posted = 0;
    // The last finished work's running out of memory, for its worker.
    std::exception_ptr m_failed;
};
