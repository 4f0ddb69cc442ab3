// The box tool driven in world millimetres: rectangles spanned by picked or
// new corners, and on a line as one side.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/model/geometry/kline.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/registry/kchainnamespace.h"
#include "core/model/rules/klinesource.h"
#include "core/model/values/kdata.h"
#include "core/testing/installed_factory.h"
#include "core/view/kviewcore.h"
#include "drafttools/drafting/dtooldrawbox.h"
#include "drafttools/tests/draw_tool_test.h"
#include "frame/document/kdocument.h"
#include "frame/testing/kcopyingundomanage.h"
#include "frame/testing/ktoolharness.h"
#include "frame/testing/ktoollayer.h"
#include "pattern/file/kpnamespace.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "rules/library/ksnamespace.h"

using DrawBox = DrawToolTest<DToolDrawBox>;

// Two picked opposite corners, A (100,100) and C (300,260), add no value. Rule 17 places the
// corner (300,100) and rule 18 places (100,260).
TEST_F(DrawBox, TwoPickedCornersBuildTwoUnionCornersAndFourLines) {
    const std::string before = harness.LayerBytes();
    const int values = Data()->GetDataCount();
    const int lines = Data()->GetLineCount();
    harness.click(100, 100);  // A
    harness.move(250, 200);
    ASSERT_TRUE(harness.Paint());
    harness.click(300, 260);  // C
    EXPECT_TRUE(harness.Ui().EditRequests().empty());
    EXPECT_EQ(Data()->GetDataCount(), values);
    ASSERT_EQ(Rules(17).size(), 1u);
    ASSERT_EQ(Rules(18).size(), 1u);
    KPoint* c1 = KPoint::Cast(Rules(17)[0]->GetAtDest(0));
    KPoint* c2 = KPoint::Cast(Rules(18)[0]->GetAtDest(0));
    EXPECT_DOUBLE_EQ(c1->x, 300);
    EXPECT_DOUBLE_EQ(c1->y, 100);
    EXPECT_DOUBLE_EQ(c2->x, 100);
    EXPECT_DOUBLE_EQ(c2->y, 260);
    ASSERT_EQ(Data()->GetLineCount(), lines + 4);
    // The four lines are appended as one loop: A, c1, C, c2 and back to A.
    const KPoint* ends[][2] = {{layer.a, c1}, {c1, layer.c}, {layer.c, c2}, {c2, layer.a}};
    for (int i = 0; i < 4; ++i) {
        const auto* rule =
            dynamic_cast<KLineSource*>(Data()->GetAtLine(lines + i)->GetSource());
        ASSERT_NE(rule, nullptr);
        EXPECT_EQ(rule->GetHeadPoint(), ends[i][0]) << i;
        EXPECT_EQ(rule->GetTailPoint(), ends[i][1]) << i;
    }
    EXPECT_EQ(harness.Layer().GetSelObjectCount(), 2);
    EXPECT_EQ(Selected(0), c1);
    EXPECT_EQ(Selected(1), c2);
    EXPECT_EQ(harness.Commands().Commands(), std::vector<KCommandEnum>({SelectionChanged}));
    EXPECT_EQ(undo.Snapshots(), 1);
    EXPECT_TRUE(harness.Document().IsModified());
    EXPECT_TRUE(tool->Picks().IsEmpty());
    harness.ExpectReloadIdentical();
    harness.WritePng("vzdraft_drawbox.png");
    // Undo must bring the layer back byte for byte.
    KUndoManage::Undo();
    EXPECT_EQ(harness.LayerBytes(), before);
}

