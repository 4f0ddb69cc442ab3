// A mouse move of the tracing tool while its box is under way, over a design
// frame of 10,000 points, against the bare hit test the move makes: the move
// may add no more than a point assignment and a delayed repaint (goal: ratio
// at most 2).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "core/model/geometry/kpoint.h"
#include "drafttools/piece/ktoolpatcreate.h"
#include "frame/testing/ktoolharness.h"
#include "pattern/model/kframe.h"

namespace {

constexpr int kPoints = 10000;
constexpr int kMovesPerRound = 50;

void BM_TraceBoxMove(benchmark::State& state) {
    KToolHarness harness;
    harness.ScrollToOrigin();
    for (int i = 0; i < kPoints; ++i) {
        harness.AddPoint(10 + (i * 37) % 980, 10 + (i * 91) % 580);
    }
    auto* tool = harness.Install(KToolPATCreate::kCommandId,
                                 std::make_unique<KToolPATCreate>(&harness.Document(),
                                                                  &harness.View()));
    harness.click(3, 3);  // a box starts in empty space
    KFrame& frame = harness.Frame();
    KDC* dc = harness.View().GetKDC();
    double moves = 0;
    double finds = 0;
    for (auto _ : state) {
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        for (int i = 0; i < kMovesPerRound; ++i) {
            tool->OnMouseMove(0, {}, KPoint(995, 595 - i * 0.01));
        }
        const auto middle = Clock::now();
        for (int i = 0; i < kMovesPerRound; ++i) {
            benchmark::DoNotOptimize(frame.FindObject(dc, 995, 595 - i * 0.01, 7, nullptr));
        }
        const auto end = Clock::now();
        moves += std::chrono::duration<double>(middle - start).count();
        finds += std::chrono::duration<double>(end - middle).count();
    }
    state.counters["ratio"] = finds > 0 ? moves / finds : 0;
}
BENCHMARK(BM_TraceBoxMove)->Unit(benchmark::kMillisecond);

}  // namespace
