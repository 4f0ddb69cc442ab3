// Cost of automatic grading: a generated layer of N pieces on one data frame,
// each with a curved top edge, seam allowance, an outer and an inner notch, a
// type-0 and a type-3 point record, graded by points in S sizes. A grading
// step works on what its piece depends on, so the time of one step is watched
// as N grows; the peer is the same piece graded alone in a layer of one piece,
// measured in the same run.

#include <benchmark/benchmark.h>

#include "core/testing/installed_factory.h"
#include "pattern/grading/kcreatemark.h"
#include "pattern/grading/kgradingrun.h"
#include "pattern/grading/kmarkdata.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterngroup.h"
#include "pattern/testing/kgradinglayer.h"
#include "pattern/benchmarks/kgradingrows.h"
#include "platform/benchmarking/kstopwatch.h"

namespace {

using grading_layer::BuildGradingLayer;
using grading_layer::SizeTableScope;

// Grades every piece of the layer once, in one run over its data frame.
void GradeAll(KLayer& layer) {
    KPatternGroup* group = layer.GetAtPatternGroup(0);
    const KGradingRun run(layer.GetDataFrame());
    for (int i = 0; i < layer.GetPatternCount(); ++i) {
        KCreateMark(group, layer.GetAtPattern(i), &run).CreateMark();
    }
}

// Arguments: pieces N, sizes S. Counters: the steady milliseconds of grading
// the whole layer, of one step (one piece in one size) in it, of one step of
// the same piece graded alone in a one-piece layer (the peer), and their
// ratio, which stays near 1 while a step's work does not grow with N.
void BM_GradeLayer(benchmark::State& state) {
    const int pieces = static_cast<int>(state.range(0));
    const int sizes = static_cast<int>(state.range(1));
    InstalledFactory installed;
    SizeTableScope table(sizes);
    KLayer layer;
    BuildGradingLayer(layer, pieces);
    KLayer alone;
    BuildGradingLayer(alone, 1);
    double whole = 0, peer = 0;
    for (auto _ : state) {
        whole += KMilliseconds([&] { GradeAll(layer); });
        peer += KMilliseconds([&] { GradeAll(alone); });
    }
    const int graded = layer.GetAtPattern(pieces - 1)->GetMarkData().GetMarkEndingCount();
    if (graded != sizes) {
        state.SkipWithError("the last piece did not get one graded piece per size");
        return;
    }
    const double runs = static_cast<double>(state.iterations());
    const double step = whole / runs / (static_cast<double>(pieces) * sizes);
    const double peerStep = peer / runs / sizes;
    state.counters["layer_ms"] = whole / runs;
    state.counters["step_ms"] = step;
    state.counters["alone_step_ms"] = peerStep;
    state.counters["step_vs_alone"] = peerStep > 0 ? step / peerStep : 0;
    state.SetComplexityN(pieces);
}
BENCHMARK(BM_GradeLayer)->Apply(KGradingRows);

}  // namespace
