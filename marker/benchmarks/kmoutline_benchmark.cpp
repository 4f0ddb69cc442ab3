// The engines' inner loop: overlap and contact tests between two outlines of
// 200 vertices. The peer is a bare loop over every pair of edges forming one
// cross product, the least any pairwise edge test does.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "marker/model/geometry/kmoutline.h"

namespace {

constexpr int kVertices = 200;

// A wavy ring round (cx, cy), radius 100 mm give or take the amplitude.
KMOutline Wavy(int32_t cx, int32_t cy, double amplitude = 10000) {
    KMOutline o;
    for (int i = 0; i < kVertices; ++i) {
        const double a = 2 * M_PI * i / kVertices;
        const double r = 100000 + amplitude * std::sin(7 * a);
        o.AddPoint(cx + static_cast<int32_t>(r * std::cos(a)),
                   cy + static_cast<int32_t>(r * std::sin(a)));
    }
    o._InitRect();
    o._InitArea();
    return o;
}

// Apart, their rectangles overlapping: no early answer, every step runs.
void BM_IsOverlapApart(benchmark::State& state) {
    const KMOutline a = Wavy(0, 0);
    const KMOutline b = Wavy(0, 0, 0);
    // Half a millimetre short of where the circle coming from the right
    // first touches the wavy ring.
    const KMOutline far = Wavy(400000, 0, 0);
    int32_t d = 0;
    far._ConstDistanceX(d, &a, 2);
    const int32_t dx = 400000 + d + 500;
    if (a._IsOverlap(&b, dx, 0) || b.m_left + dx > a.m_right) {
        state.SkipWithError("the outlines were meant to be apart within each other's rectangle");
    }
    for (auto _ : state) benchmark::DoNotOptimize(a._IsOverlap(&b, dx, 0));
}
BENCHMARK(BM_IsOverlapApart);

void BM_IsOverlapOverlapping(benchmark::State& state) {
    const KMOutline a = Wavy(0, 0);
    const KMOutline b = Wavy(0, 0);
    for (auto _ : state) benchmark::DoNotOptimize(a._IsOverlap(&b, 150000, 0));
}
BENCHMARK(BM_IsOverlapOverlapping);

void BM_ConstDistanceX(benchmark::State& state) {
    const KMOutline moving = Wavy(0, 0);
    const KMOutline fixed = Wavy(300000, 20000);
    int32_t d = 0;
    for (auto _ : state) benchmark::DoNotOptimize(moving._ConstDistanceX(d, &fixed, 1));
}
BENCHMARK(BM_ConstDistanceX);

void BM_PeerEdgePairs(benchmark::State& state) {
    const KMOutline a = Wavy(0, 0);
    const KMOutline b = Wavy(221000, 0);
    for (auto _ : state) {
        int64_t sum = 0;
        for (int i = 0; i < kVertices; ++i) {
            const int64_t ex = a.x[(i + 1) % kVertices] - a.x[i];
            const int64_t ey = a.y[(i + 1) % kVertices] - a.y[i];
            for (int k = 0; k < kVertices; ++k) {
                sum += ex * (b.y[k] - a.y[i]) - ey * (b.x[k] - a.x[i]) > 0;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PeerEdgePairs);

}  // namespace
