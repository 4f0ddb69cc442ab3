#pragma once

#include <functional>

class KMAutoMarkSink;

// What a marking run's worker thread does so that running out of memory
// ends the run, not the program: no exception may leave a thread.
class KMAWorkerGuard {
public:
    // Runs the worker's work; false when it ran out of memory.
    static bool Run(const std::function<void()>& work) noexcept;
    // Once a worker that ran out of memory has freed what it could: putBack
    // runs where the bed may change (through the sink), and the user is
    // told. Without room even for that the run ends all the same.
    static void PutBack(KMAutoMarkSink& sink, const std::function<void()>& putBack) noexcept;
};
