// The seam-allowance tool driven in world millimetres: edges picked by a
// click or a box and edited in the seam dialog, the allowance switched on
// and off, the grain line dragged and aligned.
#include <gtest/gtest.h>

#include <QCursor>
#include <QImage>
#include <QPixmap>

#include <string>
#include <vector>

#include "core/model/geometry/kline.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/rules/klinesource.h"
#include "core/model/rules/koutlinesource.h"
#include "drafttools/base/kbasetool.h"
#include "drafttools/piece/ktoolboxcreatesew.h"
#include "drafttools/tests/piece_tool_test.h"
#include "drafttools/widgets/kdraftuiservice.h"
#include "frame/document/kdocument.h"
#include "pattern/grading/ksewcreate.h"
#include "pattern/grading/ksewdata.h"
#include "pattern/grading/ksewinfo.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterngroup.h"
#include "platform/testing/kwidgettestapplication.h"

// Fixture for the seam-allowance tool, with the rectangle piece current.
class PieceSew : public PieceToolTest<KToolBoxCreateSew> {
protected:
    PieceSew() { harness.Layer().SetSelFrame(layer.rectangle); }
    // The seam dialog answers OK with the amounts and types, remembering
    // what it was shown.
    void QueueSew(const std::string& amount, int startType = 0, int endType = 0, int hem = 0) {
        // Queues one answer for the seam dialog. It records the record shown (null for an edge
        // with none) and whether a fold was offered, fills both ends with the same amount and
        // returns 1, meaning OK. The lambda captures the arguments by copy and `this` for the
        // vectors.
        harness.Ui().QueueDialog([=, this](KScriptedUiService::DialogRequest& request) {
            shownRecords.push_back(request.sewInfo);
            foldAllowed.push_back(request.hemAllowed);
            request.sewAnswer->startSew = amount;
            request.sewAnswer->endSew = amount;
            request.sewAnswer->startType = startType;
            request.sewAnswer->endType = endType;
            request.sewAnswer->hem = hem;
            return 1;
        });
    }
    KPoint* Corner(int i) { return KPoint::Cast(RuleOf(layer.rectangle)->GetAtSrc(i)); }
    KSewData& Sew() { return layer.rectangle->GetSewData(); }
    // One entry per dialog opened, in order, filled by QueueSew.
    std::vector<KSewInfo*> shownRecords;
    std::vector<int> foldAllowed;
};

TEST_F(PieceSew, EdgeClickEditsOneEdgeFoldOfferedOnlyForAStraightEdge) {
    QueueSew("12");
    // (500,100) lies on the top edge, between R0 (400,100) and R1 (600,100).
    harness.click(500, 100);  // the top edge
    ASSERT_EQ(foldAllowed, std::vector<int>{1});
    EXPECT_EQ(shownRecords[0], nullptr);
    // Find(a, b, 0) looks up the record for the edge from a to b.
    KSewInfo* record = Sew().Find(Corner(0), Corner(1), 0);
    ASSERT_NE(record, nullptr);
    EXPECT_DOUBLE_EQ(record->startValue.GetValue(), 12);
    // One undo step and no command. The tool stops tracking once the dialog closes.
    EXPECT_EQ(undo.Snapshots(), 1);
    EXPECT_TRUE(harness.Document().IsModified());
    EXPECT_TRUE(harness.Commands().Commands().empty());
    EXPECT_FALSE(tool->IsTracking());
    harness.ExpectReloadIdentical();

    // Folded, a straight edge stores nothing but the fold.
    QueueSew("12", 3, 4, 1);
    harness.click(500, 100);
    // The second dialog is shown the record made by the first.
    EXPECT_EQ(shownRecords[1], record);
    record = Sew().Find(Corner(0), Corner(1), 0);
    EXPECT_EQ(record->hem, 1);
    EXPECT_EQ(record->startType, 0);
    EXPECT_EQ(record->endType, 0);
    EXPECT_EQ(record->startValue.GetData(), "0");

    // A curve edge never offers the fold; cancel changes nothing.
    harness.Layer().SetSelFrame(layer.curved);
    // Entry 2 of the curved piece's outline rule is its arc.
    const KPolyline* arc = dynamic_cast<KPolyline*>(RuleOf(layer.curved)->GetAtSrc(2));
    const std::string before = harness.LayerBytes();
    // Returning 0 cancels the dialog. Only whether a fold was offered is recorded.
    harness.Ui().QueueDialog([this](KScriptedUiService::DialogRequest& request) {
        foldAllowed.push_back(request.hemAllowed);
        return 0;
    });
    harness.click(arc->m_x[arc->m_x.size() / 3], arc->m_y[arc->m_y.size() / 3]);
    EXPECT_EQ(foldAllowed.back(), 0);
    EXPECT_EQ(harness.LayerBytes(), before);
    // The cancel adds no undo step: the count stays at the two from before.
    EXPECT_EQ(undo.Snapshots(), 2);
}

