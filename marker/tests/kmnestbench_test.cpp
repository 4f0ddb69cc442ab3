// The nesting engines on the strip-packing instances, with fixed attempt
// counts instead of time: every layout passes the exact check.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>

#include "marker/testing/kmnestbench.h"
#include "marker/testing/kmrunpython.h"
#include "marker/testing/kmshapelycases.h"
#include "marker/testing/kmtestmaker.h"
#include "platform/testing/klocaletest.h"
#include "platform/testing/ktestoutput.h"

namespace {

// The instance root comes from a build definition.
const std::filesystem::path kInstances = VZ_LAY_NESTING_DIR;

class KMNestBenchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test is skipped, not failed, when the instance data is absent. In that case the
        // maker is never built.
        if (!std::filesystem::exists(kInstances / "instances")) GTEST_SKIP() << "no instances";
        m_controller = std::make_unique<KMTestMaker>("vzlay-nestbench");
    }
    KMStripInstance Load(const std::string& name) {
        KMStripInstance instance;
        std::string error;
        EXPECT_TRUE(instance.Load(kInstances / "instances" / (name + ".json"), error)) << error;
        return instance;
    }
    // Reads the best-known placements for an instance from a file named after it.
    std::vector<KMStripInstance::Placement> Records(const std::string& name) {
        std::vector<KMStripInstance::Placement> placements;
        std::string error;
        EXPECT_TRUE(KMStripInstance::LoadRecords(
            kInstances / "records" / ("sparrow_best_" + name + ".json"), placements, error))
            << error;
        return placements;
    }
    std::unique_ptr<KMTestMaker> m_controller;
};

TEST_F(KMNestBenchTest, ConverterKeepsScaleCountsAndArea) {
    struct Case {
        const char* name;
        double strip;
        int items;
        int copies;
        bool turnable;
    };
    const Case cases[] = {{"albano", 4900, 8, 24, true},    {"dagli", 60, 10, 30, true},
                          {"shirts", 40, 8, 99, true},      {"swim", 5752, 10, 48, true},
                          {"trousers", 79, 17, 64, true},   {"shapes0", 40.004, 4, 43, false},
                          {"shapes1", 40.004, 4, 43, true}};
    for (const Case& c : cases) {
        const KMStripInstance instance = Load(c.name);
        // The scale maps the strip width onto material width 1500, so dagli's 60 gives a scale of
        // 25.
        EXPECT_DOUBLE_EQ(instance.GetScale(), 1500 / c.strip) << c.name;
        EXPECT_EQ(instance.IsTurnable(), c.turnable) << c.name;
        KMBed bed;
        instance.FillBed(bed);
        std::vector<KMMarkEnding*> pieces;
        bed.GetFMakerendingA(pieces);
        ASSERT_EQ(static_cast<int>(pieces.size()), c.items) << c.name;
        int copies = 0;
        double area = 0;
        for (KMMarkEnding* piece : pieces) {
            copies += piece->GetLDouble();
            EXPECT_EQ(piece->GetRDouble(), 0);
            KMOutline& outline = piece->GetOuterOutline();
            // The box and area caches are refreshed before reading. Each converted piece must
            // start at the origin and have no reversed copies.
            outline._InitRect();
            outline._InitArea();
            EXPECT_EQ(outline.m_left, 0);
            EXPECT_EQ(outline.m_top, 0);
            area += outline.m_area * piece->GetLDouble();
        }
        EXPECT_EQ(copies, c.copies) << c.name;
        // Area scales with the square of the scale. Counting every copy, the pieces must match the
        // instance's area to within a relative 1e-4.
        const double want = instance.GetArea() * instance.GetScale() * instance.GetScale();
        EXPECT_NEAR(area / want, 1, 1e-4) << c.name;
        EXPECT_DOUBLE_EQ(bed.GetMaterial().GetMatWidth(), 1500);
    }
}

TEST_F(KMNestBenchTest, BestKnownAlbanoReplaysSoundAtItsUtilisation) {
    const KMStripInstance instance = Load("albano");
    KMNestBench bench(*m_controller->maker, instance);
    bench.ResetBed();
    // An empty fault list means every record was laid.
    EXPECT_EQ(instance.LayRecords(bench.Bed(), Records("albano")), std::vector<std::string>{});
    const KMNestBench::Run run = bench.Measure("record");
    EXPECT_TRUE(run.Sound()) << run.faults.front();
    // The utilisation is a fraction, so 89.82 percent appears as 0.8982.
    EXPECT_NEAR(run.utilisation * 100, 89.82, 0.01);
}

