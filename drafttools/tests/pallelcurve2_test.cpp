// The path parallel tool driven in world millimetres: a path of points and
// curve pieces, closed by a right click, then the side and the width.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/kcurvesource.h"
#include "core/model/values/kdata.h"
#include "drafttools/lines/ktoolpallelcurve2.h"
#include "drafttools/tests/draw_tool_test.h"
#include "drafttools/tests/parallel_check.h"

namespace {

// Rule id looked up with Rules() to find the hidden corner point that joins two straight pieces of
// the parallel.
constexpr long kCornerRule = 70;
constexpr long kVertRule = 30;
constexpr long kSlideRule = 1004;

class PallelCurve2 : public DrawToolTest<KToolPallelCurve2> {
protected:
    // Answers the width entry, checking what it proposed.
    void Width(double proposed, double entered) {
        harness.Ui().QueueEdit([=](KData* width, KData* second) {
            EXPECT_EQ(second, nullptr);
            EXPECT_EQ(width->GetDataName(), "平行宽度");
            // The proposed value is checked exactly, so a sign change made by the side indicator
            // shows up here.
            EXPECT_DOUBLE_EQ(width->GetValue(), proposed);
            // The entered value replaces the proposal, so the build uses `entered`, not
            // `proposed`.
            width->InitValue(entered, 1);
            return 1;
        });
    }
    // The parallel the last build added: its curve rule.
    KCurveSource* Parallel(int curvesBefore) {
        // Exactly one new polyline must exist, and it is read at index `curvesBefore`, so the
        // build is expected to append. Any other count returns null and the caller's ASSERT_NE
        // stops the test.
        if (Data()->GetPolylineCount() != curvesBefore + 1) {
            return nullptr;
        }
        // The dynamic_cast gives null if the new polyline's source is not a curve rule, which the
        // same ASSERT_NE catches.
        return dynamic_cast<KCurveSource*>(Data()->GetAtPolyline(curvesBefore)->GetSource());
    }
    // The points of the curve's rule.
    static std::vector<KPoint*> Points(const KCurveSource& rule) {
        std::vector<KPoint*> points;
        for (int i = 0; i < rule.GetPointSize(); ++i) {
            points.push_back(rule.GetAtPoint(i));
        }
        return points;
    }
};

TEST_F(PallelCurve2, ThreePointsGiveTwoStraightPiecesAndOneHiddenCorner) {
    harness.Layer().SetSelObject(layer.d);
    harness.click(100, 100);  // A
    harness.click(300, 100);  // B
    harness.move(320, 200);
    harness.click(300, 260);  // C
    ASSERT_EQ(tool->Path().Count(), 4);
    ASSERT_TRUE(harness.Paint());
    harness.rclick(0, 0);  // closes the path and clears the selection
    EXPECT_EQ(tool->Phase(), 1);
    EXPECT_EQ(tool->Path().Count(), 3);
    EXPECT_EQ(harness.Layer().GetSelObjectCount(), 0);
    harness.Commands().Clear();

    harness.click(300, 180);  // BC starts the side indicator
    ASSERT_EQ(tool->OffsetCount(), 3);
    harness.move(250, 180);   // inside, nearest BC: c > 0
    ASSERT_TRUE(harness.Paint());
    const int curves = Data()->GetPolylineCount();
    // The cursor is inside the path, so the proposal comes out negative. The entered -20 moves AB
    // from y 100 to y 120 and BC from x 300 to x 280. That gives A' (100,120), the corner
    // (280,120) and C' (280,260).
    Width(-10, -20);
    harness.click(600, 520);  // space: no limits
    KCurveSource* parallel = Parallel(curves);
    ASSERT_NE(parallel, nullptr);
    const std::vector<KPoint*> points = Points(*parallel);
    ASSERT_EQ(points.size(), 3u);
    const KPoint expected[] = {{100, 120}, {280, 120}, {280, 260}};
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(parallel->GetAtType(static_cast<int>(i)), 0);
        EXPECT_NEAR(points[i]->x, expected[i].x, 1e-9) << i;
        EXPECT_NEAR(points[i]->y, expected[i].y, 1e-9) << i;
    }
    // Exactly one corner rule joins the two straight pieces. Its destination is the middle point,
    // which stays hidden while both ends show.
    ASSERT_EQ(Rules(kCornerRule).size(), 1u);
    EXPECT_EQ(Rules(kCornerRule)[0]->GetAtDest(0), points[1]);
    EXPECT_FALSE(points[1]->GetVisible());
    EXPECT_TRUE(points[0]->GetVisible());
    EXPECT_TRUE(points[2]->GetVisible());
    // One width shared by the ends and the corner, held once.
    KData* width = points[0]->GetSource()->GetAtData(0);
    EXPECT_EQ(points[1]->GetSource()->GetAtData(0), width);
    EXPECT_EQ(points[2]->GetSource()->GetAtData(0), width);
    // Counts how often the shared width appears in the document's data. Expecting 1 catches a
    // width stored once per point.
    int held = 0;
    for (int i = 0; i < Data()->GetDataCount(); ++i) {
        held += Data()->GetAtData(i) == width ? 1 : 0;
    }
    EXPECT_EQ(held, 1);
    EXPECT_EQ(Selected(0), points[0]);
    EXPECT_EQ(Selected(1), points[2]);
    EXPECT_EQ(harness.Layer().GetSelObjectCount(), 2);
    // The whole build is one undo step and issues only a selection change. The tool then returns
    // to phase 0 with an empty path and no offsets.
    EXPECT_EQ(undo.Snapshots(), 1);
    EXPECT_EQ(harness.Commands().Commands(), std::vector<KCommandEnum>({SelectionChanged}));
    EXPECT_TRUE(harness.Document().IsModified());
    EXPECT_EQ(tool->Phase(), 0);
    EXPECT_TRUE(tool->Path().IsEmpty());
    EXPECT_EQ(tool->OffsetCount(), 0);
    // Saving and reloading must reproduce the same objects, so the rules written must be complete.
    harness.ExpectReloadIdentical();
}

