// The intersection, perpendicular-length and length-and-height point tools
// driven in world millimetres.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/model/geometry/kline.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/kbparampointsource.h"
#include "core/model/rules/klinesource.h"
#include "core/model/values/kdata.h"
#include "drafttools/curves/klinkedcurves.h"
#include "drafttools/drafting/ktoolinsect.h"
#include "drafttools/drafting/ktoollvertpoint.h"
#include "drafttools/drafting/ktoolmvertpoint.h"
#include "drafttools/tests/draw_tool_test.h"

namespace {

// The fixture drawing with the lines DC and AD made by line rules, a zigzag
// curve Z through (100,380) (160,420) (220,380) (280,420) that y = 400
// crosses three times, and the three tools installed.
class PointTools : public DrawToolTest<KToolInsect> {
protected:
    // Lines DC and AD get line rules so the tools can take them as picks. lvert and mvert are
    // installed beside the insect tool so tests can switch to them with Use. The command log is
    // cleared last, so each test's exact command checks see only what its tool posts.
    PointTools() {
        dc = RuledLine(layer.d, layer.c);
        ad = RuledLine(layer.a, layer.d);
        zigzag = CreateCurvePolyline({FreePoint(100, 380), FreePoint(160, 420), FreePoint(220, 380),
                                      FreePoint(280, 420)},
                                     {0, -1.0, -1.0, 0})
                     .AddTo(&harness.Frame());
        lvert = harness.Install(KToolLVertPoint::kCommandId,
                                std::make_unique<KToolLVertPoint>(&harness.Document(),
                                                                  &harness.View()));
        mvert = harness.Install(KToolMVertPoint::kCommandId,
                                std::make_unique<KToolMVertPoint>(&harness.Document(),
                                                                  &harness.View()));
        Use(KToolInsect::kCommandId);
        harness.Commands().Clear();
    }
    // A whole-pixel place on the zigzag near (x, 400) where the frame picks
    // it (the pointer moves in whole pixels).
    KPoint OnZigzag(double x) {
        // Tries the curve's stored points nearest (x, 400) first, each rounded to the whole pixel
        // the pointer would land on. It returns the first at which a point-or-curve search of the
        // frame finds the zigzag itself, so a place where a point is found instead is passed over.
        // If none hits, (x, 400) comes back unchanged.
        std::vector<size_t> order(zigzag->m_x.size());
        for (size_t i = 0; i < order.size(); ++i) {
            order[i] = i;
        }
        auto away = [&](size_t i) { return std::hypot(zigzag->m_x[i] - x, zigzag->m_y[i] - 400); };
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return away(a) < away(b); });
        for (const size_t i : order) {
            const KPoint at(std::round(zigzag->m_x[i]), std::round(zigzag->m_y[i]));
            if (harness.Frame().FindObject(harness.View().GetKDC(), at.x, at.y,
                                           KFrame::kFindPoint | KFrame::kFindPolyline,
                                           nullptr) == zigzag) {
                return at;
            }
        }
        return KPoint(x, 400);
    }

    KLine* dc = nullptr;
    KLine* ad = nullptr;
    KPolyline* zigzag = nullptr;
    // The installed tool objects, kept because `tool` is the insect tool and these are needed to
    // read the other two tools' picks.
    KToolLVertPoint* lvert = nullptr;
    KToolMVertPoint* mvert = nullptr;
};

// The first pair is A, M and the second D, C. The move and paint after the first pick check that
// the rubber band draws with only one point picked.
TEST_F(PointTools, InsectFourPointsMeetOutsideBothSegments) {
    harness.click(100, 100);  // A
    harness.move(150, 70);
    ASSERT_TRUE(harness.Paint());
    harness.click(200, 40);   // M
    harness.click(100, 260);  // D
    harness.click(300, 260);  // C
    KPoint* crossing = LastDest(28);
    ASSERT_NE(crossing, nullptr);
    // AM changes y by -60 for each +100 of x. From A, reaching y = 260 (Δy = +160) takes Δx = 160
    // / -0.6 ≈ -266.7, giving x ≈ -166.7. That is left of both A and D, outside both segments, yet
    // a rule 28 point is still built.
    EXPECT_NEAR(crossing->x, 100 - 160 / 0.6, 1e-9);
    EXPECT_NEAR(crossing->y, 260, 1e-9);
    EXPECT_EQ(Selected(0), crossing);
    // One undo step, only a selection change posted, and the picks emptied for the next figure.
    EXPECT_EQ(undo.Snapshots(), 1);
    EXPECT_EQ(harness.Commands().Commands(), std::vector<KCommandEnum>({SelectionChanged}));
    EXPECT_TRUE(tool->Picks().IsEmpty());
    harness.ExpectReloadIdentical();
}

