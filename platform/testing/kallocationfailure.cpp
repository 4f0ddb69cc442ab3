/*
 * Except under ThreadSanitizer, replaces the global operator new and delete so that allocations go
 * through a per-thread countdown armed by KAllocationFailure. Each allocation asks MayAllocate,
 * which lets the first allowed requests through, refuses the next failing ones, then lets the rest
 * through, counting every request while armed. Memory comes from malloc and goes back through
 * free.
 */
#include "platform/testing/kallocationfailure.h"

#include <cstdlib>
#include <new>

// ThreadSanitizer's run-time brings an operator new of its own that a program
// cannot replace: there the countdown is never asked.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VZ_RUNTIME_OWNS_NEW 1
#endif
#endif

namespace {

// Per thread, so that threads the test did not start are never refused.
struct Countdown {
    bool armed = false;
    size_t allowed = 0;
    size_t failing = 0;
    size_t refused = 0;
    size_t asked = 0;
};
thread_local Countdown t_countdown;

// False when this allocation is to fail.
bool MayAllocate() {
    // With allowed 2 and failing 1, requests 1 and 2 get memory, request 3 is refused, and
    // requests 4 on succeed; after four requests, asked is 4.
    Countdown& c = t_countdown;
    if (!c.armed) return true;
    ++c.asked;
    if (c.allowed > 0) {
        --c.allowed;
        return true;
    }
    if (c.failing == 0) return true;
    --c.failing;
    ++c.refused;
    return false;
}

[[maybe_unused]] void* Allocate(size_t size) {
    // A zero size still takes one byte, so new never answers null for an empty object.
    return MayAllocate() ? std::malloc(size == 0 ? 1 : size) : nullptr;
}

}  // namespace

KAllocationFailure::KAllocationFailure(size_t allowed, size_t failing) {
    // Each construction restarts the counts and takes over any countdown already armed on this
    // thread.
    t_countdown = Countdown{true, allowed, failing, 0, 0};
}

KAllocationFailure::~KAllocationFailure() { t_countdown.armed = false; }

size_t KAllocationFailure::Refused() const { return t_countdown.refused; }

size_t KAllocationFailure::Asked() const { return t_countdown.asked; }

#ifdef VZ_RUNTIME_OWNS_NEW
bool KAllocationFailure::Available() { return false; }
#else
bool KAllocationFailure::Available() { return true; }

void* operator new(size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}

void* operator new[](size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}

void* operator new(size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#endif
