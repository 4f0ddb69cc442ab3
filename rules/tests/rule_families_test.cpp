// The intersection, rotation, division, copy, curve-length and corner rules:
// one table per family. Rows in general position take their expected points
// from rule_family_points.py beside this file, which computes them with
// plain math from the construction formulas.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "core/draw/kdc.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/registry/kchainnamespace.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/kproperty.h"
#include "core/model/registry/kpropertygroup.h"
#include "core/model/registry/kpropertytable.h"
#include "core/model/rules/kcurvesource.h"
#include "core/model/rules/koutlinesource.h"
#include "core/model/values/kdata.h"
#include "core/testing/ktablefile.h"
#include "platform/file/kfile.h"
#include "platform/surface/ksurface.h"
#include "platform/testing/ktestoutput.h"
#include "rules/copy/ksourcecombinelikepoint.h"
#include "rules/copy/ksourcecombinetranspoint.h"
#include "rules/copy/ksourcelikepoint.h"
#include "rules/copy/ksourcemirrorpoint.h"
#include "rules/copy/ksourcemovetranspoint.h"
#include "rules/copy/ksourcerotatetranspoint.h"
#include "rules/copy/ksourcesympoint.h"
#include "rules/corner/kpalconersource.h"
#include "rules/corner/kpointcurveparinsect.h"
#include "rules/curve/kcurvelengthmovepoint.h"
#include "rules/curve/kcurvelengthotherpoint.h"
#include "rules/divide/ksourceoutlinepartpoint.h"
#include "rules/divide/ksourcepartpoint.h"
#include "rules/intersect/ksourcedirectintersectpoint.h"
#include "rules/intersect/ksourceintersectpoint.h"
#include "rules/intersect/ksourceparallelpoint.h"
#include "rules/intersect/ksourceprallelintersect.h"
#include "rules/intersect/ksourcetangentinsectpoint.h"
#include "rules/intersect/ksourcevertintersectpoint.h"
#include "rules/library/ksnamespace.h"
#include "rules/rotate/ksourceanglepartpoint.h"
#include "rules/rotate/ksourcecyclometerpoint.h"
#include "rules/rotate/ksourcehalfsectorpoint.h"
#include "rules/rotate/ksourcerotatepoint.h"
#include "rules/rotate/ksourcesectorpoint.h"
#include "rules/testing/klibrarytables.h"
#include "rules/tests/krulescene.h"

namespace {

// Passed to ScriptPoints together with __FILE__, so the script is found beside this source file.
constexpr const char* kScript = "rule_family_points.py";

// name -> (x, y) as the script prints them; empty when it cannot run.
const std::map<std::string, std::pair<double, double>>& Expected() {
    // A function-local static: the script runs at most once per process, on the first call, and
    // every test shares the map. If it is empty, each case that names a script point fails at its
    // lookup.
    static const auto points = rulescene::ScriptPoints(__FILE__, kScript);
    return points;
}

// The shared scene; the answer is what the rule's Create gives once built.
struct Scene : rulescene::Scene {
    // Holds Create's return value. It stays 0 until Make or Loaded runs.
    int answer = 0;

    // Builds the rule with its parameter constructor, D placed first.
    template <typename Rule, typename... Args>
    void Make(double x, double y, Args... args) {
        // The base Make places D and builds the rule, then Create runs once. Cases that change
        // data afterwards must call Create again and store answer themselves, as several below do.
        rulescene::Scene::Make<Rule>(x, y, args...);
        answer = rule->Create();
    }
    // A rule in a form only files hold, filled as the loader fills it.
    void Loaded(std::unique_ptr<KSource> empty, double x, double y,
                const std::vector<KObject*>& sources, const std::vector<KData*>& data = {}) {
        // D is a new point at (x, y). A case that expects D to stay checks that it still reads
        // these coordinates.
        D = P(x, y);
        // The rule arrives empty, as the factory gives it. It is filled in the order a loader
        // would use: destination, then sources in order, then data.
        rule = std::move(empty);
        rule->AddDest(D);
        for (KObject* source : sources) {
            rule->AddSrc(source);
        }
        for (KData* value : data) {
            rule->AddData(value);
        }
        answer = rule->Create();
    }
};

struct Case {
    const char* name;
    // Fills a fresh Scene with the rule under test and leaves Create's result in answer.
    std::function<void(Scene&)> build;
    int want;               // the answer of Create (-1: any nonzero)
    double x, y;            // where D is afterwards
    const char* expected;   // the script's point instead of x, y
};

// Each case gets its own Scene, so points and rules never carry over from one case to the next.
// SCOPED_TRACE names the family and case in any failure.
void RunCases(const char* family, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(family) + ": " + c.name);
        Scene s;
        c.build(s);
        // A want of -1 accepts any nonzero answer.
        if (c.want < 0) {
            EXPECT_NE(s.answer, 0);
        } else {
            EXPECT_EQ(s.answer, c.want);
        }
        double x = c.x;
        double y = c.y;
        double tolerance = 1e-6;
        // When a script name is given, the row's own x and y are ignored and the script's point
        // replaces them.
        if (c.expected) {
            const auto found = Expected().find(c.expected);
            // An ASSERT returns from RunCases, so a missing script point also skips every later
            // case of the family.
            ASSERT_NE(found, Expected().end()) << "the script gave no " << c.expected;
            x = found->second.first;
            y = found->second.second;
            // Angles at a point pass through a single-precision cosine.
            tolerance = 1e-4;
        }
        EXPECT_NEAR(s.D->x, x, tolerance);
        EXPECT_NEAR(s.D->y, y, tolerance);
        // Infinite or NaN coordinates are reported on their own, in addition to the near checks.
        EXPECT_TRUE(std::isfinite(s.D->x) && std::isfinite(s.D->y));
    }
}

// The index of a new property group filled by the rule.
int Select(KSource& rule) {
    // Selected(-1) must answer 1 and append a group to the shared system property table, so the
    // new group is the last one. Callers remove it with RemoveAtGroup so the table does not grow
    // across tests.
    EXPECT_EQ(rule.Selected(-1), 1);
    return KGlobalData::GetSysPropertyTable()->GetPropertyGroupCount() - 1;
}

// Fetches one row of one group from the shared property table, through GetAtPoperty as it is
// spelled.
KProperty* Row(int group, int row) {
    return KGlobalData::GetSysPropertyTable()->GetAtPropertyGroup(group)->GetAtPoperty(row);
}

