// The scissors driven in world millimetres (cutting a chain of points and
// curves, tracing selected sides) and the copy of pieces, plain and flipped.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/geometry/kline.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/kcurvesource.h"
#include "core/model/rules/klinesource.h"
#include "core/model/rules/koutlinesource.h"
#include "drafttools/piece/ptoolpatterncut.h"
#include "drafttools/tests/piece_tool_test.h"
#include "frame/document/kdocument.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "rules/copy/ksourcemirrorpoint.h"
#include "rules/copy/ksourcesympoint.h"

// Runs PToolPatternCut through the shared fixture. It both cuts chains of picked points and
// curves, and traces selected sides.
class PieceCut : public PieceToolTest<PToolPatternCut> {
protected:
    // The lines of the piece, each with its rule.
    static int RuledLines(const KPattern* piece) {
        int lines = 0;
        for (int i = 0; i < piece->GetLineCount(); ++i) {
            // The cast yields 0 or 1 per line, so only lines that carry a line rule are counted.
            lines += dynamic_cast<KLineSource*>(piece->GetAtLine(i)->GetSource()) != nullptr;
        }
        return lines;
    }
    static std::vector<KObject*> Elements(const KPattern* piece) {
        // Unlike a corner list, this keeps every outline element, including the closing repeat and
        // any curve copies.
        std::vector<KObject*> elements;
        const KOutlineSource* rule = RuleOf(piece);
        for (int i = 0; i < rule->GetSrcCount(); ++i) {
            elements.push_back(rule->GetAtSrc(i));
        }
        return elements;
    }
    // A point on the fixture's curve clear of its points.
    KPoint OnCurve() const {
        // The quarter-way sample lies on the curve but away from its end points, so the click
        // picks the curve and not a point.
        const size_t at = layer.curve->m_x.size() / 4;
        return {layer.curve->m_x[at], layer.curve->m_y[at]};
    }
    void ExpectShape(const std::string& mode, std::initializer_list<std::string> shapes,
                     const std::string& extra = {}) {
        const std::string verdict = ShapeCheck(mode, shapes, extra);
        // An empty verdict means Python could not run, so the check is skipped rather than failed.
        if (verdict.empty()) {
            GTEST_SKIP() << "python3 cannot run here";
        }
        EXPECT_EQ(verdict, "ok\n");
    }
};

TEST_F(PieceCut, TriangleOfThreePointsMakesThreeRuledLinesAndStaysAside) {
    setting.NewPatternOnTop = 1;  // the scissors never make the new piece current
    const int pieces = Pieces();
    harness.click(100, 100);  // A
    // The first point click puts the tool into cutting mode.
    EXPECT_EQ(tool->GetMode(), PToolPatternCut::kCutting);
    harness.click(300, 100);  // B
    harness.move(250, 200);
    EXPECT_TRUE(harness.Paint());
    harness.click(300, 260);  // C
    // Clicking the first point again closes the chain and makes the piece at once, with no right
    // click needed.
    harness.click(100, 100);  // A closes
    ASSERT_EQ(Pieces(), pieces + 1);
    KPattern* piece = LastPiece();
    EXPECT_EQ(piece->GetName(), "剪切");
    const std::vector<KObject*> elements = Elements(piece);
    ASSERT_EQ(elements.size(), 4u);
    // The four elements are A, B, C and A, the start repeated to close the outline.
    EXPECT_EQ(elements.front(), elements.back());
    for (KObject* corner : {layer.a, layer.b, layer.c}) {
        EXPECT_NE(std::ranges::find(elements, corner), elements.end());
    }
    // Each of the three straight steps becomes a ruled line of the piece. No curves are involved.
    EXPECT_EQ(RuledLines(piece), 3);
    EXPECT_EQ(piece->GetPolylineCount(), 0);
    EXPECT_EQ(piece->GetTopFrame(), Design());
    EXPECT_EQ(piece->GetParentFrame(0), nullptr);
    // The current frame stays the design even though NewPatternOnTop is on.
    EXPECT_EQ(KDocument::GetCurrFrame(), Design());
    EXPECT_EQ(undo.Snapshots(), 1);
    EXPECT_TRUE(harness.Document().IsModified());
    EXPECT_TRUE(tool->Picks().IsEmpty());
    harness.ExpectReloadIdentical();
    harness.WritePng("vzdraft_piece_cut.png");
}

