#pragma once

#include <benchmark/benchmark.h>

#include "platform/benchmarking/kfastestrun.h"

// The rows of the grading benchmarks: 100 to 3,000 pieces in 10 sizes, each
// run three times on a layer of its own, the fastest reported ("_min").
inline void KGradingRows(benchmark::internal::Benchmark* bench) {
    for (const int pieces : {100, 300, 1000, 3000}) {
        bench->Args({pieces, 10});
    }
    bench->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(3)
        ->ComputeStatistics("min", KFastestRun)
        ->UseRealTime()
        ->Complexity(benchmark::oN);
}
