/*
 * Drives the automatic marking engines and the players that run them on a worker thread. Each
 * engine reports every copy it places to a KMAutoMarkSink and closes the run with an end report.
 * RecordingSink keeps those reports and can pass them to a KMBedPlacementSink, which puts them on
 * the bed. The fixture also records each main-window command together with whether a player was
 * running at that moment. The tests cover the replay of recorded placements, the column and raster
 * insert modes with their cell grid, pausing and stopping mid-run, running out of memory on the
 * worker, and how a running player keeps the bed from being replaced.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "marker/engines/kmamaker_clever.h"
#include "marker/engines/kmaplayer_clever.h"
#include "marker/engines/kmaplayer_insert.h"
#include "marker/engines/kmarunstate.h"
#include "marker/engines/kmautomarkinfo.h"
#include "marker/engines/kmbedplacementsink.h"
#include "marker/model/layer/kmundomanage.h"
#include "marker/model/maker/kcommand.h"
#include "marker/testing/kmidleplayer.h"
#include "marker/testing/kmrunpython.h"
#include "marker/testing/kmsamplepieces.h"
#include "marker/testing/kmtestmaker.h"
#include "platform/file/kfile.h"
#include "platform/testing/kallocationfailure.h"
#include "platform/testing/krecordingprompt.h"
#include "platform/testing/ktestoutput.h"
#include "platform/ui/kcommandguard.h"

namespace {

// What a run reported, applied to the bed when asked; it may hold each
// report for a while, as a busy window would.
class RecordingSink : public KMAutoMarkSink {
public:
    // With a maker, each report is also placed on that maker's bed through an owned
    // KMBedPlacementSink; without one, reports are only recorded.
    explicit RecordingSink(KMaker* maker = nullptr) : m_bed(maker ? new KMBedPlacementSink(*maker) : nullptr) {}
    // Under a player this runs on the worker thread, so the list is guarded. The count rises only
    // after the bed has taken the copy, so a count read later never runs ahead of the placements.
    void OnAutoMarkUpdate(const KMAutoMarkInfo& info) override {
        {
            std::lock_guard<std::mutex> lock(mutex);
            infos.push_back(info);
        }
        if (m_bed) m_bed->OnAutoMarkUpdate(info);
        reported.fetch_add(1);
        // Sleeping after the report stands in for a slow window and keeps a long run going long
        // enough to be paused.
        if (delay.count() > 0) std::this_thread::sleep_for(delay);
    }
    // Returns a copy taken under the lock, so the test can look at it while the worker is still
    // adding reports.
    std::vector<KMAutoMarkInfo> Infos() {
        std::lock_guard<std::mutex> lock(mutex);
        return infos;
    }
    std::chrono::milliseconds delay{0};
    std::atomic<int> reported{0};

private:
    std::mutex mutex;
    std::vector<KMAutoMarkInfo> infos;
    std::unique_ptr<KMBedPlacementSink> m_bed;
};

class KMAutoMarkTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_controller = std::make_unique<KMTestMaker>("vzlay-automark");
        Bed().GetBedInfo().SetLength(2000);
        Bed().GetMaterial().SetMatWidth(1000);
        // The sink can be called from the worker thread, so the list it fills shares the fixture's
        // mutex.
        KCommand::SetMainWindowSink([this](const KCommand& c) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_commands.push_back({c.GetCommand(), KMAPlayer::IsPlaying()});
        });
    }
    void TearDown() override {
        // Stopping first means no worker outlives the sink or the maker it writes to; clearing the
        // sink keeps later tests from calling into a fixture that is gone.
        KMAPlayer::Stop();
        KCommand::SetMainWindowSink({});
        m_controller.reset();
    }
    KMaker& Maker() { return *m_controller->maker; }
    KMBed& Bed() { return m_controller->Bed(); }

    // A source piece of w by h mm wanted left and right times.
    KMMarkEnding* AddSource(const std::string& name, int32_t w, int32_t h, int left, int right) {
        // The first source creates file 0 with one pattern group; every source then goes into that
        // group as a pattern of its own. Its area is w × h / 2 mm².
        if (Bed().GetFile().empty()) {
            auto file = std::make_unique<KMFile>();
            file->Add(std::make_unique<KMPatternGroup>());
            Bed().AddFile(std::move(file));
        }
        auto piece = std::make_unique<KMMarkEnding>();
        piece->SetName(name);
        // A right triangle: mirrored and turned copies differ.
        piece->GetOuterOutline() =
            kmsample::Outline({{0, 0}, {w * 1000, 0}, {0, h * 1000}}, true);
        piece->SetLDouble(left);
        piece->SetRDouble(right);
        KMMarkEnding* raw = piece.get();
        auto pattern = std::make_unique<KMPattern>();
        pattern->Add(std::move(piece));
        Bed().GetFile()[0]->GetAt(0)->Add(std::move(pattern));
        return raw;
    }
    // A replay record: the area the engine matches copies on, the hand (1 is left, as the cases
    // below use it) and the position in µm.
    static KMCleverData Record(double area, int left, int32_t x = 0, int32_t y = 0) {
        KMCleverData record;
        record.area = area;
        record.left = static_cast<uint8_t>(left);
        record.x = x;
        record.y = y;
        return record;
    }
    std::vector<std::pair<uint32_t, bool>> Commands() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_commands;
    }

    std::unique_ptr<KMTestMaker> m_controller;
    std::mutex m_mutex;
    std::vector<std::pair<uint32_t, bool>> m_commands;
};

TEST_F(KMAutoMarkTest, StaticsWithoutAPlayerDoNothing) {
    // With no player installed every static call does nothing and sends no command.
    KMAPlayer::Play();
    KMAPlayer::Pause();
    KMAPlayer::Resume();
    KMAPlayer::Stop();
    EXPECT_EQ(KMAPlayer::GetPlayer(), nullptr);
    EXPECT_FALSE(KMAPlayer::IsPlaying());
    EXPECT_TRUE(Commands().empty());
}

TEST_F(KMAutoMarkTest, CopiesInTheEnginesOrder) {
    struct Case {
        int left, right;
        std::vector<int> hands;
    };
    // Hands in the order the engines take them, 1 for left: with 3 left and 1 right the right copy
    // comes last, and with 2 and 2 the hands alternate.
    const Case cases[] = {{3, 1, {1, 1, 1, 0}}, {1, 3, {1, 0, 0, 0}}, {2, 2, {1, 0, 1, 0}}};
    for (const Case& c : cases) {
        KMBed bed;
        auto file = std::make_unique<KMFile>();
        auto group = std::make_unique<KMPatternGroup>();
        auto pattern = std::make_unique<KMPattern>();
        auto piece = kmsample::Piece("片", 0, 0, 1000, 1000);
        piece->SetLDouble(c.left);
        piece->SetRDouble(c.right);
        pattern->Add(std::move(piece));
        group->Add(std::move(pattern));
        file->Add(std::move(group));
        bed.AddFile(std::move(file));
        std::vector<int> hands;
        KMAPiece::ForEachCopyNeeded(bed, [&](KMMarkEnding*, bool left) { hands.push_back(left); });
        EXPECT_EQ(hands, c.hands) << c.left << " " << c.right;
    }
}

TEST_F(KMAutoMarkTest, CleverServesEachRecordWithTheNearestCopyOfItsHand) {
    // Triangle areas: 10 × 10 / 2 = 50 and 20 × 10 / 2 = 100 mm².
    KMMarkEnding* small = AddSource("小", 10, 10, 1, 1);  // 50 mm²
    KMMarkEnding* large = AddSource("大", 20, 10, 1, 0);  // 100 mm²
    KMMarkEnding* same = AddSource("同", 20, 10, 1, 0);   // ties with the large one
    struct Case {
        const char* what;
        KMLayer::CleverData records;
        std::vector<KMMarkEnding*> served;
        std::vector<int> hands;
    };
    const Case cases[] = {
        {"nearest area, then the earlier of equal ones, then the next",
         {Record(90, 1), Record(90, 1), Record(90, 1)}, {large, same, small}, {1, 1, 1}},
        {"a right record takes the right copy", {Record(100, 0)}, {small}, {0}},
        {"area 0: the first copy of the hand", {Record(0, 1)}, {small}, {1}},
        {"more records than copies", {Record(50, 0), Record(50, 0), Record(50, 1)}, {small, small},
         {0, 1}},
    };
    for (const Case& c : cases) {
        RecordingSink sink;
        KMARunState state;
        KMAMaker_Clever engine(sink, Maker(), state, c.records);
        engine.Run();
        const std::vector<KMAutoMarkInfo> infos = sink.Infos();
        // One report per served copy plus the end report.
        ASSERT_EQ(infos.size(), c.served.size() + 1) << c.what;
        for (size_t i = 0; i < c.served.size(); ++i) {
            EXPECT_EQ(infos[i].piece, c.served[i]) << c.what << " " << i;
            EXPECT_EQ(infos[i].left, c.hands[i]) << c.what << " " << i;
        }
        EXPECT_TRUE(infos.back().IsEnd()) << c.what;
    }
}

TEST_F(KMAutoMarkTest, CleverSendsNothingWhenNothingIsNeeded) {
    RecordingSink sink;
    KMARunState state;
    // With no source the run sends nothing, not even an end report, and a run with sources but no
    // records does the same.
    KMAMaker_Clever empty(sink, Maker(), state, {Record(50, 1)});
    empty.Run();
    AddSource("片", 10, 10, 1, 0);
    KMAMaker_Clever noRecords(sink, Maker(), state, {});
    noRecords.Run();
    EXPECT_TRUE(sink.Infos().empty());
    // A turn the records cannot carry is skipped.
    KMCleverData skewed = Record(50, 1);
    skewed.rotation = 1.0;
    KMAMaker_Clever skewedRun(sink, Maker(), state, {skewed});
    skewedRun.Run();
    ASSERT_EQ(sink.Infos().size(), 1u);
    EXPECT_TRUE(sink.Infos()[0].IsEnd());
}

// A stored marker with half-turned and mirrored copies replays as it was.
TEST_F(KMAutoMarkTest, AStoredMarkerReplaysWithoutOverlap) {
    // Two left copies and one right give the three reports below.
    AddSource("三角", 40, 30, 2, 1);
    RecordingSink first(&Maker());
    KMAutoMarkInfo infos[] = {
        {10000, 10000, nullptr, 1, 0}, {11000, 10000, nullptr, 1, 1}, {60000, 50000, nullptr, 0, 0}};
    for (KMAutoMarkInfo& info : infos) {
        // The aggregates start with a null piece; the one source is looked up once the bed holds
        // it.
        info.piece = Bed().FindFMarkEnding(0);
        first.OnAutoMarkUpdate(info);
    }
    ASSERT_EQ(Bed().GetArrange().size(), 3u);
    // The first two triangles nearly share a box: the turned one lies in
    // the half the other leaves, 1 mm further on; unturned they would
    // overlap.
    std::vector<KMOutline> placed;
    for (const auto& group : Bed().GetArrange()) placed.push_back(group->GetAt(0)->GetOuterOutline());
    EXPECT_FALSE(placed[0]._IsOverlap(&placed[1], 0, 0));
    KMLayer::CleverData records;
    // The records are collected back from the bed, so the replay below must rebuild every outline
    // exactly.
    Maker().GetLayer()->ClollectMINFO(records);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_NEAR(records[1].rotation, 3.14159265358, 1e-6);

    // The bed is emptied so that every placement after this comes from the engine alone.
    Maker().ClearBEDArrangeData(&Bed());
    RecordingSink replay(&Maker());
    KMARunState state;
    KMAMaker_Clever engine(replay, Maker(), state, records);
    engine.Run();
    ASSERT_EQ(Bed().GetArrange().size(), 3u);
    for (size_t i = 0; i < placed.size(); ++i) {
        const KMOutline& again = Bed().GetArrange()[i]->GetAt(0)->GetOuterOutline();
        EXPECT_TRUE(again._IsEqual(&placed[i], 0, 0)) << i;
        for (size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(again._IsOverlap(&Bed().GetArrange()[j]->GetAt(0)->GetOuterOutline(), 0, 0))
                << i << " " << j;
        }
    }
}

TEST_F(KMAutoMarkTest, ARunEndsWithTwoCommandsTheLastNotPlaying) {
    AddSource("片", 10, 10, 1, 0);
    RecordingSink sink(&Maker());
    KMAPlayer::Install(std::make_unique<KMAPlayer_Clever>(sink, Maker(), KMLayer::CleverData{Record(50, 1)}));
    // The player counts as playing as soon as it is installed, before Play.
    EXPECT_TRUE(KMAPlayer::IsPlaying());
    KMAPlayer::Play();
    // Waits at most 500 × 10 ms = 5 s for the single-copy run to finish.
    for (int i = 0; i < 500 && KMAPlayer::IsPlaying(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_FALSE(KMAPlayer::IsPlaying());
    KMAPlayer::Stop();  // joins the finished run; tells nothing more
    const auto commands = Commands();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0], std::make_pair(23u, true));   // the end record
    EXPECT_EQ(commands[1], std::make_pair(23u, false));  // the worker
    EXPECT_EQ(Bed().GetArrange().size(), 1u);
}

TEST_F(KMAutoMarkTest, StopMidRunKeepsWhatWasReported) {
    AddSource("片", 10, 10, 200, 0);
    // 200 left copies and 200 records make a run that, with the 5 ms delay per report, lasts long
    // enough to be paused after its fifth report.
    KMLayer::CleverData records(200, Record(50, 1));
    RecordingSink sink(&Maker());
    sink.delay = std::chrono::milliseconds(5);
    KMAPlayer::Install(std::make_unique<KMAPlayer_Clever>(sink, Maker(), records));
    KMAPlayer::Play();
    while (sink.reported.load() < 5) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Paused: nothing more arrives until resumed or stopped.
    KMAPlayer::Pause();
    // The copy in hand may still arrive; then nothing more.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const int paused = sink.reported.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // A count that holds steady over 50 ms shows that no more reports arrive while paused.
    EXPECT_EQ(sink.reported.load(), paused);
    KMAPlayer::Stop();
    EXPECT_FALSE(KMAPlayer::IsPlaying());
    EXPECT_EQ(KMAPlayer::GetPlayer(), nullptr);
    const int reported = sink.reported.load();
    EXPECT_LT(reported, 200);
    // Each counted report was placed before being counted, so the bed holds exactly as many groups
    // as were reported, and none of them is an end report.
    EXPECT_EQ(static_cast<int>(Bed().GetArrange().size()), reported);
    for (const KMAutoMarkInfo& info : sink.Infos()) EXPECT_FALSE(info.IsEnd());
    // One 23 from the pause, one from the stop.
    const auto commands = Commands();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[1], std::make_pair(23u, false));
}

}  // namespace

#include "core/draw/kdc2.h"
#include "marker/engines/kmacellgrid.h"
#include "marker/engines/kmalayoutcheck.h"
#include "marker/engines/kmamaker_insert.h"
#include "marker/engines/kmaraster.h"
#include "platform/surface/ksurface.h"

namespace {

TEST(KMARasterTest, CellsRunsAndStamps) {
    struct Case {
        int64_t micrometres;
        int cells;
    };
    // Micrometres to 2 mm cells: 1999 and 2000 give 1, and 3000 and 4999 give 2.
    for (const Case& c : {Case{0, 0}, Case{1999, 1}, Case{2000, 1}, Case{3000, 2}, Case{4999, 2}}) {
        EXPECT_EQ(KMACellGrid::Cells(c.micrometres), c.cells) << c.micrometres;
    }
    KMACellGrid grid;
    grid.Create(3, 5);
    grid.SetCell(1, 2, 1);
    grid.SetCell(2, 4, 1);  // the last row never counts
    // Runs count the free cells at the top of each column, leaving out the last row: column 1
    // stops at its cell in row 2, and column 2 ignores its cell in row 4. The longest run goes to
    // the first of the equal columns, and an empty grid gives -1.
    grid.UpdateRuns(-1, -1);
    EXPECT_EQ(grid.GetRun(0), 4);
    EXPECT_EQ(grid.GetRun(1), 2);
    EXPECT_EQ(grid.GetRun(2), 4);
    EXPECT_EQ(grid.GetLongestRunColumn(), 0);
    EXPECT_EQ(KMACellGrid().GetLongestRunColumn(), -1);

    // A 10 by 10 mm square is 5 by 5 cells; at negative cells it is not
    // stamped.
    KMARaster raster;
    // A 20 by 20 mm bed with nothing on it. The square, though it lies at negative x, is
    // rasterised into its own 5 columns.
    raster.Build({}, 20000, 20000);
    KMAPiece square;
    static_cast<KMOutline&>(square) = kmsample::Rect(-10000, 0, 0, 10000);
    raster.Rasterise(square);
    EXPECT_EQ(raster.GetPieceGrid().GetColumns(), 5);
    raster.xCell = -1;
    // Stamping at column -1 leaves the grid as it was, so column 0 still fits until the square is
    // stamped there; column 5 lies past the stamped cells.
    raster.Stamp();
    raster.xCell = 0;
    EXPECT_TRUE(raster.Fits());
    raster.Stamp();
    EXPECT_FALSE(raster.Fits());
    raster.xCell = 5;
    EXPECT_TRUE(raster.Fits());
}

TEST_F(KMAutoMarkTest, InsertModesLayEveryCopyInsideWithoutOverlap) {
    for (const int mode : {0, 1, 2}) {
        for (const double spacing : {0.0, 2.0}) {
            Maker().ClearBEDArrangeData(&Bed());
            while (!Bed().GetFile().empty()) Bed().RemoveAtFile(0);
            Bed().GetBedInfo().SetLength(400);
            Bed().GetMaterial().SetMatWidth(150);
            Maker().GetSystemVar()->SetSpaceSize(spacing);
            // The sources need 3 + 1, 2 + 2 and 1 + 1 copies, which is the 10 checked below in
            // every mode and at every spacing.
            AddSource("三角", 60, 40, 3, 1);
            AddSource("方", 30, 30, 2, 2);
            AddSource("长", 120, 20, 1, 1);
            RecordingSink sink(&Maker());
            KMARunState state;
            KMAMaker_Insert engine(sink, Maker(), state, mode);
            engine.Run();
            const std::vector<KMAutoMarkInfo> infos = sink.Infos();
            ASSERT_FALSE(infos.empty());
            EXPECT_TRUE(infos.back().IsEnd());
            const auto& groups = Bed().GetArrange();
            EXPECT_EQ(groups.size(), infos.size() - 1) << mode;
            EXPECT_EQ(groups.size(), 10u) << "mode " << mode << " spacing " << spacing;
            for (size_t i = 0; i < groups.size(); ++i) {
                const KMOutline& a = groups[i]->GetAt(0)->GetOuterOutline();
                int32_t l = 0, t = 0, r = 0, b = 0;
                // Bounds are in µm: the bed is 400000 long and 150000 wide.
                a.Rect(l, t, r, b);
                EXPECT_GE(l, 0);
                EXPECT_GE(t, 0);
                EXPECT_LE(r, 400000);
                EXPECT_LE(b, 150000);
                for (size_t j = 0; j < i; ++j) {
                    EXPECT_FALSE(a._IsOverlap(&groups[j]->GetAt(0)->GetOuterOutline(), 0, 0))
                        << "mode " << mode << " spacing " << spacing << ": " << i << ", " << j;
                }
            }
            if (spacing != 0) {
                // The layout for a person to look at.
                KSurface surface(820, 320);
                KDC2 dc(&surface);
                dc.SetKDC2Paramer(10, 10, 2);
                Bed().Draw(&dc, true, false, Bed().GetPutOutControl());
                EXPECT_TRUE(surface.SavePng(
                    (TestOutputDir() / ("marker_insert_mode" + std::to_string(mode) + ".png"))
                        .string()));
            }
        }
    }
}

TEST_F(KMAutoMarkTest, InsertEndsAtOnceOrLeavesWhatCannotFit) {
    RecordingSink empty;
    KMARunState state;
    KMAMaker_Insert nothing(empty, Maker(), state, 0);
    nothing.Run();
    // With no source the run sends only its end report.
    ASSERT_EQ(empty.Infos().size(), 1u);
    EXPECT_TRUE(empty.Infos()[0].IsEnd());

    // Longer than the bed: never laid by the raster.
    Bed().GetBedInfo().SetLength(100);
    AddSource("长", 150, 20, 1, 0);
    RecordingSink sink(&Maker());
    KMAMaker_Insert raster(sink, Maker(), state, 1);
    // A 150 mm piece on a 100 mm bed is never laid, so only the end report comes back.
    raster.Run();
    ASSERT_EQ(sink.Infos().size(), 1u);
    EXPECT_TRUE(Bed().GetArrange().empty());
}

// Parallelograms one to a column: at spacing 0 the second column is pushed
// left against the first (their slanted sides 10 mm apart), at any other
// spacing it is not.
TEST_F(KMAutoMarkTest, OnlySpacingZeroShiftsColumns) {
    Bed().GetMaterial().SetMatWidth(110);
    // The source is made with zero size and its outline is then replaced by a parallelogram 40 mm
    // across at its widest and 100 mm tall.
    AddSource("斜", 0, 0, 2, 0);
    Bed().FindFMarkEnding(0)->GetOuterOutline() =
        kmsample::Outline({{0, 0}, {30000, 0}, {40000, 100000}, {10000, 100000}}, true);
    for (const double spacing : {0.0, 2.0}) {
        Maker().ClearBEDArrangeData(&Bed());
        Maker().GetSystemVar()->SetSpaceSize(spacing);
        RecordingSink sink(&Maker());
        KMARunState state;
        KMAMaker_Insert engine(sink, Maker(), state, 0);
        engine.Run();
        const std::vector<KMAutoMarkInfo> infos = sink.Infos();
        // Two copies make two reports plus the end report.
        ASSERT_EQ(infos.size(), 3u) << spacing;
        // Unshifted, the second column starts past the first's 40 mm.
        if (spacing == 0) {
            EXPECT_EQ(infos[1].x, 30000);
        } else {
            EXPECT_GT(infos[1].x, 40000);
        }
        // CheckBed finds no problem at either spacing.
        EXPECT_EQ(KMALayoutCheck::CheckBed(Bed(), 2000000, 110000), std::vector<std::string>{});
    }
}

// With the full-utilisation length already reached, mode 2 lays nothing in
// columns: every copy goes into the raster's holes, on its 2 mm cells and
// before the piece already lying far down the bed.
TEST_F(KMAutoMarkTest, ModeTwoWithTheTargetReachedGoesToTheRaster) {
    AddSource("方", 30, 30, 6, 0);
    AddSource("远", 10, 10, 1, 0);
    RecordingSink first(&Maker());
    // The piece already lying at x = 1500 mm, with its only copy used up.
    first.OnAutoMarkUpdate({1500000, 0, Bed().FindFMarkEnding(1), 1, 0});
    RecordingSink sink(&Maker());
    KMARunState state;
    KMAMaker_Insert engine(sink, Maker(), state, 2);
    engine.Run();
    const std::vector<KMAutoMarkInfo> infos = sink.Infos();
    // Six squares plus the end report; each square sits on a 2000 µm cell boundary before 1500000.
    ASSERT_EQ(infos.size(), 7u);
    for (size_t i = 0; i + 1 < infos.size(); ++i) {
        EXPECT_EQ(infos[i].x % 2000, 0) << i;
        EXPECT_LT(infos[i].x, 1500000) << i;
    }
    EXPECT_EQ(KMALayoutCheck::CheckBed(Bed(), 2000000, 1000000), std::vector<std::string>{});
}

// A layout written as a marker file and read back by python: shapely finds
// no shared area and every piece inside the bed.
TEST_F(KMAutoMarkTest, AWrittenMarkerPassesShapely) {
    Bed().GetMaterial().SetMatWidth(150);
    Bed().GetBedInfo().SetLength(400);
    AddSource("三角", 60, 40, 3, 2);
    AddSource("方", 30, 30, 2, 2);
    RecordingSink sink(&Maker());
    KMARunState state;
    KMAMaker_Insert engine(sink, Maker(), state, 2);
    engine.Run();
    // Copies needed: 3 + 2 + 2 + 2 = 9.
    ASSERT_EQ(Bed().GetArrange().size(), 9u);
    const auto path = TestOutputDir() / "automark_layout.kmd";
    KFile file;
    ASSERT_TRUE(Maker().GetLayer()->Save(&file) && file.SaveAs(path));
    // The script gets the file path and the bed's length and width in µm and prints its verdict.
    const std::string answer = kmsample::RunPython(VZ_LAY_LAYOUT_CHECK, "'" + path.string() + "' 400000 150000");
    EXPECT_EQ(answer, "OK 9 pieces\n");
}

// While a run reads the bed nothing may replace or empty it: undo, redo,
// the new document, a new layer and clearing the placements do nothing.
TEST_F(KMAutoMarkTest, ARunningPlayerKeepsTheBed) {
    AddSource("方", 30, 30, 1, 0);
    RecordingSink first(&Maker());
    first.OnAutoMarkUpdate({0, 0, Bed().FindFMarkEnding(0), 1, 0});
    KMUndoManage undo(Maker());
    // The undo list now holds the bed with its one copy, so the undo below would have something to
    // go back to.
    undo._AddTail();
    KMLayer* layer = Maker().GetLayer();
    {
        // The idle player counts as playing for as long as it is in scope.
        KMIdlePlayer playing(Maker());
        ASSERT_TRUE(KMAPlayer::IsPlaying());
        undo._Undo();
        EXPECT_EQ(Maker().InitData(), nullptr);
        Maker().EmptyData();
        auto other = std::make_unique<KMLayer>();
        KMLayer* offered = other.get();
        // SetLayer hands the offered layer back rather than taking it, and the maker keeps its own
        // layer.
        EXPECT_EQ(Maker().SetLayer(std::move(other)).get(), offered);
        Maker().ClearMark();
        Maker().ClearBEDArrangeData(&Bed());
        EXPECT_EQ(Maker().GetLayer(), layer);
        EXPECT_EQ(Bed().GetArrange().size(), 1u);
    }
    // Once the player has gone, clearing works again.
    Maker().ClearMark();
    EXPECT_TRUE(Bed().GetArrange().empty());
}

// A run of the insert engine whose worker runs out of memory after `allowed`
// allocations: the countdown is armed on the worker, around the engine the
// run makes; `asked` gets how many the engine asked for when it ran through.
class StarvedInsertPlayer : public KMAPlayer_Insert {
public:
    StarvedInsertPlayer(KMAutoMarkSink& sink, KMaker& maker, size_t allowed, std::atomic<size_t>& asked)
        : KMAPlayer_Insert(sink, maker, 0), m_allowed(allowed), m_asked(asked) {}

protected:
    // Wraps the engine the base player would make, so the countdown is armed on the thread that
    // runs it.
    std::unique_ptr<KMAEngine> MakeEngine(KMARunState& state) override {
        return std::make_unique<Armed>(KMAPlayer_Insert::MakeEngine(state), m_allowed, m_asked);
    }

private:
    class Armed : public KMAEngine {
    public:
        Armed(std::unique_ptr<KMAEngine> engine, size_t allowed, std::atomic<size_t>& asked)
            : m_engine(std::move(engine)), m_allowed(allowed), m_asked(asked) {}
        void Run() override {
            // The countdown lasts while the engine runs; m_asked is written only if Run comes back
            // normally.
            const KAllocationFailure failure(m_allowed);
            m_engine->Run();
            m_asked = failure.Asked();
        }

    private:
        std::unique_ptr<KMAEngine> m_engine;
        size_t m_allowed;
        std::atomic<size_t>& m_asked;
    };
    size_t m_allowed;
    std::atomic<size_t>& m_asked;
};

// Memory running out on a run's worker ends the run, not the program: the
// bed keeps what lay on it before the run, and the user is told.
TEST_F(KMAutoMarkTest, RunningOutOfMemoryOnTheWorkerEndsTheRunAndPutsTheBedBack) {
    if (!KAllocationFailure::Available()) GTEST_SKIP() << "memory cannot be made to run out here";
    KCommand::SetMainWindowSink([](const KCommand&) {});  // records nothing on the worker
    Bed().GetBedInfo().SetLength(400);
    Bed().GetMaterial().SetMatWidth(150);
    AddSource("三角", 60, 40, 3, 1);
    AddSource("方", 30, 30, 2, 2);
    // A temporary sink places one copy before any run; its group is kept to check that it comes
    // through every failed run.
    RecordingSink(&Maker()).OnAutoMarkUpdate({0, 0, Bed().FindFMarkEnding(0), 1, 0});
    ASSERT_EQ(Bed().GetArrange().size(), 1u);
    const KMArrange* placed = Bed().GetArrange()[0].get();
    KRecordingPrompt prompt;
    // One whole run from that bed; the allocations its worker makes.
    const auto run = [&](size_t allowed) {
        std::atomic<size_t> asked{0};
        RecordingSink sink(&Maker());
        KMAPlayer::Install(std::make_unique<StarvedInsertPlayer>(sink, Maker(), allowed, asked));
        KMAPlayer::Play();
        for (int i = 0; i < 3000 && KMAPlayer::IsPlaying(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_FALSE(KMAPlayer::IsPlaying());
        KMAPlayer::Stop();
        return asked.load();
    };
    // As a size_t, -1 is the largest count, so nothing fails and the run reports how many
    // allocations a whole run makes.
    const size_t total = run(static_cast<size_t>(-1));
    ASSERT_GT(Bed().GetArrange().size(), 1u);
    ASSERT_GT(total, 50u);
    ASSERT_TRUE(prompt.Messages().empty());
    // The full run's placements are taken off again, leaving only the first group.
    Bed().RemoveArrangesFrom(1);

    // Short of the last few: how many the run's last records take moves with
    // what its sink already holds.
    size_t told = 0;
    // Steps of total / 40 stop short of the last twentieth: with a total of 1000 that is the runs
    // at 0, 25, …, 925, 38 in all. Each must add one out-of-memory message and leave only the
    // original group on the bed.
    for (size_t allowed = 0; allowed < total - total / 20; allowed += total / 40) {
        SCOPED_TRACE("memory runs out after " + std::to_string(allowed) + " allocations");
        run(allowed);
        ASSERT_EQ(prompt.Messages().size(), ++told);
        EXPECT_EQ(prompt.Messages().back(), KCommandGuard::kOutOfMemory);
        ASSERT_EQ(Bed().GetArrange().size(), 1u);
        EXPECT_EQ(Bed().GetArrange()[0].get(), placed);
    }
}

}  // namespace
