// The pleat tool on a 200 x 100 rectangle (100..300 by 350..450), driven in
// world millimetres.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/kcurvesource.h"
#include "core/model/values/kdata.h"
#include "drafttools/spread/kfoldmarks.h"
#include "drafttools/spread/ktoolply.h"
#include "drafttools/tests/piece_tool_test.h"
#include "frame/document/kdocument.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpleatedata.h"
#include "pattern/model/kplydata.h"

// Fixture building a rectangle with named points and a curve. The curve runs from top (150,350)
// through (180,420) to bottom (250,450), and the pleats are stored in the piece's pattern data.
class PleatTool : public PieceToolTest<KToolPly> {
protected:
    void SetUp() override {
        source = KToolLayer::Piece(harness.Layer(), Design(), "方");
        KPoint* corners[] = {Point(100, 350, source), Point(100, 450, source),
                             Point(300, 450, source), Point(300, 350, source)};
        KToolLayer::Outline(*source, {corners[0], corners[1], corners[2], corners[3], corners[0]});
        top = Point(150, 350, source);
        Point(250, 350, source);
        // Points (100,400) and (300,400) sit on the outline, and (200,400) lies inside it. These
        // give the straight and chain pleats their picks.
        Point(100, 400, source);
        Point(300, 400, source);
        Point(200, 400, source);
        bottom = Point(250, 450, source);
        curve = Curve({top, Point(180, 420, source), bottom}, source);
        harness.Layer().SetSelFrame(source);
    }
    void Clicks(std::initializer_list<std::pair<double, double>> clicks) {
        for (const auto& [x, y] : clicks) {
            harness.click(x, y);
            // A move after each click exercises hover handling between picks.
            harness.move(x + 3, y + 7);
        }
    }
    KPatternData& Marks() { return source->GetPatternData(); }
    KPlyData* LastPleat() {
        const int n = Marks().GetPlyDataCount();
        // Returns nullptr when the piece has no pleat yet.
        return n ? Marks().GetAtPlyData(n - 1) : nullptr;
    }
    KData* Depth() {
        // Searching from the end finds the most recently added "长度" value, which belongs to the
        // newest pleat.
        for (int i = source->GetDataCount() - 1; i >= 0; --i) {
            if (source->GetAtData(i)->GetDataName() == "长度") {
                return source->GetAtData(i);
            }
        }
        return nullptr;
    }

    KPattern* source = nullptr;
    KPoint* top = nullptr;
    KPoint* bottom = nullptr;
    KPolyline* curve = nullptr;
};

TEST_F(PleatTool, StraightPleatTakesItsDepthAndSideFromTheClick) {
    double depths[2] = {};
    for (int side = 0; side < 2; ++side) {
        // Two outline points across the middle select the straight mode.
        Clicks({{100, 400}, {300, 400}});
        EXPECT_EQ(tool->GetMode(), KToolPly::kStraight);
        EXPECT_TRUE(harness.Paint());
        // The third click sets both depth and side: y 370 or 430 lies 30 from the line y = 400.
        Clicks({{200, side == 0 ? 370.0 : 430.0}});
        KPlyData* pleat = LastPleat();
        ASSERT_NE(pleat, nullptr);
        EXPECT_EQ(pleat->GetKind(), 0);
        EXPECT_EQ(pleat->GetElementCount(), 4);
        EXPECT_EQ(KDocument::GetAtSelObject(0), pleat);
        ASSERT_NE(Depth(), nullptr);
        depths[side] = Depth()->GetValue();
        EXPECT_NEAR(std::abs(depths[side]), 30, 1e-6);
        KDocument::CreateAll(nullptr);
        const KPoint* p1 = KPoint::Cast(pleat->GetAtElement(1));
        // Element 1 ends at the clicked height once the document is recomputed.
        EXPECT_NEAR(p1->y, side == 0 ? 370 : 430, 1e-6);
    }
    // A negative product shows the two sides gave depths of opposite sign.
    EXPECT_LT(depths[0] * depths[1], 0);
    // Four inner and four outer flags in total after the two pleats.
    EXPECT_EQ(Marks().GetInnerFlagDataCount(), 4);
    EXPECT_EQ(Marks().GetOuterFlagDataCount(), 4);
    EXPECT_EQ(undo.Snapshots(), 2);
    harness.ExpectReloadIdentical();
    harness.WritePng("vzdraft_pleats.png");
}

TEST_F(PleatTool, ChainPleatsCopyTheirCurvePartAndNotchOnlyTheirEnds) {
    // Outline point, inner point, outline point.
    Clicks({{250, 350}, {200, 400}});
    EXPECT_EQ(tool->GetMode(), KToolPly::kChain);
    EXPECT_TRUE(harness.Paint());
    Clicks({{300, 400}});
    ASSERT_NE(LastPleat(), nullptr);
    EXPECT_EQ(LastPleat()->GetKind(), 1);
    EXPECT_EQ(Marks().GetOuterFlagDataCount(), 2);
    EXPECT_EQ(Marks().GetInnerFlagDataCount(), 1);

    // Outline point, curve, outline point.
    const double cx = curve->m_x[curve->m_x.size() / 4];
    const double cy = curve->m_y[curve->m_y.size() / 4];
    Clicks({{150, 350}, {cx, cy}, {250, 450}});
    KPlyData* pleat = LastPleat();
    ASSERT_EQ(pleat->GetElementCount(), 3);
    // The middle element is a hidden copy of the curve, not the curve itself. Its source links
    // back to the original.
    auto* copy = dynamic_cast<KPolyline*>(pleat->GetAtElement(1));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, curve);
    EXPECT_EQ(copy->GetVisible(), 0);
    EXPECT_EQ(dynamic_cast<KCurveSource*>(copy->GetSource())->GetLinkCurve(), curve);
    // The second pleat adds only its two outline-end flags, 2 → 4, and the inner count stays 1.
    EXPECT_EQ(Marks().GetOuterFlagDataCount(), 4);
    EXPECT_EQ(Marks().GetInnerFlagDataCount(), 1);
    harness.ExpectReloadIdentical();
}

TEST_F(PleatTool, DeleteRemovesSelectedPleatsAndDartsAfterOneQuestion) {
    Clicks({{100, 400}, {300, 400}, {200, 370}});
    KPlyData* pleat = LastPleat();
    KPleateData* dart = AddDart(source, 0, {top, Point(150, 400, source), bottom});
    const int snapshots = undo.Snapshots();
    // SelectAll picks pleats only, so the dart has to be added to the selection by hand.
    EXPECT_EQ(tool->SelectAll(), 1);
    EXPECT_EQ(KDocument::GetSelObjectCount(), 1);
    EXPECT_EQ(KDocument::GetAtSelObject(0), pleat);
    KDocument::AddSelObject(dart);
    prompt.QueueAnswer(true);
    EXPECT_EQ(tool->Delete(), 1);
    // A single question covers both the pleat and the dart, and one undo snapshot follows.
    EXPECT_EQ(prompt.Questions().size(), 1u);
    EXPECT_EQ(Marks().GetPlyDataCount(), 0);
    EXPECT_EQ(Marks().GetPleateDataCount(), 0);
    EXPECT_EQ(undo.Snapshots(), snapshots + 1);
    EXPECT_TRUE(harness.Document().IsModified());
}
