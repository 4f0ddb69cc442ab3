// The slash-and-spread tools on a 200 x 100 rectangle, driven in world
// millimetres; the middle line runs across it from (100, 400) to (300, 400)
// and the cuts come down from its top edge.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/model/geometry/kline.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/kcurvesource.h"
#include "core/model/rules/koutlinesource.h"
#include "core/model/values/kdata.h"
#include "drafttools/spread/ktoolmidmutispread.h"
#include "drafttools/spread/ktoolmidmutispread2.h"
#include "drafttools/spread/ktoolmidmutispread3.h"
#include "drafttools/tests/piece_tool_test.h"
#include "frame/document/kdocument.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kouterflag.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kplydata.h"

// Fixture shared by the three spread tools. SetUp builds the rectangle piece and its click points.
// The helpers drive a spread, fill in the value dialog and read back the piece that was made. The
// piece count taken in SetUp is what Made() compares against, so a test that makes more than one
// piece must refresh it after each.
template <class Tool>
class MidSpreadTest : public PieceToolTest<Tool> {
protected:
    using Base = PieceToolTest<Tool>;
    using Base::harness;
    using Base::prompt;
    using Base::undo;

    // Builds the piece "方" from four corners at x 100 or 300 and y 350 or 450, then adds six loose
    // points for the tests to click. Finally it selects the piece and records the piece count.
    void SetUp() override {
        // Counter-clockwise as displayed, the way the piece tools leave an
        // outline.
        source = KToolLayer::Piece(harness.Layer(), this->Design(), "方");
        KPoint* corners[] = {this->Point(100, 350, source), this->Point(100, 450, source),
                             this->Point(300, 450, source), this->Point(300, 350, source)};
        // The first corner is listed again at the end so that the outline closes.
        KToolLayer::Outline(*source, {corners[0], corners[1], corners[2], corners[3], corners[0]});
        // These are the points named kE1, kE2, kS1, kS2, kS3 and kBottom below: the two ends on
        // the left and right sides, three cut points on the top edge and one point on the bottom
        // edge.
        for (const auto& [x, y] : {std::pair{100.0, 400.0}, {300.0, 400.0}, {150.0, 350.0},
                                   {200.0, 350.0}, {250.0, 350.0}, {200.0, 450.0}}) {
            this->Point(x, y, source);
        }
        harness.Layer().SetSelFrame(source);
        // With this setting at zero the source stays the selected frame after a spread, as
        // AnglesBendTheMiddleLineAndOpenEveryCut checks.
        this->setting.NewPatternOnTop = 0;
        pieces = this->Pieces();
    }

