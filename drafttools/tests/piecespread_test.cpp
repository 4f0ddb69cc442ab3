// The piece spreads on a 200 x 100 rectangle (100..300 by 350..450), cut
// across from its top edge to its bottom edge, driven in world millimetres.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/model/geometry/kline.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/rules/koutlinesource.h"
#include "core/model/values/kdata.h"
#include "drafttools/spread/ktoolpatmutispread.h"
#include "drafttools/spread/ktoolpatpmutispread.h"
#include "drafttools/tests/piece_tool_test.h"
#include "frame/document/kdocument.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kplydata.h"
#include "rules/divide/ksourcepartpoint.h"

// Fixture shared by both spread tools. Each test starts on the same rectangle piece and gets
// helpers to answer the opening dialog, find the piece a spread made, read its values and check
// its width and area.
template <class Tool>
class PieceSpreadTest : public PieceToolTest<Tool> {
protected:
    using Base = PieceToolTest<Tool>;
    using Base::harness;

    void SetUp() override {
        // Counter-clockwise as displayed, the way the piece tools leave an
        // outline.
        source = KToolLayer::Piece(harness.Layer(), this->Design(), "方");
        // Corners are listed in the order (100,350), (100,450), (300,450), (300,350).
        KPoint* corners[] = {this->Point(100, 350, source), this->Point(100, 450, source),
                             this->Point(300, 450, source), this->Point(300, 350, source)};
        // Repeating corners[0] at the end closes the outline.
        KToolLayer::Outline(*source, {corners[0], corners[1], corners[2], corners[3], corners[0]});
        // These points on the top and bottom edges give the cut ends that the tests click: x 150,
        // 200 and 250.
        for (const double x : {150.0, 200.0, 250.0}) {
            this->Point(x, 350, source);
            this->Point(x, 450, source);
        }
        // The tool works on the selected frame, so the rectangle is made current before any click.
        harness.Layer().SetSelFrame(source);
        this->setting.NewPatternOnTop = 0;
        // Baseline piece count. Made compares against it to tell whether a spread added a piece.
        pieces = this->Pieces();
    }
    // The openings entered in the sense of the defaults, which open the cut.
    void Answer(double first, double second) {
        // The dialog must arrive with both openings at the default magnitude 50 and equal to each
        // other. Returning 1 accepts it, unlike QueueEditCancel.
        harness.Ui().QueueEdit([first, second](KData* a, KData* b) {
            EXPECT_DOUBLE_EQ(std::abs(a->GetValue()), 50);
            EXPECT_DOUBLE_EQ(a->GetValue(), b->GetValue());
            // Multiplying by the default's sign keeps its direction. Answer(12, 12) on a default
            // of -50 gives -12 at both ends.
            a->InitValue(first * a->GetSign(), 1);
            b->InitValue(second * b->GetSign(), 1);
            return 1;
        });
    }
    // Returns nullptr unless the count grew, so a spread that made nothing is not mistaken for the
    // last existing piece.
    KPattern* Made() { return this->Pieces() > pieces ? this->LastPiece() : nullptr; }
    // Collects every data entry with this name, in the piece's data order. The tests index the
    // result by that order.
    std::vector<KData*> Values(const KPattern* piece, const char* name) {
        std::vector<KData*> found;
        for (int i = 0; i < piece->GetDataCount(); ++i) {
            if (piece->GetAtData(i)->GetDataName() == name) {
                found.push_back(piece->GetAtData(i));
            }
        }
        return found;
    }
    // The outline's width and the verdict on its area.
    double Width(const KPattern* piece) {
        const KPolygon& outline = *piece->GetCleanOutline();
        // Width is the x extent of the outline. A 200 mm rectangle opened by 12 mm yields 212.
        const auto [low, high] = std::minmax_element(outline.m_x.begin(), outline.m_x.end());
        return *high - *low;
    }
    void ExpectArea(const KPattern* piece, double area) {
        // The outline's coordinates and the expected area go to the helper script, which prints
        // "ok" on a match.
        const std::string verdict =
            RunScript(__FILE__, "spread_check.py",
                      "area '" + Base::Coordinates(*piece->GetCleanOutline()) + "' " +
                          std::to_string(area));
        // Empty output means the script could not run, so the test is skipped rather than failed.
        if (verdict.empty()) {
            GTEST_SKIP() << "python3 cannot run here";
        }
        EXPECT_EQ(verdict, "ok\n");
    }
    void WritePng(KPattern* piece, const std::string& name) {
        // Selecting the piece first makes it the subject of the image.
        harness.Layer().SetSelFrame(piece);
        harness.WritePng(name);
    }