TEST_F(PieceSew, BoxGivesEveryEdgeTheSameValuesInOneStep) {
    // An empty box opens nothing and closes on release.
    harness.click(450, 160);
    EXPECT_TRUE(harness.Ui().DialogRequests().empty());
    EXPECT_FALSE(tool->IsTracking());

    QueueSew("10");
    // The box from (380,80) to (620,240) encloses the whole rectangle, 400..600 by 100..220.
    harness.Driver().press(380, 80);
    harness.move(620, 240);
    EXPECT_TRUE(harness.Paint());
    harness.Driver().release(620, 240);
    // One dialog serves every edge in the box, and it offers no fold.
    ASSERT_EQ(foldAllowed, std::vector<int>{0});
    // For i = 3, Corner(4) is R0 again, because the outline list closes on its first point; so
    // this checks all four edges.
    for (int i = 0; i < 4; ++i) {
        const KSewInfo* record = Sew().Find(Corner(i), Corner(i + 1), 0);
        ASSERT_NE(record, nullptr) << i;
        EXPECT_DOUBLE_EQ(record->endValue.GetValue(), 10) << i;
    }
    EXPECT_EQ(undo.Snapshots(), 1);
    EXPECT_TRUE(harness.Document().IsModified());
    harness.ExpectReloadIdentical();
    harness.WritePng("vzdraft_piece_seam.png");
    // The coarse outline must be the clean outline grown by 10 mm.
    const std::string verdict =
        ShapeCheck("buffer",
                   {Coordinates(*layer.rectangle->GetCoarseOutline()),
                    Coordinates(*layer.rectangle->GetCleanOutline())},
                   "10");
    if (verdict.empty()) {
        GTEST_SKIP() << "python3 cannot run here";
    }
    EXPECT_EQ(verdict, "ok\n");
}

TEST_F(PieceSew, BoxCollectsACurveOnceAndGoesOnAfterIt) {
    KSource* rule = RuleOf(layer.curved);  // P, Q, arc, P
    std::vector<int> indexes = {7};
    std::vector<int> kinds = {7};
    // The box corners are given with the larger x first. Results are appended after the seeded 7,
    // and the returned count is the vectors' full length. Entry 0 (P to Q) comes back as kind 0
    // and the arc at entry 2 as kind 1.
    EXPECT_EQ(CollectSegmentsInBox(nullptr, 950, 50, 650, 260, rule, indexes, kinds), 3);
    EXPECT_EQ(indexes, (std::vector<int>{7, 0, 2}));
    EXPECT_EQ(kinds, (std::vector<int>{7, 0, 1}));
    indexes.clear();
    kinds.clear();
    // A small box near the arc alone collects only the arc.
    EXPECT_EQ(CollectSegmentsInBox(nullptr, 780, 240, 820, 260, rule, indexes, kinds), 1);
    EXPECT_EQ(indexes, std::vector<int>{2});
    EXPECT_EQ(kinds, std::vector<int>{1});
}

