// The piece tracing tool driven in world millimetres: sides selected by
// clicks and boxes, traced by a right click into a piece whose corners stay
// bound to the sides.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/geometry/kline.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/kcurvesource.h"
#include "core/model/rules/koutlinesource.h"
#include "drafttools/base/kbasetool.h"
#include "drafttools/digitized/ktoolparampatcombine.h"
#include "drafttools/piece/kpiecetracing.h"
#include "drafttools/piece/ktoolpatcreate.h"
#include "drafttools/tests/curve_scene.h"
#include "drafttools/tests/piece_tool_test.h"
#include "frame/document/kdocument.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "rules/crossing/kcurveinsectpointsource.h"
#include "rules/intersect/ksourceintersectpoint.h"

namespace {

// Prints the line as "x1,y1 x2,y2" under the classic locale, so the decimal mark is always '.'
// whatever the global locale is; this is the form the Python check takes for one side.
std::string Segment(const KLine* line) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << line->x1 << ',' << line->y1 << ' ' << line->x2 << ',' << line->y2;
    return out.str();
}

}  // namespace

// Runs KToolPATCreate through the shared piece-tool fixture; the helpers below drive a trace and
// then inspect the piece it made.
class PieceTrace : public PieceToolTest<KToolPATCreate> {
protected:
    // Clicks the middle of each line (selecting it), then right-clicks.
    void Trace(const std::vector<KLine*>& sides) {
        // The midpoint of (100,350)-(300,350) is (200,350), which lies on that side only and not
        // on a corner point.
        for (const KLine* side : sides) {
            harness.click((side->x1 + side->x2) / 2, (side->y1 + side->y2) / 2);
        }
        // The right click comes after every side has been picked, because it is what starts the
        // tracing of the current selection.
        harness.rclick(950, 580);
    }
    // The shapely verdict on the last piece against the lines.
    void ExpectPolygonizes(const std::vector<KLine*>& sides) {
        // The script's arguments are the traced outline first, then one quoted segment per side. A
        // square therefore gives five quoted arguments.
        std::string arguments = "'" + Coordinates(*LastPiece()->GetCleanOutline()) + "'";
        for (const KLine* side : sides) {
            arguments += " '" + Segment(side) + "'";
        }
        const std::string verdict = RunScript(__FILE__, "trace_check.py", arguments);
        // RunScript returns an empty string when it cannot run Python, so the check is skipped
        // rather than failed. Any output other than "ok\n" is a failure.
        if (verdict.empty()) {
            GTEST_SKIP() << "python3 cannot run here";
        }
        EXPECT_EQ(verdict, "ok\n");
    }
    // The outline's point elements, the closing repeat left out.
    static std::vector<KObject*> Corners(const KPattern* piece) {
        std::vector<KObject*> corners;
        const KOutlineSource* rule = RuleOf(piece);
        // The loop stops one short because the outline rule repeats its first element at the end,
        // so a four-cornered piece yields 4 corners, not 5. Curve copies fail KPoint::Cast and are
        // skipped.
        for (int i = 0; i + 1 < rule->GetSrcCount(); ++i) {
            if (KPoint::Cast(rule->GetAtSrc(i))) {
                corners.push_back(rule->GetAtSrc(i));
            }
        }
        return corners;
    }
};