// Fails once, with a clear message, when the script could not run, instead of only through many
// missing-point cases.
TEST(RuleFamilies, ScriptGivesTheGeneralCases) {
    ASSERT_FALSE(Expected().empty()) << "running " << kScript << " failed";
}

TEST(RuleFamilies, IntersectionPoints) {
    using S = Scene;
    RunCases("intersection", {
        {"probe to the right meets A-B", [](S& s) {
             // The probe from A at (0, 0) reaches the segment from (100, -50) to (100, 50) at
             // (100, 0). Flags 2 and 1 both give that point, 0 and 3 answer 0 and leave D at (7,
             // 7), and 64 is checked against the script.
             s.Make<KSourceDirectIntersectPoint>(7, 7, s.P(0, 0), s.P(100, -50), s.P(100, 50), 2);
         }, -1, 100, 0, nullptr},
        {"probe to the left gives the same point", [](S& s) {
             s.Make<KSourceDirectIntersectPoint>(7, 7, s.P(0, 0), s.P(100, -50), s.P(100, 50), 1);
         }, -1, 100, 0, nullptr},
        {"flag 0 has no probe: D stays", [](S& s) {
             s.Make<KSourceDirectIntersectPoint>(7, 7, s.P(0, 0), s.P(100, -50), s.P(100, 50), 0);
         }, 0, 7, 7, nullptr},
        {"flag 3 has no probe: D stays", [](S& s) {
             s.Make<KSourceDirectIntersectPoint>(7, 7, s.P(0, 0), s.P(100, -50), s.P(100, 50), 3);
         }, 0, 7, 7, nullptr},
        {"probe up-right in general position", [](S& s) {
             s.Make<KSourceDirectIntersectPoint>(0, 0, s.P(10, 20), s.P(100, -50), s.P(130, 60), 64);
         }, -1, 0, 0, "direct_up_right"},
        {"four-point crossing answers 0 all the same", [](S& s) {
             // The diagonals of the square cross at (50, 50). This form places D there yet answers
             // 0.
             s.Make<KSourceIntersectPoint>(0, 0, s.P(0, 0), s.P(100, 100), s.P(0, 100), s.P(100, 0));
         }, 0, 50, 50, nullptr},
        {"line from A through B meets the outline", [](S& s) {
             // The outline is the square from 0 to 100. The line from (50, 50) through (60, 50)
             // runs along +x and meets the right edge at (100, 50).
             auto outline = std::make_unique<KPolygon>();
             outline->m_x = {0, 100, 100, 0};
             outline->m_y = {0, 0, 100, 100};
             s.Make<KSourceIntersectPoint>(0, 0, s.P(50, 50), s.P(60, 50), s.Add(std::move(outline)));
         }, 0, 100, 50, nullptr},
        {"parallel point whose C-E runs parallel to A-B: D stays", [](S& s) {
             // A-B lies along y = 0 and C-E along y = 20, so there is no crossing: the answer is 0
             // and D stays at (3, 4).
             s.Make<KSourceParallelPoint>(3, 4, s.P(0, 0), s.P(100, 0), s.P(0, 10), s.P(0, 20), s.P(50, 20));
         }, 0, 3, 4, nullptr},
        {"parallel through P of a file line against a curve", [](S& s) {
             // File form with the sources line, curve, P. The parallel to y = 0 through P (0, 10)
             // meets the curve's first segment, along x = 50, at (50, 10).
             s.Loaded(std::make_unique<KSourceParallelPoint>(), 0, 0,
                      {s.Add(std::make_unique<KLine>(0, 0, 100, 0)), s.Curve({50, 50, 80}, {-50, 50, 80}), s.P(0, 10)});
         }, 1, 50, 10, nullptr},
        {"parallel through P against something that is no line: D stays", [](S& s) {
             // The second source is a point, not a line or curve, so the rule answers 0.
             s.Loaded(std::make_unique<KSourceParallelPoint>(), 3, 4,
                      {s.Add(std::make_unique<KLine>(0, 0, 100, 0)), s.P(5, 5), s.P(0, 10)});
         }, 0, 3, 4, nullptr},
        {"perpendicular through P in general position", [](S& s) {
             s.Make<KSourceVertIntersectPoint>(0, 0, s.P(0, 0), s.P(100, 30), s.P(20, 40), s.P(-50, 100), s.P(150, -20));
         }, 1, 0, 0, "perpendicular_crossing"},
        {"perpendicular through a point on the curve uses the tangent there", [](S& s) {
             // P (25, -25) lies on the first segment, whose slope is -1, so the perpendicular
             // there is y = x - 50. It meets y = -100 at x = -50.
             s.Make<KSourceVertIntersectPoint>(0, 0, s.Curve({0, 50, 100}, {0, -50, -50}), s.P(25, -25),
                                                s.P(0, -100), s.P(200, -100));
         }, 1, -50, -100, nullptr},
        {"perpendicular parallel to C-E: D stays and 0", [](S& s) {
             // The perpendicular to A-B through P (0, 0) is the line x = 0, and C-E runs along x =
             // 10, so the two never meet.
             s.Make<KSourceVertIntersectPoint>(3, 4, s.P(0, 0), s.P(100, 0), s.P(0, 0), s.P(10, 0), s.P(10, 50));
         }, 0, 3, 4, nullptr},
        {"tangent crossing moves nothing but P", [](S& s) {
             // The tangent of the line y = x meets y = 100 at (100, 100). P itself is moved onto
             // the curve, as checked after the table.
             s.Make<KSourceTangentInsectPoint>(0, 0, s.Curve({0, 100}, {0, 100}), s.P(60, 40), s.P(0, 100), s.P(100, 100));
         }, 1, 100, 100, nullptr},
        {"tangent parallel to C-E: 0 and D stays", [](S& s) {
             // The curve runs along y = 0 and C-E along y = 10, so the answer is 0.
             s.Make<KSourceTangentInsectPoint>(3, 4, s.Curve({0, 100}, {0, 0}), s.P(60, 40), s.P(0, 10), s.P(100, 10));
         }, 0, 3, 4, nullptr},
        {"tangent against a second curve from a file", [](S& s) {
             // File form: the tangent at P's foot on the horizontal curve is y = 0. It meets the
             // second curve, along x = 150, at (150, 0).
             s.Loaded(std::make_unique<KSourceTangentInsectPoint>(), 0, 0,
                      {s.Curve({0, 100}, {0, 0}), s.P(20, 5), s.Curve({150, 150}, {-10, 10})});
         }, 1, 150, 0, nullptr},
        {"parallel at a distance in general position", [](S& s) {
             s.Make<KSourcePrallelIntersect>(0, 0, s.P(0, 0), s.P(100, 30), s.P(40, -60), s.P(70, 50), s.V(12));
         }, 1, 0, 0, "parallel_at_distance"},
        {"parallel at a distance parallel to C-E: 0 and D stays", [](S& s) {
             // A-B and C-E are both horizontal, so the offset line cannot cross C-E.
             s.Make<KSourcePrallelIntersect>(3, 4, s.P(0, 0), s.P(100, 0), s.P(0, 50), s.P(100, 50), s.V(10));
         }, 0, 3, 4, nullptr},
        {"parallel at a distance against a curve", [](S& s) {
             // The expected row puts the line offset by 10 at y = -10. It meets the curve along x
             // = 50 at (50, -10).
             s.Make<KSourcePrallelIntersect>(0, 0, s.P(0, 0), s.P(100, 0), s.Curve({50, 50}, {-50, 50}), s.V(10));
         }, 1, 50, -10, nullptr},
        {"destination that is no point: nothing", [](S& s) {
             // Built by hand so that the destination is a curve. D is never added to the rule, so
             // it must keep (3, 4), and the answer must be 0.
             s.D = s.P(3, 4);
             s.rule = std::make_unique<KSourcePrallelIntersect>();
             s.rule->AddDest(s.Curve({0, 1}, {0, 1}));
             for (KObject* p : {s.P(0, 0), s.P(100, 0), s.P(0, 50), s.P(100, 50)}) s.rule->AddSrc(p);
             s.rule->AddData(s.V(10));
             s.answer = s.rule->Create();
         }, 0, 3, 4, nullptr},
    });

    Scene s;
    KPoint* p = s.P(60, 40);
    // Only the constructor runs, with no Create. It already moves P (60, 40) onto y = x at its
    // foot, (50, 50).
    KSourceTangentInsectPoint tangent(s.P(0, 0), s.Curve({0, 100}, {0, 100}), p, s.P(0, 100),
                                      s.P(100, 100));
    EXPECT_DOUBLE_EQ(p->x, 50);  // P itself is moved onto the curve
    EXPECT_DOUBLE_EQ(p->y, 50);
    KPoint* q = s.P(75, -20);
    // q lies below the horizontal curve. After construction its y still reads -20.
    KSourceVertIntersectPoint vert(s.P(0, 0), s.Curve({0, 100}, {0, 0}), q, s.P(0, 50), s.P(100, 50));
    EXPECT_DOUBLE_EQ(q->y, -20);  // a copy is mapped
    // Built from points, the rule reports a different name than a default-constructed one.
    KSourceIntersectPoint lines(s.P(0, 0), s.P(0, 0), s.P(1, 0), s.P(0, 1), s.P(1, 1));
    EXPECT_EQ(lines.GetSourceName(), "直线交点");
    EXPECT_EQ(KSourceIntersectPoint().GetSourceName(), "交点");
    KSourceParallelPoint parallel(s.P(0, 0), s.P(0, 0), s.P(1, 0), s.P(0, 1), s.P(0, 5), s.P(5, 9));
    // The parallel point answers 0 both to CreateData and to a drag.
    EXPECT_EQ(parallel.CreateData(), 0);
    EXPECT_EQ(parallel.Draging(0, 0), 0);
    KSourcePrallelIntersect accepts(s.P(0, 0), s.P(0, 0), s.P(1, 0), s.P(0, 1), s.P(5, 9), s.V(1));
    // This rule accepts the drag and still holds exactly one destination afterwards.
    EXPECT_EQ(accepts.Draging(3, 3), 1);
    ASSERT_EQ(accepts.GetDestCount(), 1);
}

