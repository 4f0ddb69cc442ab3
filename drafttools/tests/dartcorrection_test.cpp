// The dart and pleat correction tools on a 200 x 100 rectangle (100..300 by
// 350..450) with a dart from its top edge, driven in world millimetres.
#include <gtest/gtest.h>

#include <string>

#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/rules/koutlinesource.h"
#include "drafttools/spread/kdartcorrectiontool.h"
#include "drafttools/spread/kfoldmarks.h"
#include "drafttools/tests/outline_check.h"
#include "drafttools/tests/piece_tool_test.h"
#include "frame/document/kdocument.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpleatedata.h"
#include "pattern/model/kplydata.h"

// Shared fixture for the dart and pleat correction tools. SetUp builds a rectangular piece whose
// outline is closed by repeating its first corner, plus three extra points a, apex and c that
// sketch a dart but are not part of the outline.
template <class Tool>
class CorrectionTest : public PieceToolTest<Tool> {
protected:
    using Base = PieceToolTest<Tool>;
    using Base::harness;
    void SetUp() override {
        source = KToolLayer::Piece(harness.Layer(), this->Design(), "方");
        // Corners are listed top-left, bottom-left, bottom-right, top-right; the first is passed
        // again at the end of the outline so the loop closes.
        KPoint* corners[] = {this->Point(100, 350, source), this->Point(100, 450, source),
                             this->Point(300, 450, source), this->Point(300, 350, source)};
        KToolLayer::Outline(*source, {corners[0], corners[1], corners[2], corners[3], corners[0]});
        // a and c sit on the top edge at x 180 and 220, and apex lies 70 away at (200, 420), so
        // the three points form the dart that the tests pick or record.
        a = this->Point(180, 350, source);
        apex = this->Point(200, 420, source);
        c = this->Point(220, 350, source);
        harness.Layer().SetSelFrame(source);
    }
    // After each click the pointer moves 3 in x and 7 in y, so the tool sees a pointer position
    // away from the picked point; for example, a click at (180, 350) is followed by a move to
    // (183, 357).
    void Clicks(std::initializer_list<std::pair<double, double>> clicks) {
        for (const auto& [x, y] : clicks) {
            harness.click(x, y);
            harness.move(x + 3, y + 7);
        }
    }
    // Counts the piece's points so a declined correction can be shown to add none.
    int Points() { return source->GetPointCount(); }
    // Whether the recomputed outline still holds the corners away from
    // the dart.
    bool KeepsCorners() {
        // Rules are recomputed before the outline is read, so the check sees the corrected
        // geometry rather than the geometry before the tool ran.
        KDocument::CreateAll(nullptr);
        const KPolygon& outline = *source->GetCleanOutline();
        // Only the two bottom corners are checked, because the top edge carries the dart.
        for (const auto& [x, y] : {std::pair{100.0, 450.0}, {300.0, 450.0}}) {
            if (!outline.PtInLine(x, y)) {
                return false;
            }
        }
        return true;
    }

    KPattern* source = nullptr;
    KPoint* a = nullptr;
    KPoint* apex = nullptr;
    KPoint* c = nullptr;
};

using DartCorrection = CorrectionTest<KToolPATPleateM>;
using PleatCorrection = CorrectionTest<KToolPATPlyM>;

