// Separating, mirroring and hem-folding a piece, driven in world
// millimetres on pieces whose own coordinates are the world's.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/kcurvesource.h"
#include "core/model/rules/koutlinesource.h"
#include "drafttools/outlines/kpolygonsplit.h"
#include "drafttools/piece/ktoolpathem.h"
#include "drafttools/piece/ktoolpatmirror.h"
#include "drafttools/piece/ktoolpatseparate.h"
#include "drafttools/tests/piece_tool_test.h"
#include "frame/document/kdocument.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "rules/copy/ksourcesympoint.h"

namespace {

// The curves of the piece's outline.
std::vector<KPolyline*> OutlineCurves(const KPattern* piece) {
    // Keeps the entries of the clean outline's rule that are polylines, in outline order.
    std::vector<KPolyline*> curves;
    const KSource* rule = piece->GetCleanOutline()->GetSource();
    for (int i = 0; i < rule->GetSrcCount(); ++i) {
        if (auto* curve = dynamic_cast<KPolyline*>(rule->GetAtSrc(i))) {
            curves.push_back(curve);
        }
    }
    return curves;
}

KPolyline* LinkOf(const KPolyline* curve) {
    // Only a curve made by a curve rule has a link; any other curve gives null.
    const auto* rule = dynamic_cast<const KCurveSource*>(curve->GetSource());
    return rule ? rule->GetLinkCurve() : nullptr;
}

}  // namespace

// Fixture shared by the separate, mirror and hem tools.
template <class Tool>
class PieceSplitTest : public PieceToolTest<Tool> {
protected:
    using Base = PieceToolTest<Tool>;
    // A 200 x 100 rectangle 100..300 by 350..450, current.
    KPattern* Rectangle() {
        KPattern* piece = this->RectanglePiece("方", 100, 350, 300, 450);
        this->harness.Layer().SetSelFrame(piece);
        return piece;
    }
    // Skips the test when the shape check cannot run; otherwise it needs "ok".
    void ExpectShape(const std::string& mode, std::initializer_list<std::string> shapes) {
        const std::string verdict = Base::ShapeCheck(mode, shapes);
        if (verdict.empty()) {
            GTEST_SKIP() << "python3 cannot run here";
        }
        EXPECT_EQ(verdict, "ok\n");
    }
    std::string Outline(const KPattern* piece) {
        return Base::Coordinates(*piece->GetCleanOutline());
    }
};

using PieceSeparate = PieceSplitTest<KToolPATSeparate>;
using PieceMirror = PieceSplitTest<KToolPATMirror>;
using PieceHem = PieceSplitTest<KToolPATHem>;

TEST_F(PieceSeparate, StraightCutOffersBothPartsAndKeepsBoth) {
    KPattern* piece = Rectangle();
    // Points on the top edge (180,350) and the bottom edge (220,450) give a straight cut.
    Point(180, 350, piece);
    Point(220, 450, piece);
    const int pieces = Pieces();
    // The split dialog will answer that both parts are kept.
    harness.Ui().QueueSplitPart(true, true);
    harness.click(180, 350);
    harness.move(200, 400);
    EXPECT_TRUE(harness.Paint());
    harness.click(220, 450);
    ASSERT_EQ(harness.Ui().SplitRequests().size(), 1u);
    EXPECT_EQ(harness.Ui().SplitRequests()[0].title, "分割选择");
    EXPECT_TRUE(harness.Ui().SplitRequests()[0].mustSelect);
    // Both parts are added as new pieces, in order, after the existing ones, with two undo steps.
    // Each part is named "分割", has the source piece as parent and an offset of 50, 50.
    ASSERT_EQ(Pieces(), pieces + 2);
    EXPECT_EQ(undo.Snapshots(), 2);
    KPattern* one = harness.Layer().GetAtPattern(pieces);
    KPattern* two = harness.Layer().GetAtPattern(pieces + 1);
    for (KPattern* part : {one, two}) {
        EXPECT_EQ(part->GetName(), "分割");
        EXPECT_EQ(part->GetCleanOutline()->GetName(), "分割");
        EXPECT_EQ(part->GetParentFrame(0), piece);
        EXPECT_DOUBLE_EQ(part->GetCoordinate().offsetX, 50);
        EXPECT_DOUBLE_EQ(part->GetCoordinate().offsetY, 50);
    }
    EXPECT_TRUE(tool->Picks().IsEmpty());
    harness.ExpectReloadIdentical();
    harness.WritePng("vzdraft_piece_separate.png");
    // The checker gets the source outline and the two parts, each quoted as one argument.
    const std::string verdict = RunScript(
        __FILE__, "polygon_split_check.py",
        "'" + Outline(piece) + "' '" + Outline(one) + "' '" + Outline(two) + "'");
    if (verdict.empty()) {
        GTEST_SKIP() << "python3 cannot run here";
    }
    EXPECT_EQ(verdict, "ok\n");
}

