// How long Stop takes in the middle of a reference-marking run of 2000
// copies whose sink takes 1 ms a placement, as a window repainting would.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "marker/engines/kmaplayer_clever.h"
#include "marker/engines/kmautomarkinfo.h"
#include "marker/engines/kmautomarksink.h"
#include "marker/model/maker/kmaker.h"
#include "marker/testing/kmsamplepieces.h"

namespace {

struct SlowSink : KMAutoMarkSink {
    void OnAutoMarkUpdate(const KMAutoMarkInfo&) override {
        reported.fetch_add(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::atomic<int> reported{0};
};

void BM_StopMidRunClever(benchmark::State& state) {
    KMaker maker;
    KMBed& bed = *maker.GetLayer()->GetSelBed();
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
    KMCleverData record;
    record.left = 1;
    const KMLayer::CleverData records(2000, record);
    for (auto _ : state) {
        state.PauseTiming();
        SlowSink sink;
        KMAPlayer::Install(std::make_unique<KMAPlayer_Clever>(sink, maker, records));
        KMAPlayer::Play();
        while (sink.reported.load() < 10) std::this_thread::yield();
        state.ResumeTiming();
        KMAPlayer::Stop();
    }
}
BENCHMARK(BM_StopMidRunClever)->Unit(benchmark::kMillisecond);

}  // namespace
