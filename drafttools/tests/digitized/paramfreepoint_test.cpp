// The curve free point conversion tool: a key point of a digitized curve
// becomes a hidden curve free point and back, its neighbours re-attached.
#include <gtest/gtest.h>

#include "core/model/rules/kbparampointsource.h"
#include "core/model/rules/kcurvefreepointsource.h"
#include "drafttools/digitized/ktoolparamfreepoint.h"
#include "drafttools/tests/digitized/digitized_fixture.h"

class ParamFreepoint : public DigitizedToolTest<KToolParamFreepoint> {
protected:
    void SetUp() override { p = Digitized("数字", 100, 320); }
    // Whether the point is a curve free point between the two.
    static bool Between(const KPoint* point, const KPoint* before, const KPoint* after) {
        const KSource* rule = point->GetSource();
        return rule && rule->GetSourceID() == KCurveFreePointSource::kSourceID &&
               rule->GetAtSrc(0) == before && rule->GetAtSrc(1) == after;
    }
    DigitizedPiece p;
};

// The press at (250, 508) is 2 from K and picks the curve. Only after that does hovering over K
// show the point cursor.
TEST_F(ParamFreepoint, MiddleKeyPointBecomesHiddenAndBack) {
    const KPoint f1 = *p.f1;
    harness.click(250, 508);  // the curve
    ASSERT_EQ(tool->Curve(), p.curve);
    harness.move(p.k->x, p.k->y);
    EXPECT_EQ(KBaseTool::GetLastIconCursor(), KBaseTool::kCursorPoint);
    prompt.QueueAnswer(true);
    // Yes makes K hidden with C and D as its ends and re-attaches f1 and f2 to those same ends. K
    // stays at (250, 510), f1 keeps its place, and the curve stays picked for the way back.
    harness.click(p.k->x, p.k->y);
    EXPECT_EQ(prompt.Questions().back(), "是否转换为曲线自由点?");
    EXPECT_EQ(p.k->GetVisible(), 0);
    EXPECT_TRUE(Between(p.k, p.c, p.d));
    EXPECT_TRUE(Between(p.f1, p.c, p.d));
    EXPECT_TRUE(Between(p.f2, p.c, p.d));
    EXPECT_DOUBLE_EQ(p.k->x, 250);
    EXPECT_DOUBLE_EQ(p.k->y, 510);
    EXPECT_NEAR(p.f1->x, f1.x, 1e-9);
    EXPECT_NEAR(p.f1->y, f1.y, 1e-9);
    EXPECT_EQ(tool->Curve(), p.curve);  // still picked
    EXPECT_EQ(undo.Snapshots(), 1);
    EXPECT_TRUE(harness.Document().IsModified());
    harness.ExpectReloadIdentical();
    harness.WritePng("vzdraft_digitized_freepoint.png");

    // The way back makes K a visible free point again and splits the span: f1 goes between C and K
    // and f2 between K and D, with f2 still at x 170.
    prompt.QueueAnswer(true);
    harness.click(p.k->x, p.k->y);
    EXPECT_EQ(prompt.Questions().back(), "是否转换为参数化点?");
    EXPECT_EQ(p.k->GetVisible(), 1);
    EXPECT_TRUE(KToolParamBase::IsFreePoint(p.k));
    EXPECT_TRUE(Between(p.f1, p.c, p.k));
    EXPECT_TRUE(Between(p.f2, p.k, p.d));
    EXPECT_NEAR(p.f2->x, 170, 1e-9);
    EXPECT_EQ(undo.Snapshots(), 2);
    harness.ExpectReloadIdentical();
}

// Pressing the end C or a place off the curve asks nothing and keeps the curve picked. A no leaves
// K free, and the right button drops the curve, all without a snapshot.
TEST_F(ParamFreepoint, EndsAndRefusalsAskNothing) {
    harness.click(250, 508);
    harness.click(p.c->x, p.c->y);  // an end
    harness.click(300, 300);        // beside the curve
    EXPECT_TRUE(prompt.Questions().empty());
    EXPECT_EQ(tool->Curve(), p.curve);
    prompt.QueueAnswer(false);
    harness.click(p.k->x, p.k->y);
    EXPECT_EQ(prompt.Questions().size(), 1u);
    EXPECT_TRUE(KToolParamBase::IsFreePoint(p.k));
    harness.rclick(0, 0);
    EXPECT_EQ(tool->Curve(), nullptr);
    EXPECT_EQ(undo.Snapshots(), 0);

    harness.Layer().SetSelFrame(harness.Layer().GetAtPattern(0));
    harness.click(450, 100);
    EXPECT_EQ(Messages(), "非数字层,不能作数字点转换!\n");
}