TEST(RuleFamilies, RotationsDivisionsAndArcs) {
    using S = Scene;
    RunCases("rotation", {
        {"90 degrees about the origin", [](S& s) {
             // The angle is 0 at construction. It becomes 90 through SetUnsignedValue, so Create
             // must run again. In this rule's sense of turning, B (100, 0) about A (0, 0) lands on
             // (0, -100).
             s.Make<KSourceRotatePoint>(0, -100, s.P(0, 0), s.P(100, 0), s.V(0, kDataAngle));
             s.rule->GetAtData(0)->SetUnsignedValue(90);
             s.answer = s.rule->Create();
         }, 1, 0, -100, nullptr},
        {"by an angle in general position", [](S& s) {
             s.Make<KSourceRotatePoint>(0, 0, s.P(10, 5), s.P(90, 35), s.P(90, 35), s.V(37, kDataAngle));
         }, 1, 0, 0, "turn_angle"},
        {"by an arc length", [](S& s) {
             // A plain length value is taken as an arc length along the circle about A.
             s.Make<KSourceRotatePoint>(0, 0, s.P(10, 5), s.P(90, 35), s.P(90, 35), s.V(50));
         }, 1, 0, 0, "turn_arc"},
        {"by a chord length", [](S& s) {
             s.Make<KSourceRotatePoint>(0, 0, s.P(10, 5), s.P(90, 35), s.P(90, 35), s.V(60));
             // Constant data 0 selects how the amount is read. The property check below shows 1.0
             // for an arc length, and 2.0 is used here for a chord, then Create runs again.
             s.rule->GetAtConstData(0)->SetValue(2.0);
             s.answer = s.rule->Create();
         }, 1, 0, 0, "turn_chord"},
        {"a chord longer than the diameter leaves D", [](S& s) {
             // The radius is 10, so the diameter is 20 and a chord of 21 cannot fit. D is reset to
             // (5, 6) because the first Create, run inside Make, read the value as an arc length
             // and may have moved it.
             s.Make<KSourceRotatePoint>(5, 6, s.P(0, 0), s.P(10, 0), s.P(10, 0), s.V(21));
             s.rule->GetAtConstData(0)->SetValue(2.0);
             *s.D = KPoint(5, 6);
             s.answer = s.rule->Create();
         }, 0, 5, 6, nullptr},
        {"the turned ray crosses A-B", [](S& s) {
             // With an A-B segment given, the turned ray is cut by that segment instead of ending
             // at the radius.
             s.Make<KSourceRotatePoint>(0, 0, s.P(10, 5), s.P(90, 35), s.P(0, -80), s.P(120, -20),
                                        s.V(0, kDataAngle));
             s.rule->GetAtData(0)->SetUnsignedValue(37);
             s.answer = s.rule->Create();
         }, 1, 0, 0, "turn_onto_line"},
        {"angle division on A's circle", [](S& s) {
             s.Make<KSourceAnglePartPoint>(0, 0, s.P(0, 0), s.P(100, 20), s.P(-30, 80), s.V(0.3, kDataNumber));
         }, 1, 0, 0, "angle_ratio"},
        {"angle division at a length", [](S& s) {
             s.Make<KSourceAnglePartPoint>(0, 0, s.P(0, 0), s.P(100, 20), s.P(-30, 80), s.V(0.3, kDataNumber), s.V(40));
         }, 1, 0, 0, "angle_length"},
        {"P turned by a ratio of the angle", [](S& s) {
             s.Make<KSourceAnglePartPoint>(0, 0, s.P(0, 0), s.P(100, 20), s.P(-30, 80), s.P(50, -40),
                                           s.V(0.4, kDataNumber));
         }, 1, 0, 0, "angle_turn_ratio"},
        {"P turned by an arc length", [](S& s) {
             s.Make<KSourceAnglePartPoint>(0, 0, s.P(0, 0), s.P(100, 20), s.P(-30, 80), s.P(50, -40), s.V(25));
         }, 1, 0, 0, "angle_turn_arc"},
        {"arms either side of the negative x axis: the short way", [](S& s) {
             // The arms sit 10 either side of the negative x axis. Half the short angle lies on
             // that axis at the arms' length, hypot(100, 10), not on the positive axis.
             s.Make<KSourceAnglePartPoint>(0, 0, s.P(0, 0), s.P(-100, -10), s.P(-100, 10), s.V(0.5, kDataNumber));
         }, 1, -std::hypot(100, 10), 0, nullptr},
        {"arc length with arms along one direction turns forwards", [](S& s) {
             // P (0, -100) has radius 100, and the arc length 100 times pi over 2 is a quarter
             // turn. Turning forwards gives (-100, 0) even though both arms point along +x.
             s.Make<KSourceAnglePartPoint>(0, 0, s.P(0, 0), s.P(100, 0), s.P(50, 0), s.P(0, -100),
                                           s.V(100 * 1.57079632679));
         }, 1, -100, 0, nullptr},
        {"circles crossing on the placed side", [](S& s) {
             // Circles of radius 70 about (0, 0) and 60 about (100, 10) meet twice. D placed at
             // (60, -35) picks the crossing on its side.
             s.Make<KSourceCyclometerPoint>(60, -35, s.P(0, 0), s.P(100, 10), s.V(0), s.V(0));
             s.rule->GetAtData(0)->InitValue(70, 1);
             s.rule->GetAtData(1)->InitValue(60, 1);
             s.answer = s.rule->Create();
         }, 1, 0, 0, "circles_upper"},
        {"circles that miss: 0 and D stays", [](S& s) {
             // The radii 30 and 30 add to less than the centre distance of 100, so the circles
             // never meet.
             s.Make<KSourceCyclometerPoint>(50, -10, s.P(0, 0), s.P(100, 0), s.V(0), s.V(0));
             s.rule->GetAtData(0)->InitValue(30, 1);
             s.rule->GetAtData(1)->InitValue(30, 1);
             s.answer = s.rule->Create();
         }, 0, 50, -10, nullptr},
        {"sector end at B with one spread turns about A", [](S& s) {
             KPoint* b = s.P(100, 0);
             // B is passed twice. A spread of 100 times pi over 2 at radius 100 is a quarter turn,
             // taking (100, 0) to (0, -100).
             s.Make<KSourceSectorPoint>(0, 0, s.P(0, 0), b, b, s.V(0), s.V(100 * 1.57079632679));
         }, 1, 0, -100, nullptr},
        {"half sector halves the spread, k = -1 turns back", [](S& s) {
             KPoint* b = s.P(100, 0);
             // Halving 200 times pi over 2 gives a quarter turn again, and k = -1 turns the other
             // way, to (0, 100).
             s.Make<KSourceHalfSectorPoint>(0, 0, s.P(0, 0), b, b, s.V(0), s.V(200 * 1.57079632679), -1);
         }, 1, 0, 100, nullptr},
    });

    // Switching the amount of a 90-degree turn to an arc length stores r * pi / 2.
    Scene s;
    s.Make<KSourceRotatePoint>(0, -100, s.P(0, 0), s.P(100, 0), s.V(0, kDataAngle));
    // The group is appended to the shared table and removed at the end of this block.
    const int group = Select(*s.rule);
    EXPECT_EQ(Row(group, 1)->GetName(), "数据类型");
    EXPECT_EQ(Row(group, 1)->GetValue(), "角度");
    // The choices, in order, are arc length, chord length and angle.
    EXPECT_EQ(Row(group, 1)->GetItems(), (std::vector<std::string>{"弧长", "弦长", "角度"}));
    // Switching a 90-degree amount to arc length must report a change, store 100 times pi over 2,
    // about 157.08, as a length, and set constant data 0 to 1.0. Create still gives (0, -100).
    Row(group, 1)->SetValue("弧长");
    EXPECT_EQ(s.rule->PropertyChanged(group, 1, -1), 1);
    EXPECT_NEAR(s.rule->GetAtData(0)->GetValue(), 157.08, 0.01);
    EXPECT_EQ(s.rule->GetAtData(0)->GetDataType(), kDataLength);
    EXPECT_EQ(s.rule->GetAtConstData(0)->GetValue(), 1.0);
    EXPECT_EQ(s.rule->Create(), 1);
    EXPECT_NEAR(s.D->x, 0, 1e-3);
    EXPECT_NEAR(s.D->y, -100, 1e-3);
    EXPECT_EQ(Row(group, 1)->GetValue(), "弧长");
    EXPECT_EQ(s.rule->PropertyChanged(group, 1, 0), 0);  // the same choice
    // Removed so that later Select calls again find their own group last.
    KGlobalData::GetSysPropertyTable()->RemoveAtGroup(group);

    // The angle division's list, four points and one value only; a drag
    // records the ratio and replaces a formula.
    Scene a;
    a.Make<KSourceAnglePartPoint>(0, 0, a.P(0, 0), a.P(100, 0), a.P(0, -100), a.P(100, 0),
                                  a.V(0.5, kDataNumber));
    // The ratio is held as the formula text "1/2", which the switch below replaces with a number.
    a.rule->GetAtData(0)->SetData("1/2");
    const int parts = Select(*a.rule);
    EXPECT_EQ(Row(parts, 1)->GetValue(), "比例");
    // With arms (100, 0) and (0, -100) the angle is a quarter turn. Half of it at radius 100 is an
    // arc of 100 times pi over 4, about 78.54, stored as a length.
    Row(parts, 1)->SetValue("长度");
    EXPECT_EQ(a.rule->PropertyChanged(parts, 1, -1), 1);
    EXPECT_NEAR(a.rule->GetAtData(0)->GetValue(), 100 * 0.785398, 1e-3);
    EXPECT_EQ(a.rule->GetAtData(0)->GetDataType(), kDataLength);
    KGlobalData::GetSysPropertyTable()->RemoveAtGroup(parts);
}

