/*
 * Checks, row by row, where each curve-crossing rule puts its destination point D and what its
 * Create answers. The rules meet a curve with a line, a probe, a parallel, a perpendicular, a
 * normal, a tangent or a line turned about a centre. Each row builds a fresh Scene, then acts
 * (Create unless the row says otherwise). It compares D with fixed numbers or with a point that a
 * Python script beside the tests prints under the row's key. A second test drives the turned-line
 * rule through the global property table, which Selected must fill before any choice is changed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/kproperty.h"
#include "core/model/registry/kpropertygroup.h"
#include "core/model/registry/kpropertytable.h"
#include "rules/crossing/kcurveinsectpointsource.h"
#include "rules/crossing/kcurveparallellineinsectpointsource.h"
#include "rules/crossing/kcurveparallelpointsource.h"
#include "rules/crossing/kcurverotatepointsource.h"
#include "rules/crossing/kcurvetangentinsectpointsource.h"
#include "rules/crossing/kcurvevertfootpointsource.h"
#include "rules/crossing/kcurvevertintersectpointsource.h"
#include "rules/crossing/kcurvexyinsectpointsource.h"
#include "rules/crossing/kheyecurveparallelpointsource.h"
#include "rules/tests/krulescene.h"

namespace {

using rulescene::Row;
using rulescene::Scene;

// Corners at x = 0, 10, 20 and 30 alternate between y = 0 and 10, so the line y = 5 crosses it at
// x = 5, 15 and 25.
KPolyline* ZigZag(Scene& s) {
    return s.Curve({{0, 0}, {10, 10}, {20, 0}, {30, 10}});
}
// A wave between y = 0 and 50; each of its four segments spans the full height.
KPolyline* Wave(Scene& s) {
    return s.Curve({{0, 50}, {30, 0}, {60, 50}, {90, 0}, {120, 50}});
}
// The x-axis from -100 to 100.
KPolyline* Level(Scene& s) {
    return s.Curve({{-100, 0}, {100, 0}});
}

// The line y = 5 across ZigZag meets it at x = 5, 15 and 25, and the row expects D at (x, 5) with
// answer 1. So n = 2 gives 15, n = 7 gives 25 and n = 0 gives 5.
Row Crossing(const char* name, int n, double x) {
    return {name,
            [n](Scene& s) { s.Make<KCurveInsectPointSource>(0, 0, ZigZag(s), s.P(0, 5), s.P(30, 5), n); },
            nullptr, 1, x, 5, nullptr};
}

// The probe starts at P (0, 50) above Level. Rows expecting a hit expect (0, 0); the others expect
// answer 0, with D moved from (9, 9) onto P.
Row Probe(const char* name, int flag, int want, double x, double y) {
    return {name,
            [flag](Scene& s) { s.Make<KCurveXYInsectPointSource>(9, 9, Level(s), s.P(0, 50), flag); },
            nullptr, want, x, y, nullptr};
}

// The amount of the turned-line point after a Create. The angle at C is
// measured through a single-precision cosine, hence the tolerance.
int CreateAndCheckAmount(Scene& s, double amount) {
    const int answer = s.rule->Create();
    // CreateData runs after Create, and its answer is not checked.
    s.rule->CreateData();
    // Only magnitudes are compared, so the sign of the stored amount does not matter.
    return answer == 1 && std::fabs(std::fabs(s.rule->GetAtData(0)->GetValue()) - amount) < 1e-4
               ? 1
               : 0;
}

TEST(CurveCrossingRules, MeetCurvesWithLinesAndCurves) {
    // The map is empty when the script cannot run; any row with a key then fails its ASSERT inside
    // RunRows.
    const auto script = rulescene::ScriptPoints(__FILE__, "curve_rule_points.py");
    const std::vector<Row> rows = {
        Crossing("second crossing", 2, 15),
        Crossing("a number beyond the count takes the last", 7, 25),
        Crossing("0 takes the first", 0, 5),
        {"segment that misses leaves the point and answers 1",
         [](Scene& s) { s.Make<KCurveInsectPointSource>(3, 3, ZigZag(s), s.P(0, 50), s.P(30, 50), 1); },
         nullptr, 1, 3, 3, nullptr},
        Probe("upward probe", 4, 1, 0, 0),
        Probe("downward probe finds nothing and lands on P", 8, 0, 0, 50),
        Probe("whole vertical line", 12, 1, 0, 0),
        Probe("flag outside the table", 5, 0, 0, 50),
        {"parallel through C misses: C, answer 0",
         [](Scene& s) {
             // The parallel to the x-axis through C (0, 30) is y = 30, which never meets Level at
             // y = 0, so D moves from (9, 9) to C.
             s.Make<KCurveParallelLineInsectPointSource>(9, 9, s.P(0, 0), s.P(100, 0), s.P(0, 30), Level(s));
         },
         nullptr, 0, 0, 30, nullptr},
        {"parallel curve point answers 0 to its inverse",
         [](Scene& s) {
             // The parallel to the vertical AB through C (10, 30) is x = 10, which meets Level at
             // (10, 0). The act puts CreateData's answer in the tens, so want 1 means Create
             // answered 1 and CreateData answered 0.
             s.Make<KCurveParallelPointSource>(9, 9, s.P(0, 0), s.P(0, 100), s.P(10, 30), Level(s));
         },
         [](Scene& s) { return s.rule->Create() + s.rule->CreateData() * 10; }, 1, 10, 0, nullptr},
        {"foot on a curve",
         [](Scene& s) { s.Make<KCurveVertFootPointSource>(9, 9, ZigZag(s), s.P(10, 20)); },
         nullptr, 1, 10, 10, nullptr},
        {"turned line by 90 degrees",
         [](Scene& s) {
             // Turning PB (along +x from the origin) by 90 degrees gives the y-axis, which meets y
             // = -50 at (0, -50); the amount must still read 90 afterwards.
             s.Make<KCurveRotatePointSource>(0, -50, s.Curve({{-200, -50}, {200, -50}}), s.P(0, 0),
                                             s.P(100, 0), s.V(90, kDataAngle));
         },
         [](Scene& s) { return CreateAndCheckAmount(s, 90); }, 1, 0, -50, nullptr},
        {"turned line along a curve on it finds nothing",
         [](Scene& s) {
             s.Make<KCurveRotatePointSource>(7, 7, s.Curve({{0, -200}, {0, 200}}), s.P(0, 0),
                                             s.P(100, 0), s.V(90, kDataAngle));
             // The turned line is the y-axis, which lies along the curve x = 0; the row expects
             // answer 1 with D still at (7, 7).
             s.rule->GetAtData(0)->InitValue(90, 1);
             // Puts D at (7, 7), where the row expects it to stay.
             s.D->x = 7, s.D->y = 7;
         },
         nullptr, 1, 7, 7, nullptr},
        {"a chord of 100 on a radius of 100 turns 60 degrees",
         [](Scene& s) {
             // With radius |PB| = 100, a chord of 100 gives 2·100·sin(θ/2) = 100, so θ = 60°. The
             // turned line then meets y = -100 at |x| = 100/tan 60° = 100/√3 ≈ 57.74.
             s.Make<KCurveRotatePointSource>(0, 0, s.Curve({{-200, -100}, {200, -100}}), s.P(0, 0),
                                             s.P(100, 0), s.V(100));
             // Const data 0 set to 2 is the setting every chord row here uses.
             s.rule->GetAtConstData(0)->SetValue(2);
             s.rule->GetAtData(0)->InitValue(100, 1);
         },
         [](Scene& s) { return CreateAndCheckAmount(s, 100); }, 1, 100 / std::sqrt(3.0), -100, nullptr},
        {"a chord longer than the diameter leaves the point",
         [](Scene& s) {
             // A chord of 250 exceeds the diameter 200 of radius |PB| = 100, so no angle exists; D
             // stays at (4, 4) with answer 1.
             s.Make<KCurveRotatePointSource>(0, 0, s.Curve({{-200, -100}, {200, -100}}), s.P(0, 0),
                                             s.P(100, 0), s.V(0));
             s.rule->GetAtConstData(0)->SetValue(2);
             s.rule->GetAtData(0)->InitValue(250, 1);
             // Puts D at (4, 4) before Create, which must leave it there.
             s.D->x = 4, s.D->y = 4;
         },
         nullptr, 1, 4, 4, nullptr},
        {"a length on a radius of 0 leaves the point",
         [](Scene& s) {
             // P and B coincide, so the radius is 0; D is left at (4, 4) with answer 1.
             s.Make<KCurveRotatePointSource>(4, 4, s.Curve({{-200, -100}, {200, -100}}), s.P(0, 0),
                                             s.P(0, 0), s.V(30));
         },
         nullptr, 1, 4, 4, nullptr},
        {"tangent point snaps P onto curve1",
         [](Scene& s) {
             // The act checks that Create moves P (source 1) from (55, 0) onto curve1's corner at
             // (50, 10).
             s.Make<KCurveTangentInsectPointSource>(9, 9, s.Curve({{0, 0}, {50, 10}, {100, 40}}),
                                                    s.P(55, 0), s.Curve({{150, -50}, {160, 100}}));
         },
         [](Scene& s) {
             const int answer = s.rule->Create();
             const auto* p = static_cast<KPoint*>(s.rule->GetAtSrc(1));
             return answer == 1 && p->x == 50 && p->y == 10 ? 1 : 0;
         },
         1, 0, 0, "tangent_curve"},
        {"tangent that misses answers 0 and leaves the point",
         [](Scene& s) {
             // The tangent to the straight curve1 runs along y = 0, parallel to curve2 at y = 50,
             // so they never meet: answer 0 and D stays at (9, 9).
             s.Make<KCurveTangentInsectPointSource>(9, 9, s.Curve({{0, 0}, {100, 0}}), s.P(50, 5),
                                                    s.Curve({{0, 50}, {100, 50}}));
         },
         nullptr, 0, 9, 9, nullptr},
        {"normal that meets nothing falls on the curve's first point",
         [](Scene& s) { s.Make<KHeyeCurveParallelPointSource>(9, 9, s.P(50, 0), s.Curve({{0, 0}, {100, 0}})); },
         nullptr, 1, 0, 0, nullptr},
        {"normal meets the far side of a U",
         [](Scene& s) {
             // P (0, 40) lies on the U's vertical left leg, so its normal is horizontal and
             // reaches the far side; the script gives the point.
             s.Make<KHeyeCurveParallelPointSource>(
                 0, 0, s.P(0, 40), s.Curve({{0, 0}, {0, 80}, {60, 100}, {120, 80}, {120, 0}}));
         },
         nullptr, 1, 0, 0, "normal_again"},
        {"second crossing of two curves",
         [](Scene& s) {
             // The line from (-10, 20) to (130, 35) stays between y = 0 and 50, so it crosses all
             // four of Wave's segments; n = 2 asks for the second crossing.
             s.Make<KCurveInsectPointSource>(0, 0, Wave(s), s.Curve({{-10, 20}, {130, 35}}), 2);
         },
         nullptr, 1, 0, 0, "insect_two_curves"},
        {"slanted parallel through C",
         [](Scene& s) {
             s.Make<KCurveParallelLineInsectPointSource>(0, 0, s.P(0, 0), s.P(100, 40), s.P(10, -10), Wave(s));
         },
         nullptr, 1, 0, 0, "parallel_line"},
        {"perpendicular to a slanted line",
         [](Scene& s) {
             s.Make<KCurveVertIntersectPointSource>(0, 0, s.P(0, 0), s.P(100, 30), s.P(50, -20), Wave(s));
         },
         nullptr, 1, 0, 0, "vert_line"},
        {"turned by an arc",
         [](Scene& s) { s.Make<KCurveRotatePointSource>(0, 0, Wave(s), s.P(60, 120), s.P(140, 100), s.V(0)); },
         [](Scene& s) {
             // Sets the amount to 60 before Create, which must keep it at 60.
             s.rule->GetAtData(0)->InitValue(60, 1);
             return CreateAndCheckAmount(s, 60);
         },
         1, 0, 0, "rotate_arc"},
        {"turned by a chord",
         [](Scene& s) {
             s.Make<KCurveRotatePointSource>(0, 0, Wave(s), s.P(60, 120), s.P(140, 100), s.V(0));
             // The chord setting makes the same 60 a chord instead of an arc.
             s.rule->GetAtConstData(0)->SetValue(2);
         },
         [](Scene& s) {
             s.rule->GetAtData(0)->InitValue(60, 1);
             return CreateAndCheckAmount(s, 60);
         },
         1, 0, 0, "rotate_chord"},
        {"turned by an angle",
         [](Scene& s) {
             s.Make<KCurveRotatePointSource>(0, 0, Wave(s), s.P(60, 120), s.P(140, 100), s.V(0, kDataAngle));
         },
         [](Scene& s) {
             // The amount here is an angle of 70 because V was made with kDataAngle.
             s.rule->GetAtData(0)->InitValue(70, 1);
             return CreateAndCheckAmount(s, 70);
         },
         1, 0, 0, "rotate_angle"},
    };
    // Each row gets its own Scene, so nothing outlives its row.
    rulescene::RunRows(rows, script);
}

// The choice list switches the meaning of the amount and recomputes it from
// where the point stands.
TEST(CurveCrossingRules, TurnedLineChoiceList) {
    // The rule writes into the global system table; emptying it first makes this rule's group the
    // one at index 0.
    KPropertyTable& table = *KGlobalData::GetSysPropertyTable();
    table.Empty();
    Scene s;
    s.Make<KCurveRotatePointSource>(0, -50, s.Curve({{-200, -50}, {200, -50}}), s.P(0, 0),
                                    s.P(100, 0), s.V(90, kDataAngle));
    // Selecting the rule fills the table, with the data-type choice in row 1 of group 0.
    ASSERT_EQ(s.rule->Selected(-1), 1);
    KPropertyGroup* group = table.GetAtPropertyGroup(0);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->GetAtPoperty(1)->GetName(), "数据类型");
    EXPECT_EQ(group->GetAtPoperty(1)->GetValue(), "角度");
    // To an arc: the amount becomes the arc on radius 100 up to D (θ = 45°).
    s.D->x = 50;
    group->GetAtPoperty(1)->SetValue("弧长");
    EXPECT_EQ(s.rule->PropertyChanged(0, 1, -1), 1);
    EXPECT_EQ(s.rule->GetAtData(0)->GetDataType(), kDataLength);
    // PD = (50, -50) lies 45° from PB, so the arc is 100·π/4 ≈ 78.54.
    EXPECT_NEAR(s.rule->GetAtData(0)->GetValue(), 100 * 0.7853981633974483, 1e-4);
    // The table still shows the chosen text after the change.
    EXPECT_EQ(table.GetAtPropertyGroup(0)->GetAtPoperty(1)->GetValue(), "弧长");
    // The same choice changes nothing.
    EXPECT_EQ(s.rule->PropertyChanged(0, 1, 0), 0);
    // A chord.
    table.GetAtPropertyGroup(0)->GetAtPoperty(1)->SetValue("弦长");
    EXPECT_EQ(s.rule->PropertyChanged(0, 1, -1), 1);
    // The same 45° turn gives a chord of 2·100·sin(22.5°) ≈ 76.54.
    EXPECT_NEAR(s.rule->GetAtData(0)->GetValue(), 200 * std::sin(0.7853981633974483 / 2), 1e-4);
    // A new amount in the amount's row.
    table.GetAtPropertyGroup(0)->GetAtPoperty(2)->SetValue("30");
    // Row 2 holds the amount; PropertyChanged reads 30 from its text.
    EXPECT_EQ(s.rule->PropertyChanged(0, 2, -1), 1);
    EXPECT_NEAR(s.rule->GetAtData(0)->GetValue(), 30, 1e-9);
    // Empties the global table again so later tests start from nothing.
    table.Empty();
}

}  // namespace