TEST_F(PieceSeparate, CutThroughAnInnerPointAlongAnInnerCurveRefusingStrays) {
    KPattern* piece = Rectangle();
    Point(150, 350, piece);
    KPoint* inner = Point(150, 400, piece);
    KPoint* end = Point(250, 450, piece);
    // A point inside the piece that lies on no cut path.
    Point(280, 400, piece);  // a stray inside
    KPolyline* bend = Curve({inner, Point(220, 390, piece), end}, piece);
    const KPoint onBend(bend->m_x[bend->m_x.size() / 3], bend->m_y[bend->m_y.size() / 3]);
    // Only part two is kept.
    harness.Ui().QueueSplitPart(false, true);
    harness.click(150, 350);
    harness.click(onBend.x, onBend.y);  // the curve does not pass through A
    // Two picks after the first two clicks; the stray at (280,400) adds none, leaving four.
    EXPECT_EQ(tool->Picks().Count(), 2);
    harness.click(150, 400);
    harness.click(onBend.x, onBend.y);
    harness.click(280, 400);  // not on the curve
    EXPECT_EQ(tool->Picks().Count(), 4);
    harness.click(250, 450);
    KPattern* part = LastPiece();
    ASSERT_EQ(part->GetName(), "分割");
    const std::vector<KPolyline*> curves = OutlineCurves(part);
    ASSERT_EQ(curves.size(), 1u);
    // The part's outline uses the inner curve itself, not a copy.
    EXPECT_EQ(curves[0], bend);  // used whole
    EXPECT_EQ(undo.Snapshots(), 1);
    harness.ExpectReloadIdentical();
}

TEST_F(PieceSeparate, EndOnAnOutlineCurveGetsALinkedCopyOfIt) {
    KPattern* curved = layer.curved;
    harness.Layer().SetSelFrame(curved);
    KPolyline* arc = OutlineCurves(curved)[0];
    Point(800, 100, curved);
    harness.Ui().QueueSplitPart(true, false);
    // R at (800,250) is the arc's spline point and lies on the outline, so the cut ends on the
    // arc.
    harness.click(800, 250);  // R, the arc's spline point, lies on the outline
    harness.click(800, 100);
    KPattern* part = LastPiece();
    ASSERT_EQ(part->GetName(), "分割");
    const std::vector<KPolyline*> curves = OutlineCurves(part);
    ASSERT_EQ(curves.size(), 1u);
    // The part gets its own curve, linked to the source arc.
    EXPECT_NE(curves[0], arc);
    EXPECT_EQ(LinkOf(curves[0]), arc);
    harness.ExpectReloadIdentical();
    harness.WritePng("vzdraft_piece_separate_curve.png");
}

class PieceMirrorHalf : public PieceMirror {
protected:
    // A half front: straight top, centre and bottom, a curved side; P and Q
    // on the top and the bottom.
    KPattern* HalfFront() {
        // Corners t (100,350), u (250,350), v (250,550) and w (100,550). The side from u to v
        // bulges out to x = 290. The points at x = 150 on the top and bottom mark the mirror line.
        KPattern* piece = KToolLayer::Piece(harness.Layer(), Design(), "前片");
        t = Point(100, 350, piece);
        u = Point(250, 350, piece);
        v = Point(250, 550, piece);
        w = Point(100, 550, piece);
        side = Curve({u, Point(290, 450, piece), v}, piece);
        KToolLayer::Outline(*piece, {t, u, side, v, w, t});
        Point(150, 350, piece);
        Point(150, 550, piece);
        harness.Layer().SetSelFrame(piece);
        return piece;
    }
    KPoint* t = nullptr;
    KPoint* u = nullptr;
    KPoint* v = nullptr;
    KPoint* w = nullptr;
    KPolyline* side = nullptr;
};

