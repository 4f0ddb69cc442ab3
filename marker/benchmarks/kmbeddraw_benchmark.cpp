// Drawing a bed of 1000 placed pieces (fill, outlines and grain arrows), plain
// and with translucent fills. The peer fills the same 1000 outlines through
// the drawing context, the least a filled drawing does.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/draw/kdc2.h"
#include "marker/model/maker/kmaker.h"
#include "marker/testing/kmsamplepieces.h"
#include "platform/surface/ksurface.h"

namespace {

constexpr int kColumns = 50;
constexpr int kRows = 20;

// 1000 pieces of 30 by 20 mm with 5 mm gaps, drawn at half a pixel a
// millimetre into a 1000 by 300 pixel picture.
struct DrawnBed {
    DrawnBed() : surface(1000, 300), dc(&surface) {
        KMBed& bed = *maker.GetLayer()->GetSelBed();
        bed.GetBedInfo().SetLength(kColumns * 35 + 50);
        bed.GetMaterial().SetMatWidth(kRows * 25 + 50);
        for (int c = 0; c < kColumns; ++c) {
            for (int r = 0; r < kRows; ++r) {
                auto group = std::make_unique<KMArrange>();
                group->Add(kmsample::Piece("片", c * 35000, r * 25000, 30000, 20000));
                bed.AddArrange(std::move(group));
            }
        }
        switches.m_switches.fill(0);
        switches.SetAt(6, 1);
        switches.SetAt(13, 1);
        dc.SetKDC2Paramer(5, 5, 0.5);
    }
    KMBed& Bed() { return *maker.GetLayer()->GetSelBed(); }
    KMaker maker;
    KSurface surface;
    KDC2 dc;
    KPutOutControl switches;
};

void BM_BedDrawPlain(benchmark::State& state) {
    DrawnBed b;
    KMaker::SetAlphaDraw(0);
    for (auto _ : state) b.Bed().Draw(&b.dc, true, false, b.switches);
}
BENCHMARK(BM_BedDrawPlain)->Unit(benchmark::kMillisecond);

void BM_BedDrawBlended(benchmark::State& state) {
    DrawnBed b;
    KMaker::SetAlphaDraw(1);
    for (auto _ : state) b.Bed().Draw(&b.dc, true, false, b.switches);
    KMaker::SetAlphaDraw(0);
}
BENCHMARK(BM_BedDrawBlended)->Unit(benchmark::kMillisecond);

void BM_BedFillPeer(benchmark::State& state) {
    DrawnBed b;
    const KBrush brush{KBrush::kSolid, kColorBlack};
    for (auto _ : state) {
        for (const auto& group : b.Bed().GetArrange()) {
            const KMOutline& outline = group->GetAt(0)->GetOuterOutline();
            std::vector<double> xs, ys;
            for (int i = 0; i < outline.GetPointCount(); ++i) {
                xs.push_back(outline.x[i] * 0.001);
                ys.push_back(outline.y[i] * 0.001);
            }
            b.dc.FillPolygon(xs.data(), ys.data(), outline.GetPointCount(), &brush,
                             KSurface::kAlternate);
        }
    }
}
BENCHMARK(BM_BedFillPeer)->Unit(benchmark::kMillisecond);

}  // namespace
