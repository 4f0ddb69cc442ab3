// The whole job on a pattern whose points each stand on the measurement of
// the segment before them through formulas: open the file, recompute the
// document, save it. The phases are counters; the cost per point shows
// whether the job stays linear as the chain grows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "apps/draftor/app/draftorprocess.h"
#include "core/model/sizetable/ksizetable.h"
#include "frame/document/kdocument.h"
#include "pattern/file/kpatternfile.h"
#include "pattern/model/klayer.h"
#include "pattern/testing/kmeasuredchain.h"
#include "platform/benchmarking/kfastestrun.h"
#include "platform/file/kfile.h"

namespace {

// Steady seconds of the work; its CPU seconds (the process's, which runs no
// other thread meanwhile) are added to `cpu`. On a shared machine the CPU time
// shows what the wall time hides.
template <typename Work>
double Seconds(Work work, double& cpu) {
    const std::clock_t cpuStart = std::clock();
    const auto start = std::chrono::steady_clock::now();
    work();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cpu += static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    return wall;
}

// The seconds of one job's phases (wall, then CPU) and whether it opened and
// saved.
struct JobTimes {
    double open = 0, recompute = 0, save = 0;
    double openCpu = 0, recomputeCpu = 0, saveCpu = 0;
    bool done = false;
};

// Opens `input` into the document, recomputes it and saves it as `output`.
JobTimes RunJob(KDocument& document, const std::filesystem::path& input,
                const std::filesystem::path& output) {
    JobTimes job;
    std::unique_ptr<KLayer> previous;
    bool opened = false;
    bool saved = false;
    job.open = Seconds([&] {
        KFile file;
        auto layer = std::make_unique<KLayer>();
        opened = file.Open(input) && KPatternFile::Load(*layer, &file, std::string());
        previous = document.SetLayer(std::move(layer));
    }, job.openCpu);
    previous.reset();  // the document's old layer is not part of the job
    job.recompute = Seconds([] { KDocument::CreateAll(nullptr); }, job.recomputeCpu);
    job.save = Seconds([&] { saved = KPatternFile::SaveAs(*document.GetLayer(), output); },
                       job.saveCpu);
    job.done = opened && saved;
    return job;
}

// Arguments: the points of the chain. Counters: seconds to open, recompute
// and save (wall, then CPU), microseconds per point of the whole job, and the
// seconds of the first open.
void BM_PatternJob(benchmark::State& state) {
    const int points = static_cast<int>(state.range(0));
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("vz_patternjob_" + std::to_string(::getpid()) + "_" + std::to_string(points));
    std::filesystem::create_directories(folder);
    const std::filesystem::path input = folder / "chain.kpd";
    const std::filesystem::path output = folder / "saved.kpd";
    {
        DraftorProcess process(folder);
        KSizeGroup& sizes = process.GetSizeTable().GetSizeGroup();
        sizes.AddRow(KSizeRow("W"));
        sizes.AddCol(KSizeCol("M"));
        sizes.SetCurrCol(0);
        sizes.SetData(0L, 0L, "40");
        KDocument document;
        document.OnNewDocument();
        BuildMeasuredChain(*document.GetLayer(), points);
        KDocument::CreateAll(nullptr);
        if (!KPatternFile::SaveAs(*document.GetLayer(), input)) {
            state.SkipWithError("the generated pattern did not save");
            return;
        }
        // Two jobs untimed first. The first open still finds the generated
        // document in memory and takes fresh pages from the kernel, whose
        // first touch here costs more than the work on them, and more so the
        // larger the file; the second still finds some room laid out for the
        // generated document rather than for a loaded one. The timed job opens
        // into the memory the jobs before it gave back, alike at every size.
        // first_open_s keeps the first open's figure.
        const JobTimes first = RunJob(document, input, output);
        const JobTimes second = RunJob(document, input, output);
        for (auto _ : state) {
            const JobTimes job = RunJob(document, input, output);
            if (!first.done || !second.done || !job.done) {
                state.SkipWithError("the pattern did not open or save");
                break;
            }
            state.SetIterationTime(job.open + job.recompute + job.save);
            state.counters["open_s"] = job.open;
            state.counters["recompute_s"] = job.recompute;
            state.counters["save_s"] = job.save;
            state.counters["open_cpu_s"] = job.openCpu;
            state.counters["recompute_cpu_s"] = job.recomputeCpu;
            state.counters["save_cpu_s"] = job.saveCpu;
            state.counters["first_open_s"] = first.open;
            state.counters["us_per_point"] =
                (job.open + job.recompute + job.save) * 1e6 / points;
        }
    }
    std::filesystem::remove_all(folder);
}
// Three runs of each, each on a file of its own; the fastest is reported
// ("_min").
BENCHMARK(BM_PatternJob)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Repetitions(3)
    ->ComputeStatistics("min", KFastestRun)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