TEST(RuleFamilies, DivisionPoints) {
    using S = Scene;
    RunCases("division", {
        {"half way", [](S& s) { s.Make<KSourcePartPoint>(0, 0, s.P(0, 0), s.P(100, 0), s.V(0.5, kDataNumber)); },
         1, 50, 0, nullptr},
        {"half way and 10 on", [](S& s) {
             // The extra length 10 is added after the ratio: 50 + 10 = 60.
             s.Make<KSourcePartPoint>(0, 0, s.P(0, 0), s.P(100, 0), s.V(0.5, kDataNumber), s.V(10));
         }, 1, 60, 0, nullptr},
        {"point, curve, line, point measured as one chain", [](S& s) {
             std::vector<KObject*> chain = {s.P(0, 0), s.Curve({10, 40, 40}, {10, 10, 50}),
                                            s.Add(std::make_unique<KLine>(0, 0, 500, 500)), s.P(80, 50)};
             // The ratio runs over the whole chain measured as one path. The expected point comes
             // from the script.
             s.Make<KSourcePartPoint>(0, 0, chain, s.V(0.6, kDataNumber));
         }, 1, 0, 0, "chain_ratio"},
        {"two sources that are no points: 0 and D stays", [](S& s) {
             // Loaded with a point and a curve, the rule lacks the two points it needs, so it
             // answers 0.
             s.Loaded(std::make_unique<KSourcePartPoint>(), 3, 4, {s.P(0, 0), s.Curve({0, 1}, {0, 1})},
                      {s.V(0.5, kDataNumber)});
         }, 0, 3, 4, nullptr},
        {"outline part whose A is no parent of the outline's rule", [](S& s) {
             // a is a separate point that is not among the outline rule's corners. The rule
             // answers 0 and D keeps (3, 4).
             KPoint* a = s.P(0, 0);
             KPolygon* outline = s.Add(std::make_unique<KPolygon>());
             auto rule = std::make_unique<KOutlineSource>(outline);
             for (KPoint* corner : {s.P(0, 0), s.P(100, 0), s.P(100, 100), s.P(0, 100)}) rule->AddSrc(corner);
             rule->Create();
             s.helpers.push_back(std::move(rule));
             s.Make<KSourceOUTLINEPartPoint>(3, 4, outline, a, s.P(100, 100), 0.5, -1);
         }, 0, 3, 4, nullptr},
    });

    // The shorter and the longer part of a 100 x 100 outline from A at a corner
    // to B half way along the far side; equal parts take the backward one.
    struct Part {
        // bx and by give B, s selects the part, t is the ratio along it, and x and y are where D
        // must land.
        double bx, by, s, t, x, y;
    };
    // With B at (50, 100), the backward path through (0, 100) is 150 long and the forward one 250.
    // Half of 150 gives (0, 75), and half of 250 gives (100, 25). With B at (100, 100) both paths
    // are 200, so s = -1 at 0.5 gives (0, 100) and s = -2 at 0.25 gives (0, 50) on the backward
    // path. s = -3 leaves D at (7, 7).
    const Part parts[] = {{50, 100, -1, 0.5, 0, 75}, {50, 100, -2, 0.5, 100, 25},
                          {100, 100, -1, 0.5, 0, 100}, {100, 100, -2, 0.25, 0, 50},
                          {100, 100, -3, 0.5, 7, 7}};
    for (const Part& part : parts) {
        Scene s;
        KPoint* a = s.P(0, 0);
        KPoint* b = s.P(part.bx, part.by);
        KPolygon* outline = s.Add(std::make_unique<KPolygon>());
        auto rule = std::make_unique<KOutlineSource>(outline);
        for (KPoint* corner : {a, s.P(100, 0), s.P(100, 100), b, s.P(0, 100)}) {
            // When B is at (100, 100) it is left out of the loop. It is then inserted at position
            // 2, ahead of the separate corner point at the same place.
            if (corner != b || part.bx != 100) rule->AddSrc(corner);
        }
        if (part.bx == 100) rule->InsertAtSrc(2, b);
        rule->Create();
        s.helpers.push_back(std::move(rule));
        s.Make<KSourceOUTLINEPartPoint>(7, 7, outline, a, b, part.t, part.s);
        // Only s = -3 answers 0.
        EXPECT_EQ(s.answer, part.s == -3 ? 0 : 1) << part.s;
        EXPECT_NEAR(s.D->x, part.x, 1e-9) << part.bx << " " << part.s;
        EXPECT_NEAR(s.D->y, part.y, 1e-9) << part.bx << " " << part.s;
    }
}

