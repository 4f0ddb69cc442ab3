// The replace point tool driven in world millimetres: one point replaced by
// another, refusals, and the points of a rectangle merged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/geometry/kline.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/rules/klinesource.h"
#include "core/model/values/kdata.h"
#include "core/view/kviewcore.h"
#include "drafttools/points/ktoolreplacepoint.h"
#include "drafttools/tests/draw_tool_test.h"
#include "drafttools/tests/point_scene.h"
#include "frame/document/kdocument.h"
#include "rules/divide/ksourcepartpoint.h"

using ReplacePoint = DrawToolTest<KToolReplacePoint>;

TEST_F(ReplacePoint, RefusedReplacementsShowTheMessageAndChangeNothing) {
    // X is built from A; F has no rule.
    auto* x = new KPoint(200, 100);
    // The ratio 0.5 places X halfway along A B, at (100 + 300) / 2 = 200 on y = 100, so a click at
    // (200, 100) finds X.
    auto* half = new KData("比例", kDataNumber);
    half->InitValue(0.5, 1);
    harness.Frame().AddData(half);
    harness.Frame().AddPoint(x);
    harness.Frame().AddSource(new KSourcePartPoint(x, layer.a, layer.b, half));
    harness.AddPoint(200, 330);
    // The layer bytes are taken before both tries and compared at the end, to show neither refusal
    // changed anything.
    const std::string before = harness.LayerBytes();
    const struct {
        double x, y;
    } bys[] = {{200, 100}, {200, 330}};
    // Each try picks A, checks that clicking A again is ignored, then offers X or F. Both are
    // refused, each showing the message once with an empty caption, and the picks are emptied.
    for (const auto& by : bys) {
        harness.click(100, 100);
        ASSERT_EQ(tool->Picks().Count(), 2);
        harness.click(100, 100);  // A itself: nothing
        EXPECT_EQ(tool->Picks().Count(), 2);
        harness.click(by.x, by.y);
        EXPECT_TRUE(tool->Picks().IsEmpty());
    }
    EXPECT_EQ(prompt.Messages(), (std::vector<std::string>{"两点不能替换!", "两点不能替换!"}));
    EXPECT_EQ(prompt.Captions(), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(harness.LayerBytes(), before);
    EXPECT_EQ(undo.Snapshots(), 0);
    EXPECT_TRUE(harness.Commands().Commands().empty());
}

TEST_F(ReplacePoint, AGoodReplacementMovesTheDependantsAndDeletesTheOldPoint) {
    // A line whose rule has D as head, named dc as given. After D is replaced by C, the test
    // checks that this head is C.
    KLine* dc = PointScene::RuledLine(harness.Frame(), layer.d, layer.a);
    harness.click(100, 260);  // D
    harness.move(250, 260);
    ASSERT_TRUE(harness.Paint());
    harness.click(300, 260);  // C
    const auto* rule = dynamic_cast<const KLineSource*>(dc->GetSource());
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->GetHeadPoint(), layer.c);
    EXPECT_EQ(Data()->FindPoint(layer.d), -1);  // compared by address only: D is freed
    // The old point's deletion is posted before the selection change.
    EXPECT_EQ(harness.Commands().Commands(),
              (std::vector<KCommandEnum>{ObjectDeleted, SelectionChanged}));
    EXPECT_EQ(undo.Snapshots(), 1);
    EXPECT_TRUE(harness.Document().IsModified());
    EXPECT_TRUE(prompt.Messages().empty());
    harness.ExpectReloadIdentical();
}

TEST_F(ReplacePoint, ABoxMergesIntoTheFirstPointThatTakesTheOthers) {
    KPoint* first = harness.AddPoint(150, 330);  // no rule: takes nothing
    KPoint* second = PointScene::Point(harness.Frame(), 170, 340);
    KPoint* third = harness.AddPoint(190, 350);
    // Lines from first and third to D show their heads moving to the point that survives the
    // merge.
    KLine* from1 = PointScene::RuledLine(harness.Frame(), first, layer.d);
    KLine* from3 = PointScene::RuledLine(harness.Frame(), third, layer.d);

    // A click and release with Shift spans no box: nothing merges.
    harness.click(160, 400, KViewCore::kFlagShift);
    EXPECT_TRUE(tool->Picks().IsEmpty());
    EXPECT_EQ(undo.Snapshots(), 0);
    EXPECT_TRUE(harness.Commands().Commands().empty());

    // A Shift press at (140, 320) enters box mode. The drag to (200, 360) spans x 140 to 200 and y
    // 320 to 360, enclosing all three points (x 150 to 190, y 330 to 350) and none of the tool
    // layer's.
    harness.Driver().press(140, 320, KViewCore::kFlagShift);
    EXPECT_EQ(tool->GetBoxMode(), 1);
    harness.move(200, 360);
    ASSERT_TRUE(harness.Paint());
    // After the release, first (which has no rule) and third are removed. second, the first point
    // able to take the others, ends up holding both lines.
    harness.Driver().release(200, 360);
    EXPECT_TRUE(tool->Picks().IsEmpty());
    EXPECT_EQ(Data()->FindPoint(first), -1);
    EXPECT_EQ(Data()->FindPoint(third), -1);
    EXPECT_GE(Data()->FindPoint(second), 0);
    EXPECT_EQ(dynamic_cast<const KLineSource*>(from1->GetSource())->GetHeadPoint(), second);
    EXPECT_EQ(dynamic_cast<const KLineSource*>(from3->GetSource())->GetHeadPoint(), second);
    EXPECT_EQ(harness.Commands().Commands(),
              (std::vector<KCommandEnum>{ObjectDeleted, SelectionChanged}));
    EXPECT_EQ(undo.Snapshots(), 1);
    harness.ExpectReloadIdentical();
}
