// The data check command (KDataCheck::Report: measurement references,
// objects and rules, both order checks) on a chain of rules, each point made
// from the one before, and on a chain whose points are placed by formulas
// over measurements of the segments before them; against one re-evaluation
// of the same layer in the same run. The check should grow linearly: the
// exponent between two rows is log(t2 / t1) / log(n2 / n1).
#include <benchmark/benchmark.h>

#include "apps/draftor/check/kdatacheck.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/rules/kbparampointsource.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "pattern/testing/kmeasuredchain.h"

namespace {

void BuildChain(KLayer& layer, int rules) {
    KFrame* data = layer.GetDataFrame();
    KPoint* previous = nullptr;
    for (int i = 0; i < rules; ++i) {
        auto* point = new KPoint(i % 1000, i / 1000);
        auto* rule = new KBParamPointSource(point);
        rule->SetParamPoint(previous);
        data->AddPoint(point);
        data->AddSource(rule);
        previous = point;
    }
}

// The check command on a layer that `build` makes of range(0) points.
void TimeReport(benchmark::State& state, void (*build)(KLayer&, int)) {
    KLayer layer;
    build(layer, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(KDataCheck::Report(&layer));
    }
    state.SetComplexityN(state.range(0));
}

void Rows(benchmark::internal::Benchmark* bench) {
    bench->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

void BM_DataCheck(benchmark::State& state) {
    TimeReport(state, BuildChain);
}
BENCHMARK(BM_DataCheck)->Apply(Rows);

void BM_DataCheckMeasured(benchmark::State& state) {
    TimeReport(state, BuildMeasuredChain);
}
BENCHMARK(BM_DataCheckMeasured)->Apply(Rows);

void BM_Recompute(benchmark::State& state) {
    KLayer layer;
    BuildChain(layer, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        layer.CreateAll(nullptr);
    }
}
BENCHMARK(BM_Recompute)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
