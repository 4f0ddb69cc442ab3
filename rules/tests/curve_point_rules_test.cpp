/*
 * Checks the rules that place a point along a curve. The point is set at a measured length from a
 * point, at a ratio of the curve or of a part of it, at a fixed straight distance from a point, or
 * slid by the spread of two marks. Rows go through the shared table runner, comparing D and the
 * answer of Create or Draging with fixed numbers or with points the script prints. The last test
 * builds its curve through a KCurveSource with a head and a tail, which the slid spread point
 * reads to pick a direction.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/model/geometry/kline.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/rules/kcurvesource.h"
#include "rules/curvepoint/kcurvemeasurepointsource.h"
#include "rules/curvepoint/kcurvepartpointsource.h"
#include "rules/curvepoint/kcurveradianpointsource.h"
#include "rules/curvepoint/kcurveslipspreadpointsource.h"
#include "rules/tests/krulescene.h"

namespace {

using rulescene::Row;
using rulescene::Scene;

// The x-axis from 0 to 100, so a length along it equals the x coordinate.
KPolyline* Straight(Scene& s) {
    return s.Curve({{0, 0}, {100, 0}});
}
// Three segments of lengths 50, 60 and √(50² + 40²) ≈ 64.03.
KPolyline* Bent(Scene& s) {
    return s.Curve({{0, 0}, {40, 30}, {100, 30}, {150, -10}});
}

// Reads the amount the rule stored in its data 0.
double ValueAfter(Scene& s) {
    return s.rule->GetAtData(0)->GetValue();
}

TEST(CurvePointRules, PlacePointsAlongACurve) {
    const auto script = rulescene::ScriptPoints(__FILE__, "curve_rule_points.py");
    const std::vector<Row> rows = {
        {"measured point 30 along from P",
         [](Scene& s) { s.Make<KCurveMeasurePointSource>(50, 0, Straight(s), s.P(20, 0), s.V(0)); },
         [](Scene& s) {
             // 30 along from P at x = 20 lands at x = 50.
             s.rule->GetAtData(0)->InitValue(30, 1);
             return s.rule->Create();
         },
         1, 50, 0, nullptr},
        {"measured point dragged to (90, 3) stores 70",
         [](Scene& s) { s.Make<KCurveMeasurePointSource>(50, 0, Straight(s), s.P(20, 0), s.V(30)); },
         [](Scene& s) {
             // Draging moves D by (40, 3), from (50, 0) to (90, 3), off the curve, and stores 90 -
             // 20 = 70 as the amount.
             const int answer = s.rule->Draging(40, 3);
             return answer == 1 && ValueAfter(s) == 70 ? 1 : 0;
         },
         1, 90, 3, nullptr},
        {"measured point backwards beyond the start",
         [](Scene& s) { s.Make<KCurveMeasurePointSource>(0, 0, Straight(s), s.P(20, 0), s.V(0)); },
         [](Scene& s) {
             // -40 from x = 20 runs past the start at 0 to x = -20, on the curve's extension.
             s.rule->GetAtData(0)->InitValue(-40, 1);
             return s.rule->Create();
         },
         1, -20, 0, nullptr},
        {"measured point on a curve of one point lies on the origin",
         [](Scene& s) { s.Make<KCurveMeasurePointSource>(5, 5, s.Curve({{3, 3}}), s.P(3, 3), s.V(10)); },
         nullptr, 0, 0, 0, nullptr},
        {"ratio point in the middle",
         [](Scene& s) { s.Make<KCurvePartPointSource>(0, 0, Straight(s), s.V(0.5, kDataNumber)); },
         nullptr, 1, 50, 0, nullptr},
        {"ratio beyond 1 is clamped",
         [](Scene& s) { s.Make<KCurvePartPointSource>(0, 0, Straight(s), s.V(1.5, kDataNumber)); },
         nullptr, 1, 100, 0, nullptr},
        {"ratio point moved by an offset",
         [](Scene& s) {
             // Halfway gives x = 50, and the offset of 10 carries the point on to 60.
             s.Make<KCurvePartPointSource>(0, 0, Straight(s), s.V(0.5, kDataNumber), s.V(10));
         },
         nullptr, 1, 60, 0, nullptr},
        {"ratio of the part from A back to B",
         [](Scene& s) {
             // A (80, 5) and B (20, -5) fall at x = 80 and 20 on the curve, so a quarter of the 60
             // from A towards B is 80 - 15 = 65.
             s.Make<KCurvePartPointSource>(0, 0, s.P(80, 5), s.P(20, -5), Straight(s),
                                           s.V(0.25, kDataNumber));
         },
         nullptr, 1, 65, 0, nullptr},
        {"ratio point is never dragged",
         [](Scene& s) { s.Make<KCurvePartPointSource>(0, 0, Straight(s), s.V(0.5, kDataNumber)); },
         [](Scene& s) { return s.rule->Draging(0, 0); }, 0, 50, 0, nullptr},
        {"ratio point with a point for its curve computes nothing",
         [](Scene& s) {
             s.Make<KCurvePartPointSource>(0, 0, Straight(s), s.V(0.5, kDataNumber));
             s.D->x = 1, s.D->y = 2;
             // Source 0 becomes a point instead of a curve, so Create answers 0 and D stays where
             // it was put, at (1, 2).
             s.rule->SetAtSrc(0, s.P(0, 0));
         },
         nullptr, 0, 1, 2, nullptr},
        {"fixed distance 26 takes the first crossing",
         [](Scene& s) { s.Make<KCurveRadianPointSource>(24, 0, s.P(0, 10), s.Curve({{-100, 0}, {100, 0}}), s.V(0)); },
         [](Scene& s) {
             // Create derives the amount from D: its distance to P (0, 10) is √(24² + 10²) = 26,
             // and with D at x = 24 the amount is +26.
             const int answer = s.rule->Create();
             return answer == 1 && ValueAfter(s) == 26 ? 1 : 0;
         },
         1, 24, 0, nullptr},
        {"fixed distance -26 takes the last crossing",
         [](Scene& s) { s.Make<KCurveRadianPointSource>(-24, 0, s.P(0, 10), s.Curve({{-100, 0}, {100, 0}}), s.V(0)); },
         [](Scene& s) {
             // With D at x = -24, the same distance is stored as -26.
             const int answer = s.rule->Create();
             return answer == 1 && ValueAfter(s) == -26 ? 1 : 0;
         },
         1, -24, 0, nullptr},
        {"fixed distance too short for the curve gives P's foot",
         [](Scene& s) { s.Make<KCurveRadianPointSource>(0, 0, s.P(0, 10), s.Curve({{-100, 0}, {100, 0}}), s.V(0)); },
         [](Scene& s) {
             // 5 is shorter than P's distance of 10 to the line, so D falls on P's foot (0, 0),
             // with answer 1.
             s.rule->GetAtData(0)->InitValue(5, 1);
             return s.rule->Create();
         },
         1, 0, 0, nullptr},
        {"fixed distance with no point lands on P",
         [](Scene& s) { s.Make<KCurveRadianPointSource>(0, 0, s.P(300, 10), s.Curve({{-100, 0}, {100, 0}}), s.V(0)); },
         [](Scene& s) {
             // P at x = 300 lies past the curve's end at 100, so D lands on P and Create answers
             // 0.
             s.rule->GetAtData(0)->InitValue(5, 1);
             return s.rule->Create();
         },
         0, 300, 10, nullptr},
        {"fixed distance trims repeated points of its curve",
         [](Scene& s) {
             s.Make<KCurveRadianPointSource>(24, 0, s.P(0, 10),
                                             s.Curve({{-100, 0}, {-100, 0}, {100, 0}, {100, 0}}), s.V(26));
         },
         [](Scene& s) {
             const int answer = s.rule->Create();
             // The doubled end points are removed from the curve, leaving 2 points.
             return answer == 1 && static_cast<KPolyline*>(s.rule->GetAtSrc(1))->m_x.size() == 2 ? 1 : 0;
         },
         1, 24, 0, nullptr},
        {"slid spread point on a curve without a curve rule computes nothing",
         [](Scene& s) {
             KPoint* m1 = s.P(10, 10);
             // m1 serves as both marks and as the moved mark, on a curve that has no curve rule;
             // the row expects answer 0 with D left at (5, 5).
             s.Make<KCurveSlipSpreadPointSource>(5, 5, Straight(s), s.P(50, 0), m1, s.P(30, 10), m1);
         },
         nullptr, 0, 5, 5, nullptr},
        {"measured point on a bent curve",
         [](Scene& s) { s.Make<KCurveMeasurePointSource>(0, 0, Bent(s), s.P(45, 35), s.V(0)); },
         [](Scene& s) {
             s.rule->GetAtData(0)->InitValue(50, 1);
             return s.rule->Create();
         },
         1, 0, 0, "measure_along"},
        {"fixed distance 40 on a bent curve, first crossing",
         [](Scene& s) { s.Make<KCurveRadianPointSource>(0, 0, s.P(60, 0), Bent(s), s.V(0)); },
         [](Scene& s) {
             s.rule->GetAtData(0)->InitValue(40, 1);
             return s.rule->Create();
         },
         1, 0, 0, "radian_first"},
        {"fixed distance -40 on a bent curve, last crossing",
         [](Scene& s) { s.Make<KCurveRadianPointSource>(0, 0, s.P(60, 0), Bent(s), s.V(0)); },
         [](Scene& s) {
             s.rule->GetAtData(0)->InitValue(-40, 1);
             return s.rule->Create();
         },
         1, 0, 0, "radian_last"},
        {"ratio of a part of a bent curve with an offset",
         [](Scene& s) {
             // This part runs from (30, 15) to (120, 20) on Bent, at a ratio of 0.3 plus an offset
             // of 12.
             s.Make<KCurvePartPointSource>(0, 0, s.P(30, 15), s.P(120, 20), Bent(s),
                                           s.V(0.3, kDataNumber), s.V(12));
         },
         nullptr, 1, 0, 0, "part_ratio"},
    };
    rulescene::RunRows(rows, script);
}

// The slid spread point reads the head and the tail of the curve's rule.
TEST(CurvePointRules, SlidSpreadPointFollowsTheCurveRule) {
    Scene s;
    KPoint* head = s.P(0, 0);
    KPoint* tail = s.P(200, 0);
    KPolyline* curve = s.Curve({});
    // The curve rule fills the empty curve from head (0, 0) to tail (200, 0), which the slid rule
    // reads.
    KCurveSource rule(curve);
    rule.Add(head, 0);
    rule.Add(tail, 0);
    // Create must succeed here, or the slid rule has no head and tail to read.
    ASSERT_EQ(rule.Create(), 1);
    KPoint* m1 = s.P(40, 30);
    KPoint* m2 = s.P(100, 30);  // 60 apart: a slide of 30
    // M2 moves and lies nearer the tail: forwards.
    s.Make<KCurveSlipSpreadPointSource>(0, 0, curve, s.P(80, 0), m1, m2, m2);
    EXPECT_EQ(s.rule->Create(), 1);
    EXPECT_NEAR(s.D->x, 110, 1e-9);
    EXPECT_NEAR(s.D->y, 0, 1e-9);
    // M1 moves and lies nearer the head: backwards.
    s.rule->SetAtSrc(4, m1);
    EXPECT_EQ(s.rule->Create(), 1);
    EXPECT_NEAR(s.D->x, 50, 1e-9);
    // A drag answers 1 but leaves D at 50.
    EXPECT_EQ(s.rule->Draging(5, 5), 1);
    EXPECT_NEAR(s.D->x, 50, 1e-9);
    // A normal that misses the curve leaves the point.
    s.rule->SetAtSrc(2, s.P(-1000, 0));
    s.rule->SetAtSrc(4, s.rule->GetAtSrc(2));
    // Create answers 0, and D keeps the 50 from before.
    EXPECT_EQ(s.rule->Create(), 0);
    EXPECT_NEAR(s.D->x, 50, 1e-9);
}

}  // namespace
