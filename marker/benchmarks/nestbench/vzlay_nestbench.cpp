// The nesting engines on the strip-packing instances: utilisation against
// the best-known layouts and the goals, every layout checked exactly (our
// overlap test and GEOS on the same pairs). Runs of a minute each: a plain
// program, not a Google Benchmark one; built with the benchmarks, never run
// by ctest.
#include <geos_c.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/draw/kdc2.h"
#include "marker/model/maker/kmaker.h"
#include "marker/testing/kmimprovebench.h"
#include "marker/testing/kmnestbench.h"
#include "platform/surface/ksurface.h"

namespace {

// One instance's utilisation figures, in percent; main finds an instance here by name and refuses
// any name not in the table.
struct Goal {
    const char* name;
    double bestKnown;  // %
    double reference;  // %
    double goal;       // %
};
// --all queues the instances in this order, so the summary rows follow it too.
constexpr Goal kGoals[] = {{"albano", 89.82, 83.10, 85.33},   {"dagli", 90.17, 82.26, 85.66},
                           {"shirts", 90.92, 83.44, 86.37},   {"swim", 79.83, 65.47, 71.85},
                           {"trousers", 92.61, 85.26, 87.98}, {"shapes0", 69.98, 59.55, 62.98},
                           {"shapes1", 76.72, 62.34, 69.05}};

// Defaults for one run of the program; main overwrites fields from the command line before any
// instance runs.
struct Options {
    std::filesystem::path data = VZ_LAY_NESTING_DIR;
    std::filesystem::path out = "nestbench-output";
    double seconds = 60;
    // hardware_concurrency may report 0, and the max with 1u keeps at least one thread.
    int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    int seeds = 3;
    int attempts = 0;
    // Weight entries the own engine's search may draw: past the engine's
    // 100 while the time lasts.
    int entries = 1000000;
    // The improvement pass after each engine's best layout: its time budget
    // (the run's budget unless given) or a fixed count of attempts.
    double improveSeconds = -1;
    int improveAttempts = 0;
    std::vector<std::string> instances;
    // The own engine's tuning, the best found on these instances (the
    // engine's own steps: --orders area --jitter 0 --sections 0): copy
    // orders cycled over the attempts, the seeded jitter of their keys,
    // cross-sections instead of whole strips.
    std::vector<KNestEngine::OrderKey> orders{KNestEngine::OrderKey::kLength,
                                              KNestEngine::OrderKey::kArea};
    double jitter = 0.5;
    bool sections = true;
};

// A comma-separated list of the own engine's order keys.
bool ParseOrders(const std::string& text, std::vector<KNestEngine::OrderKey>& orders) {
    using Key = KNestEngine::OrderKey;
    // On an unknown name it returns false with the list already cleared and partly filled; main
    // then prints usage and exits, so that list is never used.
    orders.clear();
    size_t from = 0;
    // The <= lets a trailing empty name be seen: "area,length" reads "area", then "length" up to
    // the end, and stops with from past the size. "area," ends on an empty name, which fails, and
    // so does empty text.
    while (from <= text.size()) {
        const size_t to = std::min(text.find(',', from), text.size());
        const std::string name = text.substr(from, to - from);
        if (name == "area") {
            orders.push_back(Key::kArea);
        } else if (name == "length") {
            orders.push_back(Key::kLength);
        } else if (name == "width") {
            orders.push_back(Key::kWidth);
        } else if (name == "box") {
            orders.push_back(Key::kBox);
        } else {
            return false;
        }
        from = to + 1;
    }
    return !orders.empty();
}
// Every insert order is tried for each mode and each allowed turn, so a mode makes up to ten runs
// before its best is chosen.
constexpr KMAMaker_Insert::Order kOrders[] = {
    KMAMaker_Insert::Order::kPart, KMAMaker_Insert::Order::kArea, KMAMaker_Insert::Order::kLength,
    KMAMaker_Insert::Order::kWidth, KMAMaker_Insert::Order::kBox};

// Parses with std::from_chars, which ignores the locale; the result counts when the parse reports
// no error.
bool ParseNumber(const char* text, double& value) {
    const char* end = text + std::char_traits<char>::length(text);
    return std::from_chars(text, end, value).ec == std::errc{};
}

// Shown for an unknown or malformed argument and when no instance is named; main returns 2 after
// it.
void Usage() {
    std::puts("vzlay_nestbench [--all | instance ...] [--data folder] [--out folder]\n"
              "                [--seconds s] [--threads n] [--seeds n] [--attempts n] [--entries n]\n"
              "                [--orders area,length,width,box] [--jitter f] [--sections 0|1]\n"
              "                [--improve s] [--improve-attempts n]");
}

// GEOS's answer to whether two outlines share area.
class GeosCheck {
public:
    // Each check owns one reentrant GEOS context, finished in the destructor; copying is deleted
    // so that no two objects finish the same context.
    GeosCheck() : m_context(GEOS_init_r()) {}
    ~GeosCheck() { GEOS_finish_r(m_context); }
    GeosCheck(const GeosCheck&) = delete;
    GeosCheck& operator=(const GeosCheck&) = delete;

