// Start-up to first paint. Draftor is started as a user starts it, in a fresh
// process on Qt's offscreen platform, with the timing seam of its main window
// set (CMainFrame::kExitAfterFirstPaint): it exits once its view has painted,
// and the time runs from the start to the exit. The peer runs the same way in
// the same iterations: a Qt Widgets program that shows one window and exits
// after its first paint. Counters: both times (mean and fastest, wall and
// CPU), the peak resident sets and draftor / peer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <unistd.h>

#include "apps/draftor/benchmarks/freshprocess.h"

namespace {

// What one program took over the iterations.
struct Starts {
    double wall = 0;
    double cpu = 0;
    double fastest = std::numeric_limits<double>::infinity();
    double resident = 0;

    void Add(const FreshProcess::Result& run) {
        wall += run.wallMs;
        cpu += run.cpuMs;
        fastest = std::min(fastest, run.wallMs);
        resident = std::max(resident, run.maxResidentMb);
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
    const auto draftor = [&] { return FreshProcess::Run(VZ_DRAFTOR_PROGRAM, {}, environment); };
    const auto peer = [&] { return FreshProcess::Run(VZ_FIRST_PAINT_PEER, {}, environment); };
    // One start of each first, so every run finds the files in the page cache.
    bool failed = !draftor().ok || !peer().ok;
    Starts own;
    Starts other;
    for (auto _ : state) {
        const FreshProcess::Result peerRun = peer();
        const FreshProcess::Result draftorRun = draftor();
        failed = failed || !peerRun.ok || !draftorRun.ok;
        other.Add(peerRun);
        own.Add(draftorRun);
        state.SetIterationTime(draftorRun.wallMs / 1e3);
    }
    std::filesystem::remove_all(settings);
    if (failed) {
        state.SkipWithError("a start failed or did not reach its first paint");
        return;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["draftor_ms"] = own.wall / runs;
    state.counters["draftor_min_ms"] = own.fastest;
    state.counters["draftor_cpu_ms"] = own.cpu / runs;
    state.counters["draftor_rss_mb"] = own.resident;
    state.counters["peer_ms"] = other.wall / runs;
    state.counters["peer_min_ms"] = other.fastest;
    state.counters["peer_cpu_ms"] = other.cpu / runs;
    state.counters["peer_rss_mb"] = other.resident;
    state.counters["ratio"] = other.wall > 0 ? own.wall / other.wall : 0;
}
BENCHMARK(BM_StartToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();

}  // namespace