    // Clicks the points, then the right click that commits.
    void Spread(std::initializer_list<std::pair<double, double>> clicks) {
        for (const auto& [x, y] : clicks) {
            harness.click(x, y);
        }
        // The right click lands at y 500, below the rectangle's bottom edge at 450 and away from
        // every point of the piece.
        harness.rclick(200, 500);
    }
    // The values entered by the next length or angle question.
    void Answer(double first, double second) {
        // The queued callback receives the two values of the next edit dialog, and returning 1
        // accepts them; QueueEditCancel in other tests makes the dialog cancel instead.
        harness.Ui().QueueEdit([first, second](KData* a, KData* b) {
            a->InitValue(first, 1);
            b->InitValue(second, 1);
            return 1;
        });
    }
    // A spread that made nothing leaves the count unchanged, so this returns nullptr and the
    // callers' ASSERT_NE stops the test.
    KPattern* Made() { return this->Pieces() > pieces ? this->LastPiece() : nullptr; }
    std::string Outline(const KPattern* piece) { return Base::Coordinates(*piece->GetCleanOutline()); }
    // The values come back in the piece's own data order. Later tests rely on that order when they
    // take lengths[0] as the shift, or lengths[2] and lengths[3] as the second cut's pair.
    std::vector<KData*> Values(const KPattern* piece, const char* name) {
        std::vector<KData*> found;
        for (int i = 0; i < piece->GetDataCount(); ++i) {
            if (piece->GetAtData(i)->GetDataName() == name) {
                found.push_back(piece->GetAtData(i));
            }
        }
        return found;
    }
    // Every straight edge of the outline has exactly one line, and no line
    // of the piece has zero length.
    void ExpectOneLinePerStraightEdge(const KPattern* piece) {
        const KSource* rule = Base::RuleOf(piece);
        for (int i = 0; i < piece->GetLineCount(); ++i) {
            const KLine* line = piece->GetAtLine(i);
            // A line whose two ends lie within 1e-6 of each other fails here.
            EXPECT_GT(std::hypot(line->x2 - line->x1, line->y2 - line->y1), 1e-6) << i;
        }
        // Each pair of neighbouring rule members that are both points forms a straight edge. A
        // curve member makes KPoint::Cast return null, and that pair is skipped.
        for (int i = 0; i + 1 < rule->GetSrcCount(); ++i) {
            const KPoint* a = KPoint::Cast(rule->GetAtSrc(i));
            const KPoint* b = KPoint::Cast(rule->GetAtSrc(i + 1));
            if (!a || !b) {
                continue;
            }
            int lines = 0;
            for (int j = 0; j < piece->GetLineCount(); ++j) {
                const KLine* line = piece->GetAtLine(j);
                // The ends are compared exactly, so a line counts only when it was built from the
                // same coordinates as the two points, in either direction.
                const bool forward = line->x1 == a->x && line->y1 == a->y && line->x2 == b->x &&
                                     line->y2 == b->y;
                const bool backward = line->x1 == b->x && line->y1 == b->y &&
                                      line->x2 == a->x && line->y2 == a->y;
                lines += forward || backward ? 1 : 0;
            }
            // Requiring exactly one line catches both a missing edge line and a doubled one.
            EXPECT_EQ(lines, 1) << "edge " << i;
        }
    }
    void ExpectShape(const std::string& verdict) {
        // An empty verdict means the script could not run, so the test is skipped rather than
        // failed.
        if (verdict.empty()) {
            GTEST_SKIP() << "python3 cannot run here";
        }
        EXPECT_EQ(verdict, "ok\n");
    }
    void ExpectSameOutline(const KPattern* a, const KPattern* b) {
        ExpectShape(Base::ShapeCheck("equal", {Outline(a), Outline(b)}));
    }
    void ExpectArea(const KPattern* piece, double area) {
        // The expected area passes through std::to_string, so 20400 reaches the script as
        // "20400.000000".
        ExpectShape(RunScript(__FILE__, "spread_check.py",
                              "area '" + Outline(piece) + "' " + std::to_string(area)));
    }
    // Every value of that name set, then every rule recomputed.
    void SetValues(const KPattern* piece, const char* name, double value) {
        for (KData* data : Values(piece, name)) {
            data->InitValue(value, 1);
        }
        // Without this recompute the outline would still show the old values when it is next read.
        KDocument::CreateAll(nullptr);
    }

    // The piece made current and the view written to the picture.
    void WritePng(KPattern* piece, const std::string& name) {
        harness.Layer().SetSelFrame(piece);
        harness.WritePng(name);
    }

    KPattern* source = nullptr;
    // Holds the piece count from before the tool ran; Made() reports a new piece only when the
    // count has grown past it.
    int pieces = 0;
};

using MidSpread = MidSpreadTest<KToolMidMutiSpread>;
using MidSpread2 = MidSpreadTest<KToolMidMutiSpread2>;
using MidSpread3 = MidSpreadTest<KToolMidMutiSpread3>;

// E1, E2, the cuts S1..S3 on the top edge, the bottom point, all in world
// millimetres.
constexpr std::pair<double, double> kE1{100, 400};
// kE1 and kE2 lie on the left and right sides at y 400, the cuts sit on the top edge at y 350, and
// kBottom is on the bottom edge at y 450.
constexpr std::pair<double, double> kE2{300, 400};
constexpr std::pair<double, double> kS1{150, 350};
constexpr std::pair<double, double> kS2{200, 350};
constexpr std::pair<double, double> kS3{250, 350};
constexpr std::pair<double, double> kBottom{200, 450};