TEST_F(PallelCurve2, APointAndACurvePieceGiveOneCurveSegment) {
    const KPolyline& curve = *layer.curve;
    harness.click(100, 100);                      // A
    // Picking the curve between A and B makes that stretch of the path follow the curve rather
    // than a straight piece.
    harness.click(curve.m_x[3], curve.m_y[3]);    // the curve through A
    harness.click(300, 100);                      // B, on it
    ASSERT_EQ(tool->Path().Count(), 4);
    harness.move(200, 80);
    ASSERT_TRUE(harness.Paint());
    harness.rclick(0, 0);
    ASSERT_EQ(tool->Phase(), 1);
    harness.click(curve.m_x[3], curve.m_y[3]);
    harness.move(200, 150);  // below the curve
    const int curves = Data()->GetPolylineCount();
    harness.Ui().QueueEdit([](KData* width, KData*) {
        // Keeping the sign of the proposal keeps the side chosen by the cursor, while the size is
        // forced to 15.
        width->InitValue(width->GetValue() > 0 ? 15 : -15, 1);
        return 1;
    });
    harness.click(600, 520);
    KCurveSource* parallel = Parallel(curves);
    ASSERT_NE(parallel, nullptr);
    EXPECT_TRUE(Rules(kCornerRule).empty());
    const std::vector<KPoint*> points = Points(*parallel);
    const size_t n = points.size();
    ASSERT_GE(n, 3u);
    EXPECT_TRUE(points[0]->GetVisible());
    EXPECT_TRUE(points[n - 1]->GetVisible());
    EXPECT_EQ(parallel->GetAtType(0), 0);
    EXPECT_EQ(parallel->GetAtType(static_cast<int>(n) - 1), 0);
    std::vector<const KPoint*> offsets;
    for (size_t i = 1; i + 1 < n; ++i) {
        // Every inner point of the parallel has type -1 and is hidden. Each is built by rule 30
        // from a hidden slide point, made by rule 1004 on `layer.curve`.
        EXPECT_EQ(parallel->GetAtType(static_cast<int>(i)), -1.0);
        EXPECT_FALSE(points[i]->GetVisible());
        const KSource* rule = points[i]->GetSource();
        ASSERT_EQ(rule->GetSourceID(), kVertRule);
        const auto* slide = KPoint::Cast(rule->GetAtSrc(rule->GetSrcCount() - 1));
        EXPECT_FALSE(slide->GetVisible());
        EXPECT_EQ(slide->GetSource()->GetSourceID(), kSlideRule);
        EXPECT_EQ(slide->GetSource()->GetAtSrc(1), layer.curve);
        offsets.push_back(points[i]);
    }
    // Three rule points on the curve: at most 2 * 3 - 2 inside.
    EXPECT_LE(n - 2, 4u);
    // Checks that the inner points lie 15 away from the base curve.
    EXPECT_EQ(ParallelCheck::Curve(15, curve, offsets), "ok");
    EXPECT_EQ(Selected(0), points[0]);
    EXPECT_EQ(Selected(1), points[n - 1]);
    harness.ExpectReloadIdentical();
    harness.WritePng("vzdraft_pallelcurve2.png");
}

TEST_F(PallelCurve2, PicksThatDoNotContinueThePathAreIgnored) {
    const KPolyline& curve = *layer.curve;
    harness.click(100, 260);  // D, off the curve
    harness.click(curve.m_x[3], curve.m_y[3]);
    // D is kept but the curve pick is refused, since D is not on the curve. The right click then
    // discards the one-point path.
    EXPECT_EQ(tool->Path().Count(), 2);
    harness.rclick(0, 0);
    EXPECT_TRUE(tool->Path().IsEmpty());

    harness.click(100, 100);  // A, then the curve, then D off it
    harness.click(curve.m_x[3], curve.m_y[3]);
    harness.click(100, 260);
    // A and the curve are kept, and D is refused because it is off the curve.
    EXPECT_EQ(tool->Path().Count(), 3);
    // A path ending on a curve is dropped on closing.
    harness.rclick(0, 0);
    EXPECT_EQ(tool->Phase(), 0);
    EXPECT_TRUE(tool->Path().IsEmpty());
}

TEST_F(PallelCurve2, CancelChangesNothing) {
    const std::string before = harness.LayerBytes();
    harness.click(100, 100);
    harness.click(300, 100);
    harness.click(300, 260);
    harness.rclick(0, 0);
    harness.click(300, 180);
    // Cancelling the width entry must leave the layer bytes as they were, record no undo snapshot
    // and reset the tool.
    harness.Ui().QueueEditCancel();
    harness.click(600, 520);
    EXPECT_EQ(harness.LayerBytes(), before);
    EXPECT_EQ(undo.Snapshots(), 0);
    EXPECT_EQ(tool->Phase(), 0);
    EXPECT_TRUE(tool->Path().IsEmpty());
}

}  // namespace
