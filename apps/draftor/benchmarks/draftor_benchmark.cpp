// An undo snapshot and a save of a design of 10,000 objects (5,000 points,
// 5,000 lines), against reading the same file back in the same run.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "apps/draftor/app/draftorprocess.h"
#include "pattern/file/kpatternenvelope.h"
#include "core/model/sizetable/ksizetable.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kpoint.h"
#include "frame/document/kdocument.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "platform/file/kfile.h"

namespace {
// Built once and shared by all three benchmarks. The process member is declared first, so it is
// constructed on the temp directory before the document is. The constructor then fills the
// document's selected frame with one point and one line for each i from 0 to 4,999.
struct World {
    World() : process(std::filesystem::temp_directory_path()) {
        document.OnNewDocument();
        KFrame* frame = document.GetLayer()->GetSelFrame();
        for (int i = 0; i < 5000; ++i) {
            frame->AddPoint(new KPoint(i, i * 0.5));
            frame->AddLine(new KLine(i, 0, i + 1, 10));
        }
    }
    DraftorProcess process;
    KDocument document;
};

World& TheWorld() {
    // The world is a function-local static, so it is made on the first call by whichever benchmark
    // runs first. Its construction therefore falls outside every timed loop.
    static World world;
    return world;
}

void BM_AddTail(benchmark::State& state) {
    World& world = TheWorld();
    for (auto _ : state) {
        world.process.GetUndoManage()._AddTail();
    }
    // Every snapshot taken while timing is dropped after the loop, so none stays in the shared
    // process for the benchmarks that run later.
    world.process.GetUndoManage()._RemoveAll();
}
BENCHMARK(BM_AddTail)->Unit(benchmark::kMillisecond);

void BM_SaveLayer(benchmark::State& state) {
    World& world = TheWorld();
    for (auto _ : state) {
        KFile file;
        // Keeping the result of Write alive means the timed call cannot be dropped as unused.
        benchmark::DoNotOptimize(
            KPatternEnvelope::Write(file, *world.document.GetLayer(), &world.process.GetSizeTable()));
    }
}
BENCHMARK(BM_SaveLayer)->Unit(benchmark::kMillisecond);

void BM_LoadLayer(benchmark::State& state) {
    World& world = TheWorld();
    // The file is written once, before the loop. Each iteration reads a copy of its bytes into a
    // new layer and size table, so only the read is timed and every read starts from the same
    // input.
    KFile saved;
    KPatternEnvelope::Write(saved, *world.document.GetLayer(), &world.process.GetSizeTable());
    for (auto _ : state) {
        KFile file(saved.Bytes());
        KLayer layer;
        KSizeTable table;
        benchmark::DoNotOptimize(KPatternEnvelope::Read(file, layer, table, std::string()));
    }
}
BENCHMARK(BM_LoadLayer)->Unit(benchmark::kMillisecond);
}  // namespace
