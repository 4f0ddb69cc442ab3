// The combine tool driven in world millimetres: the second piece chosen,
// two node-to-corner pairs picked, the pieces joined along the seam.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/kcurvesource.h"
#include "core/model/rules/koutlinesource.h"
#include "drafttools/piece/ktoolpatcombine.h"
#include "drafttools/piece/ktoolpatsepcombine.h"
#include "drafttools/tests/piece_tool_test.h"
#include "frame/document/kdocument.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "rules/copy/ksourcecombinelikepoint.h"
#include "rules/copy/ksourcelikepoint.h"
#include "rules/divide/ksourceoutlinepartpoint.h"

class PieceCombine : public PieceToolTest<KToolPATCombine> {
protected:
    // Two 100 x 50 rectangles; the first current, the second chosen (its
    // copy then lies 200 mm to the left of it, touching the first).
    void TwoRectangles() {
        first = RectanglePiece("甲", 100, 350, 200, 400);
        second = RectanglePiece("乙", 500, 350, 600, 400);
        harness.Layer().SetSelFrame(first);
        harness.Ui().QueuePatternChoice(Pieces() - 2);  // the second, the last but one offered
        harness.rclick(950, 580);
        ASSERT_NE(tool->Node(), nullptr);
        ASSERT_EQ(tool->Node()->pattern, second);
    }
    std::vector<KObject*> Elements(const KPattern* piece) {
        std::vector<KObject*> elements;
        for (int i = 0; i < RuleOf(piece)->GetSrcCount(); ++i) {
            elements.push_back(RuleOf(piece)->GetAtSrc(i));
        }
        return elements;
    }
    KPattern* first = nullptr;
    KPattern* second = nullptr;
};

TEST_F(PieceCombine, TwoRectanglesAlongAFullEdgeMakeTheBox) {
    TwoRectangles();
    EXPECT_DOUBLE_EQ(tool->Node()->points[0].x, 300);
    harness.click(300, 350);  // node of the second's top left ...
    harness.click(200, 350);  // ... onto the first's top right
    harness.click(300, 400);
    harness.move(250, 380);
    EXPECT_TRUE(harness.Paint());
    harness.click(200, 400);
    KPattern* piece = LastPiece();
    ASSERT_EQ(piece->GetName(), "合并");
    EXPECT_EQ(piece->GetParentFrame(0), first);
    EXPECT_DOUBLE_EQ(piece->GetCoordinate().offsetX, 50);
    EXPECT_EQ(tool->Node(), nullptr);  // a new combine chooses again
    EXPECT_TRUE(tool->Picks().IsEmpty());
    EXPECT_EQ(undo.Snapshots(), 1);
    EXPECT_TRUE(harness.Document().IsModified());
    harness.ExpectReloadIdentical();
    harness.WritePng("vzdraft_piece_combine.png");
    const std::string verdict = ShapeCheck(
        "equal", {Coordinates(*piece->GetCleanOutline()), "100,350 300,350 300,400 100,400"});
    if (verdict.empty()) {
        GTEST_SKIP() << "python3 cannot run here";
    }
    EXPECT_EQ(verdict, "ok\n");
}

TEST_F(PieceCombine, SecondPartIsReversedToContinueFromTheFirstsEnd) {
    TwoRectangles();
    KPoint* q3 = KToolParamPATCombine::GetNodePoint(second, 3);
    harness.click(300, 350);  // node Q0 onto P2
    harness.click(200, 400);
    harness.click(300, 400);  // node Q3 onto P1
    harness.click(200, 350);
    const std::vector<KObject*> elements = Elements(LastPiece());
    // Wherever the outline starts after normalising, the new point made from
    // Q3 stands next to P1 (the part runs Q3, Q2, Q1, Q0 after it).
    KPoint* p1 = KToolParamPATCombine::GetNodePoint(first, 1);
    bool found = false;
    for (size_t i = 0; i + 1 < elements.size(); ++i) {
        for (const auto& [at, next] : {std::pair{i, i + 1}, std::pair{i + 1, i}}) {
            const KSource* rule = elements[next]->GetSource();
            if (elements[at] == p1 && rule && rule->GetSourceID() == KSourceLikePoint::kSourceID &&
                rule->GetAtSrc(0) == q3) {
                found = true;
            }
        }
    }
    EXPECT_TRUE(found);
    harness.ExpectReloadIdentical();
}

