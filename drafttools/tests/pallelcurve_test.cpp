// The parallel curve tool driven in world millimetres: the side proposed,
// lines and curves made parallel, with and without limits.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/model/geometry/kline.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/kbparampointsource.h"
#include "core/model/rules/kcurvesource.h"
#include "core/model/values/kdata.h"
#include "drafttools/lines/kparallelsteps.h"
#include "drafttools/lines/ktoolpallelcurve.h"
#include "drafttools/tests/draw_tool_test.h"
#include "drafttools/tests/parallel_check.h"

namespace {

// The fixture drawing with the lines DC and AD made by line rules.
class PallelCurve : public DrawToolTest<KToolPallelCurve> {
protected:
    PallelCurve() {
        dc = RuledLine(layer.d, layer.c);
        ad = RuledLine(layer.a, layer.d);
    }
    // Answers the width entry, checking what it proposed.
    void Width(double proposed, double entered) {
        harness.Ui().QueueEdit([=](KData* width, KData* second) {
            EXPECT_EQ(second, nullptr);
            EXPECT_EQ(width->GetDataName(), "平行宽度");
            EXPECT_DOUBLE_EQ(width->GetValue(), proposed);
            width->InitValue(entered, 1);
            return 1;
        });
    }

    KLine* dc = nullptr;
    KLine* ad = nullptr;
};

TEST_F(PallelCurve, TheSideFollowsTheLineOrTheNearestTangent) {
    const KLine line(0, 0, 100, 0);
    EXPECT_EQ(KParallelSteps::Side(&line, KPoint(50, 0)), 0);
    EXPECT_EQ(KParallelSteps::Side(&line, KPoint(50, 10)), -1);  // c > 0
    EXPECT_EQ(KParallelSteps::Side(&line, KPoint(50, -10)), 1);
    // Beside the curve A-M-B near A, above its chord but below its tangent
    // there: the tangent decides.
    const KPolyline& curve = *layer.curve;
    const KPoint near(curve.m_x[1], curve.m_y[1] + 3);
    const int chord = KMath::Direct(100, 100, 300, 100, near.x, near.y) > 0 ? -1 : 1;
    EXPECT_NE(KParallelSteps::Side(&curve, near), chord);
}

TEST_F(PallelCurve, ALineParallelIsALineBetweenTwoSelectedPoints) {
    harness.click(200, 260);  // DC
    ASSERT_EQ(tool->Count(), 3);
    harness.move(200, 230);
    ASSERT_TRUE(harness.Paint());
    const int lines = Data()->GetLineCount();
    Width(10, 25);
    harness.click(600, 520);  // space: no limits
    ASSERT_EQ(Rules(30).size(), 2u);
    const KPoint* a = LastDest(30);
    ASSERT_EQ(Data()->GetLineCount(), lines + 1);
    EXPECT_EQ(harness.Layer().GetSelObjectCount(), 2);
    EXPECT_EQ(Selected(1), a);
    EXPECT_NEAR(Selected(0)->y, 235, 1e-9);
    EXPECT_NEAR(a->y, 235, 1e-9);
    EXPECT_NEAR(Selected(0)->x, 100, 1e-9);
    EXPECT_NEAR(a->x, 300, 1e-9);
    EXPECT_EQ(ParallelCheck::Line(25, *layer.d, *layer.c, *Selected(0), *a), "ok");
    EXPECT_EQ(undo.Snapshots(), 1);
    EXPECT_EQ(harness.Commands().Commands(), std::vector<KCommandEnum>({SelectionChanged}));
    EXPECT_EQ(tool->Count(), 0);
    harness.ExpectReloadIdentical();
}

TEST_F(PallelCurve, LimitsCutTheEndsNearestThem) {
    // A parallel of AD cut by DC at its tail and by a line at y = 120 at
    // its head, whichever limit comes first.
    KLine* top = RuledLine(FreePoint(50, 120), FreePoint(350, 120));
    int snapshots = 0;
    for (KLine* firstLimit : {dc, top}) {
        const double firstY = firstLimit == dc ? 260 : 120;
        harness.click(100, 180);  // AD
        harness.move(130, 180);
        harness.click(200, firstY);
        ASSERT_EQ(tool->Count(), 4);
        harness.click(200, firstLimit == dc ? 120 : 260);
        ASSERT_EQ(tool->Count(), 5);
        Width(10, 20);
        harness.click(600, 520);
        const std::vector<KSource*> ends = Rules(63);
        ASSERT_GE(ends.size(), 2u);
        const KPoint* head = KPoint::Cast(ends[ends.size() - 2]->GetAtDest(0));
        const KPoint* tail = KPoint::Cast(ends.back()->GetAtDest(0));
        EXPECT_NEAR(head->x, 120, 1e-9);
        EXPECT_NEAR(head->y, 120, 1e-9);
        EXPECT_NEAR(tail->x, 120, 1e-9);
        EXPECT_NEAR(tail->y, 260, 1e-9);
        EXPECT_EQ(undo.Snapshots(), ++snapshots);
        harness.ExpectReloadIdentical();
    }
}

TEST_F(PallelCurve, ACurveParallelShowsOnlyItsEnds) {
    const KPolyline& curve = *layer.curve;
    harness.click(curve.m_x[3], curve.m_y[3]);
    ASSERT_EQ(tool->Count(), 3);
    harness.move(200, 150);  // below the curve
    const int before = Data()->GetPolylineCount();
    harness.Ui().QueueEdit([](KData* width, KData*) {
        width->InitValue(width->GetValue() > 0 ? 15 : -15, 1);
        return 1;
    });
    harness.click(600, 520);
    ASSERT_EQ(Data()->GetPolylineCount(), before + 1);
    KPolyline* parallel = Data()->GetAtPolyline(before);
    const auto* rule = static_cast<KCurveSource*>(parallel->GetSource());
    const int n = rule->GetPointSize();
    std::vector<const KPoint*> offsets;
    // Three rule points on the base: at most 2 * 3 - 2 inside.
    EXPECT_LE(n - 2, 4);
    EXPECT_GE(n, 3);
    EXPECT_TRUE(rule->GetAtPoint(0)->GetVisible());
    EXPECT_TRUE(rule->GetAtPoint(n - 1)->GetVisible());
    for (int i = 1; i + 1 < n; ++i) {
        const KPoint* offset = rule->GetAtPoint(i);
        offsets.push_back(offset);
        EXPECT_FALSE(offset->GetVisible());
        // Square to the base at its slide point, 15 away.
        const KSource* offsetRule = offset->GetSource();
        const auto* slide = KPoint::Cast(offsetRule->GetAtSrc(1));
        EXPECT_FALSE(slide->GetVisible());
        EXPECT_NEAR(KMath::Distance(offset->x, offset->y, slide->x, slide->y), 15, 1e-6);
    }
    EXPECT_EQ(ParallelCheck::Curve(15, curve, offsets), "ok");
    EXPECT_EQ(Selected(0), rule->GetAtPoint(0));
    EXPECT_EQ(Selected(1), rule->GetAtPoint(n - 1));
    // One shared width.
    EXPECT_EQ(rule->GetAtPoint(0)->GetSource()->GetAtData(0),
              rule->GetAtPoint(n - 1)->GetSource()->GetAtData(0));
    harness.ExpectReloadIdentical();
    harness.WritePng("vzdraft_pallelcurve.png");
}

TEST_F(PallelCurve, AFigureWithoutRuleAtThreePicksBuildsAtOnce) {
    harness.click(200, 260);  // DC
    harness.move(200, 230);
    Width(10, 10);
    harness.click(300, 180);  // BC has no rule: no limit, the build
    EXPECT_EQ(tool->Count(), 0);
    EXPECT_EQ(undo.Snapshots(), 1);
    EXPECT_EQ(Rules(30).size(), 2u);
    EXPECT_TRUE(Rules(63).empty());
}

TEST_F(PallelCurve, RefusedPicksAndCancel) {
    harness.click(200, 100);  // AB has no rule: no base
    EXPECT_EQ(tool->Count(), 0);
    harness.Layer().SetSelObject(layer.b);
    const std::string before = harness.LayerBytes();
    harness.click(200, 260);
    harness.Ui().QueueEditCancel();
    harness.click(600, 520);
    EXPECT_EQ(harness.LayerBytes(), before);
    EXPECT_EQ(undo.Snapshots(), 0);
    EXPECT_EQ(harness.Layer().GetAtSelObject(0), layer.b);
    EXPECT_EQ(tool->Count(), 0);
}

}  // namespace
