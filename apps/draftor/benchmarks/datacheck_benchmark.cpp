// The data check (objects and rules, both order checks) on a chain of rules,
// each point made from the one before, against one re-evaluation of the same
// layer in the same run.
#include <benchmark/benchmark.h>

#include "apps/draftor/check/kdatacheck.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/rules/kbparampointsource.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"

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

void BM_DataCheck(benchmark::State& state) {
    KLayer layer;
    BuildChain(layer, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        KDataCheck check(&layer);
        benchmark::DoNotOptimize(check.CheckObjectsAndRules());
        benchmark::DoNotOptimize(check.IsMeasureOrderBroken());
        benchmark::DoNotOptimize(check.IsRuleOrderBroken());
    }
}
BENCHMARK(BM_DataCheck)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_Recompute(benchmark::State& state) {
    KLayer layer;
    BuildChain(layer, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        layer.CreateAll(nullptr);
    }
}
BENCHMARK(BM_Recompute)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