TEST_F(PointTools, InsectTakesTheCrossingNearestTheLastClick) {
    KPoint* p1 = FreePoint(90, 400);
    KPoint* p2 = FreePoint(320, 400);
    int snapshots = 0;
    // x = 130, 190 and 250 lie by the first, second and third crossings of y = 400 with the
    // zigzag. The built rule keeps that 1-based ordinal as its first constant, so k = 2 for the
    // click near 190. Each build adds one undo step.
    for (const int k : {1, 2, 3}) {
        SCOPED_TRACE(k);
        const KPoint near = OnZigzag(130 + 60 * (k - 1));
        harness.click(p1->x, p1->y);
        harness.click(p2->x, p2->y);
        harness.click(near.x, near.y);
        KSource* rule = LastRule(3);
        ASSERT_NE(rule, nullptr);
        EXPECT_EQ(rule->GetAtConstData(0)->GetValue(), k);
        EXPECT_NEAR(KPoint::Cast(rule->GetAtDest(0))->y, 400, 1e-6);
        EXPECT_EQ(undo.Snapshots(), ++snapshots);
        harness.ExpectReloadIdentical();
    }
    // A right click drops the rubber band only.
    harness.click(p1->x, p1->y);
    ASSERT_EQ(tool->Picks().Count(), 2);
    harness.rclick(500, 500);
    EXPECT_TRUE(tool->Picks().IsEmpty());
    // The right click deleted nothing: p1 is still in the data frame.
    EXPECT_TRUE(Data()->FindObject(p1));
}

TEST_F(PointTools, InsectASegmentShortOfACurve) {
    KPoint* p1 = FreePoint(100, 500);
    KPoint* p2 = FreePoint(200, 500);
    // y = 500 lies well past the zigzag's points, whose y runs from 380 to 420, so the segment p1
    // p2 does not reach the curve.
    const KPoint on = OnZigzag(190);
    // Straight first: nothing built, no undo step, the selection emptied.
    harness.Layer().SetSelObject(layer.b);
    const std::string before = harness.LayerBytes();
    harness.click(p1->x, p1->y);
    harness.click(p2->x, p2->y);
    harness.click(on.x, on.y);
    EXPECT_EQ(harness.LayerBytes(), before);
    EXPECT_EQ(undo.Snapshots(), 0);
    EXPECT_EQ(harness.Layer().GetSelObjectCount(), 0);
    EXPECT_FALSE(harness.Document().IsModified());
    // Curve first: the tangent at its tail (the line lies behind the head's
    // tangent) or at its head.
    KPoint* q1 = FreePoint(40, 300);
    KPoint* q2 = FreePoint(120, 300);
    const auto* curveRule = zigzag->GetSource();
    // Each line is paired with the curve defining point the tangent is expected to start from. p1
    // p2 (x 100 to 200 at y 500) goes with the tail (280, 420), and q1 q2 (x 40 to 120 at y 300)
    // with the head (100, 380).
    const struct {
        KPoint* a;
        KPoint* b;
        KObject* end;
    } cases[] = {{p1, p2, curveRule->GetAtSrc(3)}, {q1, q2, curveRule->GetAtSrc(0)}};
    for (const auto& c : cases) {
        harness.click(on.x, on.y);
        harness.click(c.a->x, c.a->y);
        harness.click(c.b->x, c.b->y);
        // With the curve picked first, a rule 38 point is built instead of nothing. Unlike the
        // four-point case, nothing is left selected.
        KSource* tangent = LastRule(38);
        ASSERT_NE(tangent, nullptr);
        EXPECT_EQ(tangent->GetAtSrc(1), c.end);
        EXPECT_EQ(harness.Layer().GetSelObjectCount(), 0);
        harness.ExpectReloadIdentical();
    }
}