TEST_F(PieceCut, ChainRulesRefuseCurvesAndPointsOffEachOther) {
    const KPoint on = OnCurve();
    harness.click(300, 260);     // C
    harness.click(on.x, on.y);   // the curve does not pass through C
    // The refused curve click adds no pick.
    EXPECT_EQ(tool->Picks().Count(), 2);
    harness.click(300, 100);     // B
    harness.click(on.x, on.y);   // the curve through B
    EXPECT_EQ(tool->Picks().Count(), 4);
    harness.click(300, 260);     // C does not close: the curve does not reach it
    harness.click(100, 260);     // D is not on the curve
    // Neither refused click changes the pick count.
    EXPECT_EQ(tool->Picks().Count(), 4);
    harness.move(120, 150);
    EXPECT_TRUE(harness.Paint());
    harness.click(100, 100);     // A on the curve
    harness.click(300, 260);     // C closes after a point
    KPattern* piece = LastPiece();
    ASSERT_EQ(piece->GetName(), "剪切");
    const std::vector<KObject*> elements = Elements(piece);
    // Five elements: C, B, the curve copy, A, and C again to close. The copy sits at index 2.
    ASSERT_EQ(elements.size(), 5u);
    auto* copy = dynamic_cast<KPolyline*>(elements[2]);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(dynamic_cast<KCurveSource*>(copy->GetSource())->GetLinkCurve(), layer.curve);
    EXPECT_EQ(RuledLines(piece), 2);  // C-B and A-C
    harness.ExpectReloadIdentical();
}

TEST_F(PieceCut, CutInsideAPieceTakesItAsParentAndLiesBesideIt) {
    harness.Layer().SetSelFrame(layer.rectangle);
    // The rectangle is offset by (5,7); the new piece adds 50 on each axis, giving the (55,57)
    // checked below.
    layer.rectangle->SetCoordinate(KCoordinate(5, 7));
    for (const auto& [x, y] : {std::pair{400, 100}, {600, 100}, {600, 220}, {400, 100}}) {
        harness.click(x, y);
    }
    KPattern* piece = LastPiece();
    ASSERT_EQ(piece->GetName(), "剪切");
    EXPECT_EQ(piece->GetParentFrame(0), layer.rectangle);
    EXPECT_EQ(piece->GetTopFrame(), Design());
    EXPECT_DOUBLE_EQ(piece->GetCoordinate().offsetX, 55);
    EXPECT_DOUBLE_EQ(piece->GetCoordinate().offsetY, 57);
    // The rectangle stays current, because the cut was made inside it.
    EXPECT_EQ(KDocument::GetCurrFrame(), layer.rectangle);
    harness.ExpectReloadIdentical();
    // An idle right click does nothing; one while cutting cancels.
    harness.rclick(10, 10);
    harness.click(400, 100);
    // The click at (400,100) starts a new chain, and this right click cancels it, so the snapshot
    // count stays at 1.
    harness.rclick(10, 10);
    EXPECT_TRUE(tool->Picks().IsEmpty());
    EXPECT_EQ(undo.Snapshots(), 1);
}

TEST_F(PieceCut, TracingModeLinesEveryStraightSide) {
    setting.NewPatternOnTop = 1;
    KPoint* p[] = {Point(100, 350), Point(300, 350), Point(300, 500), Point(100, 500)};
    const KLine* sides[] = {Line(p[0], p[1]), Line(p[1], p[2]), Line(p[2], p[3]),
                            Line(p[3], p[0])};
    for (const KLine* side : sides) {
        harness.click((side->x1 + side->x2) / 2, (side->y1 + side->y2) / 2);
        // Clicking a side instead of a point switches the tool to tracing mode.
        EXPECT_EQ(tool->GetMode(), PToolPatternCut::kTracing);
    }
    harness.rclick(950, 580);
    KPattern* piece = LastPiece();
    ASSERT_EQ(piece->GetName(), "套取");
    EXPECT_EQ(RuledLines(piece), 4);
    for (KPoint* corner : p) {
        EXPECT_TRUE(piece->FindObject(corner));
    }
    EXPECT_EQ(KDocument::GetCurrFrame(), Design());
    EXPECT_EQ(undo.Snapshots(), 1);
    // After the trace the tool falls back to cutting mode.
    EXPECT_EQ(tool->GetMode(), PToolPatternCut::kCutting);
    harness.ExpectReloadIdentical();
}

TEST_F(PieceCut, PlainCopySharesThePointsAndFollowsThem) {
    // Choice 0 asks for a copy without flipping.
    harness.Ui().QueueChoice(0);
    ASSERT_EQ(PToolPatternCut::CopyPattern({layer.rectangle}), 1);
    KPattern* copy = LastPiece();
    EXPECT_EQ(copy->GetName(), "复制矩形");
    EXPECT_EQ(copy->GetParentFrame(0), layer.rectangle);
    EXPECT_DOUBLE_EQ(copy->GetCoordinate().offsetX, 50);
    EXPECT_EQ(Elements(copy).size(), 5u);
    for (KObject* element : Elements(copy)) {
        // Every element of the copy is one of the rectangle's own outline sources. That is why
        // moving a source point reshapes the copy.
        EXPECT_NE(RuleOf(layer.rectangle)->FindSrc(element), -1);
    }
    EXPECT_EQ(undo.Snapshots(), 1);
    EXPECT_TRUE(harness.Document().IsModified());
    EXPECT_EQ(harness.Commands().Commands(), std::vector<KCommandEnum>{PatternsAdded});
    harness.ExpectReloadIdentical();
    harness.WritePng("vzdraft_piece_copy.png");
    // Moving the source's second element to x=640 must show up in the copy's outline after
    // recomputing.
    KPoint::Cast(RuleOf(layer.rectangle)->GetAtSrc(1))->x = 640;
    KDocument::CreateAll(nullptr);
    EXPECT_NE(std::ranges::find(copy->GetCleanOutline()->m_x, 640.0),
              copy->GetCleanOutline()->m_x.end());
}

