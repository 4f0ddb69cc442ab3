// The dividers driven in world millimetres: equal steps on a segment and on a
// curve part, the ratio with an offset, and the length mode's arcs and
// straight distances.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/model/geometry/kline.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/klinesource.h"
#include "core/model/values/kdata.h"
#include "drafttools/points/ktooldividers.h"
#include "drafttools/tests/draw_tool_test.h"
#include "drafttools/tests/point_scene.h"
#include "frame/document/kdocument.h"

namespace {

constexpr unsigned kShift = 16;
// 48 + n, the character code of digit n; kDigit(3) is 51.
constexpr unsigned kDigit(int n) { return 48 + n; }

class Dividers : public DrawToolTest<KToolDividers> {
protected:
    // The ratio texts of the selected points' rules, in selection order.
    std::vector<std::string> RatioTexts() {
        std::vector<std::string> texts;
        for (int i = 0; i < harness.Layer().GetSelObjectCount(); ++i) {
            texts.push_back(Selected(i)->GetSource()->GetAtData(0)->GetData());
        }
        return texts;
    }
    // A vertex of the fixture's curve away from its points.
    KPoint CurveVertex(int sixths) {
        // Integer division scales the vertex count: with 60 vertices, sixths 2 gives index 20.
        // sixths must stay below 6 for the index to be in range.
        const size_t i = layer.curve->m_x.size() * sixths / 6;
        return KPoint(layer.curve->m_x[i], layer.curve->m_y[i]);
    }
};

}  // namespace

TEST_F(Dividers, ThreeStepsOnASegmentBuildTwoPointsInOneStep) {
    // The digit key sets the number of parts before any pick.
    harness.key(kDigit(3));
    EXPECT_EQ(tool->GetPartCount(), 3);
    harness.click(100, 100);
    harness.move(250, 100);
    ASSERT_TRUE(harness.Paint());
    harness.click(300, 100);
    // With more than two parts, no ratio dialog is asked.
    EXPECT_TRUE(harness.Ui().EditRequests().empty());
    ASSERT_EQ(harness.Layer().GetSelObjectCount(), 2);
    EXPECT_EQ(RatioTexts(), (std::vector<std::string>{"1/3", "2/3"}));
    for (int i = 0; i < 2; ++i) {
        const KPoint* made = Selected(i);
        EXPECT_EQ(made->GetSource()->GetSourceID(), 36);
        EXPECT_EQ(made->GetSource()->GetAtSrc(0), layer.a);
        EXPECT_EQ(made->GetSource()->GetAtSrc(1), layer.b);
        // Worked values: i = 0 gives 100 + 200/3 ≈ 166.67 and i = 1 gives ≈ 233.33.
        EXPECT_NEAR(made->x, 100 + 200.0 * (i + 1) / 3, 1e-9);
        EXPECT_NEAR(made->y, 100, 1e-9);
    }
    EXPECT_EQ(undo.Snapshots(), 1);
    EXPECT_EQ(harness.Commands().Commands(), std::vector<KCommandEnum>({SelectionChanged}));
    EXPECT_TRUE(harness.Document().IsModified());
    // After building, the part count goes back to 2.
    EXPECT_EQ(tool->GetPartCount(), 2);
    harness.ExpectReloadIdentical();
    harness.WritePng("vzdraft_dividers.png");
}

TEST_F(Dividers, TwoStepsAskTheRatioAndOffsetAndCancelChangesNothing) {
    const std::string before = harness.LayerBytes();
    // A cancelled dialog leaves the layer unchanged and drops both picks.
    harness.Ui().QueueEditCancel();
    harness.click(100, 100);
    harness.click(300, 260);
    ASSERT_EQ(harness.Ui().EditRequests().size(), 1u);
    EXPECT_EQ(harness.LayerBytes(), before);
    EXPECT_EQ(undo.Snapshots(), 0);
    EXPECT_TRUE(tool->Picks().IsEmpty());

    harness.Ui().QueueEdit([](KData* ratio, KData* offset) {
        EXPECT_EQ(ratio->GetDataName(), "比例");
        EXPECT_EQ(ratio->GetDataType(), kDataNumber);
        EXPECT_EQ(ratio->GetData(), "1/2");
        EXPECT_DOUBLE_EQ(ratio->GetValue(), 0.5);
        EXPECT_EQ(offset->GetDataName(), "偏移");
        EXPECT_EQ(offset->GetDataType(), kDataLength);
        EXPECT_DOUBLE_EQ(offset->GetValue(), 0);
        return 1;
    });
    harness.click(100, 100);
    harness.click(300, 260);
    ASSERT_EQ(harness.Layer().GetSelObjectCount(), 1);
    // The default ratio 1/2 with offset 0 gives the midpoint of (100,100)-(300,260), which is
    // (200,180).
    EXPECT_NEAR(Selected(0)->x, 200, 1e-9);
    EXPECT_NEAR(Selected(0)->y, 180, 1e-9);
    EXPECT_EQ(undo.Snapshots(), 1);
    harness.ExpectReloadIdentical();
}

