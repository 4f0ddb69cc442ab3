// The marker program's own nesting engine, its task and its result dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "core/draw/kdc2.h"
#include "core/widgets/view/kviewwidget.h"
#include "marker/engines/kmalayoutcheck.h"
#include "marker/engines/kmautomarksink.h"
#include "marker/engines/knestengine.h"
#include "marker/engines/knestresultpresenter.h"
#include "marker/engines/knestsearch.h"
#include "marker/engines/knesttask.h"
#include "marker/model/layer/kmundomanage.h"
#include "marker/testing/kmrunpython.h"
#include "marker/testing/kmsampleoutlines.h"
#include "marker/testing/kmshapelycases.h"
#include "marker/testing/kmtestmaker.h"
#include "marker/view/kmscrollview.h"
#include "marker/widgets/kmqtplacementsink.h"
#include "marker/widgets/knestresultdlg.h"
#include "platform/surface/ksurface.h"
#include "platform/ui/kcommandguard.h"
#include "platform/testing/kallocationfailure.h"
#include "platform/testing/kfakeclock.h"
#include "platform/testing/krecordingprompt.h"
#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwidgettestapplication.h"
#include "platform/widgets/kcontrolid.h"

namespace {

using namespace std::chrono_literals;
using P = KNestResultPresenter;

// Lays nothing of the other engines; the nest task uses Apply alone.
struct ApplySink : KMAutoMarkSink {
    void OnAutoMarkUpdate(const KMAutoMarkInfo&) override {}
};

// Each test gets a fresh maker whose bed is 3000 long and whose material is 300 wide. It also gets
// two engines that the task and the tests both drive, a fake clock that moves only when Advance is
// called, and the sink. The width 300 matches the 300000 that CheckBed receives, since outline
// points are stored at 1000 per mm.
class KNestTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SetUp runs before every test, so each test starts from an empty bed with no file.
        m_controller = std::make_unique<KMTestMaker>("vzlay-nest");
        Bed().GetBedInfo().SetLength(3000);
        Bed().GetMaterial().SetMatWidth(300);
    }
    KMaker& Maker() { return *m_controller->maker; }
    KMBed& Bed() { return m_controller->Bed(); }

    // A source piece with the outline (mm) wanted left and right times.
    KMMarkEnding* AddSource(const std::string& name, std::vector<std::pair<int32_t, int32_t>> mm,
                            int left, int right) {
        // Only the first call creates the file and its one pattern group. Later calls add their
        // pattern to file 0, group 0, so all sources of a test share that group.
        if (Bed().GetFile().empty()) {
            auto file = std::make_unique<KMFile>();
            file->Add(std::make_unique<KMPatternGroup>());
            Bed().AddFile(std::move(file));
        }
        auto piece = std::make_unique<KMMarkEnding>();
        piece->SetName(name);
        KMOutline& outline = piece->GetOuterOutline();
        // Somewhere away from the origin: the collection moves it.
        for (const auto& [x, y] : mm) outline.AddPoint(x * 1000 + 77000, y * 1000 - 5000);
        outline._InitRect();
        piece->SetLDouble(left);
        piece->SetRDouble(right);
        // The raw pointer is taken before the move; after the move the bed owns the piece, and the
        // pointer stays valid while the bed holds it.
        KMMarkEnding* raw = piece.get();
        auto pattern = std::make_unique<KMPattern>();
        pattern->Add(std::move(piece));
        Bed().GetFile()[0]->GetAt(0)->Add(std::move(pattern));
        return raw;
    }
    // Triangles, an L and boxes, with right copies.
    void AddMixedSources() {
        // The left and right counts add up to 3+2 + 2+2 + 4+0 + 1+1 = 15, which is the total
        // Collect must return for these sources.
        AddSource("三角", {{0, 0}, {90, 0}, {0, 70}}, 3, 2);
        AddSource("曲尺", {{0, 0}, {80, 0}, {80, 20}, {25, 20}, {25, 60}, {0, 60}}, 2, 2);
        AddSource("方", {{0, 0}, {40, 0}, {40, 33}, {0, 33}}, 4, 0);
        AddSource("长", {{0, 0}, {150, 0}, {150, 15}, {0, 15}}, 1, 1);
    }
    // Our exact check and shapely's on what lies on the bed.
    void ExpectSoundLayout(const std::string& name) {
        // CheckBed returns a list of messages, and an empty list is the pass condition; the name
        // tags any failure with the layout it came from.
        EXPECT_EQ(KMALayoutCheck::CheckBed(Bed(), -1, 300000), std::vector<std::string>{}) << name;
        const auto cases = TestOutputDir() / ("nest_" + name + ".txt");
        // The cases file goes to the test output directory, and its path is handed to the Python
        // script quoted as a string literal.
        ASSERT_TRUE(kmsample::WriteLayoutCases(cases.string(), Bed(), -1, 300000));
        const std::string answer = kmsample::RunPython(VZ_LAY_SHAPELY_CHECK, "'" + cases.string() + "'");
        // rfind with position 0 checks that the script's answer starts with OK; otherwise the
        // whole answer is printed.
        EXPECT_EQ(answer.rfind("OK", 0), 0u) << name << ": " << answer;
    }
    void WriteBedPng(const std::string& name) {
        KSurface surface(1000, 320);
        KDC2 dc(&surface);
        dc.SetKDC2Paramer(10, 10, 1);
        Bed().Draw(&dc, true, false, Bed().GetPutOutControl());
        // The PNG is only written out; nothing compares it, and a failed save fails the test.
        EXPECT_TRUE(surface.SavePng((TestOutputDir() / (name + ".png")).string()));
    }

    std::unique_ptr<KMTestMaker> m_controller;
    // Both engines are handed to every KNestTask made here. The tests also call them directly
    // after Collect has filled them.
    KNestEngine m_first;
    KNestEngine m_second;
    KFakeClock m_clock;
    ApplySink m_sink;
};