    KPattern* source = nullptr;
    // Tests reset this after each piece they make, so Made sees only the next one.
    int pieces = 0;
};

using PieceSpread = PieceSpreadTest<KToolPATMutiSpread>;
using PieceDivideSpread = PieceSpreadTest<KToolPATPMutiSpread>;

TEST_F(PieceSpread, OneCutOpenedByDAtBothEndsGivesTheWiderBoxOnEitherSide) {
    // The same cut is finished once on each side of x = 200, giving one piece per pass.
    for (const double side : {250.0, 150.0}) {
        Answer(12, 12);
        harness.click(200, 350);
        harness.click(200, 350);  // the same point again: ignored
        // Clicks on the top and bottom edge points define the cut line x = 200.
        harness.click(200, 450);
        EXPECT_EQ(tool->Picks().Count(), 3);
        // Moving to the side and painting exercises the preview before the right click finishes on
        // that side.
        harness.move(side, 400);
        EXPECT_TRUE(harness.Paint());
        harness.rclick(side, 400);
        KPattern* made = Made();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetName(), "扇形多展");
        EXPECT_DOUBLE_EQ(std::abs(Values(made, "长度")[0]->GetValue()), 12);
        KDocument::CreateAll(nullptr);
        // An opening of 12 at both ends shifts one side by 12 all along, so 200 + 12 = 212.
        EXPECT_NEAR(Width(made), 212, 1e-6);
        // That gives 212 × 100 = 21200 square millimetres.
        ExpectArea(made, 212 * 100);
        // No cut lines: only the outline's straight edges.
        EXPECT_EQ(made->GetLineCount(), RuleOf(made)->GetSrcCount() - 1);
        harness.ExpectReloadIdentical();
        // Refreshing the baseline lets the second pass find its own piece.
        pieces = Pieces();
    }
    // One undo snapshot for each of the two spreads.
    EXPECT_EQ(undo.Snapshots(), 2);
}

TEST_F(PieceSpread, SeveralCutsCopyTheFirstOpeningsAndKeepTheirLines) {
    setting.TimelyMark = 1;
    // The tool's question is answered yes, and the marks checked below depend on TimelyMark.
    prompt.QueueAnswer(true);
    // Only one openings dialog is queued for two cuts, so the second cut must take the first cut's
    // values.
    Answer(10, 10);
    // Two cuts, at x = 150 and x = 250.
    for (const double x : {150.0, 250.0}) {
        harness.click(x, 350);
        harness.click(x, 450);
    }
    harness.move(200, 500);
    EXPECT_TRUE(harness.Paint());
    harness.rclick(200, 500);
    KPattern* made = Made();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetName(), "扇面多展");
    const std::vector<KData*> lengths = Values(made, "长度");
    // Two lengths per cut, one at each end.
    ASSERT_EQ(lengths.size(), 4u);
    for (const KData* length : lengths) {
        EXPECT_DOUBLE_EQ(length->GetValue(), lengths[0]->GetValue());
        EXPECT_DOUBLE_EQ(std::abs(length->GetValue()), 10);
    }
    KDocument::CreateAll(nullptr);
    // Each cut opens 10 over the 100 mm height: 20000 + 2 × 1000 = 22000.
    ExpectArea(made, 200 * 100 + 2 * 10 * 100);
    // Two lines per cut beside the outline's straight edges.
    EXPECT_EQ(made->GetLineCount(), RuleOf(made)->GetSrcCount() - 1 + 2 * 2);
    const KPatternData& marks = made->GetPatternData();
    // One ply record per cut.
    ASSERT_EQ(marks.GetPlyDataCount(), 2);
    EXPECT_EQ(marks.GetAtPlyData(0)->GetKind(), 2);
    EXPECT_EQ(marks.GetAtPlyData(1)->GetKind(), 2);
    EXPECT_EQ(marks.GetOuterFlagDataCount(), 8);
    harness.ExpectReloadIdentical();
    // Each cut keeps its own values afterwards.
    lengths[2]->InitValue(30 * lengths[2]->GetSign(), 1);
    lengths[3]->InitValue(30 * lengths[3]->GetSign(), 1);
    KDocument::CreateAll(nullptr);
    ExpectArea(made, 200 * 100 + (10 + 30) * 100);
    WritePng(made, "vzdraft_piecespread.png");
}

