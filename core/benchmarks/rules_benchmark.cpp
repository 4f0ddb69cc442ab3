// Cost of re-running and of saving and reloading the construction rules of a
// drawing: a chain of points, each kept at an offset from the one before by a
// reference-point rule, joined by line rules. Every rule depends on the one
// before it, so one changed point moves the whole chain.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/testing/installed_factory.h"
#include "core/testing/rules_test_support.h"

namespace {

using rules_test::Drawing;

std::unique_ptr<Drawing> BuildChain(int points) {
    auto drawing = std::make_unique<Drawing>();
    KPoint* previous = drawing->Add<KPoint>(0, 0);
    drawing->Add<KSourceBeginPoint>(previous);
    for (int i = 1; i < points; ++i) {
        KPoint* point = drawing->Add<KPoint>(i * 1.0, (i % 7) * 0.5);
        drawing->Add<KBParamPointSource>(point)->SetParamPoint(previous);
        KLine* line = drawing->Add<KLine>();
        drawing->Add<KLineSource>(line, previous, point);
        previous = point;
    }
    return drawing;
}

void BM_RecomputeChain(benchmark::State& state) {
    InstalledFactory installed;
    auto drawing = BuildChain(static_cast<int>(state.range(0)));
    auto* first = dynamic_cast<KPoint*>(drawing->objects.front().get());
    for (auto _ : state) {
        first->Move(0.001, 0);
        benchmark::DoNotOptimize(drawing->Recompute());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(drawing->rules.size()));
    state.SetComplexityN(state.range(0));
}

void BM_SaveAndReloadChain(benchmark::State& state) {
    InstalledFactory installed;
    auto drawing = BuildChain(static_cast<int>(state.range(0)));
    drawing->Recompute();
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string saved = drawing->Save();
        auto loaded = Drawing::Load(saved);
        if (!loaded) {
            state.SkipWithError("the chain did not load back");
            break;
        }
        bytes = saved.size();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(drawing->rules.size()));
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_RecomputeChain)
    ->RangeMultiplier(10)
    ->Range(10000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_SaveAndReloadChain)
    ->RangeMultiplier(10)
    ->Range(10000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
