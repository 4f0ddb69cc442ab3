// The part connect tool driven in world millimetres: free points joined to
// their targets, a derived point disconnected, and pairs refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/geometry/kline.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/rules/klinesource.h"
#include "core/model/rules/ksourceemptypoint.h"
#include "core/model/values/kdata.h"
#include "drafttools/points/kdepartmentconnecttool.h"
#include "drafttools/tests/draw_tool_test.h"
#include "drafttools/tests/point_scene.h"
#include "frame/document/kdocument.h"
#include "rules/divide/ksourcepartpoint.h"

namespace {

class DepartmentConnect : public DrawToolTest<KDepartmentConnectTool> {
protected:
    // A point halfway from the first to the second, built by a rule.
    KPoint* Halfway(KPoint* from, KPoint* to) {
        // The ratio 0.5 is stored as a value and the point starts at the midpoint. The part-point
        // rule ties the point to both ends and the ratio, so the point depends on `from`.
        auto* half = new KData("比例", kDataNumber);
        half->InitValue(0.5, 1);
        auto* point = new KPoint((from->x + to->x) / 2, (from->y + to->y) / 2);
        harness.Frame().AddData(half);
        harness.Frame().AddPoint(point);
        harness.Frame().AddSource(new KSourcePartPoint(point, from, to, half));
        return point;
    }
    // Returns nullptr when the line's rule is not a line rule.
    const KLineSource* RuleOf(const KLine* line) {
        return dynamic_cast<const KLineSource*>(line->GetSource());
    }
};

}  // namespace

// The pairs are f1 to C, then f2 to t2. After the right click, each line that started at a free
// point starts at its target, and both free points are gone from the data frame.
TEST_F(DepartmentConnect, JoinedFreePointsHandTheirDependantsToTheTargets) {
    KPoint* f1 = harness.AddPoint(150, 330);  // no rule
    KPoint* f2 = harness.AddPoint(250, 330);
    KPoint* t2 = harness.AddPoint(250, 400);
    harness.Frame().AddSource(new KSourceEmptyPoint(t2));  // a free target is fine
    KLine* from1 = PointScene::RuledLine(harness.Frame(), f1, layer.a);
    KLine* from2 = PointScene::RuledLine(harness.Frame(), f2, layer.a);
    harness.click(150, 330);
    harness.click(300, 260);  // C
    harness.click(250, 330);
    harness.move(240, 380);
    ASSERT_TRUE(harness.Paint());
    harness.click(250, 400);
    ASSERT_EQ(tool->Picks().Count(), 5);
    harness.rclick(0, 0);
    EXPECT_EQ(RuleOf(from1)->GetHeadPoint(), layer.c);
    EXPECT_EQ(RuleOf(from2)->GetHeadPoint(), t2);
    EXPECT_EQ(Data()->FindPoint(f1), -1);
    EXPECT_EQ(Data()->FindPoint(f2), -1);
    EXPECT_TRUE(tool->Picks().IsEmpty());
    // Only a selection change is issued, with one snapshot and no message.
    EXPECT_EQ(harness.Commands().Commands(), std::vector<KCommandEnum>({SelectionChanged}));
    EXPECT_EQ(undo.Snapshots(), 1);
    EXPECT_TRUE(harness.Document().IsModified());
    EXPECT_TRUE(prompt.Messages().empty());
    harness.ExpectReloadIdentical();
}

TEST_F(DepartmentConnect, OpenPairsJoinNothingAndDependentTargetsAreSkipped) {
    KPoint* f = harness.AddPoint(150, 330);
    KPoint* built = Halfway(f, layer.d);  // depends on f
    const std::string before = harness.LayerBytes();
    harness.click(150, 330);
    harness.click(300, 260);
    // The second pair's target at (400, 400) finds nothing. With that pair open, the right click
    // leaves the layer bytes unchanged, so even the complete first pair is not joined.
    harness.click(150, 330);  // an open second pair
    harness.click(400, 400);  // nothing there
    ASSERT_EQ(tool->Picks().Count(), 4);
    harness.rclick(0, 0);
    EXPECT_EQ(harness.LayerBytes(), before);
    EXPECT_EQ(undo.Snapshots(), 0);

    // built depends on f, so replacing f with built is refused with a message and both points
    // stay.
    harness.click(150, 330);
    harness.click(built->x, built->y);
    harness.rclick(0, 0);
    EXPECT_GE(Data()->FindPoint(f), 0);
    EXPECT_GE(Data()->FindPoint(built), 0);
    EXPECT_EQ(prompt.Messages(), std::vector<std::string>{"两点不能替换!"});
}

// Clicking a derived point asks whether to disconnect. No keeps the part-point rule. Yes swaps in
// an empty-point rule at the same slot without changing the rule count, and the point keeps its
// position (100, 180).
TEST_F(DepartmentConnect, ADerivedPointIsDisconnectedInItsRuleSlot) {
    KPoint* built = Halfway(layer.a, layer.d);
    const int slot = Data()->FindSource(built->GetSource());
    const int rules = Data()->GetSourceCount();
    prompt.QueueAnswer(false);
    harness.click(built->x, built->y);
    EXPECT_EQ(built->GetSource()->GetSourceID(), KSourcePartPoint::kSourceID);
    prompt.QueueAnswer(true);
    harness.click(built->x, built->y);
    EXPECT_EQ(prompt.Questions(), (std::vector<std::string>{"是否断开连接?", "是否断开连接?"}));
    ASSERT_NE(built->GetSource(), nullptr);
    EXPECT_EQ(built->GetSource()->GetSourceID(), KSourceEmptyPoint::kSourceID);
    EXPECT_EQ(Data()->FindSource(built->GetSource()), slot);
    EXPECT_EQ(Data()->GetSourceCount(), rules);
    EXPECT_DOUBLE_EQ(built->x, 100);
    EXPECT_DOUBLE_EQ(built->y, 180);
    EXPECT_TRUE(tool->Picks().IsEmpty());
    // Disconnecting issues no command and leaves no picks, yet it still marks the document
    // modified and records one snapshot.
    EXPECT_TRUE(harness.Commands().Commands().empty());
    EXPECT_TRUE(harness.Document().IsModified());
    EXPECT_EQ(undo.Snapshots(), 1);
    harness.ExpectReloadIdentical();
}
