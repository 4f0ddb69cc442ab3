#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>

// Makes memory run out on demand, for tests of what a command does then.
// While one lives, the allocations of the thread that made it go through a
// countdown: the first `allowed` succeed, the next `failing` throw
// std::bad_alloc (the nothrow forms answer null), later ones succeed again.
// Linking the test helpers replaces the program's operator new with one that
// asks this countdown and otherwise allocates as malloc does.
class KAllocationFailure {
public:
    explicit KAllocationFailure(size_t allowed, size_t failing = 1);
    ~KAllocationFailure();
    KAllocationFailure(const KAllocationFailure&) = delete;
    KAllocationFailure& operator=(const KAllocationFailure&) = delete;

    // How many allocations were refused so far.
    size_t Refused() const;
    // How many allocations the thread made while this lived, refused or not.
    size_t Asked() const;

    // False where the program's operator new cannot be replaced (under
    // ThreadSanitizer): tests that need memory to run out skip there.
    static bool Available();
};

// How many allocations work makes on this thread.
template <typename Work>
size_t CountAllocations(Work&& work) {
    const KAllocationFailure counting(static_cast<size_t>(-1), 0);
    work();
    return counting.Asked();
}

// Runs work about `runs` times, memory running out once after `first`, then
// ever more of the `total` allocations it makes, and hands each result to
// check (outside the countdown, with the count in the test's trace).
template <typename Work, typename Check>
void SweepAllocationFailures(size_t first, size_t total, size_t runs, Work&& work, Check&& check) {
    const size_t span = total > first ? total - first : 0;
    const size_t stride = runs == 0 || span < runs ? 1 : span / runs;
    for (size_t allowed = first; allowed < total; allowed += stride) {
        SCOPED_TRACE("memory runs out after " + std::to_string(allowed) + " allocations");
        auto result = [&] {
            const KAllocationFailure failure(allowed);
            return work();
        }();
        check(result);
    }
}

// The same from the first allocation on.
template <typename Work, typename Check>
void SweepAllocationFailures(size_t total, size_t runs, Work&& work, Check&& check) {
    SweepAllocationFailures(0, total, runs, std::forward<Work>(work), std::forward<Check>(check));
}

// The sweep over a command that answers whether it went through, to the end
// of its allocations: the last few may lie past its end (how many it takes
// moves with what the test's recorders hold), and once a run goes through
// every later one must too. completed() checks a run that went through,
// refused() one that memory ended; answers how many memory ended.
template <typename Work, typename Completed, typename Refused>
size_t SweepAllocationFailuresToTheEnd(size_t first, size_t total, size_t runs, Work&& work,
                                       Completed&& completed, Refused&& refused) {
    size_t ended = 0;
    bool through = false;
    SweepAllocationFailures(first, total, runs, std::forward<Work>(work), [&](bool done) {
        if (done || through) {
            EXPECT_TRUE(done);
            completed();
            through = true;
            return;
        }
        ++ended;
        refused();
    });
    return ended;
}