TEST_F(PieceSpread, CancelledOpeningsLeaveNothing) {
    // Rule count before the attempt. A cancel must leave it unchanged.
    const int rules = Data()->GetSourceCount();
    harness.Ui().QueueEditCancel();
    harness.click(200, 350);
    harness.click(200, 450);
    harness.rclick(250, 400);
    EXPECT_EQ(Pieces(), pieces);
    EXPECT_EQ(Data()->GetSourceCount(), rules);
    // No snapshot is taken, and the picks are cleared, so nothing of the attempt survives.
    EXPECT_EQ(undo.Snapshots(), 0);
    EXPECT_TRUE(tool->Picks().IsEmpty());
}

TEST_F(PieceDivideSpread, PartsDivideTheSidesAndOpenEachCut) {
    // The first dialog asks only for the part count, with no second value. Its default of 2 is
    // raised to 3.
    harness.Ui().QueueEdit([](KData* count, KData* none) {
        EXPECT_EQ(none, nullptr);
        EXPECT_EQ(count->GetDataName(), "等份数");
        EXPECT_DOUBLE_EQ(count->GetValue(), 2);
        count->InitValue(3, 1);
        return 1;
    });
    // The openings dialog follows the count dialog.
    Answer(5, 5);
    setting.TimelyMark = 1;
    prompt.QueueAnswer(true);
    // The top side runs from (300,350) to (100,350), and the bottom side from (100,450) to
    // (300,450).
    harness.click(300, 350);
    harness.move(200, 380);
    EXPECT_TRUE(harness.Paint());
    harness.click(100, 350);
    harness.click(100, 450);
    harness.move(280, 440);
    EXPECT_TRUE(harness.Paint());
    // The fourth click finishes with no right click, and the picks end empty.
    harness.click(300, 450);
    KPattern* made = Made();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetName(), "多展等份");
    EXPECT_TRUE(tool->Picks().IsEmpty());
    // Two cuts at the thirds, their ends ratio points of the two sides.
    const std::vector<KData*> ratios = Values(made, "比例");
    ASSERT_EQ(ratios.size(), 4u);
    // Four part-point rules, one per cut end.
    EXPECT_EQ(Rules(KSourcePartPoint::kSourceID).size(), 4u);
    KDocument::CreateAll(nullptr);
    // Exact after the commit and a recompute, whatever the text shows.
    for (size_t i = 0; i < ratios.size(); ++i) {
        // Because the two sides run in opposite directions, 1/3 on one and 2/3 on the other land
        // at the same x. For example, 300 - 200/3 = 100 + 2 × 200/3 ≈ 233.3.
        EXPECT_DOUBLE_EQ(ratios[i]->GetValue(), i == 0 || i == 3 ? 1.0 / 3 : 2.0 / 3) << i;
    }
    // Two cuts opened by 5: 20000 + 2 × 5 × 100 = 21000.
    ExpectArea(made, 200 * 100 + 2 * 5 * 100);
    const KPatternData& marks = made->GetPatternData();
    ASSERT_EQ(marks.GetPlyDataCount(), 2);
    EXPECT_EQ(marks.GetAtPlyData(0)->GetKind(), 0);
    EXPECT_EQ(marks.GetAtPlyData(1)->GetKind(), 2);
    harness.ExpectReloadIdentical();
    WritePng(made, "vzdraft_piecedividespread.png");
}

TEST_F(PieceDivideSpread, TwoPartsUseTheSingleCutAndCancelMakesNothing) {
    const int rules = Data()->GetSourceCount();
    // The cancel hits the part-count dialog, which comes first.
    harness.Ui().QueueEditCancel();
    for (const auto& [x, y] : {std::pair{300.0, 350.0}, {100.0, 350.0}, {100.0, 450.0},
                               {300.0, 450.0}}) {
        harness.click(x, y);
    }
    EXPECT_EQ(Pieces(), pieces);
    EXPECT_EQ(Data()->GetSourceCount(), rules);
    // Only the count dialog was requested, so cancelling it stops the tool before the openings.
    EXPECT_EQ(harness.Ui().EditRequests().size(), 1u);  // no spread after Cancel

    // Accepting the default of 2 parts leaves a single cut at the middle.
    harness.Ui().QueueEdit([](KData*, KData*) { return 1; });
    Answer(7, 7);
    for (const auto& [x, y] : {std::pair{300.0, 350.0}, {100.0, 350.0}, {100.0, 450.0},
                               {300.0, 450.0}}) {
        harness.click(x, y);
    }
    KPattern* made = Made();
    ASSERT_NE(made, nullptr);
    KDocument::CreateAll(nullptr);
    // 20000 + 7 × 100 = 20700.
    ExpectArea(made, 200 * 100 + 7 * 100);
    // As with a single plain spread, no cut lines are kept beside the outline's edges.
    EXPECT_EQ(made->GetLineCount(), RuleOf(made)->GetSrcCount() - 1);
    harness.ExpectReloadIdentical();
}