TEST_F(PointTools, LVertFromALineEndToATarget) {
    Use(KToolLVertPoint::kCommandId);
    // The curve and empty space are not taken as a base.
    harness.click(150, 40);   // the curve: nothing
    harness.click(600, 500);  // space: nothing
    EXPECT_TRUE(lvert->Picks().IsEmpty());
    // 280 is nearer C (300) than D (100), so C is taken first and D second.
    harness.click(280, 260);  // DC near C
    ASSERT_EQ(lvert->Picks().Count(), 3);
    EXPECT_EQ(lvert->Picks().At(0), layer.c);
    EXPECT_EQ(lvert->Picks().At(1), layer.d);
    harness.move(250, 200);
    ASSERT_TRUE(harness.Paint());
    // Counts are taken before the finishing click so its additions can be checked: one value, two
    // points, two lines and four rules.
    const int values = Data()->GetDataCount();
    const int points = Data()->GetPointCount();
    const int lines = Data()->GetLineCount();
    const int rules = Data()->GetSourceCount();
    // The proposed 60 is the distance from the last move (250, 200) to DC at y = 260; the edit
    // replaces it with 80.
    harness.Ui().QueueEdit([](KData* length, KData* second) {
        EXPECT_EQ(second, nullptr);
        EXPECT_EQ(length->GetDataName(), "垂直长度");
        EXPECT_NEAR(length->GetValue(), 60, 1e-9);  // the last move's, not the click's
        length->InitValue(80, 1);
        return 1;
    });
    harness.click(100, 150);  // AD
    EXPECT_EQ(Data()->GetDataCount(), values + 1);
    EXPECT_EQ(Data()->GetPointCount(), points + 2);
    EXPECT_EQ(Data()->GetLineCount(), lines + 2);
    EXPECT_EQ(Data()->GetSourceCount(), rules + 4);
    // a lies on AD (x = 100) at 80 above DC's level: 260 - 80 = 180. b stays at DC's height of
    // 260.
    const KPoint* a = LastDest(64);
    const KPoint* b = LastDest(31);
    ASSERT_NE(a, nullptr);
    EXPECT_NEAR(a->x, 100, 1e-9);
    EXPECT_NEAR(a->y, 180, 1e-9);
    EXPECT_NEAR(b->y, 260, 1e-9);
    EXPECT_EQ(Selected(0), b);
    EXPECT_EQ(Selected(1), a);
    EXPECT_EQ(undo.Snapshots(), 1);
    harness.ExpectReloadIdentical();
    harness.WritePng("vzdraft_pointtools.png");
}

