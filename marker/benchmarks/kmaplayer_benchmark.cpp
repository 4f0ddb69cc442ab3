// How long Stop takes in the middle of a run of 2000 copies whose sink
// takes 1 ms a placement, as a window repainting would: reference marking,
// and the insert engine in each mode.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "marker/engines/kmaplayer_clever.h"
#include "marker/engines/kmaplayer_insert.h"
#include "marker/engines/kmautomarkinfo.h"
#include "marker/engines/kmautomarksink.h"
#include "marker/engines/kmbedplacementsink.h"
#include "marker/model/maker/kmaker.h"
#include "marker/testing/kmsamplepieces.h"

namespace {

// Lays each placement on the bed (the insert engine measures the marker
// from it), then takes its millisecond.
struct SlowSink : KMAutoMarkSink {
    explicit SlowSink(KMaker& maker) : bed(maker) {}
    void OnAutoMarkUpdate(const KMAutoMarkInfo& info) override {
        bed.OnAutoMarkUpdate(info);
        reported.fetch_add(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    KMBedPlacementSink bed;
    std::atomic<int> reported{0};
};

// A bed wanting 2000 copies of a 10 mm square.
void AddSquares(KMaker& maker) {
    KMBed& bed = *maker.GetLayer()->GetSelBed();
    bed.GetMaterial().SetMatWidth(1000);
    bed.GetBedInfo().SetLength(2000);
    auto file = std::make_unique<KMFile>();
    auto group = std::make_unique<KMPatternGroup>();
    auto pattern = std::make_unique<KMPattern>();
    auto piece = kmsample::Piece("片", 0, 0, 10000, 10000);
    piece->SetLDouble(2000);
    piece->SetRDouble(0);
    pattern->Add(std::move(piece));
    group->Add(std::move(pattern));
    file->Add(std::move(group));
    bed.AddFile(std::move(file));
}

// Stops the installed player once ten copies are reported.
template <class Make>
void StopMidRun(benchmark::State& state, KMaker& maker, Make make) {
    for (auto _ : state) {
        state.PauseTiming();
        maker.ClearBEDArrangeData(maker.GetLayer()->GetSelBed());
        SlowSink sink(maker);
        KMAPlayer::Install(make(sink, maker));
        KMAPlayer::Play();
        while (sink.reported.load() < 10) std::this_thread::yield();
        state.ResumeTiming();
        KMAPlayer::Stop();
    }
}

void BM_StopMidRunClever(benchmark::State& state) {
    KMaker maker;
    AddSquares(maker);
    KMCleverData record;
    record.left = 1;
    const KMLayer::CleverData records(2000, record);
    StopMidRun(state, maker, [&](SlowSink& sink, KMaker& m) {
        return std::make_unique<KMAPlayer_Clever>(sink, m, records);
    });
}
BENCHMARK(BM_StopMidRunClever)->Unit(benchmark::kMillisecond);

void BM_StopMidRunInsert(benchmark::State& state) {
    KMaker maker;
    AddSquares(maker);
    const int mode = static_cast<int>(state.range(0));
    StopMidRun(state, maker, [mode](SlowSink& sink, KMaker& m) {
        return std::make_unique<KMAPlayer_Insert>(sink, m, mode);
    });
}
BENCHMARK(BM_StopMidRunInsert)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