// E1 clicked twice and E2 once are not enough for a spread. The right click empties the picks,
// asks for no values and makes no piece. A second right click with nothing picked adds no undo
// snapshot.
TEST_F(MidSpread, FewPicksCancelAndARepeatPicksOnce) {
    harness.click(kE1.first, kE1.second);
    harness.click(kE1.first, kE1.second);
    EXPECT_EQ(tool->Picks().Count(), 2);
    harness.click(kE2.first, kE2.second);
    // With picks pending, the view must still paint after a mouse move.
    harness.move(180, 380);
    EXPECT_TRUE(harness.Paint());
    harness.rclick(200, 500);
    EXPECT_TRUE(tool->Picks().IsEmpty());
    EXPECT_TRUE(harness.Ui().EditRequests().empty());
    EXPECT_EQ(Pieces(), pieces);
    harness.rclick(200, 500);  // idle: nothing
    EXPECT_EQ(undo.Snapshots(), 0);
}

TEST_F(MidSpread, AnglesBendTheMiddleLineAndOpenEveryCut) {
    // The angle tool opens its dialog with -15 and 15, and the first value is named "角度".
    harness.Ui().QueueEdit([](KData* a, KData* b) {
        EXPECT_DOUBLE_EQ(a->GetValue(), -15);
        EXPECT_DOUBLE_EQ(b->GetValue(), 15);
        EXPECT_EQ(a->GetDataName(), "角度");
        return 1;
    });
    Spread({kE1, kE2, kS1, kS2, kS3});
    KPattern* made = Made();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetName(), "中途多展");
    EXPECT_EQ(made->GetParentFrame(0), source);
    EXPECT_EQ(harness.Layer().GetSelFrame(), source);  // "新裁片置顶" off
    // The new piece keeps both angle values, and the whole spread is a single undo step.
    EXPECT_EQ(Values(made, "角度").size(), 2u);
    EXPECT_EQ(undo.Snapshots(), 1);
    EXPECT_TRUE(tool->Picks().IsEmpty());
    EXPECT_TRUE(prompt.Questions().empty());
    // Every cut opened: two points for each slash point in the outline.
    EXPECT_EQ(RuleOf(made)->GetSrcCount(), RuleOf(source)->GetSrcCount() + 2 + 3 * 2);
    ExpectOneLinePerStraightEdge(made);
    // Saving and reloading the document must reproduce it unchanged.
    harness.ExpectReloadIdentical();
    WritePng(made, "vzdraft_midspread_angles.png");
}

TEST_F(MidSpread, ZeroAnglesGiveTheSourceOutlineWhateverThePickOrder) {
    // The second order swaps the two ends and shuffles the cuts. With both angles at zero, either
    // order must give back the source outline.
    for (const auto& order : {std::vector{kE1, kE2, kS1, kS2, kS3},
                              std::vector{kE2, kE1, kS3, kS1, kS2}}) {
        Answer(0, 0);
        for (const auto& [x, y] : order) {
            harness.click(x, y);
        }
        harness.rclick(200, 500);
        KPattern* made = Made();
        ASSERT_NE(made, nullptr);
        // The piece is recomputed before comparing, so its outline comes from the rules and not
        // from the state the tool left behind.
        KDocument::CreateAll(nullptr);
        ExpectSameOutline(made, source);
        // Refreshed so that the next pass's Made() finds that pass's piece rather than this one.
        pieces = Pieces();
    }
}