TEST_F(PieceMirrorHalf, CurvedSideMirroredAboutTheCentreLineFollowsTheOriginals) {
    KPattern* piece = HalfFront();
    // The mirror dialog will answer that only part one is kept.
    harness.Ui().QueueSplitPart(true, false);
    harness.click(150, 350);
    harness.move(150, 500);
    EXPECT_TRUE(harness.Paint());
    harness.click(150, 550);
    ASSERT_EQ(harness.Ui().SplitRequests().size(), 1u);
    EXPECT_EQ(harness.Ui().SplitRequests()[0].title, "镜像选择");
    KPattern* mirrored = LastPiece();
    ASSERT_EQ(mirrored->GetName(), "镜像");
    EXPECT_EQ(mirrored->GetParentFrame(0), piece);
    // Two curves: the original side and its mirror image.
    EXPECT_EQ(OutlineCurves(mirrored).size(), 2u);
    int symmetric = 0;
    const KSource* rule = mirrored->GetCleanOutline()->GetSource();
    for (int i = 0; i < rule->GetSrcCount(); ++i) {
        const KSource* made = rule->GetAtSrc(i)->GetSource();
        symmetric += made && made->GetSourceID() == KSourceSymPoint::kSourceID;
    }
    // Only entries whose own rule is the symmetric-point rule are counted.
    EXPECT_EQ(symmetric, 2);  // U and V mirrored; P and Q stay single
    EXPECT_EQ(undo.Snapshots(), 1);
    harness.ExpectReloadIdentical();
    harness.WritePng("vzdraft_piece_mirror.png");
    // The half is the curved side of the centre line.
    KPolygon half;
    KPolygon other;
    double x1 = 150, y1 = 350, x2 = 150, y2 = 550;
    // SplitPolygonByLine returns 1 when the line x = 150 cuts the outline.
    ASSERT_EQ(SplitPolygonByLine(half, other, *piece->GetCleanOutline(), x1, y1, x2, y2), 1);
    KPolygon reflected = half;
    for (double& x : reflected.m_x) {
        // Reflecting about x = 150 maps x to 300 - x.
        x = 300 - x;
    }
    ExpectShape("union", {Outline(mirrored), Coordinates(half), Coordinates(reflected)});
    // The mirrored corners follow the originals.
    u->x = 260;
    KDocument::CreateAll(nullptr);
    EXPECT_NE(std::ranges::find(mirrored->GetCleanOutline()->m_x, 40.0),
              mirrored->GetCleanOutline()->m_x.end());
}

TEST_F(PieceMirrorHalf, PartTwoAloneOrBothPartsOneOfEach) {
    HalfFront();
    const int pieces = Pieces();
    // First only part two is kept: the straight strip 100..150, with no curves.
    harness.Ui().QueueSplitPart(false, true);
    harness.click(150, 350);
    harness.click(150, 550);
    ASSERT_EQ(Pieces(), pieces + 1);
    EXPECT_TRUE(OutlineCurves(LastPiece()).empty());  // the straight side
    harness.Ui().QueueSplitPart(true, true);
    harness.click(150, 350);
    harness.click(150, 550);
    // Keeping both parts adds two more pieces, for three undo steps in all. The second new piece
    // holds the two curves, and the third is the strip 100..150 joined with its mirror 150..200.
    ASSERT_EQ(Pieces(), pieces + 3);
    EXPECT_EQ(undo.Snapshots(), 3);
    EXPECT_EQ(OutlineCurves(harness.Layer().GetAtPattern(pieces + 1)).size(), 2u);
    EXPECT_TRUE(OutlineCurves(harness.Layer().GetAtPattern(pieces + 2)).empty());
    ExpectShape("union", {Outline(harness.Layer().GetAtPattern(pieces + 2)),
                          "100,350 150,350 150,550 100,550", "150,350 200,350 200,550 150,550"});
    harness.ExpectReloadIdentical();
}

