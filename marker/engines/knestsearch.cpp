#include "marker/engines/knestsearch.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "marker/engines/kmarunstate.h"
#include "platform/system/kclock.h"

KNestSearch::Result KNestSearch::Run(const KNestEngine& collected, const Settings& settings,
                                     KClock& clock, KMARunState* state) {
    Result result;
    result.best = collected;
    result.best.ResetPlacement();
    const int entries = std::max(1, settings.entries);
    const int limit = settings.attempts > 0 ? std::min(settings.attempts, entries) : entries;
    const auto deadline = clock.Now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                            std::chrono::duration<double>(settings.seconds));
    std::mutex mutex;
    std::atomic<int> next{0};
    std::atomic<int> made{0};
    auto offer = [&](const KNestEngine& engine, double utilisation) {
        std::lock_guard<std::mutex> lock(mutex);
        if (utilisation > result.utilisation) {
            result.utilisation = utilisation;
            result.best = engine;
        }
    };
    auto work = [&](bool single) {
        KNestEngine engine = collected;
        engine.SetRunState(state);
        engine.SetOnPlaced({});
        if (single) {
            engine.ResetPlacement();
            engine.Run(0, settings.turn, 1);
            offer(engine, engine.GetResult(0));
        }
        while (!(state && state->StopRequested())) {
            if (settings.attempts == 0 && clock.Now() >= deadline) break;
            const int k = next.fetch_add(1);
            if (k >= limit) break;
            const int entry = (settings.firstSeed + k) % entries;
            engine.ResetPlacement();
            double utilisation = 0;
            if (entry < KNestEngine::kSeeds) {
                engine.Run(entry, settings.turn, 2);
                utilisation = engine.GetResult(entry);
            } else {
                utilisation = engine.RunAttempt(KNestEngine::MakeWeights(entry), settings.turn);
            }
            if (state && state->StopRequested()) break;
            ++made;
            offer(engine, utilisation);
        }
    };
    const int threads = std::max(1, settings.threads);
    std::vector<std::thread> workers;
    for (int t = 1; t < threads; ++t) workers.emplace_back(work, false);
    work(true);
    for (std::thread& worker : workers) worker.join();
    result.attempts = made.load();
    result.best.SetRunState(nullptr);
    return result;
}