// Seeds 0, 1 and 99 each read a fixed row of the weight table. The three fractions are compared
// with DOUBLE_EQ and the window exactly. The style name is compared exactly as the engine spells
// it.
TEST_F(KNestTest, WeightTablesAndGenerator) {
    struct Case {
        int k;
        KNestEngine::Weights want;
    };
    const Case cases[] = {{0, {0.6, 3 / 7.0, 2 / 9.0, 58}},
                          {1, {0.0, 1 / 7.0, 5 / 9.0, 385}},
                          {99, {0.4, 6 / 7.0, 3 / 9.0, 387}}};
    for (const Case& c : cases) {
        const KNestEngine::Weights& got = m_first.GetWeights(c.k);
        EXPECT_DOUBLE_EQ(got.growth, c.want.growth) << c.k;
        EXPECT_DOUBLE_EQ(got.width, c.want.width) << c.k;
        EXPECT_DOUBLE_EQ(got.area, c.want.area) << c.k;
        EXPECT_EQ(got.window, c.want.window) << c.k;
    }
    EXPECT_EQ(m_first.GetStyleName(), "UnkownStyle");
}

TEST_F(KNestTest, SinglePassPlacesLargestFirstAndLaysASoundBed) {
    AddMixedSources();
    KNestTask task(m_sink, Maker(), &Bed(), m_first, m_second, m_clock);
    // Collect fills the engines with one entry per copy: 15 for the mixed sources.
    ASSERT_EQ(task.Collect(), 15);
    std::vector<int64_t> areas;
    // The callback records each piece's area in the order the engine places them, so the loop
    // below can check the order is non-increasing.
    m_first.SetOnPlaced([&](const KNestPiece& piece) { areas.push_back(piece.area); });
    m_first.Run(0, 0, 1);
    ASSERT_EQ(areas.size(), 15u);
    for (size_t i = 1; i < areas.size(); ++i) EXPECT_GE(areas[i - 1], areas[i]) << i;
    EXPECT_GT(m_first.GetResult(0), 0);
    // GetResult(0) must equal ComputeUtilisation recomputed from the placed pieces.
    EXPECT_DOUBLE_EQ(m_first.GetResult(0), m_first.ComputeUtilisation());
    // Nothing for a seed past 99.
    m_second.Run(100, 0, 2);
    EXPECT_EQ(m_second.GetUsedLength(), 0);

    // The task without a dialog: the single pass ends the run.
    KMUndoManage undo(Maker());
    Maker().SetUndoManage(&undo);
    task.SetTurn(1800);
    // Start returns false if the run cannot begin. Wait blocks until the run has ended, so the bed
    // can be read safely after it.
    ASSERT_TRUE(task.Start());
    task.Wait();
    Maker().SetUndoManage(nullptr);
    EXPECT_TRUE(undo._CanUndo());
    EXPECT_FALSE(Bed().GetArrange().empty());
    ExpectSoundLayout("single");
    WriteBedPng("nest_single");
}