TEST_F(PieceSew, DoubleClickSwitchesOnAndJoinsTheGroupASecondOnlyRebuilds) {
    // A bare rectangle piece, 100..300 by 350..450, with no allowance.
    KPattern* bare = RectanglePiece("无缝", 100, 350, 300, 450);
    // The layer takes ownership of the group; `kept` is left as a plain pointer to it.
    auto group = std::make_unique<KPatternGroup>();
    KPatternGroup* kept = group.get();
    harness.Layer().AddPatternGroup(std::move(group));
    harness.Layer().SetSelGroup(kept);
    harness.Layer().SetSelFrame(bare);
    harness.click(200, 400);  // no allowance yet: nothing
    EXPECT_FALSE(tool->IsTracking());
    // A double click switches the allowance on and adds the piece to the selected group. It sends
    // exactly SewStructChanged and takes one undo step.
    harness.dblclick(200, 400);
    EXPECT_TRUE(KSewCreate::IsSewedPAT(bare));
    EXPECT_NE(kept->FindPattern(bare), -1);
    EXPECT_EQ(harness.Commands().Commands(), std::vector<KCommandEnum>{SewStructChanged});
    EXPECT_EQ(undo.Snapshots(), 1);
    harness.ExpectReloadIdentical();
    // A second double click leaves one piece in the group and only adds another undo step.
    harness.dblclick(200, 400);
    EXPECT_EQ(kept->GetPatternCount(), 1);
    EXPECT_EQ(undo.Snapshots(), 2);
}

TEST_F(PieceSew, DeleteAsksThenSwitchesTheAllowanceOff) {
    // The first answer is no: Delete still returns 1, but the allowance stays and no undo step is
    // taken.
    prompt.QueueAnswer(false);
    EXPECT_EQ(tool->Delete(), 1);
    EXPECT_TRUE(KSewCreate::IsSewedPAT(layer.rectangle));
    EXPECT_EQ(undo.Snapshots(), 0);
    prompt.QueueAnswer(true);
    EXPECT_EQ(tool->Delete(), 1);
    ASSERT_EQ(prompt.Questions().size(), 2u);
    EXPECT_EQ(prompt.Questions()[1], "是否删除放缝数据?");
    EXPECT_FALSE(KSewCreate::IsSewedPAT(layer.rectangle));
    EXPECT_EQ(harness.Commands().Commands(), std::vector<KCommandEnum>{SewStructChanged});
    EXPECT_TRUE(harness.Document().IsModified());
    harness.ExpectReloadIdentical();
}

TEST_F(PieceSew, GrainTailSnapsWithShiftAndAlignsKeepingItsSense) {
    // A reference, so each read below sees the line as the tool moves it.
    const tagKLINE& grain = layer.rectangle->GetSiLiuLineInfo().GetLine();
    ASSERT_DOUBLE_EQ(grain.y2, 180);  // the default grain line, 500,140 to 500,180
    harness.move(500, 140);
    EXPECT_EQ(KBaseTool::GetLastIconCursor(), KToolCreateSew::kCursorHead);
    harness.move(500, 180);
    EXPECT_EQ(KBaseTool::GetLastIconCursor(), KToolCreateSew::kCursorTail);
    harness.click(500, 180);  // the tail
    ASSERT_EQ(tool->GetDragMode(), KToolCreateSew::kTail);
    // Shift is pressed while the tail is dragged, which turns on the constraint.
    tool->OnKeyDown(KToolCreateSew::kKeyShift, 1, 0);  // held while moving
    EXPECT_TRUE(tool->IsConstrained());
    harness.move(540, 250);
    // With shift held, the tail keeps x = 500 while y follows the mouse past 200.
    EXPECT_DOUBLE_EQ(grain.x2, 500);  // snapped vertical
    EXPECT_GT(grain.y2, 200);
    tool->OnKeyUp(KToolCreateSew::kKeyShift, 1, 0);
    EXPECT_FALSE(tool->IsConstrained());
    EXPECT_TRUE(harness.Document().IsModified());
    // A click away from every line ends the drag.
    harness.click(450, 150);  // no line: the drag ends
    EXPECT_FALSE(tool->IsTracking());

    // A line of the piece running the other way: aligned, the sense kept.
    KPoint* top = Point(420, 110, layer.rectangle);
    KPoint* bottom = Point(440, 210, layer.rectangle);
    Line(bottom, top, layer.rectangle);
    // A click on the grain line's body starts a body drag; the next click, on the line, aligns the
    // grain to it.
    harness.click(500, 160);  // the body
    ASSERT_EQ(tool->GetDragMode(), KToolCreateSew::kBody);
    harness.click(430, 160);  // on the line
    EXPECT_TRUE(tool->IsTracking());
    // The grain line still points down (y2 > y1) with the line's slope 0.2, while its head and
    // tail are bound to the line's first and second points.
    EXPECT_GT(grain.y2, grain.y1);
    EXPECT_NEAR((grain.x2 - grain.x1) / (grain.y2 - grain.y1), 0.2, 1e-9);
    KPoint* head = nullptr;
    KPoint* tail = nullptr;
    layer.rectangle->GetSiLiuLineInfo().GetPLine(&head, &tail);
    EXPECT_EQ(head, bottom);
    EXPECT_EQ(tail, top);
    harness.rclick(10, 10);
    EXPECT_FALSE(tool->IsTracking());
    // The bound grain line takes its place from the line at the next
    // recomputation, as after a reload.
    KDocument::CreateAll(nullptr);
    harness.ExpectReloadIdentical();
}

