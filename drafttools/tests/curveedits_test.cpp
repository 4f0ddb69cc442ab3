// Edits carried along linked curves, the point lookups of the drawing tools,
// and a layer of linked copies through the pattern file.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "core/model/geometry/kline.h"
#include "core/model/rules/kcurvefreepointsource.h"
#include "core/model/rules/kcurvesource.h"
#include "core/model/rules/klinesource.h"
#include "curve_scene.h"
#include "drafttools/curves/kcurveedits.h"
#include "drafttools/curves/kcurvelinkwalk.h"
#include "drafttools/curves/klinkedcurves.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterngroup.h"

namespace {

// Fixture building a family of linked curves on the scene's master curve.
class CurveEditsTest : public CurveScene {
protected:
    // The master, a moved copy of it, a mirrored copy of that copy (a
    // chain), a symmetric copy of the master and a linked copy.
    void BuildFamily() {
        master = Master();
        // The move goes from (0, 0) to (0, 200), so the moved copy lies 200 mm lower. The mirrored
        // copy is made from the moved one, giving the chain master → moved → mirrored. The
        // symmetric copy reflects the master in the line x = −50.
        KPoint* from = Key(0, 0);
        KPoint* to = Key(0, 200);
        moved = CreateMoveTransCurve(data, design, master, from, to).AddTo(design);
        mirrored = CreateMirrorCurve(data, design, moved, Key(200, 300)).AddTo(design);
        symmetric = CreateSymCurve(data, design, master, Key(-50, 0), Key(-50, 100))
                        .AddTo(design);
        linked = CreateLinkCopyCurve(design, master).AddTo(design);
        family = {master, moved, mirrored, symmetric, linked};
    }
    // The along and across ratios of free point i.
    static std::pair<double, double> Ratios(const KPolyline* curve, int i) {
        // Reads the along and across ratios from the rule of point i. Point i must be a free
        // point, or the cast yields null.
        std::pair<double, double> ratios;
        dynamic_cast<KCurveFreePointSource*>(RuleOf(curve)->GetAtPoint(i)->GetSource())
            ->GetData(ratios.first, ratios.second);
        return ratios;
    }
    static double Along(const KPolyline* curve, int i) { return Ratios(curve, i).first; }
    static double Across(const KPolyline* curve, int i) { return Ratios(curve, i).second; }

