#pragma once

#include <charconv>
#include <chrono>
#include <cstdio>

// The start-up benchmark's timing seam: the window that has painted for the
// first time writes the steady clock's time (nanoseconds, a clock every
// process shares) as one line on standard output before it exits, so the
// benchmark times the start to the first paint without the teardown.
inline void PrintFirstPaintTime() {
    char text[32];
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    char* end = std::to_chars(text, text + sizeof text - 1, now).ptr;
    *end++ = '\n';
    std::fwrite(text, 1, static_cast<size_t>(end - text), stdout);
    std::fflush(stdout);
}
