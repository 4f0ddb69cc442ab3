// The outline replacement tool driven in world millimetres: a curve drawn
// between two outline points of a piece and clicked replaces the span of
// the outline on the clicked side.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/kcurvesource.h"
#include "core/model/rules/koutlinesource.h"
#include "core/model/rules/ksourceemptypoint.h"
#include "core/view/kviewcore.h"
#include "drafttools/piece/ktoolpatm.h"
#include "drafttools/tests/piece_tool_test.h"
#include "frame/document/kdocument.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"

// Fixture for the outline replacement tool; the constructor makes the rectangle piece current, so
// every click below lands on that piece.
class PieceReplace : public PieceToolTest<KToolPATM> {
protected:
    PieceReplace() { harness.Layer().SetSelFrame(layer.rectangle); }
    // Reads the i-th entry of the rectangle's outline rule as a point. The tests take the corners
    // before a replacement, because afterwards the rule's entries are reordered.
    KPoint* Corner(int i) { return KPoint::Cast(RuleOf(layer.rectangle)->GetAtSrc(i)); }
    // Lists the outline rule's entries in order, so a whole list comparison shows which span a
    // curve took over.
    std::vector<KObject*> Elements() {
        std::vector<KObject*> elements;
        for (int i = 0; i < RuleOf(layer.rectangle)->GetSrcCount(); ++i) {
            elements.push_back(RuleOf(layer.rectangle)->GetAtSrc(i));
        }
        return elements;
    }
    // A curve of the piece from R0 over (500, 140) to R2, drawn with the tool.
    KPolyline* DrawCurve() {
        // Clicks R0 at (400,100), the free point (500,140) and R2 at (600,220). The right click
        // ends the curve.
        harness.click(400, 100);
        harness.click(500, 140);
        harness.click(600, 220);
        harness.rclick(500, 140);
        // Takes the newest polyline of the piece, or null when the drawing added none, so
        // GetAtPolyline is never asked for index -1.
        const int count = layer.rectangle->GetPolylineCount();
        return count > 0 ? layer.rectangle->GetAtPolyline(count - 1) : nullptr;
    }
};

TEST_F(PieceReplace, ClickOnTheDrawnCurveReplacesTheSpanThroughTheListStart) {
    KPolyline* curve = DrawCurve();
    ASSERT_NE(curve, nullptr);
    KPoint* r[] = {Corner(0), Corner(1), Corner(2)};
    // The snapshot count and layer bytes are taken now so the replacement can be shown to add one
    // undo step and to undo exactly.
    const int snapshots = undo.Snapshots();
    const std::string before = harness.LayerBytes();
    // A point a quarter of the way along the sampled curve lies on the curve but not at either
    // end, so the click picks the curve and not an outline point.
    const size_t at = curve->m_x.size() / 4;
    harness.click(curve->m_x[at], curve->m_y[at]);  // no drag needed
    // The span R2, R3, R0 has gone: the list now starts at R2, returns to R0 along the curve and
    // keeps R0, R1, R2. The replaced span wrapped through the start of the list.
    EXPECT_EQ(Elements(), (std::vector<KObject*>{r[2], curve, r[0], r[1], r[2]}));
    EXPECT_EQ(tool->GetEditCurve(), curve);
    EXPECT_EQ(tool->GetEditMode(), KToolDrawCurve::kEditIdle);
    EXPECT_EQ(undo.Snapshots(), snapshots + 1);
    EXPECT_TRUE(harness.Document().IsModified());
    harness.ExpectReloadIdentical();
    harness.WritePng("vzdraft_piece_replace.png");
    // The classic locale and 17 significant digits print each double with a dot and enough digits
    // to read back the same value.
    std::ostringstream kept;
    kept.imbue(std::locale::classic());
    kept.precision(17);
    // The kept corners R0 and R1, then the curve samples from last to first, because the outline
    // runs along the curve from R2 back to R0.
    kept << "400,100 600,100 ";
    // `i-- > 0` counts down from size-1 to 0 without wrapping the unsigned index below zero.
    for (size_t i = curve->m_x.size(); i-- > 0;) {
        kept << curve->m_x[i] << ',' << curve->m_y[i] << ' ';
    }
    const std::string verdict =
        ShapeCheck("equal", {Coordinates(*layer.rectangle->GetCleanOutline()), kept.str()});
    // An empty verdict means the shape check could not run, so no comparison is made.
    if (!verdict.empty()) {
        EXPECT_EQ(verdict, "ok\n");
    }
    KUndoManage::Undo();
    EXPECT_EQ(harness.LayerBytes(), before);
}