// A turn the bed cannot take is named the same in every locale.
TEST_F(KMNestBenchTest, UnsupportedTurnNamedWithAPoint) {
    const KMStripInstance instance = Load("albano");
    KMNestBench bench(*m_controller->maker, instance);
    bench.ResetBed();
    // ok() checks that the comma-decimal locale could be set. Under it, the fault text must still
    // print 90.5 with a point.
    KScopedLocale locale(kCommaDecimalLocale);
    ASSERT_TRUE(locale.ok());
    const std::vector<std::string> faults = instance.LayRecords(bench.Bed(), {{0, 90.5, 0, 0}});
    ASSERT_FALSE(faults.empty());
    EXPECT_EQ(faults.front(), "a turn of 90.5 degrees");
}

// Each engine on the instance: every copy placed, no overlap, inside the
// bed, and shapely agrees on the last layout.
void ExpectSoundRuns(KMaker& maker, const KMStripInstance& instance,
                     const std::vector<KMStripInstance::Placement>& records) {
    const std::string name = instance.GetName();
    {
        KMNestBench bench(maker, instance);
        std::vector<KMNestBench::Run> runs;
        // Insert runs in modes 0, 1 and 2, with turning on only when the instance allows it.
        for (const int mode : {0, 1, 2}) runs.push_back(bench.Insert(mode, instance.IsTurnable() ? 1 : 0));
        KNestSearch::Settings settings;
        settings.attempts = 1;
        settings.threads = 2;
        // A turn setting of 1800 is used for turnable instances and 0 otherwise.
        settings.turn = instance.IsTurnable() ? 1800 : 0;
        runs.push_back(bench.Nest(settings));
        const auto cases = TestOutputDir() / ("nestbench_" + name + ".txt");
        // The last layout is written out and checked by the Python shapely script. rfind with
        // position 0 tests only whether the answer starts with OK.
        ASSERT_TRUE(kmsample::WriteLayoutCases(cases.string(), bench.Bed(), -1, 1500000));
        const std::string answer = kmsample::RunPython(VZ_LAY_SHAPELY_CHECK, "'" + cases.string() + "'");
        EXPECT_EQ(answer.rfind("OK", 0), 0u) << name << ": " << answer;
        const KMNestBench::Run clever =
            bench.Clever(records, TestOutputDir() / ("nestbench_" + name + ".kmd"));
        // A record that rounding leaves overlapping is reported, not replayed.
        if (clever.faults.empty() || clever.faults.front().rfind("record:", 0) != 0) runs.push_back(clever);
        for (const KMNestBench::Run& run : runs) {
            EXPECT_TRUE(run.Sound()) << name << " " << run.engine << ": " << run.faults.front();
            // Every engine must place something sensible: utilisation must be above 0.3 and no
            // more than 1.
            EXPECT_GT(run.utilisation, 0.3) << name << " " << run.engine;
            EXPECT_LE(run.utilisation, 1) << name << " " << run.engine;
        }
    }
}

TEST_F(KMNestBenchTest, EveryEnginePassesTheExactCheckOnDagli) {
    ExpectSoundRuns(*m_controller->maker, Load("dagli"), Records("dagli"));
}

TEST_F(KMNestBenchTest, EveryEnginePassesTheExactCheckOnShapes0) {
    ExpectSoundRuns(*m_controller->maker, Load("shapes0"), Records("shapes0"));
}

// The own engine's tuning (copy orders, seeded jitter, cross-sections)
// on the most concave instance: every copy placed soundly, and shapely
// agrees.
TEST_F(KMNestBenchTest, TunedOwnEnginePassesTheExactCheck) {
    const KMStripInstance instance = Load("swim");
    KMNestBench bench(*m_controller->maker, instance);
    KNestSearch::Settings settings;
    settings.attempts = 2;
    settings.threads = 2;
    settings.turn = 1800;
    settings.orders = {KNestEngine::OrderKey::kWidth, KNestEngine::OrderKey::kLength,
                       KNestEngine::OrderKey::kBox, KNestEngine::OrderKey::kArea};
    settings.jitter = 0.5;
    settings.crossSections = true;
    // One run with two attempts on two threads combines the four copy orders, jitter of 0.5 and
    // cross-sections.
    const KMNestBench::Run run = bench.Nest(settings);
    EXPECT_TRUE(run.Sound()) << run.faults.front();
    EXPECT_GT(run.utilisation, 0.3);
    const auto cases = TestOutputDir() / "nestbench_tuned_swim.txt";
    // The layout is written out and checked by the same shapely script, whose answer must again
    // start with OK.
    ASSERT_TRUE(kmsample::WriteLayoutCases(cases.string(), bench.Bed(), -1, 1500000));
    const std::string answer =
        kmsample::RunPython(VZ_LAY_SHAPELY_CHECK, "'" + cases.string() + "'");
    EXPECT_EQ(answer.rfind("OK", 0), 0u) << answer;
}

}  // namespace