TEST_F(PieceCut, FlippedCopiesMirrorAboutTheMiddleAndFollowTheSource) {
    const struct {
        double choice;
        double xfact;
        double yfact;
        long rule;
    } cases[] = {{1, -1, 1, KSourceSymPoint::kSourceID}, {2, 1, -1, KSourceSymPoint::kSourceID}};
    for (const auto& each : cases) {
        const int snapshots = undo.Snapshots();
        harness.Ui().QueueChoice(each.choice);
        // Two pieces are copied in one call that returns 1 and adds one undo step for both.
        ASSERT_EQ(PToolPatternCut::CopyPattern({layer.rectangle, layer.curved}), 1);
        EXPECT_EQ(undo.Snapshots(), snapshots + 1);  // one for both
        for (KPattern* source : {layer.rectangle, layer.curved}) {
            KPattern* copy = harness.Layer().GetAtPattern(
                Pieces() - (source == layer.rectangle ? 2 : 1));
            ASSERT_EQ(copy->GetName(), "复制" + source->GetName());
            for (KObject* element : Elements(copy)) {
                if (KPoint::Cast(element)) {
                    EXPECT_EQ(element->GetSource()->GetSourceID(), each.rule);
                }
            }
            double l = 0, t = 0, r = 0, b = 0;
            source->GetCleanOutline()->Rect(l, t, r, b);
            std::ostringstream origin;
            origin.imbue(std::locale::classic());
            // The arguments "xfact yfact cx cy" ask the script to check that the copy is the
            // source scaled by these factors about its bounding-box centre.
            origin << each.xfact << ' ' << each.yfact << ' ' << (l + r) / 2 << ' ' << (t + b) / 2;
            ExpectShape("scale",
                        {Coordinates(*copy->GetCleanOutline()),
                         Coordinates(*source->GetCleanOutline())},
                        origin.str());
        }
        harness.ExpectReloadIdentical();
    }
    // Through the centre, and the mirrored corners follow the source.
    KPattern* copy = PToolPatternCut::_CopyPattern(layer.rectangle, true, true);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Elements(copy)[0]->GetSource()->GetSourceID(), KSourceMirrorPoint::kSourceID);
    // The rectangle (400,100)-(600,220) has its centre at (500,160).
    ExpectShape("scale",
                {Coordinates(*copy->GetCleanOutline()),
                 Coordinates(*layer.rectangle->GetCleanOutline())},
                "-1 -1 500 160");
    // Moving source corner 0 to x=380 puts its mirror at 2×500−380 = 620.
    KPoint::Cast(RuleOf(layer.rectangle)->GetAtSrc(0))->x = 380;
    KDocument::CreateAll(nullptr);
    EXPECT_NE(std::ranges::find(copy->GetCleanOutline()->m_x, 620.0),
              copy->GetCleanOutline()->m_x.end());
}

TEST_F(PieceCut, DigitizedPieceIsClonedByTheLayerAndCancelChangesNothing) {
    const int pieces = Pieces();
    // A cancelled choice copies nothing and records no undo step.
    harness.Ui().QueueChoiceCancel();
    EXPECT_EQ(PToolPatternCut::CopyPattern({layer.rectangle}), 0);
    EXPECT_EQ(undo.Snapshots(), 0);
    // A piece without a ruled outline is passed over.
    auto bare = std::make_unique<KPattern>();
    KPattern* empty = bare.get();
    bare->SetDataFrame(Data());
    harness.Layer().AddPattern(std::move(bare));
    // A piece without an outline rule, and a null piece, both yield no copy.
    EXPECT_EQ(PToolPatternCut::_CopyPattern(empty, false, false), nullptr);
    EXPECT_EQ(PToolPatternCut::_CopyPattern(nullptr, false, false), nullptr);

    // The frame type is set to 1 so that the layer's own clone is used instead of a rule-bound
    // copy.
    layer.rectangle->SetFrameTYPE(1);
    ASSERT_TRUE(harness.Layer().CanCopyPattern(layer.rectangle));
    harness.Ui().QueueChoice(0);
    // The bare piece is passed over, so copying two pieces yields 1.
    ASSERT_EQ(PToolPatternCut::CopyPattern({layer.rectangle, empty}), 1);
    // The two extra pieces are the bare piece added above and the clone.
    EXPECT_EQ(Pieces(), pieces + 2);
    KPattern* clone = LastPiece();
    EXPECT_EQ(clone->GetName(), "复制矩形");
    // The clone's outline does not reuse the rectangle's sources, so it does not follow them.
    EXPECT_EQ(RuleOf(layer.rectangle)->FindSrc(Elements(clone)[0]), -1);
    harness.ExpectReloadIdentical();
}