TEST(RuleFamilies, CopiedPoints) {
    using S = Scene;
    RunCases("copy", {
        {"similar point in general position", [](S& s) {
             s.Make<KSourceLikePoint>(0, 0, s.P(30, 40), s.P(0, 0), s.P(100, 0), s.P(10, 10), s.P(60, 90));
         }, 1, 0, 0, "similar"},
        {"similar point over a point-sized reference only moves", [](S& s) {
             // The reference segment has zero length, so P is only moved by (10, 10) - (5, 5),
             // from (30, 40) to (35, 45).
             s.Make<KSourceLikePoint>(0, 0, s.P(30, 40), s.P(5, 5), s.P(5, 5), s.P(10, 10), s.P(60, 90));
         }, 1, 35, 45, nullptr},
        {"mirror through the midline of two segments", [](S& s) {
             s.Make<KSourceSymPoint>(0, 0, s.P(30, 40), s.P(0, 0), s.P(100, 20), s.P(10, 30), s.P(90, 60));
         }, 1, 0, 0, "mirror_midline"},
        {"mirror line of coinciding points leaves D", [](S& s) {
             // A mirror line through coinciding points still answers 1, but D keeps (3, 4).
             s.Make<KSourceSymPoint>(3, 4, s.P(30, 40), s.P(5, 5), s.P(5, 5));
         }, 1, 3, 4, nullptr},
        {"half turn of P about itself", [](S& s) { KPoint* p = s.P(30, 40); s.Make<KSourceMirrorPoint>(0, 0, p, p); },
         1, 30, 40, nullptr},
        {"moved by F to T", [](S& s) { s.Make<KSourceMoveTransPoint>(0, 0, s.P(30, 40), s.P(0, 0), s.P(5, -5)); },
         1, 35, 35, nullptr},
        {"turned by a zero angle stays on P", [](S& s) {
             KPoint* a = s.P(50, 0);
             // Both arm points are the same point a, so the angle is 0 and P's copy stays at (30,
             // 40).
             s.Make<KSourceRotateTransPoint>(0, 0, s.P(30, 40), s.P(0, 0), a, a);
         }, 1, 30, 40, nullptr},
        {"turned by the angle at C", [](S& s) {
             // The angle at (0, 0) from (10, 0) to (0, -10) is a quarter turn, which takes P (100,
             // 0) to (0, -100).
             s.Make<KSourceRotateTransPoint>(0, 0, s.P(100, 0), s.P(0, 0), s.P(10, 0), s.P(0, -10));
         }, 1, 0, -100, nullptr},
        {"moved and turned", [](S& s) {
             s.Make<KSourceCombineTransPoint>(0, 0, s.P(30, 40), s.P(0, 0), s.P(20, 10), s.P(50, 0), s.P(20, 80));
         }, 1, 0, 0, "combined"},
        {"joined placement is the similar point whatever the mode", [](S& s) {
             // The points are given in a different order from the similar-point row, yet mode 3
             // reaches the same script point.
             s.Make<KSourceCOMBINELikePoint>(0, 0, s.P(10, 10), s.P(60, 90), s.P(0, 0), s.P(100, 0), s.P(30, 40), 3);
         }, 1, 0, 0, "similar"},
        {"joined placement without its mode: 0 and D stays", [](S& s) {
             s.Make<KSourceCOMBINELikePoint>(3, 4, s.P(10, 10), s.P(60, 90), s.P(0, 0), s.P(100, 0), s.P(30, 40), 1);
             // Removing all constant data takes away the mode. D is reset, and the rerun must
             // answer 0.
             s.rule->RemoveAllConstData();
             *s.D = KPoint(3, 4);
             s.answer = s.rule->Create();
         }, 0, 3, 4, nullptr},
    });
}

