#pragma once

#include <vector>

#include "marker/engines/knestengine.h"

class KClock;
class KMARunState;

// Seeded attempts of the own nesting engine spread over threads, each on
// its own copy of an engine holding the collected copies, the seeds split
// between them; the single pass (seed 0) is tried first. By default the
// engine's 100 weight entries (at most 100 attempts); more entries draw
// further weights from the same generator. Running out of memory on any of
// its threads ends the search: once all are joined, Run throws
// std::bad_alloc for the caller's command to report.
class KNestSearch {
public:
    struct Settings {
        int threads = 1;
        // The first weight entry tried.
        int firstSeed = 0;
        // Attempts to make; 0 runs until the time is up.
        int attempts = 0;
        double seconds = 60;
        // 0, or 1800 where a half turn is allowed.
        int turn = 0;
        // Weight entries to try: 100 the engine's tables, more go on with
        // entries k >= 100 of the same generator.
        int entries = KNestEngine::kSeeds;
        // The copies' order for an attempt: entry k takes orders[k % size],
        // its keys scaled by factors drawn from the generator seeded with k
        // when jitter > 0. The area alone, unjittered, keeps the collected
        // order, as does the single pass always.
        std::vector<KNestEngine::OrderKey> orders{KNestEngine::OrderKey::kArea};
        double jitter = 0;
        // The copies' cross-sections instead of one span a strip.
        bool crossSections = false;
    };
    struct Result {
        KNestEngine best;
        double utilisation = 0;
        int attempts = 0;
    };

    static Result Run(const KNestEngine& collected, const Settings& settings, KClock& clock,
                      KMARunState* state = nullptr);
};