TEST_F(PieceTrace, RectangleOfExistingCornersReusesThemAndMakesNoRule) {
    KPoint* p[] = {Point(100, 350), Point(300, 350), Point(300, 500), Point(100, 500)};
    std::vector<KLine*> sides = {Line(p[0], p[1]), Line(p[1], p[2]), Line(p[2], p[3]),
                                 Line(p[3], p[0])};
    // The counts and layer bytes are taken before tracing so that the checks below test deltas
    // rather than absolute numbers.
    const int pieces = Pieces();
    const int points = Data()->GetPointCount();
    const int rules = Data()->GetSourceCount();
    const std::string before = harness.LayerBytes();
    Trace(sides);
    ASSERT_EQ(Pieces(), pieces + 1);
    KPattern* piece = LastPiece();
    EXPECT_EQ(piece->GetName(), "套取");
    // An unchanged point count shows that the four existing points were reused and no intersection
    // point was made. The only new rule is the outline itself.
    EXPECT_EQ(Data()->GetPointCount(), points);
    EXPECT_EQ(Data()->GetSourceCount(), rules + 1);  // the outline rule only
    std::vector<KObject*> corners = Corners(piece);
    ASSERT_EQ(corners.size(), 4u);
    for (KPoint* corner : p) {
        // Every one of the four original points must appear among the outline's corners, in any
        // order.
        EXPECT_NE(std::ranges::find(corners, corner), corners.end());
    }
    // A piece traced in the design frame: its top frame, no parent, its own
    // place; "新裁片置顶" off keeps the design frame current.
    EXPECT_EQ(piece->GetTopFrame(), Design());
    EXPECT_EQ(piece->GetParentFrame(0), nullptr);
    EXPECT_DOUBLE_EQ(piece->GetCoordinate().offsetX, 0);
    EXPECT_DOUBLE_EQ(piece->GetCoordinate().offsetY, 0);
    EXPECT_EQ(KDocument::GetCurrFrame(), Design());
    // The whole trace is one undo step, which is why a single Undo below restores the layer byte
    // for byte.
    EXPECT_EQ(undo.Snapshots(), 1);
    EXPECT_TRUE(harness.Document().IsModified());
    const std::vector<KCommandEnum> commands = harness.Commands().Commands();
    EXPECT_NE(std::ranges::find(commands, PatternsAdded), commands.end());
    // Tracing empties the document selection that the clicks built up.
    EXPECT_EQ(KDocument::GetSelObjectCount(), 0);
    // Saving and reloading must reproduce the layer exactly, which checks that the new piece and
    // its rule serialize.
    harness.ExpectReloadIdentical();
    harness.WritePng("vzdraft_piece_trace.png");
    ExpectPolygonizes(sides);
    // One undo takes the piece back, and only it.
    KUndoManage::Undo();
    // Comparing against the bytes taken before the trace shows that nothing else on the layer
    // changed.
    EXPECT_EQ(harness.LayerBytes(), before);
}

TEST_F(PieceTrace, HashMakesBoundCornersAndTheNewPieceMayBecomeCurrent) {
    setting.NewPatternOnTop = 1;
    // The sides overshoot each other like a '#'. Their crossings (100,360), (300,360), (100,520)
    // and (300,520) are not existing points, so the tool must make them.
    std::vector<KLine*> sides = {
        Line(Point(50, 360), Point(350, 360)), Line(Point(50, 520), Point(350, 520)),
        Line(Point(100, 330), Point(100, 560)), Line(Point(300, 330), Point(300, 560))};
    // The number of intersection rules before tracing; four more must appear, one per crossing.
    const int intersections = static_cast<int>(Rules(KSourceIntersectPoint::kSourceID).size());
    Trace(sides);
    KPattern* piece = LastPiece();
    ASSERT_EQ(piece->GetName(), "套取");
    EXPECT_EQ(KDocument::GetCurrFrame(), piece);
    EXPECT_EQ(static_cast<int>(Rules(KSourceIntersectPoint::kSourceID).size()),
              intersections + 4);
    for (KObject* corner : Corners(piece)) {
        // Each corner is produced by an intersection rule and belongs to the piece. That is what
        // keeps it bound to the two sides.
        ASSERT_NE(corner->GetSource(), nullptr);
        EXPECT_EQ(corner->GetSource()->GetSourceID(), KSourceIntersectPoint::kSourceID);
        EXPECT_TRUE(piece->FindObject(corner));
    }
    harness.ExpectReloadIdentical();
    ExpectPolygonizes(sides);
    // The corners follow the sides.
    KLine* right = sides[3];
    auto* rule = dynamic_cast<KLineSource*>(right->GetSource());
    // Both ends of the right side's rule move from x=300 to x=320. Moving only one end would tilt
    // the side instead of shifting it.
    rule->GetHeadPoint()->x = 320;
    rule->GetTailPoint()->x = 320;
    // Recomputing everything moves the crossings, so the outline's largest x becomes 320. Starting
    // the maximum at 0 works because every x here is positive.
    KDocument::CreateAll(nullptr);
    double right_most = 0;
    for (double x : piece->GetCleanOutline()->m_x) {
        right_most = std::max(right_most, x);
    }
    EXPECT_NEAR(right_most, 320, 1e-6);
}