TEST(RuleFamilies, CurveLengthPoints) {
    // type selects the direction in which the curve is extended. expected, when set, names a
    // script point.
    struct LengthCase {
        const char* name;
        bool moveFirst;
        int type;
        double length;
        int want;
        double x, y;
        double tolerance;
        const char* expected;
    };
    // The curve runs from (0, 0) to (100, 0), so its present length is 100. Searched lengths land
    // within about 0.11 of the target. Out-of-reach lengths and unknown types answer 0 and put D
    // on Q.
    const LengthCase cases[] = {
        {"grows forwards to 150", false, 0, 150, 1, 150, 0, 0.11, nullptr},
        {"first point: grows backwards to 150", true, 0, 150, 1, -50, 0, 0.11, nullptr},
        {"the present length ends on Q", false, 0, 100, 1, 100, 0, 1e-9, nullptr},
        {"2000 is out of reach: back on Q", false, 0, 2000, 0, 100, 0, 1e-9, nullptr},
        {"vertical direction", false, 1, 100 + 10, 1, 100, 45.8, 0.2, nullptr},
        {"tangent direction along the last segment", false, 2, 130, 1, 130, 0, 0.11, nullptr},
        {"unknown direction type: back on Q", false, 7, 150, 0, 100, 0, 1e-9, nullptr},
    };
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        KPoint* first = s.P(0, 0);
        KPoint* last = s.P(100, 0);
        // Drawn gives a curve with a curve rule through the given points, unlike Curve below,
        // which cannot be searched.
        KPolyline* curve = s.Drawn({first, last});
        KPoint* q = c.moveFirst ? first : last;
        // D starts 3 off Q in each axis, so a case that ends on Q shows that D was moved there.
        s.D = s.P(q->x + 3, q->y + 3);
        KCurveLengthMovePoint rule(s.D, curve, q, s.V(c.type, kDataGeneric), s.V(c.length));
        EXPECT_EQ(rule.Create(), c.want);
        EXPECT_NEAR(s.D->x, c.x, c.tolerance);
        EXPECT_NEAR(s.D->y, c.y, c.tolerance);
        EXPECT_DOUBLE_EQ(curve->m_x.back(), 100);  // the real curve is not changed
    }

    // A bent curve lengthened horizontally; a vertical end tangent searches
    // along the vertical; a curve without a curve rule cannot be searched.
    Scene s;
    KPolyline* bent = s.Drawn({s.P(0, 0), s.P(60, 0), s.P(100, 40)});
    KPoint* end = s.P(100, 40);
    // Reads x of the curve rule's own third point, a different object from end, at the same place.
    auto& points = static_cast<KCurveSource*>(bent->GetSource())->GetAtPoint(2)->x;
    EXPECT_EQ(points, 100);
    KPoint* q = static_cast<KCurveSource*>(bent->GetSource())->GetAtPoint(2);
    // D is end, so Create moves end.
    s.D = end;
    KCurveLengthMovePoint horizontal(s.D, bent, q, s.V(0, kDataGeneric), s.V(150));
    EXPECT_EQ(horizontal.Create(), 1);
    const auto expected = Expected().find("length_horizontal");
    ASSERT_NE(expected, Expected().end());
    // The script fixes x within 0.15. y stays exactly at the end's height.
    EXPECT_NEAR(end->x, expected->second.first, 0.15);
    EXPECT_NEAR(end->y, expected->second.second, 1e-9);

    KPoint* top = s.P(0, 0);
    KPoint* bottom = s.P(0, 100);
    KPolyline* upright = s.Drawn({top, bottom});
    KPoint* moved = s.P(0, 0);
    // Type 2 follows the last segment, which is vertical, so the search runs along x = 0 to about
    // y = 120.
    KCurveLengthMovePoint tangent(moved, upright, bottom, s.V(2, kDataGeneric), s.V(120));
    EXPECT_EQ(tangent.Create(), 1);
    EXPECT_NEAR(moved->x, 0, 1e-9);
    EXPECT_NEAR(moved->y, 120, 0.11);

    KPolyline* free = s.Curve({0, 100}, {0, 0});
    KPoint* stays = s.P(5, 5);
    // A curve from Curve has no curve rule, so Create answers 0. It still moves stays to Q's x,
    // 100.
    KCurveLengthMovePoint nothing(stays, free, s.P(100, 0), s.V(0, kDataGeneric), s.V(150));
    EXPECT_EQ(nothing.Create(), 0);
    EXPECT_EQ(stays->x, 100);

    // The linked point and its list.
    KPoint* linked = s.P(9, 9);
    KCurveLengthOtherPoint other(linked, s.P(0, 0), s.P(30, 40), s.P(5, 5), s.V(1, kDataGeneric));
    // With mode 1, only y changes, to 45. x keeps 9.
    EXPECT_EQ(other.Create(), 1);
    EXPECT_EQ(linked->x, 9);
    EXPECT_EQ(linked->y, 45);
    // A drag is accepted, and x still keeps 9.
    EXPECT_EQ(other.Draging(4, 4), 1);
    EXPECT_EQ(linked->x, 9);
    const int group = Select(other);
    EXPECT_EQ(Row(group, 1)->GetName(), "联动方式");
    EXPECT_EQ(Row(group, 1)->GetValue(), "竖直联动");
    // Nothing was changed, so the call answers 0. Choosing the third item then stores 2 in data 0.
    EXPECT_EQ(other.PropertyChanged(group, 1, 1), 0);
    Row(group, 1)->SetValue("水平竖直联动");
    EXPECT_EQ(other.PropertyChanged(group, 1, -1), 1);
    EXPECT_EQ(other.GetAtData(0)->GetValue(), 2);
    KGlobalData::GetSysPropertyTable()->RemoveAtGroup(group);
    // The direction row of the length rule shows the tangent choice, which matches type 2.
    // Dragging that rule is refused.
    const int moveGroup = Select(tangent);
    EXPECT_EQ(Row(moveGroup, 1)->GetName(), "定向类型");
    EXPECT_EQ(Row(moveGroup, 1)->GetValue(), "切线定向");
    EXPECT_EQ(tangent.Draging(0, 0), 0);
    KGlobalData::GetSysPropertyTable()->RemoveAtGroup(moveGroup);
}

