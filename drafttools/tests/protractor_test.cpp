// The protractor driven in world millimetres: a turned point, the division
// of an angle, and rays meeting a line and a curve.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/model/geometry/kline.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/klinesource.h"
#include "core/model/values/kdata.h"
#include "drafttools/points/ktoolprotractor.h"
#include "drafttools/tests/draw_tool_test.h"
#include "drafttools/tests/point_scene.h"
#include "frame/document/kdocument.h"

namespace {

// Besides the tool layer, the fixture adds a ruled line at x = 60 from p1 (60, 300) to p2 (60,
// 420), 120 long.
class Protractor : public DrawToolTest<KToolProtractor> {
protected:
    Protractor() {
        p1 = PointScene::Point(harness.Frame(), 60, 300);
        p2 = PointScene::Point(harness.Frame(), 60, 420);
        line = PointScene::RuledLine(harness.Frame(), p1, p2);
    }
    // The built point is the first selected object after a build.
    KPoint* Made() { return Selected(0); }
    // The line rule of the last line of the data frame.
    const KLineSource* LastLine() {
        return dynamic_cast<const KLineSource*>(
            Data()->GetAtLine(Data()->GetLineCount() - 1)->GetSource());
    }

    KPoint* p1 = nullptr;
    KPoint* p2 = nullptr;
    KLine* line = nullptr;
};

}  // namespace

TEST_F(Protractor, NearTheSecondEndThatEndIsTheVertexAndSpaceTurnsB) {
    // 410 is nearer p2 (420) than p1 (300), so p2 becomes the vertex A at index 0 and p1 the point
    // B at index 1.
    harness.click(60, 410);
    ASSERT_EQ(tool->Picks().Count(), 3);
    EXPECT_EQ(tool->Picks().At(0), p2);
    EXPECT_EQ(tool->Picks().At(1), p1);
    harness.move(160, 420);
    ASSERT_TRUE(harness.Paint());
    const int lines = Data()->GetLineCount();
    harness.Ui().QueueEdit([](KData* angle, KData* second) {
        EXPECT_EQ(second, nullptr);
        EXPECT_EQ(angle->GetDataName(), "旋转角度");
        EXPECT_EQ(angle->GetDataType(), kDataAngle);
        angle->InitValue(90, 1);
        return 1;
    });
    // Clicking empty space after the move asks only for the angle, and 90 turns B about A.
    harness.click(160, 420);
    ASSERT_EQ(harness.Layer().GetSelObjectCount(), 1);
    KPoint* made = Made();
    ASSERT_NE(made->GetSource(), nullptr);
    EXPECT_EQ(made->GetSource()->GetSourceID(), 27);
    EXPECT_EQ(made->GetSource()->GetAtSrc(0), p2);
    EXPECT_EQ(made->GetSource()->GetAtSrc(1), p1);
    // B a quarter turn about A: on A's level, |A B| away.
    EXPECT_NEAR(made->y, 420, 1e-6);
    EXPECT_NEAR(std::abs(made->x - 60), 120, 1e-6);
    // A line from the vertex to the new point is added.
    ASSERT_EQ(Data()->GetLineCount(), lines + 1);
    EXPECT_EQ(LastLine()->GetHeadPoint(), p2);
    EXPECT_EQ(LastLine()->GetTailPoint(), made);
    EXPECT_EQ(harness.Commands().Commands(), std::vector<KCommandEnum>({SelectionChanged}));
    EXPECT_EQ(undo.Snapshots(), 1);
    EXPECT_TRUE(harness.Document().IsModified());
    EXPECT_TRUE(tool->Picks().IsEmpty());
    harness.ExpectReloadIdentical();
}

