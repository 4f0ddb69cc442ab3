// The V-combine preview tool driven in world millimetres: chain members,
// legs of the openings, the shape computed and nothing added to the
// document.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "drafttools/shapes/ktoolvcombine.h"
#include "drafttools/tests/draw_tool_test.h"
#include "pattern/model/kvcombineobject.h"

namespace {

// A chain of three straight members below the tool layer's drawing, with
// an opening after each of the first two whose legs meet at an apex:
// members P1-P2, P3-P4, P5-P6; legs P2-K1 and P3-K1, P4-K2 and P5-K2.
class VCombine : public DrawToolTest<KToolVCombine> {
protected:
    VCombine() {
        p1 = FreePoint(100, 400);
        p2 = FreePoint(250, 400);
        p3 = FreePoint(270, 410);
        p4 = FreePoint(420, 430);
        p5 = FreePoint(440, 450);
        p6 = FreePoint(560, 520);
        k1 = FreePoint(262, 330);
        k2 = FreePoint(445, 360);
        RuledLine(p1, p2);
        RuledLine(p3, p4);
        RuledLine(p5, p6);
        m_before = harness.LayerBytes();
    }
    // A leg picked from point a to point b.
    void Leg(const KPoint* a, const KPoint* b) {
        harness.click(a->x, a->y);
        harness.move((a->x + b->x) / 2, (a->y + b->y) / 2);
        harness.click(b->x, b->y);
    }
    // The shape a V-combine object computes from the tool's records.
    static KComline Expected(const KToolVCombine& tool) {
        KVCOMBINEObject shape;
        for (const auto& [from, to] : {std::pair{&tool.FirstList(), &shape.GetVCOMBINELINEA1()},
                                       std::pair{&tool.SecondList(), &shape.GetVCOMBINELINEA2()}}) {
            for (const KToolVCombine::VCOMBINELINE& record : *from) {
                auto line = std::make_unique<KVCOMBINELINE>();
                line->start = record.first;
                line->end = record.second;
                line->curve = record.curve;
                to->push_back(std::move(line));
            }
        }
        shape.Create();
        return shape;
    }
    // Nothing of the document changed, no undo step, no command.
    void ExpectUntouched() {
        EXPECT_EQ(harness.LayerBytes(), m_before);
        EXPECT_EQ(undo.Snapshots(), 0);
        EXPECT_TRUE(harness.Commands().Commands().empty());
    }

    KPoint *p1, *p2, *p3, *p4, *p5, *p6, *k1, *k2;

private:
    std::string m_before;
};

TEST_F(VCombine, TwoMembersAndTwoLegsComputeAtOnce) {
    harness.click(175, 400);  // P1-P2
    harness.click(345, 420);  // P3-P4
    ASSERT_EQ(tool->FirstList().size(), 2u);
    EXPECT_FALSE(tool->FirstList()[0].partFlag);
    EXPECT_EQ(tool->FirstList()[0].first, p1);
    EXPECT_EQ(tool->FirstList()[0].second, p2);
    harness.rclick(0, 0);
    ASSERT_EQ(tool->Side(), 2);
    Leg(k1, p2);  // its second end is nearer the chain: turned
    EXPECT_TRUE(tool->FirstResult().m_x.empty());
    ASSERT_TRUE(harness.Paint());
    Leg(p3, k1);
    EXPECT_EQ(tool->Side(), 1);
    ASSERT_EQ(tool->SecondList().size(), 2u);
    EXPECT_TRUE(tool->SecondList()[0].partFlag);
    EXPECT_EQ(tool->SecondList()[0].first, p2);
    EXPECT_EQ(tool->SecondList()[0].second, k1);
    EXPECT_EQ(tool->SecondList()[1].first, p3);
    EXPECT_EQ(tool->SecondList()[1].second, k1);
    ASSERT_FALSE(tool->FirstResult().m_x.empty());
    EXPECT_FALSE(tool->SecondResult().m_x.empty());
    const KComline expected = Expected(*tool);
    EXPECT_EQ(tool->FirstResult().m_x, expected.m_x);
    EXPECT_EQ(tool->FirstResult().m_y, expected.m_y);
    ASSERT_TRUE(harness.Paint());
    harness.WritePng("vzdraft_vcombine.png");

    // A pick after the result starts a new chain.
    harness.click(175, 400);
    EXPECT_TRUE(tool->FirstResult().m_x.empty());
    EXPECT_EQ(tool->FirstList().size(), 1u);
    EXPECT_TRUE(tool->SecondList().empty());
    ExpectUntouched();
}

TEST_F(VCombine, ThreeMembersNeedFourLegs) {
    harness.click(175, 400);
    harness.click(345, 420);
    harness.click(500, 485);
    harness.rclick(0, 0);
    Leg(p2, k1);
    Leg(p3, k1);
    EXPECT_EQ(tool->Side(), 2);
    EXPECT_TRUE(tool->FirstResult().m_x.empty());
    Leg(p4, k2);
    Leg(p5, k2);
    EXPECT_EQ(tool->Side(), 1);
    ASSERT_FALSE(tool->FirstResult().m_x.empty());
    EXPECT_EQ(tool->FirstResult().m_x, Expected(*tool).m_x);
    ExpectUntouched();
}

TEST_F(VCombine, RightClicksAndCurveLegs) {
    // One member: a right click empties the lists, the side stays.
    harness.click(175, 400);
    harness.rclick(0, 0);
    EXPECT_EQ(tool->Side(), 1);
    EXPECT_TRUE(tool->FirstList().empty());
    // A curve leg between two of its points, then a right click mid-pick
    // empties everything.
    const KPolyline& curve = *layer.curve;
    harness.click(100, 100);  // A
    harness.click(curve.m_x[3], curve.m_y[3]);
    ASSERT_EQ(tool->Picks().Count(), 3);
    harness.move(250, 80);
    ASSERT_TRUE(harness.Paint());
    harness.click(300, 100);  // B
    ASSERT_EQ(tool->FirstList().size(), 1u);
    EXPECT_TRUE(tool->FirstList()[0].partFlag);
    EXPECT_EQ(tool->FirstList()[0].curve, layer.curve);
    EXPECT_EQ(tool->FirstList()[0].second, layer.b);
    EXPECT_TRUE(tool->Picks().IsEmpty());
    harness.click(175, 400);
    harness.click(p3->x, p3->y);
    harness.rclick(0, 0);
    EXPECT_TRUE(tool->Picks().IsEmpty());
    EXPECT_TRUE(tool->FirstList().empty());
    // Entering again clears the selection with command 18 only.
    harness.Layer().SetSelObject(p1);
    tool->Enter();
    EXPECT_EQ(harness.Layer().GetSelObjectCount(), 0);
    EXPECT_EQ(harness.Commands().Commands(), std::vector<KCommandEnum>({SelectionChanged}));
    EXPECT_EQ(undo.Snapshots(), 0);
}

}  // namespace