TEST(RuleFamilies, OffsetCornersAndEnds) {
    using S = Scene;
    RunCases("corner", {
        {"square corner: the offset lines meet outside", [](S& s) {
             // The edges run from (0, 100) to (0, 0) and from (0, 0) to (100, 0). Offset by 10,
             // they become x = -10 and y = -10, which meet at (-10, -10).
             KPoint* corner = s.P(0, 0);
             s.D = s.P(3, 4);
             s.rule = std::make_unique<KPALConerSource>(s.D, s.P(0, 100), nullptr, corner, corner, nullptr,
                                                        s.P(100, 0), s.V(10), nullptr);
             s.answer = s.rule->Create();
         }, 1, -10, -10, nullptr},
        {"collinear edges: the offset end of the first", [](S& s) {
             // Both edges lie on y = 0, so there is no crossing. D takes the offset end of the
             // first edge, (50, -10).
             KPoint* joint = s.P(50, 0);
             s.D = s.P(3, 4);
             s.rule = std::make_unique<KPALConerSource>(s.D, s.P(0, 0), nullptr, joint, joint, nullptr,
                                                        s.P(100, 0), s.V(10), nullptr);
             s.answer = s.rule->Create();
         }, 1, 50, -10, nullptr},
        {"an edge of one point: 0 and D stays", [](S& s) {
             s.D = s.P(3, 4);
             // The first edge is a curve of a single point, so the rule answers 0.
             s.rule = std::make_unique<KPALConerSource>(s.D, nullptr, s.Curve({5}, {5}), nullptr, s.P(0, 0),
                                                        nullptr, s.P(100, 0), s.V(10), nullptr);
             s.answer = s.rule->Create();
         }, 0, 3, 4, nullptr},
        {"curve edges whose offsets cross", [](S& s) {
             s.D = s.P(3, 4);
             // Each curve edge takes its own offset value, -10 and 3, and the expected crossing is
             // (-10, 10).
             s.rule = std::make_unique<KPALConerSource>(s.D, nullptr, s.Curve({-100, 0}, {0, 0}), nullptr,
                                                        nullptr, s.Curve({0, 0}, {0, 100}), nullptr,
                                                        s.V(-10), s.V(3));
             s.answer = s.rule->Create();
         }, 1, -10, 10, nullptr},
        {"end point against the line x = 100", [](S& s) {
             // A-B offset by 10 gives the line y = -10, which meets x = 100 at (100, -10).
             s.Make<KPointCurvePARInsect>(0, 0, s.P(0, 0), s.P(100, 0), s.P(0, 0), s.V(10), s.P(100, -50), s.P(100, 50));
         }, 1, 100, -10, nullptr},
        {"end point in general position", [](S& s) {
             s.Make<KPointCurvePARInsect>(0, 0, s.P(0, 0), s.P(100, 30), s.P(10, 3), s.V(15), s.P(120, -80), s.P(140, 60));
         }, 1, 0, 0, "offset_end"},
        {"shifted tangent of a curve against a curve", [](S& s) {
             // The tangent of the horizontal curve near (30, 9), shifted by 5, gives the line y =
             // -5. It meets the curve along x = 80 at (80, -5).
             s.Make<KPointCurvePARInsect>(0, 0, s.Curve({0, 100}, {0, 0}), s.P(30, 9), s.V(5),
                                          s.Curve({80, 80}, {-50, 50}));
         }, 1, 80, -5, nullptr},
        {"shifted line that misses the curve leaves D", [](S& s) {
             // The curve along x = 80 spans only y from 10 to 50, so the shifted line misses it.
             // The answer is still 1, but D stays.
             s.Make<KPointCurvePARInsect>(3, 4, s.P(0, 0), s.P(100, 0), s.P(0, 0), s.V(5),
                                          s.Curve({80, 80}, {10, 50}));
         }, 1, 3, 4, nullptr},
        {"shifted line parallel to C-E leaves D", [](S& s) {
             // The shifted line runs parallel to C-E. The answer is 1, and D stays.
             s.Make<KPointCurvePARInsect>(3, 4, s.P(0, 0), s.P(100, 0), s.P(0, 0), s.V(5), s.P(0, 50), s.P(100, 50));
         }, 1, 3, 4, nullptr},
    });
}