TEST_F(PieceSew, EndTypeSevenStoresTheTwoExtensionsWhateverTheStartType) {
    // End type 7 with start type 3: the dialog's start and end values, 4 and 6, must be stored as
    // the two extensions, and the start cut must stay empty.
    harness.Ui().QueueDialog([](KScriptedUiService::DialogRequest& request) {
        request.sewAnswer->startSew = "10";
        request.sewAnswer->endSew = "10";
        request.sewAnswer->startType = 3;
        request.sewAnswer->endType = 7;
        request.sewAnswer->startValue = "4";
        request.sewAnswer->endValue = "6";
        return 1;
    });
    // (600,160) lies on the right edge, from R1 to R2.
    harness.click(600, 160);  // the right edge
    const KSewInfo* record = Sew().Find(Corner(1), Corner(2), 0);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->endType, 7);
    EXPECT_DOUBLE_EQ(record->extend1.GetValue(), 4);
    EXPECT_DOUBLE_EQ(record->extend2.GetValue(), 6);
    EXPECT_EQ(record->startCut.GetData(), "");
    harness.ExpectReloadIdentical();
}

TEST_F(PieceSew, TheCursorPicturesOfGrainLineAndEdgeDiffer) {
    VZ_REQUIRE_WIDGET_APPLICATION();
    harness.move(500, 160);
    EXPECT_EQ(KBaseTool::GetLastIconCursor(), KToolCreateSew::kCursorBody);
    harness.move(450, 100);
    EXPECT_EQ(KBaseTool::GetLastIconCursor(), KToolCreateSew::kCursorEdge);
    harness.move(450, 160);
    // (450,160) is over the piece but off the grain line and every edge, so no special cursor is
    // shown.
    EXPECT_EQ(KBaseTool::GetLastIconCursor(), KBaseTool::kCursorNothing);
    // Each of the five cursor ids must give a 32 x 32 image that differs from every earlier one,
    // so all five are pairwise distinct.
    const unsigned ids[] = {KBaseTool::kCursorNothing, KToolCreateSew::kCursorHead,
                            KToolCreateSew::kCursorTail, KToolCreateSew::kCursorBody,
                            KToolCreateSew::kCursorEdge};
    std::vector<QImage> pictures;
    for (unsigned id : ids) {
        pictures.push_back(KDraftUiService::CursorFor(id).pixmap().toImage());
        EXPECT_EQ(pictures.back().size(), QSize(32, 32)) << id;
        for (size_t i = 0; i + 1 < pictures.size(); ++i) {
            EXPECT_NE(pictures[i], pictures.back()) << id;
        }
    }
}
