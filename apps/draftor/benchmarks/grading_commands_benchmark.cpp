// The two grading commands through their own entry points, on a generated
// layer of N pieces graded in S sizes: grade-all (KGradeAllWnd::Run, drawing
// every step into a headless view) and the grading viewer's grading of a
// piece (KToolAutoMark::CreateMark), run on every piece in turn as a user
// grades them one after another. Both should grow with N x S: the counter
// per_piece_ms stays flat as N grows, and the rows' exponent between two
// sizes of N is log(t2 / t1) / log(N2 / N1).
#include <benchmark/benchmark.h>

#include <memory>

#include "apps/draftor/view/kgradeallwnd.h"
#include "core/testing/installed_factory.h"
#include "core/testing/kheadlessviewhost.h"
#include "core/view/kviewcore.h"
#include "drafttools/grading/ktoolautomark.h"
#include "frame/document/kdocument.h"
#include "pattern/grading/kmarkdata.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "pattern/testing/kgradinglayer.h"
#include "pattern/benchmarks/kgradingrows.h"
#include "platform/benchmarking/kstopwatch.h"

namespace {

using grading_layer::BuildGradingLayer;
using grading_layer::SizeTableScope;

// Runs `command` on a fresh layer of range(0) pieces in range(1) sizes and
// reports its time per piece; fails the row when the last piece was not
// graded in every size.
template <typename Command>
void TimeCommand(benchmark::State& state, Command command) {
    const int pieces = static_cast<int>(state.range(0));
    const int sizes = static_cast<int>(state.range(1));
    InstalledFactory installed;
    SizeTableScope table(sizes);
    KDocument document;
    document.SetLayer(std::make_unique<KLayer>());
    KLayer& layer = *document.GetLayer();
    BuildGradingLayer(layer, pieces);
    double total = 0;
    for (auto _ : state) {
        total += KMilliseconds([&] { command(document, layer); });
    }
    if (layer.GetAtPattern(pieces - 1)->GetMarkData().GetMarkEndingCount() != sizes) {
        state.SkipWithError("the last piece did not get one graded piece per size");
        return;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["per_piece_ms"] = total / runs / pieces;
    state.SetComplexityN(pieces);
}

void BM_GradeAllWnd(benchmark::State& state) {
    TimeCommand(state, [](KDocument&, KLayer& layer) {
        KViewCore view;
        KHeadlessViewHost host(view);
        KGradeAllWnd collector(view);
        collector.Run(layer);
    });
}

void BM_AutoGradeTool(benchmark::State& state) {
    TimeCommand(state, [](KDocument& document, KLayer& layer) {
        KToolAutoMark tool(&document, nullptr);
        for (int i = 0; i < layer.GetPatternCount(); ++i) {
            tool.CreateMark(layer.GetAtPattern(i), 1, 0);
        }
    });
}

BENCHMARK(BM_GradeAllWnd)->Apply(KGradingRows);
BENCHMARK(BM_AutoGradeTool)->Apply(KGradingRows);

}  // namespace