TEST_F(PieceTrace, CurveSideIsLinkedBetweenItsCornersTriangleCloses) {
    KPoint* a = Point(100, 500);
    KPoint* b = Point(300, 500);
    KPoint* c = Point(300, 400);
    KLine* base = Line(a, b);
    KLine* upright = Line(b, c);
    KPolyline* arc = Curve({c, Point(200, 340), a});
    // These clicks land at the midpoints of the base (200,500) and the upright (300,450).
    harness.click(200, 500);
    harness.click(300, 450);
    // A click on the curve away from its spline point.
    harness.click(arc->m_x[arc->m_x.size() / 4], arc->m_y[arc->m_y.size() / 4]);
    // All three sides must be selected before the trace, or the tracing would have no closed loop.
    ASSERT_EQ(KDocument::GetSelObjectCount(), 3);
    harness.rclick(950, 580);
    KPattern* piece = LastPiece();
    ASSERT_EQ(piece->GetName(), "套取");
    EXPECT_EQ(Corners(piece).size(), 3u);
    const KOutlineSource* rule = RuleOf(piece);
    int curves = 0;
    // Only polyline elements of the outline are examined. Each must be a copy whose curve rule
    // links back to the arc, and it must be owned by the piece.
    for (int i = 0; i < rule->GetSrcCount(); ++i) {
        auto* copy = dynamic_cast<KPolyline*>(rule->GetAtSrc(i));
        if (!copy) {
            continue;
        }
        ++curves;
        auto* copyRule = dynamic_cast<KCurveSource*>(copy->GetSource());
        ASSERT_NE(copyRule, nullptr);
        EXPECT_EQ(copyRule->GetLinkCurve(), arc);
        EXPECT_TRUE(piece->FindObject(copy));
    }
    // Exactly one curve copy means the arc was linked once, between corners c and a.
    EXPECT_EQ(curves, 1);
    harness.ExpectReloadIdentical();
    harness.WritePng("vzdraft_piece_trace_curve.png");
    (void)base;
    (void)upright;
}

// This is the smallest closed loop, three straight sides meeting at existing points.
TEST_F(PieceTrace, TriangleTracesAndPolygonizes) {
    KPoint* p[] = {Point(100, 350), Point(300, 350), Point(200, 520)};
    std::vector<KLine*> sides = {Line(p[0], p[1]), Line(p[1], p[2]), Line(p[2], p[0])};
    Trace(sides);
    ASSERT_EQ(LastPiece()->GetName(), "套取");
    EXPECT_EQ(Corners(LastPiece()).size(), 3u);
    harness.ExpectReloadIdentical();
    ExpectPolygonizes(sides);
}

// Selections that make no closed loop: nothing changes, no undo step, the
// selection is cleared all the same.
TEST_F(PieceTrace, SelectionsWithoutALoopChangeNothing) {
    // Each case is a named list of segments that yields no closed loop.
    const struct {
        const char* name;
        std::vector<std::vector<double>> lines;  // x1, y1, x2, y2
    } cases[] = {
        {"open chain", {{100, 350, 300, 350}, {300, 350, 300, 500}, {300, 500, 100, 500}}},
        {"lines not reaching",
         {{50, 360, 350, 360}, {50, 520, 350, 520}, {100, 330, 100, 560}, {300, 330, 300, 400}}},
        {"one line", {{100, 350, 300, 350}}},
    };
    for (const auto& each : cases) {
        std::vector<KLine*> sides;
        for (const auto& l : each.lines) {
            sides.push_back(Line(Point(l[0], l[1]), Point(l[2], l[3])));
        }
        // Each case takes its own baseline, because earlier cases have already added lines.
        const std::string before = harness.LayerBytes();
        Trace(sides);
        EXPECT_EQ(harness.LayerBytes(), before) << each.name;
        EXPECT_EQ(undo.Snapshots(), 0) << each.name;
        EXPECT_EQ(KDocument::GetSelObjectCount(), 0) << each.name;
        for (KLine* side : sides) {  // out of the next case's way
            side->SetVisible(0);
        }
    }
}

