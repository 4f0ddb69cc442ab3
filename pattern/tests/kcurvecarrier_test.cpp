/*
 * Checks KCurveCarrier. On Bind it swaps the rule of a piece's curve for a new curve rule through
 * the curve's ends, its graded points and samples held on it. Update follows moved points, and
 * Unbind gives the curve its own rule back. LocateOnPolyline, which the tests also use to order
 * samples along the curve, is checked on its own. A case table settles which piece setups get
 * their curve carried.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/kcurvefreepointsource.h"
#include "graded_piece_fixture.h"
#include "pattern/grading/kcurvecarrier.h"

namespace {

using grading_test::InstalledSizes;

// Gives null when the curve's rule is not a KCurveSource.
const KCurveSource* RuleOf(const KPolyline* curve) {
    return dynamic_cast<const KCurveSource*>(curve->GetSource());
}

// The fraction is the distance along the whole chain divided by its length of 20. So (5,0) gives
// 5/20, (10,5) gives 15/20, and the shared vertex (10,0) gives 10/20 on segment 0. A point beside
// every segment gives segment -1 and fraction 0.
TEST(KCurveCarrierTest, LocatesOnTheNearestSegmentFirstOnTies) {
    KPolyline chain;
    chain.m_x = {0, 10, 10};
    chain.m_y = {0, 0, 10};
    struct Case {
        double x, y;
        int segment;
        double fraction;
    } cases[] = {
        {5, 0, 0, 0.25},    // on the first segment
        {10, 5, 1, 0.75},   // on the second
        {10, 0, 0, 0.5},    // the shared vertex: both at distance 0, the first wins
        {20, 20, -1, 0},    // beside no segment
    };
    for (const Case& c : cases) {
        // No case expects these start values, so a case passes only if both outputs are written.
        double fraction = -1;
        int segment = -2;
        KCurveCarrier::LocateOnPolyline(fraction, segment, &chain, c.x, c.y);
        EXPECT_EQ(segment, c.segment) << c.x << "," << c.y;
        EXPECT_NEAR(fraction, c.fraction, 1e-12) << c.x << "," << c.y;
    }
}

TEST(KCurveCarrierTest, CarriesACurveThroughItsGradedPointAndGivesItsRuleBack) {
    InstalledSizes sizes(2, 0);
    GradedPiece p;
    p.Grade(p.C1, 0, -5);
    // Kept so the test can check that Unbind restores this exact rule.
    KSource* own = p.curve->GetSource();
    {
        KCurveCarrier carrier;
        carrier.Bind(&p.piece);
        ASSERT_EQ(carrier.GetCarriedCount(), 1);
        const KCurveSource* rule = RuleOf(p.curve);
        ASSERT_NE(rule, nullptr);
        EXPECT_NE(static_cast<const KSource*>(rule), own);
        const int n = rule->GetPointSize();
        ASSERT_GT(n, 3);
        EXPECT_EQ(rule->GetAtPoint(0), p.H);
        EXPECT_EQ(rule->GetAtPoint(n - 1), p.T);
        EXPECT_GE(rule->FindPoint(p.C1), 1);
        // C2 has no record, so the new rule drops it and samples take its place.
        EXPECT_LT(rule->FindPoint(p.C2), 0);  // an ungraded control point gives way to samples
        // Every point but the graded one and the ends is a sample held by a
        // point-on-curve rule, in order of position along the curve.
        double lastFraction = -1;
        for (int i = 0; i < n; ++i) {
            KPoint* point = rule->GetAtPoint(i);
            if (point != p.H && point != p.T && point != p.C1) {
                ASSERT_NE(point->GetSource(), nullptr);
                EXPECT_EQ(point->GetSource()->GetSourceID(), KCurveFreePointSource::kSourceID);
            }
            double fraction = 0;
            int segment = 0;
            // Locating each point on the current curve gives its fraction along it, which must not
            // fall from one point to the next.
            KCurveCarrier::LocateOnPolyline(fraction, segment, p.curve, point->x, point->y);
            EXPECT_GE(fraction, lastFraction) << "point " << i;
            lastFraction = fraction;
        }

        // The graded point moves: the curve follows it, its ends stay.
        p.C1->y -= 5;
        // C1 now sits at (30,-15), and Update rebuilds both the carried curve and the clean
        // outline through it.
        carrier.Update();
        EXPECT_TRUE(p.curve->PtInLine(p.C1->x, p.C1->y));
        EXPECT_DOUBLE_EQ(p.curve->m_x.front(), 0);
        EXPECT_DOUBLE_EQ(p.curve->m_x.back(), 100);
        EXPECT_TRUE(p.clean->PtInLine(p.C1->x, p.C1->y));

        carrier.Unbind();
        EXPECT_EQ(p.curve->GetSource(), own);
        EXPECT_EQ(carrier.GetCarriedCount(), 0);
    }
    // The carrier is gone and the own rule still builds the curve.
    p.C1->y += 5;
    p.Recompute();
    EXPECT_TRUE(p.curve->PtInLine(30, -10));
}

// Point grading (method 1) with frame type 1 carries nothing, even with a graded point on the
// curve, while frame type 0 or method 0 carries the curve. A type-3 record on D carries it with
// nothing graded on the curve, and a type-0 record on B does not. GetPolylines lists the one curve
// whether it is carried or not.
TEST(KCurveCarrierTest, WhichCurvesAreCarried) {
    InstalledSizes sizes(2, 0);
    struct Case {
        const char* name;
        int frameType;
        int method;
        bool gradeOnCurve;
        int typedRecord;  // -1 none
        int carried;
    } cases[] = {
        {"graded point on the curve", 1, 0, true, -1, 1},
        {"frame type 1 with point grading", 1, 1, true, -1, 0},
        {"frame type 0 with point grading", 0, 1, true, -1, 1},
        {"nothing graded on it", 1, 0, false, -1, 0},
        {"a typed record elsewhere", 1, 0, false, 3, 1},
    };
    for (const Case& c : cases) {
        GradedPiece p;
        p.piece.SetFrameTYPE(c.frameType);
        p.piece.GetMarkData().SetMarkMethod(c.method);
        p.Grade(c.gradeOnCurve ? p.C1 : p.B, 1, 1);
        if (c.typedRecord >= 0) {
            p.Grade(p.D, 1, 1, c.typedRecord);
        }
        KCurveCarrier carrier;
        carrier.Bind(&p.piece);
        EXPECT_EQ(carrier.GetCarriedCount(), c.carried) << c.name;
        EXPECT_EQ(carrier.GetPolylines().size(), 1u) << c.name;
    }
}

TEST(KCurveCarrierTest, RecordsWithoutPointAndOutlinesWithoutRuleGiveNothing) {
    InstalledSizes sizes(2, 0);
    GradedPiece p;
    // A record without a point, together with a clean outline without a rule, leaves the carrier
    // with no curves, no points and nothing carried.
    p.Grade(nullptr, 1, 1);
    p.clean->SetSource(nullptr);
    KCurveCarrier carrier;
    carrier.Bind(&p.piece);
    EXPECT_TRUE(carrier.GetPolylines().empty());
    EXPECT_TRUE(carrier.GetPoints().empty());
    EXPECT_EQ(carrier.GetCarriedCount(), 0);
    carrier.Update();  // nothing to recompute, no crash
}

// A carrier that was never bound has no pattern, and Update and Unbind return without effect.
TEST(KCurveCarrierTest, UpdateAndUnbindBeforeBindDoNothing) {
    KCurveCarrier carrier;
    carrier.Update();
    carrier.Unbind();
    EXPECT_EQ(carrier.GetPattern(), nullptr);
}

}  // namespace
