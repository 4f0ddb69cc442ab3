/*
 * Checks the library's construction rules by building each one in a fresh Scene, calling Create or
 * Draging, and comparing where the dependent point D lands and what its first value holds.
 * Table-driven cases share one loop, so each case supplies only a builder lambda, an optional drag
 * and the expected results. Further tests cover the 45-degree point's angle choice, box drags that
 * keep a formula, constructor wiring and defaults, the KSNameSpace factory's id table, and dotted
 * selection drawing under the default and a temporarily swapped global system setting.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/draw/kdc.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/ksystemsetting.h"
#include "core/model/values/kdata.h"
#include "platform/surface/ksurface.h"
#include "platform/testing/ktestoutput.h"
#include "rules/axis/ksource2px.h"
#include "rules/axis/ksource2py.h"
#include "rules/axis/ksource45line.h"
#include "rules/axis/ksourcebox.h"
#include "rules/axis/ksourceleftangle.h"
#include "rules/axis/ksourcerightangle.h"
#include "rules/axis/ksourcexline.h"
#include "rules/axis/ksourcexyline.h"
#include "rules/axis/ksourceyline.h"
#include "rules/library/ksnamespace.h"
#include "rules/perpendicular/ksourceextendvertpoint.h"
#include "rules/perpendicular/ksourcelenvert.h"
#include "rules/perpendicular/ksourcemeasurepoint.h"
#include "rules/perpendicular/ksourcemidvertpoint.h"
#include "rules/perpendicular/ksourceradianpoint.h"
#include "rules/perpendicular/ksourcescalevertpoint.h"
#include "rules/perpendicular/ksourcevertfootpoint.h"
#include "rules/perpendicular/ksourcevertpoint.h"
#include "rules/tests/krulescene.h"

namespace {

using rulescene::CountColor;
using rulescene::Scene;

// Sentinel far outside any value the cases use; a case whose expected value equals it skips the
// value check in the loop.
constexpr double kUnchecked = 1e300;

struct RuleCase {
    const char* name;
    // Builds the rule with its parameter constructor; D placed first.
    std::function<void(Scene&)> build;
    // Any nonzero component selects Draging, so a case that must exercise Create keeps both at
    // zero.
    double dx, dy;  // a drag after building; (0, 0): Create instead
    int want;       // what Create or Draging answers
    double x, y;    // where D is afterwards
    double value;   // value 0 afterwards (kUnchecked: not looked at)
};

TEST(LibraryRules, ComputeDragAndRecordTheirValues) {
    const RuleCase cases[] = {
        {"perpendicular point, length 30",
         [](Scene& s) {
             // The length is set after construction, and Create is expected to place D 30 units
             // from A perpendicular to AB, at (0, -30); the negative-y side counts as a positive
             // length here, while the dragged case below at (0, 40) records -40.
             s.Make<KSourceVertPoint>(5, 5, s.P(0, 0), s.P(100, 0), s.P(0, 0), s.V(0));
             s.Value(0)->InitValue(30, 1);
         },
         0, 0, 1, 0, -30, 30},
        {"perpendicular point dragged to (0, 40)",
         [](Scene& s) { s.Make<KSourceVertPoint>(0, -30, s.P(0, 0), s.P(100, 0), s.P(0, 0), s.V(30)); },
         0, 70, 1, 0, 40, -40},
        {"perpendicular point on a curve's tangent",
         [](Scene& s) {
             // With the curve lying along y = 0, D at (50, -20) is 20 off the tangent, which is
             // the value expected.
             s.Make<KSourceVertPoint>(50, -20, s.Curve({0, 100}, {0, 0}), s.P(50, 0), s.V(0));
         },
         0, 0, 1, 50, -20, 20},
        {"measured point keeps the projection of a drag",
         [](Scene& s) { s.Make<KSourceMeasurePoint>(30, 0, s.P(0, 0), s.P(100, 0), s.P(10, 0), s.V(20)); },
         5, 7, 1, 35, 7, 25},
        {"x-direction point to the left",
         [](Scene& s) { s.Make<KSourceXLine>(-15, 3, s.P(0, 3), s.V(0)); }, 0, 0, 1, -15, 3, -15},
        {"y-direction point keeps only the y part of a drag",
         [](Scene& s) { s.Make<KSourceYLine>(0, -10, s.P(0, 0), s.V(0)); }, 4, -5, 1, 4, -15, 15},
        {"box corner with a negative height lies below",
         [](Scene& s) { s.Make<KSourceBox>(20, 10, s.P(0, 0), s.V(0), s.V(0)); }, 0, 0, 1, 20, 10,
         20},
        {"fixed-length point on the far side",
         [](Scene& s) { s.Make<KSourceRadianPoint>(40, 0, s.P(0, -30), s.P(-100, 0), s.P(100, 0), s.V(0)); },
         0, 0, 1, 40, 0, 50},
        {"fixed-length point whose circle misses falls on the foot",
         [](Scene& s) {
             // The source point is 50 from the line, so a length of 30 cannot reach it; D is
             // expected at the foot (0, 0) with the value left at 30.
             s.Make<KSourceRadianPoint>(0, 0, s.P(0, -50), s.P(-100, 0), s.P(100, 0), s.V(0));
             s.Value(0)->InitValue(30, 1);
         },
         0, 0, 1, 0, 0, 30},
        {"fixed-length point on the foot dragged takes A's distance",
         [](Scene& s) { s.Make<KSourceRadianPoint>(0, 0, s.P(0, -50), s.P(-100, 0), s.P(100, 0), s.V(30)); },
         0, 5, 1, 0, 5, 50},
        {"midpoint perpendicular",
         [](Scene& s) { s.Make<KSourceMidVertPoint>(50, -25, s.P(0, 0), s.P(100, 0), s.V(0)); },
         0, 0, 1, 50, -25, 25},
        {"ratio point keeps its place in a stretched frame",
         [](Scene& s) {
             // B is kept so the frame can be stretched after the rule is built: moving B from x =
             // 100 to 200 is expected to carry D from (25, -10) to (50, -20), with the first ratio
             // 25 / 100 = 0.25.
             KPoint* b = s.P(100, 0);
             s.Make<KSourceScaleVertPoint>(25, -10, s.P(0, 0), b, s.V(0), s.V(0));
             b->x = 200;
         },
         0, 0, 1, 50, -20, 0.25},
        {"ratio point over coincident ends keeps its ratios",
         [](Scene& s) {
             // A drag of 3 over a zero-length base is expected to return 0, yet D still ends at
             // (8, 5) and the ratio stays 0.5.
             s.Make<KSourceScaleVertPoint>(5, 5, s.P(0, 0), s.P(0, 0), s.V(0.5), s.V(0.1));
         },
         3, 0, 0, 8, 5, 0.5},
        {"extended point accepts a drag and moves nothing",
         [](Scene& s) {
             // Expected result (15, -3) is C at x = 10 plus the 5 along AB, and 3 off the line;
             // the 9, 9 drag leaves it there.
             s.Make<KSourceExtendVertPoint>(0, 0, s.P(0, 0), s.P(100, 0), s.P(10, 0), s.V(5), s.V(3));
         },
         9, 9, 1, 15, -3, 5},
        {"perpendicular fixed-length point keeps a positive length",
         [](Scene& s) {
             s.Make<KSourceLenVert>(0, 0, s.P(0, 0), s.P(100, 0), s.P(0, -20), s.P(100, -60), s.V(30));
         },
         0, 60, 1, 25, 30, 30},
        {"perpendicular fixed-length point crosses a curve",
         [](Scene& s) {
             s.Make<KSourceLenVert>(0, 0, s.P(0, 0), s.P(100, 0), s.Curve({70, 70, 70}, {-100, -50, 0}), s.V(30));
         },
         0, 0, 1, 70, -30, kUnchecked},
        {"foot point with two sources stays",
         [](Scene& s) {
             // Built by hand rather than through Make so the rule holds exactly two sources;
             // Create must still succeed and leave D at (7, 8).
             s.D = s.P(7, 8);
             s.rule = std::make_unique<KSourceVertFootPoint>();
             s.rule->AddDest(s.D);
             s.rule->AddSrc(s.P(0, 0));
             s.rule->AddSrc(s.P(1, 1));
         },
         0, 0, 1, 7, 8, kUnchecked},
        {"foot point on a parallel through C",
         [](Scene& s) {
             s.Make<KSourceVertFootPoint>(0, 0, s.P(0, 0), s.P(100, 0), s.P(0, 20), s.P(30, -40));
         },
         0, 0, 1, 30, 20, kUnchecked},
        {"foot point cannot be dragged",
         [](Scene& s) { s.Make<KSourceVertFootPoint>(0, 0, s.P(0, 0), s.P(100, 0), s.P(30, -40)); },
         1, 1, 0, 30, 0, kUnchecked},
        {"union point is fixed",
         [](Scene& s) { s.Make<KSource2Py>(3, 4, s.P(10, 0), s.P(0, 20)); }, 1, 1, 0, 3, 4,
         kUnchecked},
        {"line where a point belongs: not valid, nothing moves",
         [](Scene& s) {
             // The line lives in the scene's objects so it outlives the rule that refers to it.
             s.objects.push_back(std::make_unique<KLine>(0, 0, 100, 0));
             KPoint* p = s.P(0, 0);
             s.Make<KSourceVertPoint>(1, 2, p, p, p, s.V(30));
             // Putting a line where a point is expected makes the rule invalid, so Create returns
             // 0 and D stays at (1, 2).
             s.rule->SetAtSrc(1, s.objects.front().get());
         },
         0, 0, 0, 1, 2, kUnchecked},
    };
    // Each case gets its own Scene, so no points, values or rule carry over between cases.
    for (const RuleCase& c : cases) {
        Scene s;
        c.build(s);
        // A nonzero drag in either axis tests Draging; otherwise Create is tested.
        const int got = c.dx != 0 || c.dy != 0 ? s.rule->Draging(c.dx, c.dy) : s.rule->Create();
        EXPECT_EQ(got, c.want) << c.name;
        EXPECT_NEAR(s.D->x, c.x, 1e-9) << c.name;
        EXPECT_NEAR(s.D->y, c.y, 1e-9) << c.name;
        if (c.value != kUnchecked) {
            EXPECT_NEAR(s.Value(0)->GetValue(), c.value, 1e-9) << c.name;
        }
    }
}

TEST(LibraryRules, DiagonalPointChoosesItsQuadrantOnce) {
    struct Case {
        double x, y, angle;
    };
    // Angles follow screen axes with y growing downward: (10, 10) below-right gives 315 and (0,
    // -10) straight up gives 45; points on an axis fall into the quadrant listed here.
    const Case cases[] = {{10, 0, 45}, {-10, 0, 135}, {10, 10, 315}, {0, 10, 315},
                          {-10, 10, 225}, {-10, -10, 135}, {0, -10, 45}};
    for (const Case& c : cases) {
        Scene s;
        s.Make<KSource45Line>(c.x, c.y, s.P(0, 0), s.V(0));
        // The chosen angle is the rule's only constant data, and the first value holds the
        // distance from the source.
        ASSERT_EQ(s.rule->GetConstDataCount(), 1);
        EXPECT_EQ(s.rule->GetAtConstData(0)->GetValue(), c.angle) << c.x << "," << c.y;
        EXPECT_NEAR(s.Value(0)->GetValue(), std::hypot(c.x, c.y), 1e-9);
        // A drag off the ray returns to it at the new distance.
        s.rule->Draging(3, 0);
        EXPECT_EQ(s.rule->Create(), 1);
        // The angle picked at construction must survive a drag and a new Create, even when the
        // drag would place D in another quadrant.
        EXPECT_EQ(s.rule->GetAtConstData(0)->GetValue(), c.angle);
        // Degrees to radians; the y term is negated because screen y grows downward.
        const double a = c.angle * 0.01745329251988889;
        const double d = s.Value(0)->GetValue();
        EXPECT_NEAR(s.D->x, d * std::cos(a), 1e-9);
        EXPECT_NEAR(s.D->y, -d * std::sin(a), 1e-9);
    }
}

TEST(LibraryRules, BoxDragKeepsAFormulaAndAppendsTheDifference) {
    Scene s;
    // The width carries a formula text while its value is 22; the drag must keep that text and
    // append the difference.
    KData* width = s.V(22, kDataLength, "胸围/4");
    KData* height = s.V(10, kDataLength, "10");
    s.Make<KSourceBox>(22, -10, s.P(0, 0), width, height);
    EXPECT_EQ(width->GetData(), "胸围/4");
    // D at (22, -10) lies above the origin, so dragging 3 right and 2 up widens to 25 and
    // heightens from 10 to 12.
    EXPECT_EQ(s.rule->Draging(3, -2), 1);
    EXPECT_EQ(width->GetData(), "胸围/4+3");
    EXPECT_DOUBLE_EQ(width->GetValue(), 25);
    EXPECT_DOUBLE_EQ(height->GetValue(), 12);
    // A plain-number height is rewritten with the new number rather than given an appended
    // difference.
    EXPECT_EQ(height->GetData(), "12");
}

TEST(LibraryRules, ConstructorsTakeTheirShapeAndDefaultsAreEmpty) {
    Scene s;
    KPoint* S = s.P(0, 0);
    KPoint* D = s.P(10, -10);
    KSourceLeftAngle left(D, S, s.V(0), s.V(0));
    // Constructing a rule registers it as the source of its destination point.
    EXPECT_EQ(D->GetSource(), &left);
    EXPECT_EQ(left.GetSourceName(), "折线点");
    EXPECT_EQ(left.IsValidate(), 1);
    EXPECT_EQ(left.Draging(0, 0), 1);
    KSource2Px unionPoint(s.P(5, 5), S, D);
    EXPECT_EQ(unionPoint.GetAtDest(0)->GetSource(), &unionPoint);
    // A union point refuses a drag even of zero, while the left-angle point accepts it.
    EXPECT_EQ(unionPoint.Draging(0, 0), 0);

    KSourceScaleVertPoint onlyDest(D);
    EXPECT_EQ(onlyDest.GetDestCount(), 1);
    EXPECT_EQ(onlyDest.GetSrcCount(), 0);
    // Only a destination and no sources is not enough for the rule to be valid.
    EXPECT_EQ(onlyDest.IsValidate(), 0);
    KSourceVertFootPoint parallelFoot(s.P(0, 0), S, s.P(1, 0), s.P(0, 5), s.P(3, 3));
    EXPECT_EQ(parallelFoot.GetSourceName(), "垂点");
    // A default foot point has no members yet still reports valid and creates successfully.
    KSourceVertFootPoint empty;
    EXPECT_EQ(empty.IsValidate(), 1);
    EXPECT_EQ(empty.Create(), 1);
}

TEST(KSNameSpace, AnswersBuiltInAndLibraryIds) {
    KSNameSpace factory;
    auto line = factory.CreateSource(1005);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->GetSourceID(), 1005);
    // Ids outside the factory's table yield an empty pointer rather than a rule.
    for (int unknown : {1, 12, 15, 32, 87, -5}) {
        EXPECT_FALSE(factory.CreateSource(unknown)) << unknown;
    }
    struct Case {
        int id;
        const char* name;
    };
    // Several ids share a name (17 and 18, 24 and 25, 30 and 60).
    const Case cases[] = {{17, "联合点"},   {18, "联合点"},   {19, "x方向点"},  {20, "y方向点"},
                          {21, "45度点"},   {22, "矩形"},     {24, "折线点"},   {25, "折线点"},
                          {26, "坐标点"},   {29, "测量点"},   {30, "垂直点"},   {31, "垂足点"},
                          {34, "定长点"},   {41, "中垂点"},   {58, "曲线自由点"}, {60, "垂直点"},
                          {64, "垂直定长点"}};
    for (const Case& c : cases) {
        auto rule = factory.CreateSource(c.id);
        ASSERT_TRUE(rule) << c.id;
        EXPECT_EQ(rule->GetSourceID(), c.id);
        EXPECT_EQ(rule->GetSourceName(), c.name) << c.id;
        // Factory products start with no destinations, sources, values or constants.
        EXPECT_EQ(rule->GetDestCount() + rule->GetSrcCount() + rule->GetDataCount() +
                      rule->GetConstDataCount(),
                  0);
    }
    // Id 24 is expected to be recognized as a KSourceBox kind.
    EXPECT_TRUE(KSource::IsSource(factory.CreateSource(24).get(),
                                  K_RUNTIME_CLASS(KSourceBox)));
}

TEST(LibraryRules, ConstructionLinesAreDottedInTheSelectionColour) {
    Scene s;
    std::vector<std::unique_ptr<KSource>> rules;
    auto add = [&](auto rule) { rules.push_back(std::move(rule)); };
    KPoint* a = s.P(20, 150);
    KPoint* b = s.P(180, 150);
    add(std::make_unique<KSourceRightAngle>(s.P(60, 110), s.P(20, 130), s.V(0), s.V(0)));
    add(std::make_unique<KSourceLeftAngle>(s.P(120, 110), s.P(80, 130), s.V(0), s.V(0)));
    add(std::make_unique<KSourceBox>(s.P(180, 110), s.P(140, 130), s.V(0), s.V(0)));
    add(std::make_unique<KSourceVertPoint>(s.P(60, 170), a, b, s.P(60, 150), s.V(0)));
    add(std::make_unique<KSourceMidVertPoint>(s.P(100, 190), a, b, s.V(0)));
    add(std::make_unique<KSourceRadianPoint>(s.P(150, 150), s.P(120, 180), a, b, s.V(0)));
    add(std::make_unique<KSourceMeasurePoint>(s.D = s.P(60, 40), s.Curve({20, 60, 120, 180}, {20, 30, 60, 40}),
                                              s.P(40, 25), s.V(0)));
    add(std::make_unique<KSource2Px>(s.P(150, 70), s.P(120, 70), s.P(150, 90)));

    KSurface surface(200, 200);
    rulescene::DrawSelected(surface, rules);
    EXPECT_TRUE(surface.SavePng((TestOutputDir() / "rules_construction_lines.png").string()));
    const KColorRef red = KRgb(255, 0, 0);
    // With no system setting installed, the aids are expected to be drawn in pure red.
    EXPECT_GT(CountColor(surface, red), 200);
    // A dotted line leaves gaps: the horizontal leg of the right-angle aid
    // (y = 130 from x = 20 to 60) is not solid.
    int inked = 0;
    // Samples strictly inside the leg's span so the endpoints, where other lines meet, do not
    // count.
    for (int x = 25; x < 55; ++x) {
        inked += surface.GetPixel(x, 130) == red ? 1 : 0;
    }
    EXPECT_GT(inked, 5);
    EXPECT_LT(inked, 30);

    // With settings the selection colour of the settings is used.
    KSystemSetting setting;
    setting.SelectColor = KRgb(0, 128, 0);
    // The previous setting is kept so the global pointer can be restored; the local setting must
    // not stay registered once the test returns.
    KSystemSetting* previous = KGlobalData::GetSystemSetting();
    KGlobalData::SetSystemSetting(&setting);
    KSurface green(200, 200);
    KDC greenDc(&green);
    greenDc.SetScale(1.0);
    greenDc.Attach(&green);
    greenDc.SetDrawMode(0);
    rules.front()->DrawSelect(&greenDc);
    // Restored before the assertions so later code never sees the local setting.
    KGlobalData::SetSystemSetting(previous);
    EXPECT_GT(CountColor(green, setting.SelectColor), 10);
    // No red at all shows the default colour is not mixed in once a setting is present.
    EXPECT_EQ(CountColor(green, red), 0);
}

}  // namespace
