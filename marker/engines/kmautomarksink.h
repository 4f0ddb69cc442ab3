#pragma once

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
};
