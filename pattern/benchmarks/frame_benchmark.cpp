// Adding lines one by one to a design frame linked to the layer's data frame
// (each add lands in both lists). Fitted over N, the cost should stay linear.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/model/geometry/kline.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"

namespace {

void BM_AddLinesToLinkedFrame(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto layer = std::make_unique<KLayer>();
        auto owned = std::make_unique<KFrame>();
        KFrame* design = owned.get();
        layer->AddFrame(std::move(owned));
        state.ResumeTiming();
        for (int i = 0; i < lines; ++i) {
            design->AddLine(new KLine(i, 0, i + 1, 10));  // the data frame owns it
        }
        state.PauseTiming();
        if (layer->GetDataFrame()->GetLineCount() != lines || design->GetLineCount() != lines) {
            state.SkipWithError("a line was not listed in both frames");
        }
        layer.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(lines);
}
BENCHMARK(BM_AddLinesToLinkedFrame)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
