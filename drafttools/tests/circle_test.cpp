// The circle and ellipse tool driven in world millimetres: four quadrant
// points on the X and Y radii and four quarter curves through hidden points.
#include <gtest/gtest.h>

#include <cmath>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/kcurvesource.h"
#include "core/model/values/kdata.h"
#include "drafttools/shapes/ktoolcirle.h"
#include "drafttools/tests/curve_scene.h"
#include "drafttools/tests/draw_tool_test.h"
#include "drafttools/tests/point_scene.h"
#include "frame/document/kdocument.h"

namespace {

// Fixture for the circle and ellipse tool. The centre key point at (180, 420) is the point the
// tests click on first, and the same centre is passed to ellipse_check.py.
class Circle : public DrawToolTest<KToolCirle> {
protected:
    Circle() { centre = PointScene::Point(harness.Frame(), 180, 420); }
    // The curve rules the build added, in list order.
    std::vector<KCurveSource*> Quarters(int before) {
        // The source of every polyline from index before onward. The dynamic_cast yields null for
        // a rule that is not a curve rule, and ExpectOnEllipse's ASSERT_NE then stops the check.
        std::vector<KCurveSource*> quarters;
        for (int i = before; i < Data()->GetPolylineCount(); ++i) {
            quarters.push_back(dynamic_cast<KCurveSource*>(Data()->GetAtPolyline(i)->GetSource()));
        }
        return quarters;
    }
    // Each hidden point of the quarters on the ellipse of the radii about the
    // centre, each quarter seven points, two of them key points.
    void ExpectOnEllipse(const std::vector<KCurveSource*>& quarters, double rx, double ry) {
        // The classic locale and 17 digits make each double print with a '.' and read back exactly
        // in Python, so the script tests the stored values and not rounded ones.
        std::ostringstream hiddenPoints;
        hiddenPoints.imbue(std::locale::classic());
        hiddenPoints.precision(17);
        for (const KCurveSource* quarter : quarters) {
            ASSERT_NE(quarter, nullptr);
            ASSERT_EQ(quarter->GetPointSize(), 7);
            EXPECT_EQ(quarter->GetAtType(0), 0);
            EXPECT_EQ(quarter->GetAtType(6), 0);
            for (int i = 1; i < 6; ++i) {
                const KPoint* hidden = quarter->GetAtPoint(i);
                EXPECT_EQ(quarter->GetAtType(i), -1.0);
                EXPECT_FALSE(hidden->GetVisible());
                // Each hidden point is written as "x,y" followed by a space, all quarters in one
                // run.
                hiddenPoints << hidden->x << ',' << hidden->y << ' ';
            }
        }
        std::ostringstream arguments;
        arguments.imbue(std::locale::classic());
        // The hidden points are wrapped in single quotes, so the shell in RunScript hands them
        // over as one argument after the centre and the two radii.
        arguments << "180 420 " << rx << ' ' << ry << " '" << hiddenPoints.str() << "'";
        // RunScript merges stderr into its output, so any warning from the script also makes this
        // comparison fail.
        EXPECT_EQ(RunScript(__FILE__, "ellipse_check.py", arguments.str()), "ok\n");
    }

    KPoint* centre = nullptr;
};

}  // namespace

TEST_F(Circle, TwoRadiiBuildAnEllipseThatFollowsItsValues) {
    // No point lies under this click, so nothing is picked and there is no preview to paint.
    harness.click(200, 330);  // beside every point
    EXPECT_TRUE(tool->Picks().IsEmpty());
    EXPECT_FALSE(harness.Paint());

    const int curves = Data()->GetPolylineCount();
    // Picking the centre and then moving 60 mm to the right gives the preview, and both radii
    // start at that 60 mm distance.
    harness.click(180, 420);
    harness.move(240, 420);
    ASSERT_TRUE(harness.Paint());
    KData* yValue = nullptr;
    harness.Ui().QueueEdit([&yValue](KData* x, KData* y) {
        EXPECT_EQ(x->GetDataName(), "X半径");
        EXPECT_EQ(y->GetDataName(), "Y半径");
        EXPECT_EQ(x->GetDataType(), kDataLength);
        EXPECT_NEAR(x->GetValue(), 60, 1e-9);
        EXPECT_NEAR(y->GetValue(), 60, 1e-9);
        // The dialog sets the radii to 80 and 40 and returns 1 to accept them. The Y value is kept
        // so that it can be edited later.
        x->InitValue(80, 1);
        y->InitValue(40, 1);
        yValue = y;
        return 1;
    });
    harness.click(100, 100);  // anywhere: on A
    ASSERT_EQ(harness.Layer().GetSelObjectCount(), 2);
    KPoint* q0 = Selected(0);
    KPoint* q1 = Selected(1);
    // Q0 = centre x + rx = 180 + 80 = 260. Q1 = centre y − ry = 420 − 40 = 380. Below, Q2 x = 180
    // − 80 = 100 and Q3 y = 420 + 40 = 460.
    EXPECT_NEAR(q0->x, 260, 1e-9);
    EXPECT_NEAR(q0->y, 420, 1e-9);
    EXPECT_NEAR(q1->x, 180, 1e-9);
    EXPECT_NEAR(q1->y, 380, 1e-9);
    const std::vector<KCurveSource*> quarters = Quarters(curves);
    ASSERT_EQ(quarters.size(), 4u);
    const KPoint* q2 = quarters[2]->GetAtPoint(0);
    const KPoint* q3 = quarters[3]->GetAtPoint(0);
    EXPECT_NEAR(q2->x, 100, 1e-9);
    EXPECT_NEAR(q3->y, 460, 1e-9);
    EXPECT_EQ(quarters[3]->GetAtPoint(6), q0);  // one closed figure
    ExpectOnEllipse(quarters, 80, 40);
    // The whole build gives a single selection change and one undo snapshot.
    EXPECT_EQ(harness.Commands().Commands(), std::vector<KCommandEnum>({SelectionChanged}));
    EXPECT_EQ(undo.Snapshots(), 1);
    EXPECT_TRUE(harness.Document().IsModified());
    harness.ExpectReloadIdentical();
    harness.WritePng("vzdraft_ellipse.png");

    // Editing Y later moves Q1, Q3 and the hidden points.
    ASSERT_NE(yValue, nullptr);
    yValue->InitValue(50, 1);
    // Recomputing after Y becomes 50 gives Q1 y = 420 − 50 = 370 and Q3 y = 470. Q0 keeps x = 260
    // because rx is unchanged.
    KDocument::CreateAll(nullptr);
    EXPECT_NEAR(q1->y, 370, 1e-9);
    EXPECT_NEAR(q3->y, 470, 1e-9);
    EXPECT_NEAR(q0->x, 260, 1e-9);
    ExpectOnEllipse(quarters, 80, 50);
}

// Cancelling the radius dialog leaves the saved layer bytes and the undo history untouched. A
// right click then drops the picked centre, but the centre point stays in the data frame.
TEST_F(Circle, CancelAndTheRightButtonKeepTheCentre) {
    const std::string before = harness.LayerBytes();
    harness.click(180, 420);
    harness.Ui().QueueEditCancel();
    harness.click(230, 420);
    EXPECT_EQ(harness.LayerBytes(), before);
    EXPECT_EQ(undo.Snapshots(), 0);
    harness.click(180, 420);
    harness.rclick(0, 0);
    EXPECT_TRUE(tool->Picks().IsEmpty());
    EXPECT_GE(Data()->FindPoint(centre), 0);
    EXPECT_EQ(harness.LayerBytes(), before);
}