// Four rectangle sides, plus a spur crossing the top side and a line apart from everything.
TEST_F(PieceTrace, PruningDropsDeadEndsAndCurvesCrossingTwiceGiveNoCorner) {
    KPoint* p[] = {Point(100, 350), Point(300, 350), Point(300, 500), Point(100, 500)};
    std::vector<KLine*> sides = {Line(p[0], p[1]), Line(p[1], p[2]), Line(p[2], p[3]),
                                 Line(p[3], p[0])};
    KLine* spur = Line(Point(200, 320), Point(200, 380));  // crosses the top side only
    KLine* apart = Line(Point(500, 400), Point(600, 400));  // meets nothing
    std::vector<KObject*> selected(sides.begin(), sides.end());
    selected.push_back(spur);
    selected.push_back(apart);
    // Five corners are found: the rectangle's four plus the spur's crossing at (200,350). The line
    // apart adds none.
    std::vector<PATTERN_CORNER> corners = KPieceTracing::FindCorners(Design(), selected);
    EXPECT_EQ(corners.size(), 5u);
    // The spur's crossing lies on a dead end, so pruning removes it and leaves the four corners
    // that form a chain.
    KPieceTracing::Prune(corners);
    EXPECT_EQ(corners.size(), 4u);
    EXPECT_EQ(KPieceTracing::Chain(corners).size(), 4u);
    // This click selects the spur and Trace selects the line apart, yet the traced piece still has
    // only the rectangle's four corners.
    harness.click(200, 330);  // the spur clear of the top side
    Trace({sides[0], sides[1], sides[2], sides[3], apart});
    EXPECT_EQ(Corners(LastPiece()).size(), 4u);

    // An arch and a curve across it crossing twice: no corner.
    KPolyline* arch = Curve({Point(100, 560), Point(200, 420), Point(300, 560)});
    // The curve running from (50,500) to (350,500) crosses the arch twice, so there is no single
    // point to use as a corner and IntersectSides returns false.
    KPolyline* across = Curve({Point(50, 500), Point(200, 501), Point(350, 500)});
    KPoint place;
    EXPECT_FALSE(KPieceTracing::IntersectSides(place, arch, across));
    // A line whose rule has no two points gives no corner either.
    auto* bare = new KLine(150, 300, 150, 600);
    // The line is added to the design frame like the others but is given no rule.
    Design()->AddLine(bare);
    EXPECT_FALSE(KPieceTracing::IntersectSides(place, bare, sides[0]));
}

TEST_F(PieceTrace, BoxTogglesRuledSidesAndRightClickDropsIt) {
    KLine* first = Line(Point(100, 400), Point(200, 400));
    KLine* second = Line(Point(100, 450), Point(200, 450));
    // This line has no rule, so a box passes it over.
    auto* unruled = new KLine(100, 480, 200, 480);
    Design()->AddLine(unruled);
    // The first line is selected before the box is drawn, so the box will toggle it off.
    harness.click(150, 400);
    ASSERT_EQ(KDocument::GetSelObjectCount(), 1);
    harness.click(60, 360);  // nothing: a box starts
    EXPECT_EQ(tool->Picks().Count(), 2);
    EXPECT_FALSE(tool->IsIdeal());
    harness.move(240, 500);
    EXPECT_TRUE(harness.Paint());
    // The box from (60,360) to (240,500) encloses all three lines. The first is toggled off, the
    // second toggled on, and the unruled line skipped, which leaves only the second selected.
    harness.click(240, 500);
    EXPECT_TRUE(tool->Picks().IsEmpty());
    ASSERT_EQ(KDocument::GetSelObjectCount(), 1);
    EXPECT_EQ(KDocument::GetAtSelObject(0), second);
    (void)first;
    // A right click drops a box and the selection without tracing.
    harness.click(60, 360);
    // A right click made while a box is open ends nothing; it only drops the box.
    harness.rclick(240, 500);
    EXPECT_TRUE(tool->Picks().IsEmpty());
    EXPECT_EQ(KDocument::GetSelObjectCount(), 0);
    EXPECT_EQ(undo.Snapshots(), 0);
}

