/*
 * Runs seeded attempts on several threads, each worker using its own copy of the collected engine,
 * and keeps the copy with the highest utilisation. Workers take attempt indexes from a shared
 * counter and map each one to a weight entry. Entries below the tables' size run mode 2; entries
 * beyond it run RunAttempt with weights drawn by MakeWeights. Each result is offered under a
 * mutex. The calling thread is one of the workers and runs the single pass first. A memory failure
 * on any thread sets a shared flag that stops the rest; after every join the failure is rethrown
 * as std::bad_alloc.
 */
#include "marker/engines/knestsearch.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "marker/engines/kmarunstate.h"
#include "marker/engines/kmaworkerguard.h"
#include "platform/system/kclock.h"

KNestSearch::Result KNestSearch::Run(const KNestEngine& collected, const Settings& settings,
                                     KClock& clock, KMARunState* state) {
    Result result;
    // Starting from the unplaced collected engine means that a search making no attempt still
    // returns an engine, with utilisation 0.
    result.best = collected;
    result.best.SetCrossSections(settings.crossSections);
    result.best.ResetPlacement();
    const int entries = std::max(1, settings.entries);
    // An attempt count is capped by the entries: 250 attempts with 100 entries gives a limit of
    // 100.
    const int limit = settings.attempts > 0 ? std::min(settings.attempts, entries) : entries;
    const auto deadline = clock.Now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                            std::chrono::duration<double>(settings.seconds));
    std::mutex mutex;
    // A worker that runs out of memory (or one that cannot be started) ends
    // the search: the others stop at their next attempt.
    std::atomic<bool> outOfMemory{false};
    std::atomic<int> next{0};
    std::atomic<int> made{0};
    // Only a strictly higher utilisation replaces the best, so among equal results the first one
    // offered stays; the whole engine is copied while the lock is held.
    auto offer = [&](const KNestEngine& engine, double utilisation) {
        std::lock_guard<std::mutex> lock(mutex);
        if (utilisation > result.utilisation) {
            result.utilisation = utilisation;
            result.best = engine;
        }
    };
    using Key = KNestEngine::OrderKey;
    const std::vector<Key> orders =
        settings.orders.empty() ? std::vector<Key>{Key::kArea} : settings.orders;
    auto other = [](Key key) { return key != Key::kArea; };
    // Without reordering, a worker keeps one engine and only resets its placement between
    // attempts.
    const bool reorder = settings.jitter > 0 || std::any_of(orders.begin(), orders.end(), other);
    auto work = [&](bool single) {
        KNestEngine engine = collected;
        auto prepare = [&] {
            engine.SetRunState(state);
            engine.SetOnPlaced({});
            engine.SetCrossSections(settings.crossSections);
        };
        prepare();
        if (single) {
            engine.ResetPlacement();
            engine.Run(0, settings.turn, 1);
            offer(engine, engine.GetResult(0));
        }
        while (!(state && state->StopRequested()) && !outOfMemory) {
            if (settings.attempts == 0 && clock.Now() >= deadline) break;
            const int k = next.fetch_add(1);
            if (k >= limit) break;
            // Indexes wrap around the entries: firstSeed 95 with k 10 and 100 entries gives entry
            // 5.
            const int entry = (settings.firstSeed + k) % entries;
            if (reorder) {
                // Reorder permutes the copies, so each attempt starts again from the collected
                // order; the fresh copy also brings the collected engine's hooks back, and prepare
                // replaces them.
                engine = collected;
                prepare();
                engine.Reorder(orders[static_cast<size_t>(entry) % orders.size()], settings.jitter,
                               static_cast<uint32_t>(entry));
            }
            engine.ResetPlacement();
            double utilisation = 0;
            if (entry < KNestEngine::kSeeds) {
                engine.Run(entry, settings.turn, 2);
                utilisation = engine.GetResult(entry);
            } else {
                utilisation = engine.RunAttempt(KNestEngine::MakeWeights(entry), settings.turn);
            }
            // An attempt cut short leaves a partial placement, so it is neither counted nor
            // offered.
            if ((state && state->StopRequested()) || outOfMemory) break;
            ++made;
            offer(engine, utilisation);
        }
    };
    auto guarded = [&](bool single) {
        if (!KMAWorkerGuard::Run([&] { work(single); })) outOfMemory = true;
    };
    const int threads = std::max(1, settings.threads);
    std::vector<std::thread> workers;
    std::exception_ptr unstarted;
    try {
        workers.reserve(static_cast<size_t>(threads));
        // Threads minus one extra workers are started; the caller's thread is the last worker.
        for (int t = 1; t < threads; ++t) workers.emplace_back(guarded, false);
    } catch (...) {
        unstarted = std::current_exception();
        outOfMemory = true;  // the workers started end at once
    }
    // If a thread could not be started, the caller does no work, and the started workers leave at
    // their next loop check.
    if (!unstarted) guarded(true);
    for (std::thread& worker : workers) worker.join();
    // With every worker joined, the caller's command says so.
    if (unstarted) std::rethrow_exception(unstarted);
    if (outOfMemory) throw std::bad_alloc();
    result.attempts = made.load();
    result.best.SetRunState(nullptr);
    return result;
}
