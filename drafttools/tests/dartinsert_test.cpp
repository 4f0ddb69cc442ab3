// The dart insertion tool on a 200 x 100 rectangle (100..300 by 350..450),
// driven in world millimetres.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/values/kdata.h"
#include "drafttools/spread/ktoolpatpleateinsert.h"
#include "drafttools/tests/piece_tool_test.h"
#include "frame/document/kdocument.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"

// Fixture for the dart insertion tool. It builds the rectangle plus spare points to pick, and
// remembers the piece count so Made can find the piece the tool creates.
class DartInsert : public PieceToolTest<KToolPATPleateInsert> {
protected:
    void SetUp() override {
        // Counter-clockwise as displayed, the way the piece tools leave an
        // outline.
        source = KToolLayer::Piece(harness.Layer(), Design(), "方");
        KPoint* corners[] = {Point(100, 350, source), Point(100, 450, source),
                             Point(300, 450, source), Point(300, 350, source)};
        KToolLayer::Outline(*source, {corners[0], corners[1], corners[2], corners[3], corners[0]});
        // (150, 400) and (250, 400) serve as apexes. (130, 350) and (170, 350) are legs on the top
        // edge, and (230, 450) and (270, 450) are legs on the bottom edge.
        for (const auto& [x, y] : {std::pair{150.0, 400.0}, {250.0, 400.0}, {130.0, 350.0},
                                   {170.0, 350.0}, {230.0, 450.0}, {270.0, 450.0}}) {
            Point(x, y, source);
        }
        harness.Layer().SetSelFrame(source);
        setting.NewPatternOnTop = 0;
        // This baseline must be taken after SetUp has built the source piece, or Made would return
        // the source itself.
        pieces = Pieces();
    }
    // Unlike the other fixtures, no pointer move follows each click.
    void Clicks(std::initializer_list<std::pair<double, double>> clicks) {
        for (const auto& [x, y] : clicks) {
            harness.click(x, y);
        }
    }
    // The amounts entered; the values the tool asked with.
    void Amounts(double first, double second, std::vector<std::string>* names = nullptr) {
        // The queued callback answers the tool's value dialog. It records both value names, using
        // an empty string when no second value is offered, sets the amounts and returns 1 to
        // accept.
        harness.Ui().QueueEdit([=](KData* a, KData* b) {
            if (names) {
                names->push_back(a->GetDataName());
                names->push_back(b ? b->GetDataName() : "");
            }
            a->InitValue(first, 1);
            if (b) {
                b->InitValue(second, 1);
            }
            return 1;
        });
    }
    // Returns the newest piece only if the piece count has grown past the baseline, otherwise
    // nullptr.
    KPattern* Made() { return Pieces() > pieces ? LastPiece() : nullptr; }
    // Linear search that returns the first value with that name, or nullptr if there is none.
    KData* Value(const KPattern* piece, const char* name) {
        for (int i = 0; i < piece->GetDataCount(); ++i) {
            if (piece->GetAtData(i)->GetDataName() == name) {
                return piece->GetAtData(i);
            }
        }
        return nullptr;
    }
    void ExpectSameAsSource(const KPattern* made) {
        // ShapeCheck gives an empty verdict when its python3 helper cannot run, so the test is
        // skipped rather than failed.
        const std::string verdict = ShapeCheck(
            "equal", {Coordinates(*made->GetCleanOutline()), Coordinates(*source->GetCleanOutline())});
        if (verdict.empty()) {
            GTEST_SKIP() << "python3 cannot run here";
        }
        EXPECT_EQ(verdict, "ok\n");
    }

    KPattern* source = nullptr;
    int pieces = 0;
};