// Every rule of these families, in each form, saved through the tables and
// loaded through the chained factory, comes back whole and recomputes to the
// same places; saving again gives the same bytes.
TEST(RuleFamilies, RoundTripThroughTheTablesAndTheChainedFactory) {
    // The rule ids of these families. Rules with other ids in the tables are skipped for the
    // detailed checks, but still line up by index.
    const std::set<long> ours = {23, 27, 28, 35, 36, 37, 38, 39, 40, 47, 49, 50,
                                 54, 55, 56, 59, 62, 63, 66, 67, 70, 71, 72, 86};
    KLibraryTables library;
    KLibraryTables::CreateAll(library.GetTables());
    KLibraryTables::CreateAll(library.GetTables());
    const std::string bytes = library.Bytes();

    KChainNameSpace factory;
    factory.AddNameSpace(std::make_unique<KSNameSpace>());
    KFile in(bytes);
    KReadData data;
    KTableFile::Tables loaded;
    // The same load path as the library test, through the chain holding the library factory.
    ASSERT_TRUE(KTableFile::Load(&in, factory, data, loaded));
    const auto& before = library.GetTables();
    ASSERT_EQ(loaded.rules.size(), before.rules.size());
    std::set<long> seen;
    for (size_t i = 0; i < loaded.rules.size(); ++i) {
        const KSource& was = *before.rules[i];
        const KSource& is = *loaded.rules[i];
        // The ASSERT runs for every index, skipped ids included, so the order of all rules is
        // checked.
        ASSERT_EQ(is.GetSourceID(), was.GetSourceID());
        if (ours.count(is.GetSourceID()) == 0) {
            continue;
        }
        seen.insert(is.GetSourceID());
        SCOPED_TRACE(is.GetSourceID());
        EXPECT_EQ(is.GetSourceName(), was.GetSourceName());
        EXPECT_EQ(is.GetDestCount(), was.GetDestCount());
        EXPECT_EQ(is.GetSrcCount(), was.GetSrcCount());
        EXPECT_EQ(is.GetExtraSrcCount(), was.GetExtraSrcCount());
        EXPECT_EQ(is.GetDataCount(), was.GetDataCount());
        ASSERT_EQ(is.GetConstDataCount(), was.GetConstDataCount());
        for (int k = 0; k < is.GetConstDataCount(); ++k) {
            EXPECT_EQ(is.GetAtConstData(k)->GetValue(), was.GetAtConstData(k)->GetValue());
        }
    }
    // Every id of these families must occur in the tables at least once.
    EXPECT_EQ(seen, ours);

    KLibraryTables::CreateAll(loaded);
    for (size_t i = 0; i < loaded.rules.size(); ++i) {
        const auto* was = dynamic_cast<const KPoint*>(before.rules[i]->GetAtDest(0));
        const auto* is = dynamic_cast<const KPoint*>(loaded.rules[i]->GetAtDest(0));
        // Only rules whose first destination is a point on both sides are compared, and the
        // comparison is exact.
        if (was && is) {
            EXPECT_EQ(is->x, was->x) << loaded.rules[i]->GetSourceID();
            EXPECT_EQ(is->y, was->y) << loaded.rules[i]->GetSourceID();
        }
    }
    KFile again;
    // Here the reader's own data is saved directly, not collected from the loaded tables. It must
    // still give the original bytes.
    KTableFile::Save(&again, data);
    EXPECT_EQ(again.Bytes(), bytes);
}

// One rule of each family with its construction lines, for a person to look at.
TEST(RuleFamilies, ConstructionLinesOfEachFamily) {
    Scene s;
    std::vector<std::unique_ptr<KSource>> rules;
    // Only the curve-length rule is created below. The other rules are drawn as they stand after
    // construction.
    rules.push_back(std::make_unique<KSourceDirectIntersectPoint>(s.P(0, 0), s.P(20, 40), s.P(90, 10),
                                                                  s.P(90, 70), 2));
    rules.push_back(std::make_unique<KSourceRotatePoint>(s.P(0, 0), s.P(140, 40), s.P(180, 40),
                                                         s.P(180, 40), s.V(60, kDataAngle)));
    rules.push_back(std::make_unique<KSourcePartPoint>(s.P(0, 0), s.P(20, 100), s.P(90, 130),
                                                       s.V(0.4, kDataNumber), s.V(10)));
    rules.push_back(std::make_unique<KSourceSymPoint>(s.P(0, 0), s.P(120, 90), s.P(150, 80),
                                                      s.P(160, 140)));
    KPoint* last = s.P(60, 180);
    KPoint* moved = s.P(0, 0);
    auto length = std::make_unique<KCurveLengthMovePoint>(
        moved, s.Drawn({s.P(10, 160), s.P(40, 190), last}), last, s.V(0, kDataGeneric), s.V(80));
    length->Create();
    rules.push_back(std::move(length));
    rules.push_back(std::make_unique<KPointCurvePARInsect>(s.P(0, 0), s.P(110, 170), s.P(150, 185),
                                                           s.P(110, 170), s.V(10), s.P(180, 150),
                                                           s.P(185, 195)));
    KSurface surface(200, 200);
    // Draws every rule with its construction lines into the 200 by 200 surface.
    rulescene::DrawSelected(surface, rules);
    EXPECT_TRUE(surface.SavePng((TestOutputDir() / "rule_families_construction_lines.png").string()));
    // More than 200 pixels of pure red are required, so a blank or unselected drawing fails.
    EXPECT_GT(rulescene::CountColor(surface, KRgb(255, 0, 0)), 200);
    // The curve rule's sought point lies where the trial curve is 80 long.
    EXPECT_GT(moved->x, last->x);
}

}  // namespace