TEST_F(KNestTest, AttemptsAreRepeatableAndRightCopiesKeepTheirGeometry) {
    AddMixedSources();
    P presenter(nullptr);
    // Each of the two runs records x and y for every laid group, plus its left flag, reverse flag
    // and rotation scaled by 1e6. Equal vectors mean that the same seeds give the same layout.
    std::vector<std::vector<int32_t>> runs[2];
    for (auto& run : runs) {
        KNestTask task(m_sink, Maker(), &Bed(), m_first, m_second, m_clock);
        task.SetDialog(&presenter);
        // With a dialog set, the task makes several attempts; the limit of 4 is what GetAttempts
        // must report when it ends.
        task.SetAttemptLimit(4);
        task.SetTurn(1800);
        ASSERT_TRUE(task.Start());
        task.Wait();
        EXPECT_EQ(task.GetAttempts(), 4);
        ASSERT_EQ(Bed().GetArrange().size(), 15u);
        for (const auto& group : Bed().GetArrange()) {
            const KMOutline& o = group->GetAt(0)->GetOuterOutline();
            run.push_back(o.x);
            run.push_back(o.y);
            run.push_back({group->GetPATLeft(), group->GetPATRev(),
                           static_cast<int32_t>(group->GetRotateA() * 1e6)});
        }
    }
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_EQ(presenter.GetRows().size(), 8u);
    EXPECT_EQ(presenter.GetRows()[0].number, "第1次");
    EXPECT_EQ(presenter.GetRows()[0].length.rfind("长度", 0), 0u);
    ExpectSoundLayout("attempts");
    WriteBedPng("nest_attempts");

    // Rebuilt from their sources, right and turned copies stay where and
    // as they were laid.
    int rights = 0;
    for (const auto& group : Bed().GetArrange()) {
        KMOutline before = group->GetAt(0)->GetOuterOutline();
        before._InitRect();
        // UpdateMarkEndingData rebuilds the copy from its source piece. Each vertex may then move
        // by at most 2 units, so mirrored and turned copies keep their placed geometry.
        ASSERT_TRUE(group->UpdateMarkEndingData());
        KMOutline after = group->GetAt(0)->GetOuterOutline();
        after._InitRect();
        rights += group->GetPATLeft() ? 0 : 1;
        ASSERT_EQ(before.GetPointCount(), after.GetPointCount());
        for (int v = 0; v < before.GetPointCount(); ++v) {
            EXPECT_NEAR(before.x[v], after.x[v], 2) << v;
            EXPECT_NEAR(before.y[v], after.y[v], 2) << v;
        }
    }
    // At least one right copy must have been checked, or the loop above would prove nothing about
    // mirrored pieces.
    EXPECT_GT(rights, 0);
}