TEST_F(Protractor, ThirdPointDividesTheAngleWithTheShorterArm) {
    harness.click(100, 100);  // A
    harness.click(60, 360);   // a line is no zero direction
    EXPECT_EQ(tool->Picks().Count(), 2);
    harness.click(300, 100);  // B
    harness.move(150, 200);
    ASSERT_TRUE(harness.Paint());
    const int lines = Data()->GetLineCount();
    // The ratio is offered as the text 1/2. The length offered is |A D| = 160, because it is
    // shorter than |A B| = 200.
    harness.Ui().QueueEdit([](KData* ratio, KData* length) {
        EXPECT_EQ(ratio->GetDataName(), "比例");
        EXPECT_EQ(ratio->GetDataType(), kDataNumber);
        EXPECT_EQ(ratio->GetData(), "1/2");
        EXPECT_DOUBLE_EQ(ratio->GetValue(), 0.5);
        EXPECT_EQ(length->GetDataName(), "长度");
        EXPECT_EQ(length->GetDataType(), kDataLength);
        EXPECT_DOUBLE_EQ(length->GetValue(), 160);  // |A D| < |A B|
        return 1;
    });
    harness.click(100, 260);  // X = D
    ASSERT_EQ(harness.Ui().EditRequests().size(), 1u);
    KPoint* made = Made();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetSource()->GetSourceID(), 62);
    // With A B along +x and A D along +y, half of the 90° angle is 45°. The point is therefore 160
    // from A along the diagonal, each leg 160 / √2 ≈ 113.1, giving about (213.1, 213.1). No line
    // is drawn in this case.
    const double leg = 160 / std::sqrt(2.0);
    EXPECT_NEAR(made->x, 100 + leg, 1e-6);
    EXPECT_NEAR(made->y, 100 + leg, 1e-6);
    EXPECT_EQ(Data()->GetLineCount(), lines);
    harness.ExpectReloadIdentical();
    harness.WritePng("vzdraft_protractor.png");
}

TEST_F(Protractor, RaysMeetALineOrACurveAndOtherTargetsBuildNothing) {
    // srcs is the number of sources of the built point's rule.
    const struct {
        const char* name;
        double x, y;  // X; NAN x: a vertex of the fixture's curve
        long rule;    // 0: nothing built
        int srcs;
    } cases[] = {
        {"ruled line", 60, 360, 27, 4},
        {"curve", NAN, 0, 9, 3},
        {"line without rule", 200, 100, 0, 0},
    };
    for (const auto& c : cases) {
        // Each case starts from a clear command log, an unmodified document and the current undo
        // count, so its own effects can be checked.
        harness.Commands().Clear();
        harness.Document().SetModifiedFlag(0);
        const int snapshots = undo.Snapshots();
        const int lines = Data()->GetLineCount();
        double x = c.x;
        double y = c.y;
        if (std::isnan(x)) {
            // A stored point a third of the way along the layer's curve, so the click lands on the
            // curve.
            x = layer.curve->m_x[layer.curve->m_x.size() / 3];
            y = layer.curve->m_y[layer.curve->m_y.size() / 3];
        }
        harness.click(100, 260);  // A = D
        harness.click(300, 260);  // B = C
        // Every case turns 45° from D→C about D.
        harness.Ui().QueueEdit([](KData* angle, KData*) {
            EXPECT_EQ(angle->GetDataName(), "旋转角度");
            angle->InitValue(45, 1);
            return 1;
        });
        harness.move(x, y);
        harness.click(x, y);
        EXPECT_TRUE(tool->Picks().IsEmpty()) << c.name;
        EXPECT_EQ(harness.Commands().Commands(), std::vector<KCommandEnum>({SelectionChanged}))
            << c.name;
        // A line without a rule builds nothing: no selection, no change and no undo step, yet a
        // selection change is still posted.
        if (!c.rule) {
            EXPECT_EQ(harness.Layer().GetSelObjectCount(), 0) << c.name;
            EXPECT_FALSE(harness.Document().IsModified()) << c.name;
            EXPECT_EQ(undo.Snapshots(), snapshots) << c.name;
            continue;
        }
        KPoint* made = Made();
        ASSERT_NE(made, nullptr) << c.name;
        EXPECT_EQ(made->GetSource()->GetSourceID(), c.rule) << c.name;
        EXPECT_EQ(made->GetSource()->GetSrcCount(), c.srcs) << c.name;
        EXPECT_EQ(Data()->GetLineCount(), lines + 1) << c.name;
        EXPECT_TRUE(harness.Document().IsModified()) << c.name;
        EXPECT_EQ(undo.Snapshots(), snapshots + 1) << c.name;
    }
    harness.ExpectReloadIdentical();
}

TEST_F(Protractor, CancelChangesNothingAndRightClickDrops) {
    // Cancelling the angle edit at the third click leaves the layer, the undo count and the
    // command log untouched. A right click after one pick also empties the picks without changing
    // the layer.
    const std::string before = harness.LayerBytes();
    harness.click(100, 100);
    harness.click(300, 100);
    harness.Ui().QueueEditCancel();
    harness.click(200, 200);
    EXPECT_EQ(harness.LayerBytes(), before);
    EXPECT_EQ(undo.Snapshots(), 0);
    EXPECT_TRUE(harness.Commands().Commands().empty());
    harness.click(100, 100);
    harness.rclick(0, 0);
    EXPECT_TRUE(tool->Picks().IsEmpty());
    EXPECT_EQ(harness.LayerBytes(), before);
}
