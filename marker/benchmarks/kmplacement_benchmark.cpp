// One drag step of a piece over a bed of 500 placed pieces. The peer is one
// overlap scan of the grown piece against every placed piece, the least a
// drag step does before it snaps.
#include <benchmark/benchmark.h>

#include <memory>

#include "marker/model/maker/kmaker.h"
#include "marker/testing/kmsamplepieces.h"

namespace {

constexpr int kColumns = 50;
constexpr int kRows = 10;

// 500 pieces of 30 by 20 mm in a grid with 5 mm gaps, a split line through
// the middle of the bed and a piece with 2 mm spacing to drag.
struct PlacedBed {
    PlacedBed() {
        KMBed& bed = *maker.GetLayer()->GetSelBed();
        bed.GetBedInfo().SetLength(kColumns * 35 + 100);
        bed.GetMaterial().SetMatWidth(kRows * 25 + 50);
        bed.GetSplitGrid().AddXSplit(kColumns * 35 / 2 + 2.5);
        for (int c = 0; c < kColumns; ++c) {
            for (int r = 0; r < kRows; ++r) {
                auto group = std::make_unique<KMArrange>();
                group->Add(kmsample::Piece("片", c * 35000, r * 25000, 30000, 20000));
                bed.AddArrange(std::move(group));
            }
        }
        dragged.Add(kmsample::Piece("片", 0, kRows * 25000 + 10000, 30000, 20000));
        dragged.GetAt(0)->SetSpace(2);
    }
    KMaker maker;
    KMArrange dragged;
};

void BM_MouseSplitXDown(benchmark::State& state) {
    PlacedBed b;
    int32_t dx = 0, dy = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            b.maker.MouseSplitXDown(dx, dy, &b.dragged, 0, 0, 300000, -3000, 1));
    }
}
BENCHMARK(BM_MouseSplitXDown);

void BM_OverlapScanPeer(benchmark::State& state) {
    PlacedBed b;
    KMBed& bed = *b.maker.GetLayer()->GetSelBed();
    KMBed::Pieces pieces;
    bed.CollectMarkedEnding(pieces);
    KMOutline grown = b.dragged.GetAt(0)->GetCoarseOutline();
    grown._Expand(2);
    for (auto _ : state) {
        KMBed::Pieces hits;
        benchmark::DoNotOptimize(bed.HitOutline(hits, pieces, &grown, 300000, -3000, 1, 100));
    }
}
BENCHMARK(BM_OverlapScanPeer);

}  // namespace