TEST_F(KNestTest, ASingleCopyPlacesNothingAndLimitZeroEndsAtTheMinute) {
    AddSource("方", {{0, 0}, {40, 0}, {40, 33}, {0, 33}}, 1, 0);
    P presenter(nullptr);
    KNestTask task(m_sink, Maker(), &Bed(), m_first, m_second, m_clock);
    task.SetDialog(&presenter);
    // A limit of 0 does not stop the run at once. The steps below show that it still runs after 59
    // fake seconds and ends when the clock reaches 60.
    task.SetTimeLimit(0);
    ASSERT_TRUE(task.Start());
    auto rows = [&] {
        size_t n = 0;
        // The row count is read through the sink's Apply, the same path the task uses to reach the
        // presenter.
        m_sink.Apply([&] { n = presenter.GetRows().size(); });
        return n;
    };
    while (rows() < 3) std::this_thread::sleep_for(1ms);
    m_clock.Advance(59s);
    const size_t before = rows();
    while (rows() < before + 3) std::this_thread::sleep_for(1ms);
    EXPECT_TRUE(task.IsRunning());
    // The last second takes the fake clock to 60 s, which ends the run, so Wait returns.
    m_clock.Advance(1s);
    task.Wait();
    EXPECT_FALSE(task.IsRunning());
    // With a single copy, no attempt lays anything, and the last row reports a utilisation of
    // zero.
    EXPECT_TRUE(Bed().GetArrange().empty());
    EXPECT_EQ(presenter.GetRows().back().utilisation, "利用率0.000 %");
}

TEST_F(KNestTest, TallerThanTheFabricIsSkippedAndTheRestPlaced) {
    // At 400 tall, this piece cannot fit across the 300-wide fabric.
    AddSource("高", {{0, 0}, {50, 0}, {50, 400}, {0, 400}}, 1, 0);
    AddSource("方", {{0, 0}, {40, 0}, {40, 33}, {0, 33}}, 3, 0);
    KNestTask task(m_sink, Maker(), &Bed(), m_first, m_second, m_clock);
    // 1 + 3 copies. Pieces are listed largest area first, so the tall piece (50 × 400) is at index
    // 0, ahead of the 40 × 33 squares.
    ASSERT_EQ(task.Collect(), 4);
    m_first.Run(0, 0, 1);
    int placed = 0;
    for (const KNestPiece& piece : m_first.GetPieces()) placed += piece.IsPlaced() ? 1 : 0;
    EXPECT_EQ(placed, 3);
    EXPECT_FALSE(m_first.GetPieces()[0].IsPlaced());
}

// What the single pass and the first attempts come to on the mixed
// sources, by the engine's own steps: the tuning the searches may switch on
// must leave these alone.
TEST_F(KNestTest, DefaultRunsKeepTheirLayouts) {
    AddMixedSources();
    KNestTask task(m_sink, Maker(), &Bed(), m_first, m_second, m_clock);
    ASSERT_EQ(task.Collect(), 15);
    std::vector<int64_t> lengths;
    // The first entry is the single pass on m_first; the eight that follow are seeds 0–3 on
    // m_second, first with turn 0 and then with turn 1800.
    m_first.Run(0, 0, 1);
    lengths.push_back(m_first.GetUsedLength());
    for (const int turn : {0, 1800}) {
        for (int seed = 0; seed < 4; ++seed) {
            // ResetPlacement clears the previous run's positions, so each seed starts from an
            // empty bed while the collected pieces stay.
            m_second.ResetPlacement();
            m_second.Run(seed, turn, 2);
            lengths.push_back(m_second.GetUsedLength());
        }
    }
    // Lengths are in stored units, at 1000 per mm, so 240000 is 240 mm of bed.
    EXPECT_EQ(lengths, (std::vector<int64_t>{240000, 187000, 240000, 235000, 187000, 260000, 240000,
                                              240000, 260000}));
}