TEST_F(DartInsert, OneDartTurnsTheShorterStretchAndItsSenseFollowsThePickOrder) {
    std::vector<std::string> names;
    // Only one value is offered for a single dart, so the second amount is unused and its name is
    // recorded as empty.
    Amounts(8, 0, &names);
    // Picks are apex (150, 400), then leg (130, 350), then leg (170, 350). Previews are painted
    // between picks, and the right click builds the piece.
    Clicks({{150, 400}, {130, 350}});
    harness.move(160, 360);
    EXPECT_TRUE(harness.Paint());
    Clicks({{170, 350}});
    harness.move(160, 360);
    EXPECT_TRUE(harness.Paint());
    harness.rclick(160, 360);
    KPattern* made = Made();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetName(), "插入省");
    EXPECT_EQ(names, (std::vector<std::string>{"省量", ""}));
    EXPECT_EQ(undo.Snapshots(), 1);
    EXPECT_TRUE(tool->Picks().IsEmpty());
    const double value = Value(made, "省量")->GetValue();
    // The sign of the amount depends on the pick order, so only its size is checked here; the
    // second round checks the sign.
    EXPECT_DOUBLE_EQ(std::abs(value), 8);
    KDocument::CreateAll(nullptr);
    // The long side stays: every source corner is still on the new outline.
    const KPolygon& outline = *made->GetCleanOutline();
    // Every corner of the source is still on the outline: the dart turns the stretch between the
    // legs, not the long way round.
    for (const auto& [x, y] : {std::pair{100.0, 350.0}, {100.0, 450.0}, {300.0, 450.0},
                               {300.0, 350.0}}) {
        EXPECT_TRUE(outline.PtInLine(x, y)) << x << "," << y;
    }
    harness.ExpectReloadIdentical();
    harness.Layer().SetSelFrame(made);
    harness.WritePng("vzdraft_dartinsert.png");
    harness.Layer().SetSelFrame(source);

    // The legs the other way round: the same amount turns the other way.
    pieces = Pieces();
    Amounts(8, 0);
    Clicks({{150, 400}, {170, 350}, {130, 350}});
    harness.rclick(160, 360);
    ASSERT_NE(Made(), nullptr);
    EXPECT_DOUBLE_EQ(Value(Made(), "省量")->GetValue(), -value);
}

TEST_F(DartInsert, AmountZeroGivesTheSourceOutline) {
    Amounts(0, 0);
    Clicks({{150, 400}, {130, 350}, {170, 350}});
    harness.rclick(160, 360);
    KPattern* made = Made();
    ASSERT_NE(made, nullptr);
    KDocument::CreateAll(nullptr);
    ExpectSameAsSource(made);
}

TEST_F(DartInsert, TwoDartsTurnOppositeWaysAndFiveOrSixEntriesCancel) {
    // With only four or five of the six picks that two darts need, the right click at (200, 500)
    // must clear the picks. Neither attempt may open the value dialog.
    for (const size_t picks : {5u, 6u}) {
        const std::pair<double, double> all[] = {{150, 400}, {130, 350}, {170, 350}, {250, 400},
                                                 {230, 450}};
        for (size_t i = 0; i + 1 < picks; ++i) {
            harness.click(all[i].first, all[i].second);
        }
        EXPECT_EQ(tool->Picks().Count(), static_cast<int>(picks));
        harness.rclick(200, 500);
        EXPECT_TRUE(tool->Picks().IsEmpty());
    }
    EXPECT_TRUE(harness.Ui().EditRequests().empty());

    std::vector<std::string> names;
    // Two darts offer two values, named "省1量" and "省2量", and both are set to 6.
    Amounts(6, 6, &names);
    Clicks({{150, 400}, {130, 350}, {170, 350}, {250, 400}, {230, 450}});
    harness.move(260, 440);
    EXPECT_TRUE(harness.Paint());
    // The sixth pick completes the second dart and builds the piece at once, with no right click.
    Clicks({{270, 450}});
    KPattern* made = Made();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(names, (std::vector<std::string>{"省1量", "省2量"}));
    const double first = Value(made, "省1量")->GetValue();
    const double second = Value(made, "省2量")->GetValue();
    EXPECT_DOUBLE_EQ(std::abs(first), 6);
    // The second amount is the negation of the first, so the two darts turn opposite ways by the
    // same 6.
    EXPECT_DOUBLE_EQ(second, -first);
    harness.ExpectReloadIdentical();
    // Zeroing both amounts and recomputing must give back exactly the source outline.
    Value(made, "省1量")->InitValue(0, 1);
    Value(made, "省2量")->InitValue(0, 1);
    KDocument::CreateAll(nullptr);
    ExpectSameAsSource(made);
}