TEST_F(PieceMirrorHalf, ALineThatDoesNotCutKeepsTheFirstPoint) {
    HalfFront();
    Point(200, 350, LastPiece());
    harness.click(150, 350);
    // Both points lie on the top edge, so the line cuts nothing and no dialog opens.
    harness.click(200, 350);  // the same edge
    EXPECT_EQ(tool->Picks().Count(), 2);
    // A click away from the outline adds no pick.
    harness.click(170, 420);  // not on the outline
    EXPECT_EQ(tool->Picks().Count(), 2);
    EXPECT_TRUE(harness.Ui().SplitRequests().empty());
    // A right click clears the picks without an undo step.
    harness.rclick(10, 10);
    EXPECT_TRUE(tool->Picks().IsEmpty());
    EXPECT_EQ(undo.Snapshots(), 0);
}

TEST_F(PieceHem, FoldParallelToTheBottomExtendsThePieceByTheMirroredStrip) {
    KPattern* piece = Rectangle();
    // The fold line y = 420 runs 30 mm above the bottom edge y = 450.
    Point(100, 420, piece);
    Point(300, 420, piece);
    harness.click(100, 420);
    // The tool is drawing between the first and second point only.
    EXPECT_TRUE(tool->IsDrawing());
    harness.click(300, 420);
    EXPECT_FALSE(tool->IsDrawing());
    EXPECT_EQ(tool->Picks().Count(), 2);
    // Clicking the bottom side mirrors the 420..450 strip across it, giving 450..480. The new
    // piece has no parent, unlike a separated part.
    harness.click(200, 450);  // the bottom side
    KPattern* folded = LastPiece();
    ASSERT_EQ(folded->GetName(), "对折");
    EXPECT_EQ(folded->GetCleanOutline()->GetName(), "对折");
    EXPECT_EQ(folded->GetParentFrame(0), nullptr);
    EXPECT_DOUBLE_EQ(folded->GetCoordinate().offsetX, 50);
    EXPECT_EQ(undo.Snapshots(), 1);
    harness.ExpectReloadIdentical();
    harness.WritePng("vzdraft_piece_hem.png");
    ExpectShape("union", {Outline(folded), "100,350 300,350 300,450 100,450",
                          "100,450 300,450 300,480 100,480"});
}

TEST_F(PieceHem, ClosingSideFoldsAndCurvedOrEndSidesDoNothingMore) {
    KPattern* piece = Rectangle();
    Point(130, 350, piece);
    Point(130, 450, piece);
    harness.click(130, 350);
    harness.click(130, 450);
    // The fold line x = 130 is 30 mm from the left side, x = 100, so the added strip is 70..100.
    // This is the side that closes the outline list.
    harness.click(100, 400);  // the left side closes the outline list
    ExpectShape("union", {Outline(LastPiece()), "100,350 300,350 300,450 100,450",
                          "70,350 100,350 100,450 70,450"});

    // A click on a curved side does nothing.
    harness.Layer().SetSelFrame(layer.curved);
    KPolyline* arc = OutlineCurves(layer.curved)[0];
    const int pieces = Pieces();
    Point(750, 100, layer.curved);
    harness.click(750, 100);
    harness.click(800, 250);
    // After two picks, a click on the arc adds no pick and makes no piece.
    harness.click(arc->m_x[arc->m_x.size() / 4], arc->m_y[arc->m_y.size() / 4]);
    EXPECT_EQ(tool->Picks().Count(), 2);
    harness.rclick(10, 10);
    EXPECT_EQ(Pieces(), pieces);

    // A fold end on the side's end collects nothing: the old outline.
    harness.Layer().SetSelFrame(piece);
    Point(200, 350, piece);
    harness.click(200, 350);
    // The fold line ends on the bottom side's start, (300,450), so clicking that side collects no
    // strip and the new outline equals the old one.
    harness.click(300, 450);  // the bottom side's start
    harness.click(200, 450);
    ExpectShape("equal", {Outline(LastPiece()), Outline(piece)});
    harness.ExpectReloadIdentical();
}
