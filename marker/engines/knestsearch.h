#pragma once

#include "marker/engines/knestengine.h"

class KClock;
class KMARunState;

// Seeded attempts of the own nesting engine spread over threads, each on
// its own copy of an engine holding the collected copies, the seeds split
// between them; the single pass (seed 0) is tried first. Seeds repeat after
// 100, so at most 100 attempts run.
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
    };
    struct Result {
        KNestEngine best;
        double utilisation = 0;
        int attempts = 0;
    };

    static Result Run(const KNestEngine& collected, const Settings& settings, KClock& clock,
                      KMARunState* state = nullptr);
};
