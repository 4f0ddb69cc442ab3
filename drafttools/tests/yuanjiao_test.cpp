// The round corner tool driven in world millimetres: two measured points on
// the lines or curves beside a corner and the curve through the corner.
#include <gtest/gtest.h>

#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/kcurvesource.h"
#include "core/model/values/kdata.h"
#include "drafttools/shapes/ktoolyuanjiao.h"
#include "drafttools/tests/curve_scene.h"
#include "drafttools/tests/draw_tool_test.h"
#include "frame/document/kdocument.h"

namespace {

constexpr long kMeasurePointRule = 29;

// A corner K (300, 500) between the line E-K along x and the line K-F
// along y, both made by line rules: K is the first line's tail and the
// second's head.
class YuanJiao : public DrawToolTest<KToolYuanJiao> {
protected:
    YuanJiao() {
        corner = FreePoint(300, 500);
        along = RuledLine(FreePoint(100, 500), corner);
        up = RuledLine(corner, FreePoint(300, 320));
    }
    // The straight distance as Python measures it.
    static double PythonDistance(const KPoint& a, const KPoint& b) {
        std::ostringstream points;
        points.imbue(std::locale::classic());
        points.precision(17);
        points << "'" << a.x << ',' << a.y << ' ' << b.x << ',' << b.y << "'";
        std::istringstream in(RunScript(__FILE__, "curve_length.py", points.str()));
        in.imbue(std::locale::classic());
        double distance = -1;
        in >> distance;
        return distance;
    }

    KPoint* corner = nullptr;
    KLine* along = nullptr;
    KLine* up = nullptr;
};

TEST_F(YuanJiao, TwoMeasuredPointsAndACurveThroughTheCorner) {
    harness.click(220, 500);  // on E-K, 80 from the corner
    harness.click(300, 420);  // on K-F, 80 from the corner
    ASSERT_EQ(tool->Picks().Count(), 3);
    ASSERT_EQ(tool->Clicks().size(), 2u);
    harness.move(280, 480);
    ASSERT_TRUE(harness.Paint());
    EXPECT_DOUBLE_EQ(tool->Picks().RubberBand()->x, 280);  // the preview's middle point
    KData* first = nullptr;
    harness.Ui().QueueEdit([&first](KData* d1, KData* d2) {
        EXPECT_EQ(d1->GetDataName(), "测量长度");
        EXPECT_EQ(d2->GetDataName(), "测量长度");
        EXPECT_EQ(d1->GetDataType(), kDataLength);
        // Signed along the line's direction, towards its corner end.
        EXPECT_NEAR(d1->GetValue(), -80, 1e-9);
        EXPECT_NEAR(d2->GetValue(), -80, 1e-9);
        d1->InitValue(-50, 1);
        d2->InitValue(-60, 1);
        first = d1;
        return 1;
    });
    const int curves = Data()->GetPolylineCount();
    harness.click(300, 500);  // the corner
    ASSERT_EQ(harness.Layer().GetSelObjectCount(), 2);
    KPoint* p1 = Selected(0);
    KPoint* p2 = Selected(1);
    EXPECT_NEAR(p1->x, 250, 1e-9);
    EXPECT_NEAR(p1->y, 500, 1e-9);
    EXPECT_NEAR(p2->x, 300, 1e-9);
    EXPECT_NEAR(p2->y, 440, 1e-9);
    EXPECT_EQ(p1->GetSource()->GetSourceID(), kMeasurePointRule);
    EXPECT_EQ(p2->GetSource()->GetSourceID(), kMeasurePointRule);
    ASSERT_EQ(Data()->GetPolylineCount(), curves + 1);
    const auto* rounding =
        dynamic_cast<KCurveSource*>(Data()->GetAtPolyline(curves)->GetSource());
    ASSERT_NE(rounding, nullptr);
    ASSERT_EQ(rounding->GetPointSize(), 3);
    EXPECT_EQ(rounding->GetAtPoint(0), p1);
    EXPECT_EQ(rounding->GetAtPoint(1), corner);
    EXPECT_EQ(rounding->GetAtPoint(2), p2);
    EXPECT_EQ(rounding->GetAtType(1), 1.0);
    EXPECT_EQ(rounding->GetAtType(0), 0);
    EXPECT_EQ(undo.Snapshots(), 1);
    EXPECT_EQ(harness.Commands().Commands(), std::vector<KCommandEnum>({SelectionChanged}));
    EXPECT_TRUE(tool->Picks().IsEmpty());
    EXPECT_TRUE(tool->Clicks().empty());
    harness.ExpectReloadIdentical();
    harness.WritePng("vzdraft_roundcorner.png");

    // Editing D1 later slides P1 along its line.
    ASSERT_NE(first, nullptr);
    first->InitValue(-30, 1);
    KDocument::CreateAll(nullptr);
    EXPECT_NEAR(p1->y, 500, 1e-9);
    EXPECT_NEAR(PythonDistance(*p1, *corner), 30, 1e-9);
}

TEST_F(YuanJiao, PicksPreferLinesAndCancelOrRightClickLeaveNothing) {
    // A curve starting on the line G-H: a click there takes the line.
    KLine* gh = RuledLine(FreePoint(100, 350), FreePoint(250, 350));
    KPoint* start = FreePoint(200, 350);
    KPolyline* curve = KToolLayer::Curve(harness.Frame(), {start, FreePoint(220, 400),
                                                           FreePoint(200, 450)});
    const std::string before = harness.LayerBytes();
    harness.click(200, 351);
    ASSERT_EQ(tool->Picks().Count(), 2);
    EXPECT_EQ(tool->Picks().At(0), gh);
    harness.click(210, 425);  // the curve alone
    ASSERT_EQ(tool->Picks().Count(), 3);
    EXPECT_EQ(tool->Picks().At(1), curve);
    harness.rclick(0, 0);
    EXPECT_TRUE(tool->Picks().IsEmpty());
    EXPECT_TRUE(tool->Clicks().empty());

    // The same line twice is accepted; a third click beside every point
    // waits; cancel leaves nothing.
    harness.click(150, 500);
    harness.click(250, 500);
    ASSERT_EQ(tool->Picks().Count(), 3);
    EXPECT_EQ(tool->Picks().At(0), along);
    EXPECT_EQ(tool->Picks().At(1), along);
    harness.click(200, 560);
    EXPECT_EQ(tool->Picks().Count(), 3);
    harness.Ui().QueueEditCancel();
    harness.click(300, 500);
    EXPECT_EQ(harness.LayerBytes(), before);
    EXPECT_EQ(undo.Snapshots(), 0);
    EXPECT_TRUE(tool->Picks().IsEmpty());
}

}  // namespace