    // The DE-9IM pattern "2********" asks whether the interiors meet in an area, so outlines that
    // only touch along an edge or at a point do not match.
    bool SharesArea(const KMOutline& a, const KMOutline& b) const {
        GEOSGeometry* pa = Polygon(a);
        GEOSGeometry* pb = Polygon(b);
        // GEOS answers 1 for a match, 0 for none and 2 on an exception, and only 1 is taken as
        // sharing area.
        const char answer = GEOSRelatePattern_r(m_context, pa, pb, "2********");
        GEOSGeom_destroy_r(m_context, pa);
        GEOSGeom_destroy_r(m_context, pb);
        return answer == 1;
    }

private:
    // Builds a hole-free polygon from the outline's vertices; the ring takes the coordinate
    // sequence and the polygon takes the ring, so destroying the polygon frees all three.
    GEOSGeometry* Polygon(const KMOutline& o) const {
        const int n = o.GetPointCount();
        GEOSCoordSequence* ring = GEOSCoordSeq_create_r(m_context, n + 1, 2);
        // The ring holds n + 1 points and i % n sends the last one back to vertex 0, closing it:
        // with four vertices, index 4 repeats vertex 0.
        for (int i = 0; i <= n; ++i) {
            GEOSCoordSeq_setXY_r(m_context, ring, i, o.x[i % n], o.y[i % n]);
        }
        return GEOSGeom_createPolygon_r(m_context, GEOSGeom_createLinearRing_r(m_context, ring),
                                        nullptr, 0);
    }

