/*
 * Checks the dart rules. They reflect across a dart's second leg to place a dart point, a
 * corrected B or end point, or an offset extension point on a seam line or curve. The first four
 * points are the legs, S0 to S1 and S2 to S3. Rows with fixed numbers cover the symmetric,
 * parallel-leg and failing cases, while rows with keys compare slanted darts with points the
 * script prints.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/model/geometry/kline.h"
#include "rules/dart/kcurvepleatevertpointsource.h"
#include "rules/dart/ksourcepleatecbpoint.h"
#include "rules/dart/ksourcepleatecepoint.h"
#include "rules/dart/ksourcepleatepoint.h"
#include "rules/dart/ksourcepleatevertpoint.h"
#include "rules/tests/krulescene.h"

namespace {

using rulescene::Row;
using rulescene::Scene;

// The legs of the slanted dart the script also uses.
struct Legs {
    // S0 to S1 and S2 to S3 are the two legs.
    KPoint* s[4];
    explicit Legs(Scene& s_) : s{s_.P(0, 0), s_.P(55, 120), s_.P(110, 10), s_.P(50, 115)} {}
};

// A symmetric dart with its apex at (50, 100).
struct Symmetric {
    KPoint* s[4];
    // S1 and S3 are separate points that sit at the same apex.
    explicit Symmetric(Scene& s_) : s{s_.P(0, 0), s_.P(50, 100), s_.P(100, 0), s_.P(50, 100)} {}
};

TEST(DartRules, ReflectAcrossTheSecondLeg) {
    const auto script = rulescene::ScriptPoints(__FILE__, "curve_rule_points.py");
    const std::vector<Row> rows = {
        {"dart point on a straight seam lies on the bisector",
         [](Scene& s) {
             Symmetric l(s);
             // Reflecting the seam y = 0 across the second leg, from (100, 0) to (50, 100), maps
             // (200, 0) to (40, -80). That line meets the bisector x = 50 at y = -200/3 ≈ -66.67.
             s.Make<KSourcePleatePoint>(0, 0, l.s[0], l.s[1], l.s[2], l.s[3], s.P(100, 0), s.P(200, 0));
         },
         nullptr, 1, 50, -200.0 / 3, nullptr},
        {"dart point whose curve is missed falls on the apex",
         [](Scene& s) {
             Symmetric l(s);
             // The seam curve lies far from the dart, so D falls on the apex (50, 100).
             s.Make<KSourcePleatePoint>(0, 0, l.s[0], l.s[1], l.s[2], l.s[3],
                                        s.Curve({{500, 500}, {600, 500}}));
         },
         nullptr, 1, 50, 100, nullptr},
        {"dart point with parallel legs meets the midline",
         [](Scene& s) {
             // The seam through (40, 0) and (80, 50), reflected across the leg x = 40, runs
             // through (0, 50) and meets the midline x = 20 at y = 25.
             s.Make<KSourcePleatePoint>(9, 9, s.P(0, 0), s.P(0, 100), s.P(40, 0), s.P(40, 100),
                                        s.P(40, 0), s.P(80, 50));
         },
         nullptr, 1, 20, 25, nullptr},
        {"dart point accepts a drag and stays",
         [](Scene& s) {
             Symmetric l(s);
             // Draging alone answers 1 and places D at the same point Create gives for this dart.
             s.Make<KSourcePleatePoint>(0, 0, l.s[0], l.s[1], l.s[2], l.s[3], s.P(100, 0), s.P(200, 0));
         },
         [](Scene& s) { return s.rule->Draging(5, 5); }, 1, 50, -200.0 / 3, nullptr},
        {"dart point with a line where a point belongs computes nothing",
         [](Scene& s) {
             Symmetric l(s);
             s.Make<KSourcePleatePoint>(3, 4, l.s[0], l.s[1], l.s[2], l.s[3], s.P(100, 0), s.P(200, 0));
             s.D->x = 3, s.D->y = 4;
             // Source 4 becomes a line where a point belongs, so Create answers 0 and D stays at
             // (3, 4).
             s.objects.push_back(std::make_unique<KLine>(0, 0, 1, 1));
             s.rule->SetAtSrc(4, s.objects.back().get());
         },
         nullptr, 0, 3, 4, nullptr},
        {"corrected B point on a seam parallel to the mirrored leg is S0",
         [](Scene& s) {
             Symmetric l(s);
             // The row expects D on S0 (0, 0), with answer 1.
             s.Make<KSourcePleateCBPoint>(7, 7, l.s[0], l.s[1], l.s[2], l.s[3], s.P(50, 0),
                                          s.P(0, -10), s.P(100, -10));
         },
         nullptr, 1, 0, 0, nullptr},
        {"corrected B point of parallel legs is S0",
         [](Scene& s) {
             // With parallel legs at x = 3 and x = 40, D falls on S0 (3, 0).
             s.Make<KSourcePleateCBPoint>(7, 7, s.P(3, 0), s.P(3, 100), s.P(40, 0), s.P(40, 100),
                                          s.P(20, 0), s.P(0, -10), s.P(100, -10));
         },
         nullptr, 1, 3, 0, nullptr},
        {"corrected end point of parallel legs is S0",
         [](Scene& s) {
             // The end point of parallel legs also falls on S0 (3, 0).
             s.Make<KSourcePleateCEPoint>(7, 7, s.P(3, 0), s.P(3, 100), s.P(40, 0), s.P(40, 100),
                                          s.P(20, 0), s.P(30, 0), s.P(0, -10), s.P(100, -10));
         },
         nullptr, 1, 3, 0, nullptr},
        {"offset extension point on a parallel line is the offset point",
         [](Scene& s) {
             // Expects (50, -10), the offset of 10 from (50, 0).
             s.Make<KSourcePleateVertPoint>(0, 0, s.P(0, 50), s.P(50, 60), s.P(0, 0), s.P(100, 0),
                                            s.P(50, 0), s.P(0, -20), s.V(10));
         },
         nullptr, 1, 50, -10, nullptr},
        {"offset extension point on a curve of one point answers 0",
         [](Scene& s) {
             // A curve of one point gives nothing to extend to: answer 0, with D at (4, 4).
             s.Make<KCurvePleateVertPointSource>(4, 4, s.Curve({{0, 50}}), s.P(0, 0), s.P(100, 0),
                                                 s.P(50, 0), s.P(0, -20), s.V(10));
         },
         nullptr, 0, 4, 4, nullptr},
        {"offset extension point with a source short computes nothing",
         [](Scene& s) {
             s.Make<KCurvePleateVertPointSource>(4, 4, s.Curve({{0, 50}, {100, 50}}), s.P(0, 0),
                                                 s.P(100, 0), s.P(50, 0), s.P(0, -20), s.V(10));
             s.D->x = 4, s.D->y = 4;
             // Dropping source 4 leaves the rule one source short: answer 0, with D unmoved.
             s.rule->RemoveAtSrc(4);
         },
         nullptr, 0, 4, 4, nullptr},
        {"line offset extension point with five sources computes nothing",
         [](Scene& s) {
             s.Make<KSourcePleateVertPoint>(4, 4, s.P(0, 50), s.P(50, 60), s.P(0, 0), s.P(100, 0),
                                            s.P(50, 0), s.P(0, -20), s.V(10));
             s.D->x = 4, s.D->y = 4;
             // Dropping source 5 leaves five sources: answer 0, with D unmoved.
             s.rule->RemoveAtSrc(5);
         },
         nullptr, 0, 4, 4, nullptr},
        {"slanted dart point on a straight seam",
         [](Scene& s) {
             Legs l(s);
             s.Make<KSourcePleatePoint>(0, 0, l.s[0], l.s[1], l.s[2], l.s[3], s.P(110, 10), s.P(210, -20));
         },
         nullptr, 1, 0, 0, "dart_six"},
        {"slanted dart point on a curve",
         [](Scene& s) {
             Legs l(s);
             s.Make<KSourcePleatePoint>(0, 0, l.s[0], l.s[1], l.s[2], l.s[3],
                                        s.Curve({{120, 120}, {150, 40}, {200, -20}}));
         },
         nullptr, 1, 0, 0, "dart_curve"},
        {"slanted corrected B point",
         [](Scene& s) {
             Legs l(s);
             s.Make<KSourcePleateCBPoint>(0, 0, l.s[0], l.s[1], l.s[2], l.s[3], s.P(20, 50),
                                          s.P(-40, -10), s.P(60, -30));
         },
         nullptr, 1, 0, 0, "dart_cb"},
        {"slanted corrected end point",
         [](Scene& s) {
             Legs l(s);
             s.Make<KSourcePleateCEPoint>(0, 0, l.s[0], l.s[1], l.s[2], l.s[3], s.P(30, 20),
                                          s.P(90, 30), s.P(0, -20), s.P(140, -5));
         },
         nullptr, 1, 0, 0, "dart_ce"},
        {"slanted offset extension point on a line",
         [](Scene& s) {
             s.Make<KSourcePleateVertPoint>(0, 0, s.P(0, 100), s.P(200, 130), s.P(0, 0),
                                            s.P(100, 30), s.P(50, 20), s.P(20, 200), s.V(15));
         },
         nullptr, 1, 0, 0, "dart_vert_line"},
        {"slanted offset extension point on a zig-zag curve",
         [](Scene& s) {
             // A five-corner zig-zag seam; the script picks the point.
             s.Make<KCurvePleateVertPointSource>(
                 0, 0, s.Curve({{-20, 60}, {40, 20}, {90, 70}, {150, 10}, {220, 60}}), s.P(0, 0),
                 s.P(100, 30), s.P(50, 20), s.P(20, 200), s.V(15));
         },
         nullptr, 1, 0, 0, "dart_vert_curve"},
    };
    // Runs each row in a fresh Scene.
    rulescene::RunRows(rows, script);
}

}  // namespace