TEST_F(PieceCombine, LongerPartByElementsATieTakesThePartThroughTheStart) {
    KOutlineSource* rule = RuleOf(layer.rectangle);
    KPoint* r[4];
    for (int i = 0; i < 4; ++i) {
        r[i] = KPoint::Cast(rule->GetAtSrc(i));
    }
    const KPolygon* outline = layer.rectangle->GetCleanOutline();
    EXPECT_EQ(KToolPATCombine::GetPolylineofOutline(outline, r[0], r[2]),
              (std::vector<KObject*>{r[2], r[3], r[0]}));
    EXPECT_EQ(KToolPATCombine::GetPolylineofOutline(outline, r[1], r[2]),
              (std::vector<KObject*>{r[2], r[3], r[0], r[1]}));
    EXPECT_EQ(KToolPATCombine::GetPolylineofOutline(outline, r[0], r[1]),
              (std::vector<KObject*>{r[1], r[2], r[3], r[0]}));
    KPoint stranger(0, 0);
    EXPECT_TRUE(KToolPATCombine::GetPolylineofOutline(outline, r[0], &stranger).empty());
}

TEST_F(PieceCombine, CurvesOfTheSecondPieceAreCarriedWithTheirFreePoints) {
    harness.Layer().SetSelFrame(layer.rectangle);
    harness.Ui().QueuePatternChoice(0);  // the curved piece, the only other one
    harness.key(KToolPATCombine::kKeyShift);
    ASSERT_NE(tool->Node(), nullptr);
    harness.click(700, 100);
    harness.click(600, 100);
    harness.click(900, 100);
    harness.click(600, 220);
    KPattern* piece = LastPiece();
    ASSERT_EQ(piece->GetName(), "合并");
    int curves = 0;
    for (KObject* element : Elements(piece)) {
        if (auto* curve = dynamic_cast<KPolyline*>(element)) {
            ++curves;
            auto* rule = dynamic_cast<KCurveSource*>(curve->GetSource());
            ASSERT_NE(rule, nullptr);
            EXPECT_TRUE(piece->FindObject(curve));
            EXPECT_GT(curve->m_x.size(), 2u);
        }
    }
    EXPECT_EQ(curves, 1);
    harness.ExpectReloadIdentical();
}

TEST_F(PieceCombine, PieceListOnRightClickOrShiftCtrlAndCancelDropsEverything) {
    harness.rclick(950, 580);  // a design frame: no list
    EXPECT_TRUE(harness.Ui().PatternChoiceSizes().empty());
    harness.Layer().SetSelFrame(layer.rectangle);
    harness.key(65);  // any other key: nothing
    EXPECT_TRUE(harness.Ui().PatternChoiceSizes().empty());
    harness.key(KToolPATCombine::kKeyControl);  // cancelled
    EXPECT_EQ(tool->Node(), nullptr);
    harness.Ui().QueuePatternChoice(0);
    harness.rclick(950, 580);
    EXPECT_EQ(harness.Ui().PatternChoiceSizes(), (std::vector<size_t>{1, 1}));
    ASSERT_NE(tool->Node(), nullptr);
    harness.click(700, 100);
    EXPECT_EQ(tool->Picks().Count(), 2);
    harness.rclick(950, 580);  // while picking: a cancel, the node list goes too
    EXPECT_TRUE(tool->Picks().IsEmpty());
    EXPECT_EQ(tool->Node(), nullptr);
    EXPECT_EQ(undo.Snapshots(), 0);
}

class PieceSplice : public PieceToolTest<KToolPATSepCombine> {
protected:
    // A 300 x 100 piece, current, and a 300 x 50 strip whose node copy lies
    // 100 mm below its place; the strip's bottom edge is the seam onto the
    // piece's top edge, its top edge the far side.
    void Pieces300() {
        body = RectanglePiece("身", 100, 450, 400, 550);
        strip = RectanglePiece("条", 500, 350, 800, 400);
        harness.Layer().SetSelFrame(body);
        harness.Ui().QueuePatternChoice(Pieces() - 2);
        harness.rclick(950, 580);
        ASSERT_NE(tool->Node(), nullptr);
    }
    // The picks in the order node M1, F, node M2, H, node N1, node N2.
    void Pick(std::initializer_list<std::pair<double, double>> places) {
        for (const auto& [x, y] : places) {
            harness.click(x, y);
        }
    }
    KPattern* body = nullptr;
    KPattern* strip = nullptr;
};

