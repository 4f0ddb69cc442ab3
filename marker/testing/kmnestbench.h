#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "marker/engines/knestsearch.h"
#include "marker/testing/kmstripinstance.h"

class KMaker;
class KMBed;

// The nesting engines on a strip-packing instance, each run on the
// controller's selected bed refilled with the instance, and what the
// layout came to: utilisation, length, copies placed and the faults of the
// exact check (any makes the run a failure).
class KMNestBench {
public:
    struct Run {
        std::string engine;
        double utilisation = 0;  // placed area ÷ (length × full width)
        double length = 0;       // mm
        int placed = 0;
        int copies = 0;
        int attempts = 0;
        double seconds = 0;
        std::vector<std::string> faults;
        bool Sound() const { return faults.empty(); }
    };

    KMNestBench(KMaker& maker, const KMStripInstance& instance);

    KMBed& Bed();
    // The selected bed emptied and filled with the instance.
    void ResetBed();
    // The insert engine in the mode, with the layer's turn setting.
    Run Insert(int mode, int trans180);
    // The own engine's single pass and seeded attempts, the best laid.
    Run Nest(const KNestSearch::Settings& settings);
    // The placements laid as a stored marker, written to the file, read
    // back and repeated by the clever engine on an empty bed; records that
    // cannot be laid soundly are reported and not repeated.
    Run Clever(const std::vector<KMStripInstance::Placement>& placements,
               const std::filesystem::path& file);
    // The figures and faults of what lies on the bed.
    Run Measure(const std::string& engine) const;

private:
    KMaker& m_maker;
    const KMStripInstance& m_instance;
};