TEST_F(KNestTest, ReorderKeepsEachCopyWithItsShape) {
    AddMixedSources();
    KNestTask task(m_sink, Maker(), &Bed(), m_first, m_second, m_clock);
    ASSERT_EQ(task.Collect(), 15);
    using Key = KNestEngine::OrderKey;
    struct Case {
        Key key;
        double (*value)(const KNestPiece&);
    };
    // Each key is checked against the field its order follows, as the engine defines it: kLength
    // sorts by width, kWidth by height, and kBox by width times height.
    const Case cases[] = {
        {Key::kArea, [](const KNestPiece& p) { return static_cast<double>(p.area); }},
        {Key::kLength, [](const KNestPiece& p) { return static_cast<double>(p.width); }},
        {Key::kWidth, [](const KNestPiece& p) { return static_cast<double>(p.height); }},
        {Key::kBox, [](const KNestPiece& p) { return static_cast<double>(p.width) * p.height; }},
    };
    for (const Case& c : cases) {
        // Each case copies m_first, so every reorder starts from the same collected state and no
        // case affects the next.
        KNestEngine engine = m_first;
        // A second argument of 0 asks for no jitter, so the order must be strictly non-increasing
        // by the key. The seed 7 then has no effect on that check.
        engine.Reorder(c.key, 0, 7);
        for (int i = 0; i < engine.GetCount(); ++i) {
            const KNestPiece& piece = engine.GetPieces()[i];
            if (i > 0) EXPECT_GE(c.value(engine.GetPieces()[i - 1]), c.value(piece)) << i;
            // The copy's outline is still its own.
            KMOutline outline = engine.PlacedOutline(i);
            outline._InitArea();
            // m_area is in mm², the record in 0.01 mm².
            EXPECT_NEAR(std::fabs(outline.m_area) * 100, static_cast<double>(piece.area), 1) << i;
            EXPECT_EQ(outline.m_right - outline.m_left, piece.width) << i;
        }
    }
    // A seeded jitter repeats with its seed and moves copies with another.
    auto order = [&](uint32_t seed) {
        KNestEngine engine = m_first;
        // A second argument of 1 turns on the seeded jitter. The sequence of first values then
        // shows where each copy ended up.
        engine.Reorder(Key::kArea, 1, seed);
        std::vector<int32_t> firsts;
        for (const KNestPiece& piece : engine.GetPieces()) firsts.push_back(piece.first);
        return firsts;
    };
    EXPECT_EQ(order(3), order(3));
    // Seeds 3 and 4 must give different orders, or the jitter would not be moving anything.
    EXPECT_NE(order(3), order(4));
}

TEST_F(KNestTest, CrossSectionsLetCopiesIntoAHollowAndStaySound) {
    // A U across the whole fabric, open at one edge: its hollow, 80 by 240
    // mm, takes the three squares once strips hold runs, not whole widths.
    AddSource("U",
              {{0, 0}, {200, 0}, {200, 300}, {140, 300}, {140, 60}, {60, 60}, {60, 300}, {0, 300}},
              1, 0);
    AddSource("方", {{0, 0}, {60, 0}, {60, 60}, {0, 60}}, 3, 0);
    KNestTask task(m_sink, Maker(), &Bed(), m_first, m_second, m_clock);
    ASSERT_EQ(task.Collect(), 4);
    int64_t lengths[2] = {};
    int inside[2] = {};
    // Both searches run on the same collected engine and are laid on the same bed, one after the
    // other. The array slot is chosen by the bool: 0 for strips and 1 for sections.
    for (const bool sections : {false, true}) {
        KNestSearch::Settings settings;
        settings.attempts = 4;
        settings.crossSections = sections;
        const KNestSearch::Result result = KNestSearch::Run(m_first, settings, m_clock);
        // LayResult puts the best engine's placement on the bed. The four groups counted next are
        // the U and its three squares.
        task.LayResult(result.best);
        ASSERT_EQ(Bed().GetArrange().size(), 4u);
        ExpectSoundLayout(sections ? "sections" : "strips");
        WriteBedPng(sections ? "nest_sections" : "nest_strips");
        lengths[sections] = result.best.GetUsedLength();
        const KNestPiece& u = result.best.GetPieces()[0];
        for (const KNestPiece& piece : result.best.GetPieces()) {
            // A square counts as inside when its x range lies within the U's x range, which is
            // only possible if it sits in the hollow.
            const bool within = piece.x >= u.x && piece.x + piece.width <= u.x + u.width;
            inside[sections] += &piece != &u && within ? 1 : 0;
        }
    }
    EXPECT_EQ(inside[0], 0);
    // Without sections, the squares go after the U: 200 + 60 = 260 mm, with the three 60 mm
    // squares stacked in one 180 mm column.
    EXPECT_EQ(lengths[0], 260000);
    EXPECT_EQ(inside[1], 3);
    // With sections, all three squares fit in the 80 × 240 hollow, so the length is the U's own
    // 200 mm.
    EXPECT_EQ(lengths[1], 200000);
}