TEST_F(PieceTrace, InAPieceTheCursorForbidsAndClicksDoNothing) {
    // Making the rectangle piece the selected frame puts the tool inside a piece, where it refuses
    // to work.
    harness.Layer().SetSelFrame(layer.rectangle);
    harness.move(400, 150);
    EXPECT_EQ(KBaseTool::GetLastIconCursor(), KToolPATCreate::kCursorNoEntry);
    harness.click(400, 150);
    harness.click(10, 10);
    EXPECT_EQ(KDocument::GetSelObjectCount(), 0);
    EXPECT_TRUE(tool->Picks().IsEmpty());
    const std::string before = harness.LayerBytes();
    harness.rclick(10, 10);
    EXPECT_EQ(harness.LayerBytes(), before);
    // No command notification is sent at all, not merely no change to the layer.
    EXPECT_TRUE(harness.Commands().Commands().empty());
}

TEST_F(PieceTrace, IdleClickSwitchesPiecesButABoxUnderWayIsCompleted) {
    // In the all-pieces view, an idle click inside a piece makes that piece current.
    KFrame::SetViewState(kViewAllPieces);
    harness.click(500, 160);  // inside the rectangle piece, idle
    EXPECT_EQ(KDocument::GetCurrFrame(), layer.rectangle);
    harness.Layer().SetSelFrame(Design());
    harness.click(50, 320);  // a box starts ...
    // A box that is under way takes this click as its end, even though it falls inside a piece, so
    // the current frame stays the design.
    harness.click(500, 160);  // ... and ends inside the piece: no switch
    EXPECT_EQ(KDocument::GetCurrFrame(), Design());
    EXPECT_TRUE(tool->Picks().IsEmpty());
    // The view state is set through a static call, so it is put back for the tests that follow.
    KFrame::SetViewState(kViewDesign);
}

TEST_F(PieceTrace, NodeListCopiesTheOutlinePointsMovedAndFindsThemByPointer) {
    // The node holds copies of the outline points, each moved by (10,-5).
    std::unique_ptr<PATTERN_NODE> node =
        KToolParamPATCombine::CreatePATNode(layer.rectangle, 10, -5);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->pattern, layer.rectangle);
    ASSERT_EQ(node->points.size(), 5u);  // four corners and the closing repeat
    const KOutlineSource* rule = RuleOf(layer.rectangle);
    for (int i = 0; i < 5; ++i) {
        const KPoint* corner = KToolParamPATCombine::GetNodePoint(layer.rectangle, i);
        // GetNodePoint returns the outline rule's own element at each index, including the closing
        // repeat at index 4.
        ASSERT_EQ(corner, rule->GetAtSrc(i));
        EXPECT_DOUBLE_EQ(node->points[static_cast<size_t>(i)].x, corner->x + 10);
        EXPECT_DOUBLE_EQ(node->points[static_cast<size_t>(i)].y, corner->y - 5);
        // FindNodePoint matches by address within the node's own vector.
        EXPECT_EQ(KToolParamPATCombine::FindNodePoint(node.get(), &node->points[i]), i);
    }
    EXPECT_DOUBLE_EQ(node->outline.m_x[0], layer.rectangle->GetCleanOutline()->m_x[0] + 10);
    // Index 5 is past the five outline elements, and a null piece also yields null.
    EXPECT_EQ(KToolParamPATCombine::GetNodePoint(layer.rectangle, 5), nullptr);
    EXPECT_EQ(KToolParamPATCombine::GetNodePoint(nullptr, 0), nullptr);
    KPoint copy = node->points[0];
    // A copy at identical coordinates is not found, because the lookup compares pointers rather
    // than positions.
    EXPECT_EQ(KToolParamPATCombine::FindNodePoint(node.get(), &copy), -1);
    EXPECT_EQ(KToolParamPATCombine::FindNodePoint(nullptr, &copy), -1);
    KPattern bare;
    // A default piece has no outline rule, so no node is made.
    EXPECT_EQ(KToolParamPATCombine::CreatePATNode(&bare, 0, 0), nullptr);
}