TEST_F(PointTools, MVertEachBaseAndTarget) {
    Use(KToolMVertPoint::kCommandId);
    const KPoint z = OnZigzag(190);
    // Each case gives the clicks, the move made before the last click, and how many values the
    // edit offers (which is also how many are added). It also gives the rule ids of the two built
    // points, where aRule 0 means only one point is built.
    const struct {
        const char* name;
        std::vector<KPoint> clicks;  // the last one ends the figure
        KPoint move;                 // before the last click
        int values;
        long aRule, bRule;
    } cases[] = {
        {"points", {{100, 100}, {300, 100}, {600, 520}}, {180, 60}, 2, 29, 30},
        {"line", {{120, 260}, {600, 520}}, {180, 200}, 2, 29, 30},
        {"curve", {{z.x, z.y}, {600, 520}}, {200, 470}, 2, 2, 30},
        {"points to a point", {{100, 100}, {300, 100}, {200, 40}}, {150, 60}, 0, 0, 31},
        {"points to a line", {{100, 100}, {300, 100}, {200, 260}}, {150, 60}, 1, 29, 37},
        {"line to a curve", {{120, 260}, {z.x, z.y}}, {190, 300}, 1, 29, 8},
        {"curve to a line", {{z.x, z.y}, {220, 260}}, {200, 300}, 1, 2, 37},
    };
    int snapshots = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int values = Data()->GetDataCount();
        // All clicks but the last pick the base and the start; the move then sets the proposal the
        // edit sees.
        for (size_t i = 0; i + 1 < c.clicks.size(); ++i) {
            harness.click(c.clicks[i].x, c.clicks[i].y);
        }
        harness.move(c.move.x, c.move.y);
        ASSERT_TRUE(harness.Paint());
        // No edit is queued when the case adds no values, as when the figure ends on a point.
        if (c.values) {
            harness.Ui().QueueEdit([&c](KData* v1, KData* v2) {
                EXPECT_EQ(v1->GetDataName(), "长度");
                EXPECT_EQ(v2 ? v2->GetDataName() : "", c.values == 2 ? "高度" : "");
                // Whole millimetres, as typed.
                v1->InitValue(std::round(v1->GetValue()), 1);
                if (v2) {
                    v2->InitValue(std::round(v2->GetValue()), 1);
                }
                return 1;
            });
        }
        harness.click(c.clicks.back().x, c.clicks.back().y);
        EXPECT_EQ(Data()->GetDataCount(), values + c.values);
        const KPoint* b = LastDest(c.bRule);
        ASSERT_NE(b, nullptr);
        // With two points built, a is selected before b; with one, b is the only selection.
        if (c.aRule) {
            const KPoint* a = LastDest(c.aRule);
            EXPECT_EQ(Selected(0), a);
            EXPECT_EQ(Selected(1), b);
        } else {
            EXPECT_EQ(harness.Layer().GetSelObjectCount(), 1);
            EXPECT_EQ(Selected(0), b);
        }
        EXPECT_EQ(undo.Snapshots(), ++snapshots);
        EXPECT_TRUE(mvert->Picks().IsEmpty());
        harness.ExpectReloadIdentical();
    }
}

TEST_F(PointTools, MVertStartsSignsAndCancel) {
    Use(KToolMVertPoint::kCommandId);
    const KPoint z = OnZigzag(190);
    // A point beside the curve base is ignored; one of the curve starts it.
    harness.click(z.x, z.y);
    // Picking the zigzag puts three entries in the picks, with the start at index 1.
    ASSERT_EQ(mvert->Picks().Count(), 3);
    KObject* start = mvert->Picks().At(1);
    harness.click(100, 100);  // A, not on the zigzag
    EXPECT_EQ(mvert->Picks().At(1), start);
    const KObject* first = zigzag->GetSource()->GetAtSrc(0);
    // (100, 380) is the zigzag's first defining point, so it replaces the start.
    harness.click(100, 380);
    EXPECT_EQ(mvert->Picks().At(1), first);
    harness.rclick(600, 500);
    // A line base moves its start to any point; a cursor before the start
    // proposes a negative length; cancel changes nothing.
    harness.Layer().SetSelObject(layer.b);
    const std::string before = harness.LayerBytes();
    harness.click(120, 260);  // DC from D
    harness.click(300, 100);  // B becomes the start
    EXPECT_EQ(mvert->Picks().At(1), layer.b);
    harness.move(250, 150);
    harness.Ui().QueueEdit([](KData* length, KData* height) {
        // D to C runs toward +x, so from start B at x = 300 the cursor's x = 250 gives -50. The
        // cursor is 50 from B's y = 100, and only the height's size is checked.
        EXPECT_NEAR(length->GetValue(), -50, 1e-9);
        EXPECT_NEAR(std::abs(height->GetValue()), 50, 1e-9);
        return 0;
    });
    harness.click(600, 520);
    EXPECT_EQ(harness.LayerBytes(), before);
    EXPECT_EQ(undo.Snapshots(), 0);
    EXPECT_EQ(harness.Layer().GetAtSelObject(0), layer.b);
    EXPECT_TRUE(mvert->Picks().IsEmpty());
}

}  // namespace