// A clock that makes memory run out on every thread but the test's own
// after `allowed` allocations, from the thread's first look at the time on:
// the task's workers look before their first pass.
class StarvingClock : public KFakeClock {
public:
    explicit StarvingClock(size_t allowed) : m_allowed(allowed) {}
    std::chrono::steady_clock::time_point Now() override {
        // Because the variable is thread_local, each worker arms its own failure object on its
        // first call to Now() and keeps it for the rest of that thread's life. The test thread is
        // never armed.
        thread_local std::unique_ptr<KAllocationFailure> armed;
        if (!armed && std::this_thread::get_id() != m_test) {
            armed = std::make_unique<KAllocationFailure>(m_allowed);
        }
        return KFakeClock::Now();
    }

private:
    size_t m_allowed;
    // The default initializer runs in the constructor, so it captures the thread that creates the
    // clock: the test's thread.
    std::thread::id m_test = std::this_thread::get_id();
};

// Memory running out on the task's workers ends the run, not the program:
// what the run laid is taken off the bed again and the user told once.
TEST_F(KNestTest, RunningOutOfMemoryOnAWorkerEndsTheRun) {
    if (!KAllocationFailure::Available()) GTEST_SKIP() << "memory cannot be made to run out here";
    AddMixedSources();
    KRecordingPrompt prompt;
    size_t ended = 0;
    // The small counts fail the workers almost at once. The larger ones may let a run finish,
    // which is why only some of them are expected to report.
    for (const size_t allowed : {0, 1, 3, 10, 30, 100, 300, 1000}) {
        SCOPED_TRACE("memory runs out after " + std::to_string(allowed) + " allocations");
        StarvingClock clock(allowed);
        KNestTask task(m_sink, Maker(), &Bed(), m_first, m_second, clock);
        task.SetAttemptLimit(3);
        // Only messages that arrive after this point belong to this iteration's run.
        const size_t told = prompt.Messages().size();
        ASSERT_TRUE(task.Start());
        task.Wait();
        EXPECT_FALSE(task.IsRunning());
        const std::vector<std::string> messages(prompt.Messages().begin() + static_cast<long>(told),
                                                prompt.Messages().end());
        // The engine's own word for a placement it had no room for aside.
        const auto memory = std::count(messages.begin(), messages.end(), KCommandGuard::kOutOfMemory);
        EXPECT_LE(memory, 1);
        if (memory == 1) {
            ++ended;
            // Once a run has reported running out of memory, its partial layout must be gone from
            // the bed.
            EXPECT_TRUE(Bed().GetArrange().empty());
        }
    }
    // At least one of the eight counts must actually have caused a failure, or the test proved
    // nothing.
    EXPECT_GT(ended, 0u);
}

// Memory running out on any thread of a search ends it once all are
// joined: the caller's command gets std::bad_alloc.
TEST_F(KNestTest, RunningOutOfMemoryInASearchEndsIt) {
    if (!KAllocationFailure::Available()) GTEST_SKIP() << "memory cannot be made to run out here";
    AddMixedSources();
    KNestTask task(m_sink, Maker(), &Bed(), m_first, m_second, m_clock);
    ASSERT_EQ(task.Collect(), 15);
    KNestSearch::Settings settings;
    settings.threads = 3;
    settings.attempts = 6;
    // The allocations of the calling thread, which searches too; how many
    // attempts it takes varies, so some of these runs complete.
    const size_t searching = CountAllocations([&] { (void)KNestSearch::Run(m_first, settings, m_clock); });
    size_t refused = 0;
    // The sweep receives the counted total and calls the body repeatedly. The body returns true
    // when std::bad_alloc reached the caller, and the last callback tallies those endings.
    SweepAllocationFailures(
        searching, 30,
        [&] {
            try {
                (void)KNestSearch::Run(m_first, settings, m_clock);
            } catch (const std::bad_alloc&) {
                return true;
            }
            return false;
        },
        [&](bool ended) { refused += ended ? 1 : 0; });
    EXPECT_GT(refused, 0u);
}