TEST_F(MidSpread, SameAnglesAnyPickOrderGiveTheSamePiece) {
    std::vector<std::string> outlines;
    for (const auto& order : {std::vector{kE1, kE2, kS1, kS3}, std::vector{kE2, kE1, kS3, kS1}}) {
        // The dialog's own values are accepted for both orders, so the two outlines must match.
        harness.Ui().QueueEdit([](KData*, KData*) { return 1; });
        for (const auto& [x, y] : order) {
            harness.click(x, y);
        }
        harness.rclick(200, 500);
        ASSERT_NE(Made(), nullptr);
        KDocument::CreateAll(nullptr);
        outlines.push_back(Outline(Made()));
        pieces = Pieces();
    }
    ExpectShape(ShapeCheck("equal", {outlines[0], outlines[1]}));
}

TEST_F(MidSpread, CutsOnBothSidesOrOnAnEndDoNothing) {
    // The first list mixes a top cut with the bottom point across the middle line, and the second
    // repeats end E1 as a cut. Both are refused: no dialog opens, no piece is made and the picks
    // are cleared.
    for (const auto& picks : {std::vector{kE1, kE2, kS1, kBottom}, std::vector{kE1, kE2, kS1, kE1}}) {
        for (const auto& [x, y] : picks) {
            harness.click(x, y);
        }
        harness.rclick(200, 500);
        EXPECT_EQ(Pieces(), pieces);
        EXPECT_TRUE(harness.Ui().EditRequests().empty());
        EXPECT_TRUE(tool->Picks().IsEmpty());
    }
    EXPECT_EQ(undo.Snapshots(), 0);
}

TEST_F(MidSpread, CutsOnTheInnerArcNeedNoTurnAndOneCutHasNoStrips) {
    // The bottom edge lies between the ends in the outline's own order.
    Answer(-10, 10);
    // A cut on the bottom edge alone is accepted, unlike the mix with a top cut above. The rule
    // grows by two for the ends and by two for the one cut.
    Spread({kE1, kE2, kBottom});
    KPattern* made = Made();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(RuleOf(made)->GetSrcCount(), RuleOf(source)->GetSrcCount() + 2 + 2);
    ExpectOneLinePerStraightEdge(made);
    harness.ExpectReloadIdentical();
}

TEST_F(MidSpread, CancelledAnglesLeaveNothing) {
    // The counts are taken first so the test can show that a cancelled dialog leaves no rule and
    // no value behind.
    const int rules = Data()->GetSourceCount();
    const int values = Data()->GetDataCount();
    harness.Ui().QueueEditCancel();
    Spread({kE1, kE2, kS1, kS2});
    EXPECT_EQ(Pieces(), pieces);
    EXPECT_EQ(Data()->GetSourceCount(), rules);
    EXPECT_EQ(Data()->GetDataCount(), values);
    EXPECT_EQ(undo.Snapshots(), 0);
    EXPECT_FALSE(harness.Document().IsModified());
}

TEST_F(MidSpread, TimelyMarkAsksAndYesAddsAPleatAndTwoNotchesPerCut) {
    // With TimelyMark set, the tool asks "是否做褶和标记?" after the values, once for each spread.
    setting.TimelyMark = 1;
    setting.OuterNotchType = 3;
    // Answered no, the piece gets no pleats or notches. Answered yes, each of the two cuts gets
    // one pleat of four elements and two outer notches, four notches in all.
    for (const bool yes : {false, true}) {
        prompt.QueueAnswer(yes);
        harness.Ui().QueueEdit([](KData*, KData*) { return 1; });
        Spread({kE1, kE2, kS1, kS2});
        KPattern* made = Made();
        ASSERT_NE(made, nullptr);
        const KPatternData& marks = made->GetPatternData();
        EXPECT_EQ(marks.GetPlyDataCount(), yes ? 2 : 0);
        EXPECT_EQ(marks.GetOuterFlagDataCount(), yes ? 4 : 0);
        for (int i = 0; yes && i < marks.GetPlyDataCount(); ++i) {
            EXPECT_EQ(marks.GetAtPlyData(i)->GetKind(), 0);
            EXPECT_EQ(marks.GetAtPlyData(i)->GetElementCount(), 4);
        }
        pieces = Pieces();
    }
    ASSERT_EQ(prompt.Questions().size(), 2u);
    EXPECT_EQ(prompt.Questions()[0], "是否做褶和标记?");
    harness.ExpectReloadIdentical();
    WritePng(Made(), "vzdraft_midspread_pleats.png");
}

