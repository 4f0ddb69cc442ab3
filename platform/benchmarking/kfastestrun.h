#pragma once

#include <algorithm>
#include <vector>

// The statistic of a benchmark run several times (Repetitions), reported in
// its "_min" rows: the fastest run, the one the machine disturbed least.
inline double KFastestRun(const std::vector<double>& runs) {
    return runs.empty() ? 0.0 : *std::min_element(runs.begin(), runs.end());
}