class KNestDialogTest : public KWidgetTest {};

TEST_F(KNestDialogTest, StartRowsStopByControlIds) {
    // IsSkipped is true when no widget application could be set up, and the test then does
    // nothing.
    if (IsSkipped()) return;
    KMTestMaker controller("vzlay-nest-dialog");
    KMBed& bed = controller.Bed();
    bed.GetMaterial().SetMatWidth(300);
    auto file = std::make_unique<KMFile>();
    file->Add(std::make_unique<KMPatternGroup>());
    for (int k = 0; k < 3; ++k) {
        auto piece = std::make_unique<KMMarkEnding>();
        // Three triangles, 60, 70 and 80 mm wide and 50 mm tall, each with 4 left and 2 right
        // copies.
        piece->GetOuterOutline() = kmsample::Outline({{0, 0}, {60000 + k * 10000, 0}, {0, 50000}}, true);
        piece->SetLDouble(4);
        piece->SetRDouble(2);
        auto pattern = std::make_unique<KMPattern>();
        pattern->Add(std::move(piece));
        file->GetAt(0)->Add(std::move(pattern));
    }
    bed.AddFile(std::move(file));
    KMScrollView view(*controller.maker);
    KViewWidget widget(view);
    widget.resize(800, 400);
    KMQtPlacementSink sink(view);
    KNestEngine first, second;
    // This test uses the real system clock, which is why the loop below polls against a 60-second
    // wall-clock deadline instead of advancing time.
    KNestTask task(sink, *controller.maker, &bed, first, second, KClock::System());
    // The presenter receives the task, and the task receives the presenter back, before the dialog
    // is built on top of it.
    P presenter(&task);
    task.SetDialog(&presenter);
    KNestResultDlg dialog(presenter);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("自动排料结果"));
    // Pause and continue stay hidden until a run has started.
    EXPECT_FALSE(FindControl<QPushButton>(&dialog, P::kIdPause)->isVisible());
    EXPECT_FALSE(FindControl<QPushButton>(&dialog, P::kIdContinue)->isVisible());
    auto* limit = FindControl<QLineEdit>(&dialog, P::kIdTimeLimit);
    // Editing the line edit updates the task's time limit directly, with no separate confirmation.
    limit->setText("5");
    EXPECT_EQ(task.GetTimeLimit(), 5);
    QTest::mouseClick(FindControl<QPushButton>(&dialog, P::kIdStart), Qt::LeftButton);
    EXPECT_TRUE(task.IsRunning());
    auto* list = FindControl<QTreeWidget>(&dialog, P::kIdList);
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (list->topLevelItemCount() < 2 && std::chrono::steady_clock::now() < deadline) {
        // Events are pumped so that rows the run posts reach the tree widget.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_GE(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QString::fromUtf8("第1次"));
    // Stopped from the user-interface thread while a worker may wait on it.
    QTest::mouseClick(FindControl<QPushButton>(&dialog, P::kIdStop), Qt::LeftButton);
    // Stopping returns only once the run has ended, so IsRunning is already false.
    EXPECT_FALSE(task.IsRunning());
    QCoreApplication::processEvents();
    // After a stop, the bed must still hold a valid layout within the 300000 width.
    EXPECT_EQ(KMALayoutCheck::CheckBed(bed, -1, 300000), std::vector<std::string>{});
    EXPECT_TRUE(dialog.grab().toImage().save(
        QString::fromStdString((TestOutputDir() / "nest_result_dialog.png").string())));
    EXPECT_TRUE(widget.grab().toImage().save(
        QString::fromStdString((TestOutputDir() / "nest_dialog_bed.png").string())));
}

}  // namespace
