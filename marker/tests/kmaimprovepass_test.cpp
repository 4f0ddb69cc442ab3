// The improvement pass after a greedy fill, and the insert engine's tuning:
// layouts stay sound and get shorter, with fixed attempt counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "marker/engines/kmaimprovepass.h"
#include "marker/engines/kmalayoutcheck.h"
#include "marker/engines/kmamaker_insert.h"
#include "marker/engines/kmarunstate.h"
#include "marker/engines/kmautomarkinfo.h"
#include "marker/engines/kmautomarksink.h"
#include "marker/testing/kmimprovebench.h"
#include "marker/testing/kmrunpython.h"
#include "marker/testing/kmsampleoutlines.h"
#include "marker/testing/kmshapelycases.h"
#include "marker/testing/kmtestmaker.h"
#include "platform/system/kclock.h"
#include "platform/testing/ktestoutput.h"

namespace {

const std::filesystem::path kInstances = VZ_LAY_NESTING_DIR;

// A placed group of one piece per outline (mm), or one group of them all.
void Lay(KMBed& bed, const std::vector<KMOutline>& outlines, bool oneGroup = false) {
    auto group = std::make_unique<KMArrange>();
    for (const KMOutline& outline : outlines) {
        auto piece = std::make_unique<KMMarkEnding>();
        piece->GetOuterOutline() = outline;
        group->Add(std::move(piece));
        if (!oneGroup) {
            bed.AddArrange(std::move(group));
            group = std::make_unique<KMArrange>();
        }
    }
    if (oneGroup) bed.AddArrange(std::move(group));
}

KMOutline Square(int32_t x, int32_t y, int32_t side = 40000) {
    return kmsample::Rect(x, y, x + side, y + side, true);
}

KMOutline Triangle(int32_t x) {
    return kmsample::Outline({{x, 0}, {x + 60000, 0}, {x, 60000}}, true);
}

// Layouts with obvious gaps on a 100 mm fabric: copies slide left onto
// exact contact (the triangles close into a square along their slanted
// sides, which boxes could not), the last ones go into the holes before the
// end, and a group of several pieces stays where it lies.
TEST(KMAImprovePassTest, ClosesGapsAndShortensTheLayout) {
    struct Case {
        const char* name;
        std::vector<KMOutline> single;
        bool turn;
        int64_t before;
        int64_t least;
        int64_t most;
    };
    const Case cases[] = {
        {"squares", {Square(0, 0), Square(100000, 0), Square(200000, 0)}, false, 240000, 80000, 80000},
        {"triangles",
         {Triangle(0),
          kmsample::Outline({{160000, 0}, {160000, 60000}, {100000, 60000}}, true)},
         false,
         160000,
         60000,
         60100},
        // Alike, one only leans on the other's slanted side; one turned a
        // half turn closes the square.
        {"alike triangles", {Triangle(0), Triangle(100000)}, false, 160000, 80000, 80100},
        {"turned triangle", {Triangle(0), Triangle(100000)}, true, 160000, 60000, 60100},
        {"nothing laid", {}, true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        KMBed bed;
        Lay(bed, c.single);
        KMAImprovePass pass(bed, 100000);
        KMAImprovePass::Settings settings;
        settings.attempts = 20;
        settings.turn = c.turn;
        const KMAImprovePass::Result result = pass.Run(settings, KClock::System());
        EXPECT_EQ(result.lengthBefore, c.before) << c.name;
        EXPECT_GE(result.lengthAfter, c.least) << c.name;
        EXPECT_LE(result.lengthAfter, c.most) << c.name;
        EXPECT_EQ(result.attempts, 20) << c.name;
        // The groups were moved to where the pass left them.
        EXPECT_EQ(static_cast<int64_t>(bed.ComputerLenA() * 1000 + 0.5), result.lengthAfter) << c.name;
        EXPECT_EQ(KMALayoutCheck::CheckBed(bed, -1, 100000), std::vector<std::string>{}) << c.name;
    }
    // The group of several pieces kept its place; the lone square went to
    // the start.
    KMBed bed;
    Lay(bed, {Square(100000, 0)});
    Lay(bed, {Square(300000, 0), Square(300000, 50000)}, true);
    KMAImprovePass::Settings settings;
    settings.attempts = 5;
    EXPECT_EQ(KMAImprovePass(bed, 100000).Run(settings, KClock::System()).lengthAfter, 340000);
    int32_t l = 0, t = 0, r = 0, b = 0;
    bed.GetArrange()[0]->_Rect(l, t, r, b);
    EXPECT_EQ(l, 0);
    bed.GetArrange()[1]->_Rect(l, t, r, b);
    EXPECT_EQ(l, 300000);
}

// Removing, putting back and the neighbours of a box.
TEST(KMAImprovePassTest, LayoutCheckTakesOutlinesOutAndBack) {
    KMALayoutCheck check(-1, 100000);
    const int a = check.Add(Square(0, 0));
    const int b = check.Add(Square(250000, 0));
    std::vector<int> near;
    check.Near(30000, 0, 260000, 10000, near);
    EXPECT_EQ(near.size(), 2u);
    check.Near(50000, 0, 200000, 10000, near);
    EXPECT_TRUE(near.empty());
    EXPECT_TRUE(check.Overlaps(Square(10000, 10000)));
    check.Remove(a);
    EXPECT_FALSE(check.Overlaps(Square(10000, 10000)));
    check.Near(0, 0, 40000, 40000, near);
    EXPECT_TRUE(near.empty());
    check.Put(a, Square(120000, 0));
    EXPECT_FALSE(check.Overlaps(Square(10000, 10000)));
    EXPECT_TRUE(check.Overlaps(Square(130000, 10000)));
    check.Near(100000, 0, 300000, 10000, near);
    std::sort(near.begin(), near.end());
    EXPECT_EQ(near, (std::vector<int>{a, b}));
}

class KMInsertTuningTest : public ::testing::Test {
protected:
    void SetUp() override { m_controller = std::make_unique<KMTestMaker>("vzlay-improve"); }
    KMBed& Bed() { return m_controller->Bed(); }
    void AddSource(int32_t w, int32_t h) {
        if (Bed().GetFile().empty()) {
            auto file = std::make_unique<KMFile>();
            file->Add(std::make_unique<KMPatternGroup>());
            Bed().AddFile(std::move(file));
        }
        auto piece = std::make_unique<KMMarkEnding>();
        // A right triangle: a turned copy differs.
        piece->GetOuterOutline() = kmsample::Outline({{0, 0}, {w * 1000, 0}, {0, h * 1000}}, true);
        piece->SetLDouble(1);
        piece->SetRDouble(0);
        auto pattern = std::make_unique<KMPattern>();
        pattern->Add(std::move(piece));
        Bed().GetFile()[0]->GetAt(0)->Add(std::move(pattern));
    }
    std::unique_ptr<KMTestMaker> m_controller;
};

class Recorder : public KMAutoMarkSink {
public:
    void OnAutoMarkUpdate(const KMAutoMarkInfo& info) override {
        if (!info.IsEnd()) infos.push_back(info);
    }
    std::vector<KMAutoMarkInfo> infos;
};

// The order puts the long piece or the wide one first; the turn setting
// overrides the layer's.
TEST_F(KMInsertTuningTest, OrderAndTurnAreSettings) {
    Bed().GetBedInfo().SetLength(1000);
    Bed().GetMaterial().SetMatWidth(200);
    AddSource(120, 20);
    AddSource(20, 150);
    KMMarkEnding* wide = Bed().FindFMarkEnding(0);
    KMMarkEnding* tall = Bed().FindFMarkEnding(1);
    struct Case {
        KMAMaker_Insert::Order order;
        int trans180;
        KMMarkEnding* first;
        int32_t turned;
    };
    const Case cases[] = {{KMAMaker_Insert::Order::kLength, -1, wide, 0},
                          {KMAMaker_Insert::Order::kWidth, -1, tall, 0},
                          {KMAMaker_Insert::Order::kArea, 1, tall, 1},
                          {KMAMaker_Insert::Order::kBox, 0, tall, 0}};
    m_controller->maker->GetLayer()->SetTRANS180(0);
    for (const Case& c : cases) {
        Recorder sink;
        KMARunState state;
        KMAMaker_Insert engine(sink, *m_controller->maker, state, 1, {c.order, c.trans180});
        engine.Run();
        ASSERT_EQ(sink.infos.size(), 2u);
        EXPECT_EQ(sink.infos[0].piece, c.first) << kmbench::OrderName(c.order);
        EXPECT_EQ(sink.infos[0].rotate180, c.turned) << kmbench::OrderName(c.order);
    }
}

// Each engine's layout of the instance improved: every copy placed, no
// overlap, inside the bed, never longer; shapely agrees on the written
// layout; the same seed gives the same layout.
void ExpectSoundImprovements(KMaker& maker, const std::string& name) {
    KMStripInstance instance;
    std::string error;
    ASSERT_TRUE(instance.Load(kInstances / "instances" / (name + ".json"), error)) << error;
    KMNestBench bench(maker, instance);
    KMAImprovePass::Settings improve;
    improve.attempts = 10;
    improve.seed = 3;
    improve.turn = instance.IsTurnable();
    const KMAMaker_Insert::Settings insert{KMAMaker_Insert::Order::kPart, instance.IsTurnable() ? 1 : 0};
    std::vector<int32_t> firstLefts;
    for (int run = 0; run < 2; ++run) {
        const KMNestBench::Run before = kmbench::Insert(bench, maker, 1, insert);
        EXPECT_TRUE(before.Sound()) << name << " " << before.engine << ": " << before.faults.front();
        const KMNestBench::Run after = kmbench::Improve(bench, improve, before.engine);
        EXPECT_TRUE(after.Sound()) << name << " " << after.engine << ": " << after.faults.front();
        EXPECT_LE(after.length, before.length) << name << " " << after.engine;
        std::vector<int32_t> lefts;
        for (const auto& group : bench.Bed().GetArrange()) {
            int32_t l = 0, t = 0, r = 0, b = 0;
            group->_Rect(l, t, r, b);
            lefts.push_back(l);
        }
        if (run == 0) {
            firstLefts = lefts;
        } else {
            EXPECT_EQ(lefts, firstLefts) << name << ": the same seed, another layout";
        }
    }
    KNestSearch::Settings settings;
    settings.attempts = 1;
    settings.threads = 1;
    settings.turn = instance.IsTurnable() ? 1800 : 0;
    const KMNestBench::Run nest = bench.Nest(settings);
    const KMNestBench::Run after = kmbench::Improve(bench, improve, nest.engine);
    EXPECT_TRUE(after.Sound()) << name << " " << after.engine << ": " << after.faults.front();
    EXPECT_LE(after.length, nest.length) << name;
    const auto cases = TestOutputDir() / ("improvepass_" + name + ".txt");
    ASSERT_TRUE(kmsample::WriteLayoutCases(cases.string(), bench.Bed(), -1, 1500000));
    const std::string answer = kmsample::RunPython(VZ_LAY_SHAPELY_CHECK, "'" + cases.string() + "'");
    EXPECT_EQ(answer.rfind("OK", 0), 0u) << name << ": " << answer;
}

class KMImproveInstanceTest : public ::testing::TestWithParam<const char*> {};

TEST_P(KMImproveInstanceTest, ImprovedLayoutsStaySound) {
    if (!std::filesystem::exists(kInstances / "instances")) GTEST_SKIP() << "no instances";
    KMTestMaker controller("vzlay-improve");
    ExpectSoundImprovements(*controller.maker, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Instances, KMImproveInstanceTest, ::testing::Values("dagli", "shapes0"));

}  // namespace