// Five picks name the left neighbour, one leg, the apex, the other leg and the right neighbour.
// The first round answers No and the second answers Yes.
TEST_F(DartCorrection, PickedDartCorrectsTheOutlineOnYesAndLeavesNoStraysOnNo) {
    const int elements = RuleOf(source)->GetSrcCount();
    const int points = Points();
    // The answer is queued before the clicks, because the question is only asked after the fifth
    // pick.
    prompt.QueueAnswer(false);
    Clicks({{100, 350}, {180, 350}, {200, 420}});
    // Painting after three picks checks that the preview draws while picking is still under way.
    EXPECT_TRUE(harness.Paint());
    Clicks({{220, 350}, {300, 350}});
    EXPECT_EQ(prompt.Questions().back(), "是否修正纸样?");
    // A declined correction must leave the point count, the outline rule's sources and the undo
    // history unchanged, and must clear the picks.
    EXPECT_EQ(Points(), points);
    EXPECT_EQ(RuleOf(source)->GetSrcCount(), elements);
    EXPECT_EQ(undo.Snapshots(), 0);
    EXPECT_TRUE(tool->Picks().IsEmpty());

    prompt.QueueAnswer(true);
    // The same five picks are repeated from scratch, because the No above emptied the picks.
    Clicks({{100, 350}, {180, 350}, {200, 420}, {220, 350}, {300, 350}});
    EXPECT_GT(RuleOf(source)->GetSrcCount(), elements);
    EXPECT_GT(Points(), points);
    EXPECT_EQ(undo.Snapshots(), 1);
    EXPECT_TRUE(harness.Document().IsModified());
    EXPECT_TRUE(KeepsCorners());
    // Still one simple outline turning the way it did (counter-clockwise).
    const KPolygon& outline = *source->GetCleanOutline();
    EXPECT_EQ(OutlineProblem(outline), "");
    // KMath::Direct reports -1 for this outline, which the comment above names counter-clockwise,
    // so the correction keeps the turning sense.
    EXPECT_EQ(KMath::Direct(outline.m_x.data(), outline.m_y.data(),
                            static_cast<int>(outline.m_x.size())),
              -1);
    harness.ExpectReloadIdentical();
    harness.WritePng("vzdraft_dartcorrection.png");
}

// On the design frame itself, five freshly built points shaped like a dart are picked. The
// correction is made without any question and still records exactly one undo snapshot.
TEST_F(DartCorrection, OnADesignFrameTheCorrectionIsBuiltWithoutAQuestion) {
    KFrame* design = Design();
    harness.Layer().SetSelFrame(design);
    Point(500, 100);
    Point(580, 100);
    Point(600, 170);
    Point(620, 100);
    Point(700, 100);
    const int points = design->GetPointCount();
    Clicks({{500, 100}, {580, 100}, {600, 170}, {620, 100}, {700, 100}});
    EXPECT_TRUE(prompt.Questions().empty());
    EXPECT_GT(design->GetPointCount(), points);
    EXPECT_EQ(undo.Snapshots(), 1);
}

TEST_F(DartCorrection, DoubleClickCorrectsARecordedDartAndIgnoresOtherKinds) {
    // A kind 2 dart with elements apex, a, c, a, apex is recorded first. Double-clicking it must
    // ask nothing, so that kind is ignored.
    AddDart(source, 2, {apex, a, c, a, apex});  // a double-pointed kind: no legs
    // (190, 385) lies on the left leg: from (180, 350) to (200, 420), the leg reaches x 190
    // halfway, at y 385.
    harness.dblclick(190, 385);
    EXPECT_TRUE(prompt.Questions().empty());
    // The ignored dart is removed, so the next double-click can only find the kind 0 dart.
    source->GetPatternData().RemoveAtPleateData(0);

    AddDart(source, 0, {a, apex, c});
    prompt.QueueAnswer(true);
    const int elements = RuleOf(source)->GetSrcCount();
    harness.dblclick(190, 385);
    ASSERT_EQ(prompt.Questions().size(), 1u);
    EXPECT_EQ(prompt.Questions()[0], "是否修正省?");
    EXPECT_GT(RuleOf(source)->GetSrcCount(), elements);
    EXPECT_EQ(undo.Snapshots(), 1);
    EXPECT_TRUE(harness.Document().IsModified());
    harness.ExpectReloadIdentical();
}

TEST_F(PleatCorrection, DoubleClickCorrectsEachFoldOfAPleat) {
    // The inner points lie 50 below a and c, and the pleat runs a, inner1, inner2, c. One
    // double-click at (200, 380) between its folds asks once and makes a single snapshot.
    KPoint* inner1 = Point(180, 400, source);
    KPoint* inner2 = Point(220, 400, source);
    AddPleat(source, 0, {a, inner1, inner2, c});
    prompt.QueueAnswer(true);
    harness.dblclick(200, 380);
    ASSERT_EQ(prompt.Questions().size(), 1u);
    EXPECT_EQ(prompt.Questions()[0], "是否修正褶?");
    EXPECT_EQ(undo.Snapshots(), 1);
    harness.ExpectReloadIdentical();
}
