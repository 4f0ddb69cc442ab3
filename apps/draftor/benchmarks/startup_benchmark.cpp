// Start-up to first paint. Draftor is started as a user starts it, in a fresh
// process on Qt's offscreen platform, with the timing seam of its main window
// set (CMainFrame::kExitAfterFirstPaint): once its view has painted it writes
// the steady clock's time and exits; the time runs from the spawn to that
// paint. The peer runs the same way in the same iterations: a Qt Widgets
// program that shows one window and does the same after its first paint.
// Counters: both times to the first paint (mean and fastest) and to the exit
// (mean, and the CPU time of the whole process), the peak resident sets and
// draftor / peer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <unistd.h>

#include "apps/draftor/benchmarks/freshprocess.h"

namespace {

// From the spawn to the time the program wrote at its first paint; negative
// when it wrote none.
double FirstPaintMs(const FreshProcess::Result& run) {
    long long nanoseconds = 0;
    const char* end = run.output.data() + run.output.size();
    if (std::from_chars(run.output.data(), end, nanoseconds).ec != std::errc()) {
        return -1;
    }
    const std::chrono::steady_clock::time_point painted{std::chrono::nanoseconds(nanoseconds)};
    return std::chrono::duration<double, std::milli>(painted - run.spawned).count();
}

// What one program took over the iterations.
struct Starts {
    double paint = 0;
    double exit = 0;
    double cpu = 0;
    double fastest = std::numeric_limits<double>::infinity();
    double resident = 0;

    // The run's time to its first paint (FirstPaintMs); false when the run
    // failed or told no first paint.
    bool Add(const FreshProcess::Result& run, double painted) {
        paint += painted;
        exit += run.wallMs;
        cpu += run.cpuMs;
        fastest = std::min(fastest, painted);
        resident = std::max(resident, run.maxResidentMb);
        return run.ok && painted > 0;
    }
};

void BM_StartToFirstPaint(benchmark::State& state) {
    // A settings folder of its own, as on a first start; the seam exits
    // without closing the window, so nothing is written to it.
    const std::filesystem::path settings =
        std::filesystem::temp_directory_path() / ("vz_startup_" + std::to_string(::getpid()));
    std::filesystem::create_directories(settings);
    const std::vector<std::string> environment{"QT_QPA_PLATFORM=offscreen",
                                               std::string("VZ_EXIT_AFTER_FIRST_PAINT=1"),
                                               "XDG_CONFIG_HOME=" + settings.string()};
    const auto draftor = [&] { return FreshProcess::Run(VZ_DRAFTOR_PROGRAM, {}, environment, 120, true); };
    const auto peer = [&] { return FreshProcess::Run(VZ_FIRST_PAINT_PEER, {}, environment, 120, true); };
    // One start of each first, so every run finds the files in the page cache.
    bool failed = !draftor().ok || !peer().ok;
    Starts own;
    Starts other;
    for (auto _ : state) {
        const FreshProcess::Result peerRun = peer();
        const FreshProcess::Result draftorRun = draftor();
        const double draftorPaint = FirstPaintMs(draftorRun);
        failed = !other.Add(peerRun, FirstPaintMs(peerRun)) || failed;
        failed = !own.Add(draftorRun, draftorPaint) || failed;
        state.SetIterationTime(std::max(draftorPaint, 0.0) / 1e3);
    }
    std::filesystem::remove_all(settings);
    if (failed) {
        state.SkipWithError("a start failed or did not reach its first paint");
        return;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["draftor_ms"] = own.paint / runs;
    state.counters["draftor_min_ms"] = own.fastest;
    state.counters["draftor_exit_ms"] = own.exit / runs;
    state.counters["draftor_cpu_ms"] = own.cpu / runs;
    state.counters["draftor_rss_mb"] = own.resident;
    state.counters["peer_ms"] = other.paint / runs;
    state.counters["peer_min_ms"] = other.fastest;
    state.counters["peer_exit_ms"] = other.exit / runs;
    state.counters["peer_cpu_ms"] = other.cpu / runs;
    state.counters["peer_rss_mb"] = other.resident;
    state.counters["ratio"] = other.paint > 0 ? own.paint / other.paint : 0;
}
BENCHMARK(BM_StartToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();

}  // namespace