    KPolyline* master = nullptr;
    KPolyline* moved = nullptr;
    KPolyline* mirrored = nullptr;
    KPolyline* symmetric = nullptr;
    KPolyline* linked = nullptr;
    std::vector<KPolyline*> family;
};

// Whatever curve the walk starts from, the callback runs once for each of the other four curves,
// every family member is visited, and the start comes first.
TEST_F(CurveEditsTest, WalkReachesTheWholeFamilyOnceFromAnyCurve) {
    BuildFamily();
    for (KPolyline* start : family) {
        KCurveLinkWalk walk(data);
        int steps = 0;
        walk.Run(start, {}, [&](KPolyline*, KPolyline*, KCurveLinkWalk::Values&) {
            ++steps;
            return KCurveLinkWalk::Step::Applied;
        });
        const std::vector<KPolyline*>& visited = walk.GetVisited();
        EXPECT_EQ(steps, 4);
        EXPECT_EQ(std::set<KPolyline*>(visited.begin(), visited.end()),
                  std::set<KPolyline*>(family.begin(), family.end()));
        EXPECT_EQ(visited.front(), start);
    }
}

// Toggling key point 2 on the far end of the chain sets type 1 on all five curves, and toggling it
// on the master sets 0 everywhere. A Bezier weight set on the linked copy likewise reaches every
// curve.
TEST_F(CurveEditsTest, ToggleOnTheEndOfAChainReachesEveryCurve) {
    BuildFamily();
    ToggleCurvePointType(data, mirrored, 2);
    EXPECT_EQ(RuleOf(mirrored)->GetAtType(2), 1);
    for (KPolyline* curve : family) {
        EXPECT_EQ(RuleOf(curve)->GetAtType(2), 1);
    }
    ToggleCurvePointType(data, master, 2);
    for (KPolyline* curve : family) {
        EXPECT_EQ(RuleOf(curve)->GetAtType(2), 0);
    }
    ChangeCurveBesizerW(data, linked, 2, 60, 5);
    for (KPolyline* curve : family) {
        EXPECT_EQ(RuleOf(curve)->GetBesizerW(2), RuleOf(linked)->GetBesizerW(2));
    }
}

// The along ratio 0.3 reaches every copy. Only the reflection in a line flips the sign of the
// across ratio, turning 0.25 into −0.25.
TEST_F(CurveEditsTest, DraggedFreePointNegatesAcrossOnlyForSymmetricCopies) {
    BuildFamily();
    auto* free = dynamic_cast<KCurveFreePointSource*>(f1->GetSource());
    free->SetData(0.3, 0.25);
    UpdateCurveFreePoint(data, master, 1);
    EXPECT_DOUBLE_EQ(Across(moved, 1), 0.25);
    EXPECT_DOUBLE_EQ(Across(mirrored, 1), 0.25);  // a point mirror keeps the side
    EXPECT_DOUBLE_EQ(Across(symmetric, 1), -0.25);
    EXPECT_DOUBLE_EQ(Across(linked, 1), 0.25);
    for (KPolyline* curve : family) {
        EXPECT_DOUBLE_EQ(Along(curve, 1), 0.3);
    }
    // Dragged on the symmetric copy: the master gets it back mirrored.
    dynamic_cast<KCurveFreePointSource*>(RuleOf(symmetric)->GetAtPoint(3)->GetSource())
        ->SetData(0.6, 0.1);
    // Going back from the symmetric copy flips the sign again: its 0.1 gives −0.1 on the master
    // and on the moved copy that follows it.
    UpdateCurveFreePoint(data, symmetric, 3);
    EXPECT_DOUBLE_EQ(Across(master, 3), -0.1);
    EXPECT_DOUBLE_EQ(Across(moved, 3), -0.1);
    EXPECT_DOUBLE_EQ(Along(linked, 3), 0.6);
}

TEST_F(CurveEditsTest, InsertPutsOneHiddenPointInEachCopyBeforeItsRule) {
    master = Master();
    KPolyline* first = CreateLinkCopyCurve(design, master).AddTo(design);
    KPolyline* second =
        CreateMoveTransCurve(data, design, master, Key(0, 0), Key(50, 100)).AddTo(design);
    const int points = data->GetPointCount();
    // Inserting at index 4, before k4, adds one hidden free point to each of the three curves, so
    // three points in all.
    KPoint* added = InsertCurveFreePoint(&layer, master, 4, -1, 100, 10);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(data->GetPointCount(), points + 3);
    for (KPolyline* curve : {master, first, second}) {
        KCurveSource* rule = RuleOf(curve);
        ASSERT_EQ(rule->GetPointSize(), 6);
        KPoint* point = rule->GetAtPoint(4);
        EXPECT_EQ(point->GetVisible(), 0);
        EXPECT_TRUE(rule->IsFreePoint(4));
        EXPECT_EQ(rule->GetAtType(4), -1);
        // Each new point's rule sits directly before its curve's rule in the data frame, so the
        // point is listed ahead of the curve rule that uses it.
        EXPECT_EQ(data->FindSource(point->GetSource()) + 1, data->FindSource(rule));
        EXPECT_EQ(design->FindPoint(point) >= 0, true);
        EXPECT_DOUBLE_EQ(Along(curve, 4), Along(master, 4));
    }
    EXPECT_EQ(RuleOf(master)->GetAtPoint(4), added);
    // The moved copy's point sits where the move puts the master's.
    EXPECT_NEAR(RuleOf(second)->GetAtPoint(4)->x, 150, 1e-9);
    EXPECT_NEAR(RuleOf(second)->GetAtPoint(4)->y, 110, 1e-9);

    // Refused: a curve without rule, and a curve in no frame.
    KPolyline bare;
    // Insertion is refused for a curve with no rule and for a copy never added to a frame.
    EXPECT_EQ(InsertCurveFreePoint(&layer, &bare, 1, -1, 0, 0), nullptr);
    KNewCurve loose = CreateLinkCopyCurve(design, master);
    EXPECT_EQ(InsertCurveFreePoint(&layer, loose.get(), 1, -1, 0, 0), nullptr);
}

TEST_F(CurveEditsTest, DeleteTakesTheIndexOutOfEveryLinkedCurve) {
    BuildFamily();
    const int points = data->GetPointCount();
    // Deleting free point 3 from any curve of the family takes it out of all five. The old index 3
    // then holds the last key point, which the linked copy shares with the master as k4.
    ASSERT_TRUE(DeleteCurveFreePoint(&layer, moved, RuleOf(moved)->GetAtPoint(3)));
    for (KPolyline* curve : family) {
        EXPECT_EQ(RuleOf(curve)->GetPointSize(), 4);
        EXPECT_TRUE(RuleOf(curve)->IsKeyPoint(3));
    }
    // Five free points went, each once, with their rules.
    EXPECT_EQ(data->GetPointCount(), points - 5);
    EXPECT_EQ(RuleOf(linked)->GetAtPoint(3), k4);
}

TEST_F(CurveEditsTest, DeleteRefusesAKeyPointAndAcceptsNulls) {
    BuildFamily();
    const int points = data->GetPointCount();
    // A key point, or a point not on the curve, is refused, and so is a curve without a rule. A
    // null curve or a null point is accepted as doing nothing. The single added point is the
    // Key(1, 1) made for this call.
    EXPECT_FALSE(DeleteCurveFreePoint(&layer, master, k2));
    EXPECT_FALSE(DeleteCurveFreePoint(&layer, master, Key(1, 1)));
    KPolyline bare;
    EXPECT_FALSE(DeleteCurveFreePoint(&layer, &bare, k2));
    EXPECT_TRUE(DeleteCurveFreePoint(&layer, nullptr, k2));
    EXPECT_TRUE(DeleteCurveFreePoint(&layer, master, nullptr));
    EXPECT_EQ(data->GetPointCount(), points + 1);
    EXPECT_EQ(RuleOf(master)->GetPointSize(), 5);
}

TEST_F(CurveEditsTest, PointLookupsOfTheDrawingTools) {
    master = Master();
    KPoint* head = Key(0, 0);
    KPoint* tail = Key(100, 0);
    auto* line = new KLine();
    design->AddObject(line);
    design->AddSource(new KLineSource(line, head, tail));
    struct Case {
        double x;
        KPoint* expected;
    };
    // The line runs from x 0 to 100, and y has no effect on the choice. At exactly 50 the tie goes
    // to the head, and just past 50 the tail wins.
    for (const Case& c : {Case{50, head}, Case{49.9, head}, Case{50.1, tail}}) {
        EXPECT_EQ(GetNearLineEndPoint(line, c.x, 30), c.expected) << c.x;
    }
    // Each lookup gives null for the wrong kind of object: a curve passed to the line-end lookup,
    // or a line passed to the key-point lookup.
    EXPECT_EQ(GetNearLineEndPoint(master, 0, 0), nullptr);
    EXPECT_EQ(GetNearCurveKeyPoint(line, 0, 0), nullptr);

    // Hidden free points are no candidates; a tie goes to the first.
    EXPECT_EQ(GetNearCurveKeyPoint(master, 30, -10), k0);
    EXPECT_EQ(GetNearCurveKeyPoint(master, 90, 0), k2);
    KNewCurve part = CreatePartLinkCopyCurve(design, master, k2, Key(130, 40));
    // The partial copy runs from k2 to a new tail key at (130, 40), and the click at (131, 41)
    // finds that tail.
    EXPECT_EQ(GetNearCurveKeyPoint(part.get(), 131, 41), part.rule->GetTailPoint());
    EXPECT_EQ(FindCurvePointIndex(master, k2), 2);
    EXPECT_EQ(FindCurvePointIndex(master, head), -1);
    EXPECT_EQ(FindCurvePointIndex(line, head), -1);
    KPolyline bare;
    EXPECT_EQ(FindCurvePointIndex(&bare, k2), -1);
}

// Finds the master in the design frame, and a curve held by the second of two grouped pieces in
// that piece. A curve held nowhere gives null.
TEST_F(CurveEditsTest, FindCurveFrameLooksThroughFramesPiecesAndGroups) {
    master = Master();
    EXPECT_EQ(FindCurveFrame(&layer, master), design);
    auto group = std::make_unique<KPatternGroup>();
    std::vector<std::unique_ptr<KPattern>> pieces;
    for (int i = 0; i < 2; ++i) {
        pieces.push_back(std::make_unique<KPattern>());
        pieces.back()->SetFrameTYPE(1);
        pieces.back()->SetDataFrame(data);
        group->AddPattern(pieces.back().get());
    }
    auto* grouped = new KPolyline();
    pieces[1]->AddPolyline(grouped);
    layer.AddPatternGroup(std::move(group));
    EXPECT_EQ(FindCurveFrame(&layer, grouped), pieces[1].get());
    KPolyline loose;
    EXPECT_EQ(FindCurveFrame(&layer, &loose), nullptr);
    // The pieces go before the layer that lists them in its group.
    layer.RemoveAtPatternGroup(0);
}

// The rotated copy, the two-line symmetric copy, the edited free point and the inserted point all
// go into the file. After reloading, the layer must save to the same bytes, every data point must
// match within 1e-9, and every curve's x values must match exactly.
TEST_F(CurveEditsTest, LinkedCopiesSurviveThePatternFile) {
    BuildFamily();
    CreateRotateTransCurve(data, design, master, Key(300, 0), Key(400, 0), Key(300, 80))
        .AddTo(design);
    CreateSymCurve2(design, master, k0, k2, Key(0, 40), Key(60, 50)).AddTo(design);
    dynamic_cast<KCurveFreePointSource*>(f3->GetSource())->SetData(0.4, -0.3);
    UpdateCurveFreePoint(data, master, 3);
    InsertCurveFreePoint(&layer, master, 2, -1, 45, -5);
    layer.CreateAll(nullptr);
    const std::string bytes = Saved(layer);

    const std::unique_ptr<KLayer> loaded = ReloadedSame(bytes);
    const KFrame* after = loaded->GetDataFrame();
    ASSERT_EQ(after->GetPointCount(), data->GetPointCount());
    for (int i = 0; i < data->GetPointCount(); ++i) {
        EXPECT_NEAR(after->GetAtPoint(i)->x, data->GetAtPoint(i)->x, 1e-9) << i;
        EXPECT_NEAR(after->GetAtPoint(i)->y, data->GetAtPoint(i)->y, 1e-9) << i;
    }
    ASSERT_EQ(after->GetPolylineCount(), data->GetPolylineCount());
    for (int i = 0; i < data->GetPolylineCount(); ++i) {
        EXPECT_EQ(after->GetAtPolyline(i)->m_x, data->GetAtPolyline(i)->m_x) << i;
    }
    EXPECT_EQ(Saved(*loaded), bytes);
}

}  // namespace
