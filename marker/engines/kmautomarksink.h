#pragma once

#include <functional>
#include <mutex>

struct KMAutoMarkInfo;

// Where a run's placements go, called on the run's worker thread and
// returning only when the placement is on the bed, so the engine's next
// decision sees it. The view's sink hands the call to the user-interface
// thread; tests apply it in place.
class KMAutoMarkSink {
public:
    virtual ~KMAutoMarkSink() = default;
    virtual void OnAutoMarkUpdate(const KMAutoMarkInfo& info) = 0;
    // placed of total copies reported so far.
    virtual void OnProgress(int placed, int total) {
        (void)placed;
        (void)total;
    }
    // Runs work where the bed may change (the user-interface thread), then
    // the view shows the bed; returns when both are done. Work handed over
    // must hold copies, not references to the caller's locals: a released
    // sink returns at once and the work then never runs. Here: in place,
    // one worker's work at a time.
    virtual void Apply(const std::function<void()>& work) {
        std::lock_guard<std::mutex> lock(m_applying);
        work();
    }
    // A stop frees a worker waiting in the sink before it joins the worker;
    // until Rearm every call returns at once without applying anything.
    virtual void Release() {}
    virtual void Rearm() {}

private:
    std::mutex m_applying;
};