    GEOSContextHandle_t m_context;
};

// Our overlap answers and GEOS's on every pair of placed outlines whose
// boxes meet: the overlaps GEOS sees, disagreements added as faults.
void CheckWithGeos(const KMBed& bed, const GeosCheck& geos, std::vector<std::string>& faults) {
    // Takes the outer outline of each group's first piece, and _InitRect fills the bounds that the
    // box test reads.
    std::vector<KMOutline> placed;
    for (const auto& group : bed.GetArrange()) {
        placed.push_back(group->GetAt(0)->GetOuterOutline());
        placed.back()._InitRect();
    }
    for (size_t i = 0; i < placed.size(); ++i) {
        // j < i visits each unordered pair once and never pairs an outline with itself.
        for (size_t j = 0; j < i; ++j) {
            const KMOutline& a = placed[i];
            const KMOutline& b = placed[j];
            // The comparisons are strict, so boxes that only share an edge (a.m_left == b.m_right)
            // are skipped without asking either test.
            if (a.m_left >= b.m_right || b.m_left >= a.m_right || a.m_top >= b.m_bottom ||
                b.m_top >= a.m_bottom) {
                continue;
            }
            const bool ours = a._IsOverlap(&b, 0, 0);
            const bool theirs = geos.SharesArea(a, b);
            // Any area GEOS finds is a fault on its own; when the two answers also differ, the
            // pair adds a second fault.
            if (theirs) faults.push_back("GEOS: pieces " + std::to_string(i) + " and " + std::to_string(j) + " overlap");
            if (ours != theirs) {
                faults.push_back("overlap answers differ on pieces " + std::to_string(i) + " and " +
                                 std::to_string(j));
            }
        }
    }
}

// The bed is drawn at no more than 0.4 pixel a millimetre and no more than 1800 pixels along its
// length: 6000 mm gives 0.3 and a picture 1820 pixels wide, while 2000 mm stays at 0.4.
void WritePng(const KMBed& bed, double lengthMm, const std::filesystem::path& path) {
    // The max with 1 mm keeps a zero length from dividing by zero.
    const double scale = std::min(0.4, 1800 / std::max(lengthMm, 1.0));
    // The height is 1500 mm at the same scale, plus the same 20 pixels as the width.
    KSurface surface(static_cast<int>(lengthMm * scale) + 20, static_cast<int>(1500 * scale) + 20);
    KDC2 dc(&surface);
    dc.SetKDC2Paramer(10, 10, scale);
    bed.Draw(&dc, true, false, bed.GetPutOutControl());
    surface.SavePng(path.string());
}

// The best-known layout could not be laid soundly at whole thousandths of a
// millimetre (pieces that touch exactly): reported, not replayed.
bool NotReplayed(const KMNestBench::Run& run) {
    // A record run is marked by its first fault starting with "record:"; rfind from position 0
    // matches only at the start.
    return !run.faults.empty() && run.faults.front().rfind("record:", 0) == 0;
}

void Print(const Goal& goal, const KMNestBench::Run& run, const char* note) {
    // This test comes before the soundness test, so a record that could not be laid is never
    // printed as FAILED.
    if (NotReplayed(run)) {
        std::printf("  %-46s not replayed: %s (%zu faults)\n", run.engine.c_str(),
                    run.faults.front().c_str(), run.faults.size());
        return;
    }
    if (!run.Sound()) {
        std::printf("  %-46s FAILED: %s (%zu faults)%s\n", run.engine.c_str(), run.faults.front().c_str(),
                    run.faults.size(), note);
        return;
    }
    // The ratio is to the best-known layout: 85.33 % on albano gives 85.33 / 89.82, about 0.950.
    // The goal is met at or above the table's goal percentage.
    std::printf("  %-46s %6.2f %%  %.3f of best-known  length %8.1f mm  %d/%d placed  %3d attempts  "
                "%6.1f s  %s%s\n",
                run.engine.c_str(), run.utilisation * 100, run.utilisation * 100 / goal.bestKnown,
                run.length, run.placed, run.copies, run.attempts, run.seconds,
                run.utilisation * 100 >= goal.goal ? "goal met" : "below goal", note);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        double value = 0;
        // next is called only after its flag has matched. It steps past the value even when
        // parsing fails, and that failure drops through to usage.
        auto next = [&](double& out) { return i + 1 < argc && ParseNumber(argv[++i], out); };
        if (arg == "--all") {
            for (const Goal& goal : kGoals) options.instances.push_back(goal.name);
        } else if (arg == "--data" && i + 1 < argc) {
            options.data = argv[++i];
        } else if (arg == "--out" && i + 1 < argc) {
            options.out = argv[++i];
        } else if (arg == "--seconds" && next(value)) {
            options.seconds = value;
        } else if (arg == "--threads" && next(value)) {
            options.threads = std::max(1, static_cast<int>(value));
        } else if (arg == "--seeds" && next(value)) {
            options.seeds = std::max(1, static_cast<int>(value));
        } else if (arg == "--entries" && next(value)) {
            options.entries = std::max(1, static_cast<int>(value));
        } else if (arg == "--attempts" && next(value)) {
            options.attempts = std::max(0, static_cast<int>(value));
        } else if (arg == "--orders" && i + 1 < argc && ParseOrders(argv[i + 1], options.orders)) {
            ++i;
        } else if (arg == "--jitter" && next(value)) {
            options.jitter = std::max(0.0, value);
        } else if (arg == "--sections" && next(value)) {
            options.sections = value != 0;
        } else if (arg == "--improve" && next(value)) {
            options.improveSeconds = std::max(0.0, value);
        } else if (arg == "--improve-attempts" && next(value)) {
            options.improveAttempts = std::max(0, static_cast<int>(value));
        } else if (!arg.empty() && arg[0] != '-') {
            options.instances.push_back(arg);
        } else {
            Usage();
            return 2;
        }
    }
    if (options.instances.empty()) {
        Usage();
        return 2;
    }
    if (options.improveSeconds < 0) options.improveSeconds = options.seconds;
    std::filesystem::create_directories(options.out);
    GeosCheck geos;
    // One maker serves every instance and engine in turn.
    KMaker maker;
    std::vector<std::string> table;
    bool failed = false;
    for (const std::string& name : options.instances) {
        const Goal* goal = nullptr;
        for (const Goal& g : kGoals) {
            if (name == g.name) goal = &g;
        }
        KMStripInstance instance;
        std::string error;
        // An unknown name or a file that fails to load is reported and fails the run, but the
        // remaining instances still run.
        if (!goal || !instance.Load(options.data / "instances" / (name + ".json"), error)) {
            std::printf("%s: %s\n", name.c_str(), goal ? error.c_str() : "not an instance of the table");
            failed = true;
            continue;
        }
        std::vector<KMStripInstance::Placement> records;
        KMStripInstance::LoadRecords(options.data / "records" / ("sparrow_best_" + name + ".json"),
                                     records, error);
        std::printf("%s: %d copies, scale %.6f mm per unit, %s\n", name.c_str(), instance.GetCopyCount(),
                    instance.GetScale(), instance.IsTurnable() ? "180° allowed" : "no turn");
        KMNestBench bench(maker, instance);
        // GEOS checks whatever layout the bench's bed holds right now, so each run must be wrapped
        // as soon as it is laid, before another run replaces it.
        auto checked = [&](KMNestBench::Run run) {
            CheckWithGeos(bench.Bed(), geos, run.faults);
            return run;
        };
        // Sound runs rank above unsound ones, then higher utilisation ranks first. The order is
        // strict, so sort can use it and ties never count as better.
        auto better = [](const KMNestBench::Run& a, const KMNestBench::Run& b) {
            if (a.Sound() != b.Sound()) return a.Sound();
            return a.utilisation > b.utilisation;
        };
        auto improveSettings = [&](uint32_t seed) {
            KMAImprovePass::Settings improve;
            improve.seed = seed;
            improve.seconds = options.improveSeconds;
            improve.attempts = options.improveAttempts;
            improve.turn = instance.IsTurnable();
            return improve;
        };
        // Draws the bench's current bed, so it too must follow the run that laid it.
        auto png = [&](const std::string& engine, const KMNestBench::Run& run) {
            WritePng(bench.Bed(), run.length, options.out / (name + "_" + engine + ".png"));
        };
        // Each engine's layout before and after the improvement pass.
        std::vector<std::pair<KMNestBench::Run, KMNestBench::Run>> best;
        // The insert engine: deterministic, one run a mode, turn and order;
        // the best laid again and improved.
        for (const int mode : {0, 1, 2}) {
            KMNestBench::Run chosen;
            KMAMaker_Insert::Settings chosenSettings;
            bool any = false;
            for (const int turn : {0, 1}) {
                if (turn && !instance.IsTurnable()) continue;
                for (const KMAMaker_Insert::Order order : kOrders) {
                    const KMAMaker_Insert::Settings settings{order, turn};
                    KMNestBench::Run run = checked(kmbench::Insert(bench, maker, mode, settings));
                    // The first run is taken whatever it is, and later runs replace it only when
                    // strictly better.
                    if (!any || better(run, chosen)) chosen = run, chosenSettings = settings;
                    any = true;
                }
            }
            const std::string engine = "insert" + std::to_string(mode);
            // The last run of the loop left its own layout on the bed; laying the chosen settings
            // again restores theirs for the picture, the check and the improvement pass.
            chosen = checked(kmbench::Insert(bench, maker, mode, chosenSettings));
            png(engine, chosen);
            Print(*goal, chosen, "");
            KMNestBench::Run improved = checked(kmbench::Improve(bench, improveSettings(0), chosen.engine));
            png(engine + "_improved", improved);
            Print(*goal, improved, "");
            best.push_back({chosen, improved});
        }
        // The own engine: the median of the seeds, each layout improved
        // with its seed.
        std::vector<KMNestBench::Run> seeded;
        std::vector<KMNestBench::Run> improvedSeeded;
        for (int s = 0; s < options.seeds; ++s) {
            KNestSearch::Settings settings;
            settings.threads = options.threads;
            // Start seeds are spread evenly with integer division: with three seeds they are 0,
            // kSeeds / 3 and 2 * kSeeds / 3.
            settings.firstSeed = s * KNestEngine::kSeeds / options.seeds;
            settings.seconds = options.seconds;
            settings.attempts = options.attempts;
            settings.entries = options.entries;
            settings.turn = instance.IsTurnable() ? 1800 : 0;
            settings.orders = options.orders;
            settings.jitter = options.jitter;
            settings.crossSections = options.sections;
            seeded.push_back(checked(bench.Nest(settings)));
            // A picture is drawn only when the newest run beats every earlier one. The first seed
            // always draws, because all_of over an empty range is true, and a tie never redraws.
            if (std::all_of(seeded.begin(), seeded.end() - 1,
                            [&](const KMNestBench::Run& r) { return better(seeded.back(), r); })) {
                png("nest", seeded.back());
            }
            improvedSeeded.push_back(checked(kmbench::Improve(
                bench, improveSettings(static_cast<uint32_t>(settings.firstSeed)), seeded.back().engine)));
            if (std::all_of(improvedSeeded.begin(), improvedSeeded.end() - 1,
                            [&](const KMNestBench::Run& r) { return better(improvedSeeded.back(), r); })) {
                png("nest_improved", improvedSeeded.back());
            }
        }
        // Sorted best first, an all-sound list gives its middle run: index 1 of three, index 2 of
        // four. If any run is unsound the worst run is reported, so an unsound seed is never
        // hidden. seeds is at least 1, so the list is never empty.
        auto median = [&](std::vector<KMNestBench::Run> runs) {
            std::sort(runs.begin(), runs.end(), better);
            const bool allSound = std::all_of(runs.begin(), runs.end(), [](const auto& r) { return r.Sound(); });
            return allSound ? runs[runs.size() / 2] : runs.back();
        };
        best.push_back({median(seeded), median(improvedSeeded)});
        Print(*goal, best.back().first, " (median of the seeds)");
        Print(*goal, best.back().second, " (median of the seeds)");
        // The clever engine on the recorded marker.
        KMNestBench::Run clever = checked(bench.Clever(records, options.out / (name + "_record.kmd")));
        Print(*goal, clever, "");
        // Starting from the clever run means an unsound one fills both columns with the same run.
        KMNestBench::Run cleverImproved = clever;
        if (clever.Sound()) {
            png("clever", clever);
            cleverImproved = checked(kmbench::Improve(bench, improveSettings(0), clever.engine));
            png("clever_improved", cleverImproved);
            Print(*goal, cleverImproved, "");
        }
        best.push_back({clever, cleverImproved});
        std::string row = "| " + name;
        // snprintf truncates any cell longer than the buffer instead of overrunning it.
        char cell[96];
        for (const auto& [before, after] : best) {
            if (NotReplayed(before)) {
                std::snprintf(cell, sizeof cell, " | not replayed");
            } else if (before.Sound() && after.Sound()) {
                std::snprintf(cell, sizeof cell, " | %.2f → %.2f (%.3f)", before.utilisation * 100,
                              after.utilisation * 100, after.utilisation * 100 / goal->bestKnown);
            } else {
                std::snprintf(cell, sizeof cell, " | failed");
                failed = true;
            }
            row += cell;
        }
        std::snprintf(cell, sizeof cell, " | %.2f | %.2f |", goal->bestKnown, goal->goal);
        table.push_back(row + cell);
    }
    std::puts("\nutilisation % before → after the improvement pass (after ÷ best-known)");
    std::puts("\n| instance | insert 0 | insert 1 | insert 2 | own (median) | clever on record | best-known | goal |");
    std::puts("|---|---|---|---|---|---|---|---|");
    for (const std::string& row : table) std::puts(row.c_str());
    // The exit code is 1 when any instance failed to load or any layout was unsound, and 0
    // otherwise.
    return failed ? 1 : 0;
}