TEST_F(DrawBox, NewCornersAskBothLengthsAndCancelLeavesEverything) {
    // A second click on the first corner places a new corner: both lengths
    // are asked, and cancel changes nothing.
    const std::string before = harness.LayerBytes();
    harness.Layer().SetSelObject(layer.b);
    harness.Ui().QueueEditCancel();
    harness.click(100, 100);
    // Clicking the first corner again counts as space, so both lengths are asked at once. The
    // cancel leaves the bytes, the undo count, B's selection and the picks unchanged.
    harness.click(100, 100);
    ASSERT_EQ(harness.Ui().EditRequests().size(), 1u);
    EXPECT_EQ(harness.LayerBytes(), before);
    EXPECT_EQ(undo.Snapshots(), 0);
    EXPECT_EQ(harness.Layer().GetAtSelObject(0), layer.b);
    EXPECT_TRUE(tool->Picks().IsEmpty());

    // Shift over a point starts at a new free corner; the lengths come
    // filled in from the rubber band.
    harness.click(100, 100, KViewCore::kFlagShift);
    ASSERT_EQ(tool->Picks().Count(), 2);
    EXPECT_NE(tool->Picks().At(0), layer.a);
    harness.move(180, 150);
    harness.Ui().QueueEdit([](KData* width, KData* height) {
        EXPECT_EQ(width->GetDataName(), "横向长度");
        EXPECT_EQ(height->GetDataName(), "纵向长度");
        // The rubber band from about (100,100) to (180,150) fills in about 80 and 50. Only the
        // height's magnitude is checked, and the answer keeps the height's sign.
        EXPECT_NEAR(width->GetValue(), 80, 1.5);
        EXPECT_NEAR(std::abs(height->GetValue()), 50, 1.5);
        width->InitValue(60, 1);
        height->InitValue(height->GetValue() > 0 ? 40 : -40, 1);
        return 1;
    });
    harness.click(180, 150);
    // Rule 1002 makes the free start. Rule 19 places c1 60 along x and rule 20 places c2 40 along
    // y. Rule 17 makes the fourth corner from c1's x and c2's y.
    ASSERT_EQ(Rules(1002).size(), 1u);
    ASSERT_EQ(Rules(19).size(), 1u);
    ASSERT_EQ(Rules(20).size(), 1u);
    ASSERT_EQ(Rules(17).size(), 1u);
    const KPoint* start = KPoint::Cast(Rules(1002)[0]->GetAtDest(0));
    const KPoint* c1 = KPoint::Cast(Rules(19)[0]->GetAtDest(0));
    const KPoint* c2 = KPoint::Cast(Rules(20)[0]->GetAtDest(0));
    const KPoint* p2 = KPoint::Cast(Rules(17)[0]->GetAtDest(0));
    EXPECT_NEAR(start->x, 100, 1.5);
    EXPECT_DOUBLE_EQ(c1->x, start->x + 60);
    EXPECT_DOUBLE_EQ(c1->y, start->y);
    EXPECT_DOUBLE_EQ(c2->x, start->x);
    EXPECT_DOUBLE_EQ(c2->y, start->y + 40);
    EXPECT_DOUBLE_EQ(p2->x, c1->x);
    EXPECT_DOUBLE_EQ(p2->y, c2->y);
    EXPECT_EQ(undo.Snapshots(), 1);
    harness.ExpectReloadIdentical();
}

TEST_F(DrawBox, OnALineBothSidesGetTheirOwnLengthValue) {
    auto* ad = new KLine(100, 100, 100, 260);
    harness.Frame().AddLine(ad);
    harness.Frame().AddSource(new KLineSource(ad, layer.a, layer.d));
    const int values = Data()->GetDataCount();
    // The click at x 100 falls on AD, which is picked as one side. The drag to x 160 gives a
    // length of about 60 either side of it, and the answer 70 keeps that sign.
    harness.click(100, 180);
    ASSERT_EQ(tool->Picks().At(0), ad);
    harness.move(160, 200);
    ASSERT_TRUE(harness.Paint());
    harness.Ui().QueueEdit([](KData* length, KData* second) {
        EXPECT_EQ(second, nullptr);
        EXPECT_EQ(length->GetDataName(), "长度");
        EXPECT_NEAR(std::abs(length->GetValue()), 60, 1.5);
        length->InitValue(length->GetValue() > 0 ? 70 : -70, 1);
        return 1;
    });
    harness.click(160, 200);
    // Each of the two new sides gets its own value, equal in size. Both are made by rule 30. q1
    // stands 70 off the line at A's y of 100, and q2 lies at the same x level with D's y of 260.
    ASSERT_EQ(Data()->GetDataCount(), values + 2);
    KData* v1 = Data()->GetAtData(values);
    KData* v2 = Data()->GetAtData(values + 1);
    EXPECT_NE(v1, v2);
    EXPECT_EQ(v2->GetDataName(), "长度");
    EXPECT_DOUBLE_EQ(v1->GetValue(), v2->GetValue());
    ASSERT_EQ(Rules(30).size(), 2u);
    const KPoint* q1 = KPoint::Cast(Rules(30)[0]->GetAtDest(0));
    const KPoint* q2 = KPoint::Cast(Rules(30)[1]->GetAtDest(0));
    EXPECT_NEAR(std::abs(q1->x - 100), 70, 1e-9);
    EXPECT_NEAR(q1->y, 100, 1e-9);
    EXPECT_NEAR(q2->x, q1->x, 1e-9);
    EXPECT_NEAR(q2->y, 260, 1e-9);
    EXPECT_EQ(Selected(0), q1);
    EXPECT_EQ(Selected(1), q2);
    EXPECT_EQ(undo.Snapshots(), 1);
    harness.ExpectReloadIdentical();
}

TEST_F(DrawBox, AnEmptyFrameAlwaysStartsAtAFreeCorner) {
    auto empty = std::make_unique<KFrame>();
    KFrame* blank = empty.get();
    harness.Layer().AddFrame(std::move(empty));
    harness.Layer().SetSelFrame(blank);
    // In the new frame even a click over A gives a free first corner. The entry is accepted as
    // filled in, one rule 1002 is made, and the four lines go into that frame.
    harness.click(100, 100);
    EXPECT_NE(tool->Picks().At(0), layer.a);
    harness.Ui().QueueEdit([](KData*, KData*) { return 1; });
    harness.click(150, 130);
    EXPECT_EQ(Rules(1002).size(), 1u);
    EXPECT_EQ(blank->GetLineCount(), 4);
    harness.ExpectReloadIdentical();
}