TEST_F(PieceSplice, AutomaticCountOnThreeHundredMillimetreSeams) {
    Pieces300();
    const size_t parts = Rules(KSourceOUTLINEPartPoint::kSourceID).size();
    const size_t likes = Rules(KSourceCOMBINELikePoint::kSourceID).size();
    harness.Ui().QueueDialog([](KScriptedUiService::DialogRequest& request) {
        EXPECT_EQ(*request.count, 5);
        *request.count = -1;
        return 1;
    });
    Pick({{500, 500}, {100, 450}, {800, 500}, {400, 450}, {500, 450}, {800, 450}});
    KPattern* piece = LastPiece();
    ASSERT_EQ(piece->GetName(), "拼合");
    EXPECT_EQ(Rules(KSourceOUTLINEPartPoint::kSourceID).size(), parts + 15);  // n = 5, thrice
    EXPECT_EQ(Rules(KSourceCOMBINELikePoint::kSourceID).size(), likes + 5 + 2);
    EXPECT_EQ(tool->Node(), nullptr);
    EXPECT_EQ(undo.Snapshots(), 1);
    harness.ExpectReloadIdentical();
    harness.WritePng("vzdraft_piece_splice.png");
    const std::string verdict = ShapeCheck(
        "equal", {Coordinates(*piece->GetCleanOutline()), "100,400 400,400 400,550 100,550"});
    if (!verdict.empty()) {
        EXPECT_EQ(verdict, "ok\n");
    }
}

TEST_F(PieceSplice, CountsShortSeamsTypedZeroAndSwappedPicks) {
    EXPECT_EQ(KToolPATSepCombine::DivisionParts(-1, 300, 300), 6);
    EXPECT_EQ(KToolPATSepCombine::DivisionParts(-1, 40, 45), 6);  // under one point
    EXPECT_EQ(KToolPATSepCombine::DivisionParts(0, 300, 300), 6);
    EXPECT_EQ(KToolPATSepCombine::DivisionParts(3, 300, 300), 4);
    // H picked first: exchanged with its node, the same piece.
    Pieces300();
    harness.Ui().QueueDialog([](KScriptedUiService::DialogRequest& request) {
        *request.count = 2;
        return 1;
    });
    Pick({{800, 500}, {400, 450}, {500, 500}, {100, 450}, {800, 450}, {500, 450}});
    ASSERT_EQ(LastPiece()->GetName(), "拼合");
    const std::string verdict = ShapeCheck(
        "equal", {Coordinates(*LastPiece()->GetCleanOutline()), "100,400 400,400 400,550 100,550"});
    if (!verdict.empty()) {
        EXPECT_EQ(verdict, "ok\n");
    }
}

TEST_F(PieceSplice, NodeOrdersThatCrossOrInterleaveGiveNothing) {
    KPattern* piece = RectanglePiece("条", 500, 350, 800, 400);
    KPolygon* outline = piece->GetCleanOutline();
    KPoint* q[4];
    for (int i = 0; i < 4; ++i) {
        q[i] = KToolParamPATCombine::GetNodePoint(piece, i);
    }
    std::vector<KObject*> a, b, c, d;
    // Accepted: M1, N1, N2, M2 and M1, M2, N2, N1.
    EXPECT_TRUE(KToolPATSepCombine::GetPolylineofOutline2(outline, q[3], q[2], q[0], q[1], a, b, c, d));
    EXPECT_EQ(a, (std::vector<KObject*>{q[2], q[3]}));
    EXPECT_TRUE(KToolPATSepCombine::GetPolylineofOutline2(outline, q[0], q[1], q[3], q[2], a = {},
                                                          b = {}, c = {}, d = {}));
    const struct {
        int m1, m2, n1, n2;
    } refused[] = {{3, 0, 1, 2}, {3, 2, 1, 0}, {3, 1, 0, 2}, {3, 1, 2, 0}};
    for (const auto& order : refused) {
        a.clear(), b.clear(), c.clear(), d.clear();
        EXPECT_FALSE(KToolPATSepCombine::GetPolylineofOutline2(
            outline, q[order.m1], q[order.m2], q[order.n1], q[order.n2], a, b, c, d))
            << order.m1 << order.m2 << order.n1 << order.n2;
    }
}
