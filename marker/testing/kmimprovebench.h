#pragma once

#include <chrono>
#include <string>

#include "marker/engines/kmaimprovepass.h"
#include "marker/engines/kmamaker_insert.h"
#include "marker/engines/kmarunstate.h"
#include "marker/engines/kmbedplacementsink.h"
#include "marker/testing/kmnestbench.h"
#include "platform/system/kclock.h"

// The insert engine with its tuning, and the improvement pass, on a nesting
// bench's bed, measured as the bench measures its own runs.
namespace kmbench {

inline const char* OrderName(KMAMaker_Insert::Order order) {
    switch (order) {
        case KMAMaker_Insert::Order::kPart: return "part";
        case KMAMaker_Insert::Order::kArea: return "area";
        case KMAMaker_Insert::Order::kLength: return "length";
        case KMAMaker_Insert::Order::kWidth: return "width";
        default: return "box";
    }
}

// The bed refilled and laid by the insert engine in the mode.
inline KMNestBench::Run Insert(KMNestBench& bench, KMaker& maker, int mode,
                               const KMAMaker_Insert::Settings& settings) {
    bench.ResetBed();
    const auto start = std::chrono::steady_clock::now();
    KMBedPlacementSink sink(maker);
    KMARunState state;
    KMAMaker_Insert engine(sink, maker, state, mode, settings);
    engine.Run();
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    KMNestBench::Run run = bench.Measure("insert mode " + std::to_string(mode) + " TRANS180 " +
                                         std::to_string(settings.trans180) + " order " +
                                         OrderName(settings.order));
    run.seconds = seconds.count();
    return run;
}

// The improvement pass on what lies on the bed.
inline KMNestBench::Run Improve(KMNestBench& bench, const KMAImprovePass::Settings& settings,
                                const std::string& engine) {
    const auto start = std::chrono::steady_clock::now();
    KMAImprovePass pass(bench.Bed(), static_cast<int64_t>(KMStripInstance::kWidthMm * 1000));
    const KMAImprovePass::Result result = pass.Run(settings, KClock::System());
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    KMNestBench::Run run = bench.Measure(engine + " improved");
    run.attempts = result.attempts;
    run.seconds = seconds.count();
    return run;
}

}  // namespace kmbench