TEST_F(MidSpread, AnEndOnACurveKeepsItsFarPartAsALinkedCopy) {
    // A second piece whose bottom edge is a curve, E2 on it.
    KPattern* curved = KToolLayer::Piece(harness.Layer(), Design(), "弯");
    // The curved piece sits beside the rectangle at x 400 to 600, and its bottom edge is a curve
    // through (500, 480).
    KPoint* tl = Point(400, 350, curved);
    KPoint* tr = Point(600, 350, curved);
    KPoint* br = Point(600, 450, curved);
    KPoint* bl = Point(400, 450, curved);
    KPolyline* arc = Curve({bl, Point(500, 480, curved), br}, curved);
    KToolLayer::Outline(*curved, {tl, bl, arc, br, tr, tl});
    // Using an actual vertex of the curve puts the end point exactly on it.
    const size_t at = arc->m_x.size() / 3;
    Point(arc->m_x[at], arc->m_y[at], curved);
    Point(400, 400, curved);
    Point(500, 350, curved);
    harness.Layer().SetSelFrame(curved);
    // The curved piece raised the piece count, so the baseline is taken again.
    pieces = Pieces();
    harness.Ui().QueueEdit([](KData*, KData*) { return 1; });
    Spread({{400, 400}, {arc->m_x[at], arc->m_y[at]}, {500, 350}});
    KPattern* made = Made();
    ASSERT_NE(made, nullptr);
    std::vector<const KCurveSource*> copies;
    const KSource* rule = RuleOf(made);
    // Every curve in the new outline must be a new polyline, not the arc itself, whose rule links
    // back to the arc; exactly two are expected.
    for (int i = 0; i < rule->GetSrcCount(); ++i) {
        auto* curve = dynamic_cast<KPolyline*>(rule->GetAtSrc(i));
        if (curve) {
            EXPECT_NE(curve, arc);
            copies.push_back(dynamic_cast<const KCurveSource*>(curve->GetSource()));
        }
    }
    ASSERT_EQ(copies.size(), 2u);
    for (const KCurveSource* copy : copies) {
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetLinkCurve(), arc);
    }
    harness.ExpectReloadIdentical();
}

TEST_F(MidSpread2, LengthsOpenEveryCutWithItsOwnValues) {
    // The length tool opens its dialog with 10 and 20, and the first value is named "长度".
    harness.Ui().QueueEdit([](KData* a, KData* b) {
        EXPECT_DOUBLE_EQ(a->GetValue(), 10);
        EXPECT_DOUBLE_EQ(b->GetValue(), 20);
        EXPECT_EQ(a->GetDataName(), "长度");
        return 1;
    });
    Spread({kE1, kE2, kS1, kS2});
    KPattern* made = Made();
    ASSERT_NE(made, nullptr);
    // The piece keeps one angle at -15 and two lengths for each of the two cuts.
    EXPECT_EQ(Values(made, "角度").size(), 1u);
    EXPECT_DOUBLE_EQ(Values(made, "角度")[0]->GetValue(), -15);
    EXPECT_EQ(Values(made, "长度").size(), 4u);
    EXPECT_TRUE(prompt.Questions().empty());
    ExpectOneLinePerStraightEdge(made);
    harness.ExpectReloadIdentical();
    WritePng(made, "vzdraft_midspread_fan.png");
}

TEST_F(MidSpread2, ZeroLengthsAndAngleGiveTheSourceAndEqualLengthsGrowTheArea) {
    Answer(0, 0);
    Spread({kE1, kE2, kS2});
    KPattern* made = Made();
    ASSERT_NE(made, nullptr);
    // Answer filled in only the lengths, so the angle still holds its -15 until it is set to 0
    // here.
    SetValues(made, "角度", 0);
    ExpectSameOutline(made, source);
    // The cut is 50 long: opening it by 8 at both ends adds 8 x 50.
    SetValues(made, "长度", 8);
    ExpectArea(made, 200 * 100 + 8 * 50);
}