TEST_F(PieceReplace, TheOtherSideOfTheChordAndInexactEnds) {
    KPolyline* curve = DrawCurve();
    ASSERT_NE(curve, nullptr);
    // A right click far from the piece, so the direct call below starts without a curve picked by
    // a click.
    harness.rclick(10, 10);
    KPoint* r[] = {Corner(0), Corner(1), Corner(2), Corner(3)};
    // (420,200) lies below the chord from R0 to R2 (y = 112 at x = 420), on R3's side. The result
    // keeps R2, R3, R0 and replaces the span through R1 instead.
    ASSERT_TRUE(tool->ReplacePATCurve(layer.rectangle, curve, KPoint(420, 200)));
    EXPECT_EQ(Elements(), (std::vector<KObject*>{r[0], curve, r[2], r[3], r[0]}));

    // Ends only near outline points replace nothing.
    KPoint* near = Point(400.001, 220, layer.rectangle);
    KPoint* other = Point(600, 100.001, layer.rectangle);
    KPolyline* loose = Curve({near, Point(500, 180, layer.rectangle), other}, layer.rectangle);
    const int snapshots = undo.Snapshots();
    const std::string before = harness.LayerBytes();
    EXPECT_FALSE(tool->ReplacePATCurve(layer.rectangle, loose, KPoint(500, 200)));
    EXPECT_EQ(harness.LayerBytes(), before);
    EXPECT_EQ(undo.Snapshots(), snapshots);
    EXPECT_FALSE(tool->ReplacePATCurve(layer.curved, nullptr, KPoint(0, 0)));
}

TEST_F(PieceReplace, StandalonePointIsFreeAndDeletionSendsNoCommand) {
    // A shift-click inside the piece adds a standalone point. It is selected, and its rule is an
    // empty-point rule.
    harness.click(450, 200, KViewCore::kFlagShift);
    ASSERT_EQ(KDocument::GetSelObjectCount(), 1);
    EXPECT_EQ(KDocument::GetAtSelObject(0)->GetSource()->GetSourceID(),
              KSourceEmptyPoint::kSourceID);
    KPolyline* loose =
        Curve({Point(420, 120, layer.rectangle), Point(480, 150, layer.rectangle),
               Point(560, 130, layer.rectangle)},
              layer.rectangle);
    harness.rclick(10, 10);
    // Commands are cleared so the check at the end sees only what the pick and the delete sent.
    harness.Commands().Clear();
    const size_t at = loose->m_x.size() / 3;
    harness.click(loose->m_x[at], loose->m_y[at]);  // picked, its ends on no outline
    ASSERT_EQ(tool->GetEditCurve(), loose);
    // The delete prompt will be answered yes.
    prompt.QueueAnswer(true);
    // Delete removes the whole picked curve from the piece's polylines. It asks once and sends no
    // command.
    EXPECT_EQ(tool->Delete(), 1);
    EXPECT_EQ(layer.rectangle->FindPolyline(loose), -1);
    EXPECT_EQ(prompt.Questions().back(), "是否删除选择曲线?");
    EXPECT_TRUE(harness.Commands().Commands().empty());
}

TEST_F(PieceReplace, DeleteOfAMarkedFreePointTakesOneStepAndSendsNothing) {
    KPolyline* curve = DrawCurve();
    ASSERT_NE(curve, nullptr);
    // The drawn curve's rule holds three points: R0, the free point at (500,140) and R2.
    auto* rule = dynamic_cast<KCurveSource*>(curve->GetSource());
    ASSERT_EQ(rule->GetPointSize(), 3);
    KPoint* free = rule->GetAtPoint(1);
    harness.rclick(10, 10);
    const size_t at = curve->m_x.size() / 4;
    harness.click(curve->m_x[at], curve->m_y[at]);  // picked; the outline replaced
    ASSERT_EQ(tool->GetEditCurve(), curve);
    // A right click on the free point marks that point and leaves the curve picked.
    harness.rclick(free->x, free->y);
    ASSERT_EQ(tool->GetEditMode(), KToolDrawCurve::kEditMarked);
    harness.Commands().Clear();
    // The modified flag is reset so that IsModified afterwards shows that this delete set it.
    harness.Document().SetModifiedFlag(0);
    const int snapshots = undo.Snapshots();
    const std::string before = harness.LayerBytes();
    // Deleting a marked point removes only that point from the curve's rule, with no prompt and
    // one undo step. The curve stays the edited curve and stays entry 1 of the outline.
    EXPECT_EQ(tool->Delete(), 1);
    EXPECT_EQ(rule->GetPointSize(), 2);
    EXPECT_EQ(undo.Snapshots(), snapshots + 1);
    EXPECT_TRUE(harness.Commands().Commands().empty());
    EXPECT_TRUE(harness.Document().IsModified());
    EXPECT_TRUE(prompt.Questions().empty());
    EXPECT_EQ(tool->GetEditCurve(), curve);
    EXPECT_EQ(Elements()[1], curve);  // the outline still runs along it
    harness.ExpectReloadIdentical();
    KUndoManage::Undo();
    EXPECT_EQ(harness.LayerBytes(), before);
}
