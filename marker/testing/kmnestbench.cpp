/*
 * Runs the nesting engines on the controller's selected bed and reports each layout through one
 * shared measurement. ResetBed puts the bed back to the bare instance before every run, so runs
 * start from the same pieces and do not see each other's placements. Each engine places through a
 * KMBedPlacementSink on the maker. The timer covers only the engine's work, not the reset or the
 * measuring. Measure then reads the placed groups, the exact layout check and the bed's own ratio
 * and length into a Run.
 */
#include "marker/testing/kmnestbench.h"

#include <chrono>

#include "marker/engines/kmalayoutcheck.h"
#include "marker/engines/kmamaker_clever.h"
#include "marker/engines/kmamaker_insert.h"
#include "marker/engines/kmarunstate.h"
#include "marker/engines/kmbedplacementsink.h"
#include "marker/engines/knesttask.h"
#include "marker/model/maker/kmaker.h"
#include "platform/file/kfile.h"
#include "platform/system/kclock.h"

namespace {

// Measured on the steady clock, so a change of wall time during a run cannot make it negative.
double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

KMNestBench::KMNestBench(KMaker& maker, const KMStripInstance& instance)
    : m_maker(maker), m_instance(instance) {}

KMBed& KMNestBench::Bed() { return *m_maker.GetLayer()->GetSelBed(); }

// Placed groups are cleared before the source files are removed, since groups refer to their
// source piece. Files go from index 0 until none is left, the spacing is set to 0, and the
// instance is laid in.
void KMNestBench::ResetBed() {
    KMBed& bed = Bed();
    m_maker.ClearBEDArrangeData(&bed);
    while (!bed.GetFile().empty()) bed.RemoveAtFile(0);
    m_maker.GetSystemVar()->SetSpaceSize(0);
    m_instance.FillBed(bed);
}

KMNestBench::Run KMNestBench::Measure(const std::string& engine) const {
    Run run;
    run.engine = engine;
    const KMBed& bed = *m_maker.GetLayer()->GetSelBed();
    run.copies = m_instance.GetCopyCount();
    run.placed = static_cast<int>(bed.GetArrange().size());
    // The exact check gets the bed length and the 1500 mm width in thousandths of a millimetre,
    // e.g. 1500 → 1500000.
    run.faults = KMALayoutCheck::CheckBed(bed, static_cast<int64_t>(bed.GetBedInfo().GetLength() * 1000),
                                          static_cast<int64_t>(KMStripInstance::kWidthMm * 1000));
    // A short layout is a fault even when what was placed checks clean. For example, 18 of 20
    // copies gives "18 of 20 copies placed".
    if (run.placed != run.copies) {
        run.faults.push_back(std::to_string(run.placed) + " of " + std::to_string(run.copies) +
                             " copies placed");
    }
    // With nothing placed, utilisation and length keep their zero defaults.
    if (run.placed > 0) {
        run.utilisation = bed.ComputerRatio();
        run.length = bed.ComputerLenA();
    }
    return run;
}

KMNestBench::Run KMNestBench::Insert(int mode, int trans180) {
    ResetBed();
    // The turn setting is on the layer for the engine's run only. It goes back to 0 before
    // measuring, so later runs do not inherit it.
    m_maker.GetLayer()->SetTRANS180(trans180);
    const auto start = std::chrono::steady_clock::now();
    KMBedPlacementSink sink(m_maker);
    KMARunState state;
    KMAMaker_Insert engine(sink, m_maker, state, mode);
    engine.Run();
    const double seconds = SecondsSince(start);
    m_maker.GetLayer()->SetTRANS180(0);
    Run run = Measure("insert mode " + std::to_string(mode) + " TRANS180 " + std::to_string(trans180));
    run.seconds = seconds;
    return run;
}

KMNestBench::Run KMNestBench::Nest(const KNestSearch::Settings& settings) {
    ResetBed();
    const auto start = std::chrono::steady_clock::now();
    KMBedPlacementSink sink(m_maker);
    KNestEngine first, second;
    // Collect comes before the search and LayResult after it, so only the best result reaches the
    // bed.
    KNestTask task(sink, m_maker, &Bed(), first, second, KClock::System());
    task.Collect();
    const KNestSearch::Result result = KNestSearch::Run(first, settings, KClock::System());
    task.LayResult(result.best);
    const double seconds = SecondsSince(start);
    Run run = Measure("nest seed " + std::to_string(settings.firstSeed) + " turn " +
                      std::to_string(settings.turn));
    run.attempts = result.attempts;
    run.seconds = seconds;
    return run;
}

KMNestBench::Run KMNestBench::Clever(const std::vector<KMStripInstance::Placement>& placements,
                                     const std::filesystem::path& path) {
    ResetBed();
    Run run;
    run.engine = "clever";
    for (const std::string& fault : m_instance.LayRecords(Bed(), placements)) {
        run.faults.push_back("record: " + fault);
    }
    // Records that fail their own check stop the run before anything is written. The faults come
    // back with the "record: " prefix.
    if (!run.faults.empty()) return run;
    KFile file;
    if (!m_maker.GetLayer()->Save(&file) || !file.SaveAs(path)) {
        run.faults.push_back("cannot write " + path.string());
        return run;
    }
    KMLayer::CleverData records;
    if (!KMAMaker_Clever::LoadRecords(path.string(), records)) {
        run.faults.push_back("cannot read " + path.string());
        return run;
    }
    // The groups laid from the records are cleared again, but the source pieces stay. The clever
    // engine then repeats the stored marker on an empty bed.
    m_maker.ClearBEDArrangeData(&Bed());
    const auto start = std::chrono::steady_clock::now();
    KMBedPlacementSink sink(m_maker);
    KMARunState state;
    KMAMaker_Clever engine(sink, m_maker, state, records);
    engine.Run();
    const double seconds = SecondsSince(start);
    // Measure replaces the whole Run. This is safe only because any earlier fault has already
    // returned.
    run = Measure("clever");
    run.seconds = seconds;
    return run;
}