TEST_F(Dividers, ACurvePartIsDividedAtRatiosOfItsLength) {
    harness.click(100, 100);  // A, on the curve
    const KPoint onCurve = CurveVertex(2);
    harness.click(onCurve.x, onCurve.y);
    ASSERT_EQ(tool->Picks().Count(), 3);
    EXPECT_EQ(tool->Picks().At(1), layer.curve);
    harness.key(kShift);  // ignored with three picks
    EXPECT_EQ(tool->GetMode(), KToolDividers::kModeDivision);
    harness.click(100, 260);  // D is off the curve: ignored
    EXPECT_EQ(tool->Picks().Count(), 3);
    // Four parts are set after the curve part is picked, and they still take effect.
    harness.key(kDigit(4));
    harness.move(CurveVertex(4).x, CurveVertex(4).y);
    ASSERT_TRUE(harness.Paint());
    harness.click(300, 100);  // B
    ASSERT_EQ(harness.Layer().GetSelObjectCount(), 3);
    EXPECT_EQ(RatioTexts(), (std::vector<std::string>{"1/4", "2/4", "3/4"}));
    const double length = layer.curve->GetLength();
    for (int i = 0; i < 3; ++i) {
        const KPoint* made = Selected(i);
        EXPECT_EQ(made->GetSource()->GetSourceID(), 6);
        EXPECT_TRUE(layer.curve->PtInLine(made->x, made->y));
        // Each point sits at a quarter of the curve's length, within a tolerance relative to that
        // length.
        EXPECT_NEAR(layer.curve->LengthMapPoint(made->x, made->y), length * (i + 1) / 4,
                    1e-6 * length);
    }
    harness.ExpectReloadIdentical();
}

TEST_F(Dividers, LengthModeCrossesTwoArcsOrReachesALineOrACurve) {
    KPoint* g = PointScene::Point(harness.Frame(), 40, 560);
    KPoint* h = PointScene::Point(harness.Frame(), 380, 220);
    PointScene::RuledLine(harness.Frame(), g, h);  // x + y = 600
    harness.key(kShift);
    EXPECT_EQ(tool->GetMode(), KToolDividers::kModeLength);
    harness.key(kDigit(5));  // no steps in length mode
    EXPECT_EQ(tool->GetPartCount(), 2);

    // Two arcs of 100 about A and D cross at (160, 180) beside the pointer.
    harness.click(100, 100);
    harness.click(100, 260);
    harness.move(200, 180);
    ASSERT_TRUE(harness.Paint());
    int lines = Data()->GetLineCount();
    harness.Ui().QueueEdit([](KData* r0, KData* rx) {
        EXPECT_EQ(r0->GetDataName(), "长度");
        EXPECT_EQ(rx->GetDataName(), "长度");
        // The defaults are the distances from the pointer (200,180) to (100,100) and to (100,260):
        // hypot(100,80) each.
        EXPECT_NEAR(r0->GetValue(), std::hypot(100, 80), 1e-6);
        EXPECT_NEAR(rx->GetValue(), std::hypot(100, 80), 1e-6);
        r0->InitValue(100, 1);
        rx->InitValue(100, 1);
        return 1;
    });
    harness.click(200, 180);
    ASSERT_EQ(harness.Layer().GetSelObjectCount(), 1);
    KPoint* made = Selected(0);
    EXPECT_EQ(made->GetSource()->GetSourceID(), 49);
    // (160,180) is hypot(60,80) = 100 from both (100,100) and (100,260).
    EXPECT_NEAR(made->x, 160, 1e-9);
    EXPECT_NEAR(made->y, 180, 1e-9);
    // Crossing two arcs adds two lines, while each reach below adds one.
    EXPECT_EQ(Data()->GetLineCount(), lines + 2);
    EXPECT_EQ(tool->GetMode(), KToolDividers::kModeLength);  // Exit keeps the mode

    const struct {
        const char* name;
        double px, py;  // P0
        double x, y;    // the line or curve clicked
        long rule;
        double length;  // reaches the line or curve from P0
    } reaches[] = {
        {"line", 100, 100, 300, 300, 34, 400},
        {"curve", 100, 260, CurveVertex(2).x, CurveVertex(2).y, 10, 200},
    };
    for (const auto& r : reaches) {
        lines = Data()->GetLineCount();
        harness.click(r.px, r.py);
        harness.move(r.x, r.y);
        harness.Ui().QueueEdit([&r](KData* length, KData* second) {
            EXPECT_EQ(second, nullptr);
            EXPECT_EQ(length->GetDataName(), "长度");
            length->InitValue(r.length, 1);
            return 1;
        });
        harness.click(r.x, r.y);
        made = Selected(0);
        ASSERT_NE(made, nullptr) << r.name;
        EXPECT_EQ(made->GetSource()->GetSourceID(), r.rule) << r.name;
        EXPECT_NEAR(std::hypot(made->x - r.px, made->y - r.py), r.length, 1e-6) << r.name;
        EXPECT_EQ(Data()->GetLineCount(), lines + 1) << r.name;
    }
    // Three snapshots: the crossing and the two reaches.
    EXPECT_EQ(undo.Snapshots(), 3);
    harness.ExpectReloadIdentical();
}

TEST_F(Dividers, RightButtonLowersTheStepsBeforeItCancels) {
    harness.click(100, 100);
    harness.click(200, 300);  // space: a step more
    harness.click(200, 320);
    EXPECT_EQ(tool->GetPartCount(), 4);
    // Each right click lowers the parts by one down to 2. Only after that does a right click drop
    // the picks.
    harness.rclick(0, 0);
    EXPECT_EQ(tool->GetPartCount(), 3);
    harness.rclick(0, 0);
    EXPECT_EQ(tool->GetPartCount(), 2);
    EXPECT_EQ(tool->Picks().Count(), 2);
    harness.rclick(0, 0);
    EXPECT_TRUE(tool->Picks().IsEmpty());
    EXPECT_EQ(undo.Snapshots(), 0);
}
