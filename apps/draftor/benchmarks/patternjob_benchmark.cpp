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

// Arguments: the points of the chain. Counters: seconds to open, recompute
// and save (wall, then CPU), and microseconds per point of the whole job.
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
        for (auto _ : state) {
            std::unique_ptr<KLayer> previous;
            bool opened = false;
            bool saved = false;
            double openCpu = 0, recomputeCpu = 0, saveCpu = 0;
            const double open = Seconds([&] {
                KFile file;
                auto layer = std::make_unique<KLayer>();
                opened = file.Open(input) && KPatternFile::Load(*layer, &file, std::string());
                previous = document.SetLayer(std::move(layer));
            }, openCpu);
            previous.reset();  // the document's old layer is not part of the job
            const double recompute = Seconds([] { KDocument::CreateAll(nullptr); }, recomputeCpu);
            const double save = Seconds(
                [&] { saved = KPatternFile::SaveAs(*document.GetLayer(), output); }, saveCpu);
            if (!opened || !saved) {
                state.SkipWithError("the pattern did not open or save");
                break;
            }
            state.SetIterationTime(open + recompute + save);
            state.counters["open_s"] = open;
            state.counters["recompute_s"] = recompute;
            state.counters["save_s"] = save;
            state.counters["open_cpu_s"] = openCpu;
            state.counters["recompute_cpu_s"] = recomputeCpu;
            state.counters["save_cpu_s"] = saveCpu;
            state.counters["us_per_point"] = (open + recompute + save) * 1e6 / points;
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PatternJob)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