TEST_F(MidSpread2, EachCutKeepsItsOwnLengths) {
    Answer(6, 6);
    // Two cuts opened by 6 each give 20000 + 2 x 6 x 50 = 20600.
    Spread({kE1, kE2, kS1, kS3});
    KPattern* made = Made();
    ASSERT_NE(made, nullptr);
    SetValues(made, "角度", 0);
    ExpectArea(made, 200 * 100 + 2 * 6 * 50);
    // The second cut's pair alone widened: only its opening grows.
    std::vector<KData*> lengths = Values(made, "长度");
    ASSERT_EQ(lengths.size(), 4u);
    // With the second pair at 10, the area becomes 20000 + (6 + 10) x 50 = 20800.
    lengths[2]->InitValue(10, 1);
    lengths[3]->InitValue(10, 1);
    KDocument::CreateAll(nullptr);
    ExpectArea(made, 200 * 100 + (6 + 10) * 50);
}

TEST_F(MidSpread2, CancelledLengthsBuildNothing) {
    // A cancelled length dialog must leave no piece and no new rule.
    const int rules = Data()->GetSourceCount();
    harness.Ui().QueueEditCancel();
    Spread({kE1, kE2, kS1});
    EXPECT_EQ(Pieces(), pieces);
    EXPECT_EQ(Data()->GetSourceCount(), rules);
    EXPECT_EQ(undo.Snapshots(), 0);
}

TEST_F(MidSpread3, OneCutMovesAndOpensBothWays) {
    Answer(8, 8);
    Spread({kE1, kE2, kS2});
    KPattern* made = Made();
    ASSERT_NE(made, nullptr);
    const std::vector<KData*> lengths = Values(made, "长度");
    ASSERT_EQ(lengths.size(), 3u);  // the shift, then the cut's pair
    // The shift value starts at -20.
    EXPECT_DOUBLE_EQ(lengths[0]->GetValue(), -20);
    ExpectOneLinePerStraightEdge(made);
    harness.ExpectReloadIdentical();
    WritePng(made, "vzdraft_midspread_symmetric.png");
    // With the shift at zero only the cut's opening remains: 20000 + 8 x 50 = 20400.
    lengths[0]->InitValue(0, 1);
    KDocument::CreateAll(nullptr);
    ExpectArea(made, 200 * 100 + 8 * 50);
}

TEST_F(MidSpread3, TwoCutsOpenOutwardsTheE1SideReversed) {
    Answer(5, 5);
    Spread({kE1, kE2, kS1, kS3});
    KPattern* made = Made();
    ASSERT_NE(made, nullptr);
    const std::vector<KData*> lengths = Values(made, "长度");
    // One shift plus a pair for each of the two cuts gives five lengths.
    ASSERT_EQ(lengths.size(), 5u);
    EXPECT_DOUBLE_EQ(lengths[0]->GetValue(), -20);
    int reversed = 0;
    // Exactly two of the four cut lengths must be negative.
    for (size_t i = 1; i < lengths.size(); ++i) {
        reversed += lengths[i]->GetValue() < 0 ? 1 : 0;
    }
    EXPECT_EQ(reversed, 2);
    ExpectOneLinePerStraightEdge(made);
    harness.ExpectReloadIdentical();
    // The shift moves the middle strip and, through the rules, both ends.
    const std::string before = Outline(made);
    lengths[0]->InitValue(-30, 1);
    KDocument::CreateAll(nullptr);
    EXPECT_NE(Outline(made), before);
    // With the shift back at zero, the area holds only the two openings: 20000 + 2 x 5 x 50 =
    // 20500.
    lengths[0]->InitValue(0, 1);
    KDocument::CreateAll(nullptr);
    ExpectArea(made, 200 * 100 + 2 * 5 * 50);
}
