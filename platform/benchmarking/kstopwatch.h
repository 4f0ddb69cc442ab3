#pragma once

#include <chrono>

// The steady milliseconds a piece of work takes.
template <typename Work>
double KMilliseconds(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}
