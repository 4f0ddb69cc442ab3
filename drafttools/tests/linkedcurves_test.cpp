// Linked curve copies: reuse of earlier results, the rules each copy point
// gets, links, and the copies' places against a plain-math computation.
#include <gtest/gtest.h>

#include <functional>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "core/model/rules/kcurvefreepointsource.h"
#include "core/model/rules/kcurvesource.h"
#include "curve_scene.h"
#include "drafttools/curves/klinkedcurves.h"
#include "rules/copy/ksourcemirrorpoint.h"
#include "rules/copy/ksourcesympoint.h"

namespace {

using LinkedCurvesTest = CurveScene;

// Mirroring the same master about the same centre twice: the second call finds the mirrored points
// the first call made for the master's points 0, 2 and 4 and reuses them, so only copies of points
// 1 and 3 are created anew, each with one rule of its own.
TEST_F(LinkedCurvesTest, SecondMirrorReusesEveryEndAndKeyPoint) {
    KPolyline* master = Master();
    KPoint* centre = Key(200, 50);
    // The first copy is added to the design before the second is made, so its points and rules are
    // there for the second call to find.
    KPolyline* first = CreateMirrorCurve(data, design, master, centre).AddTo(design);
    const int points = data->GetPointCount();
    const int rules = data->GetSourceCount();

    // The second copy is never added, so the counts below measure only what creating it put into
    // data.
    KNewCurve second = CreateMirrorCurve(data, design, master, centre);
    // Only the two free points are new, each with its free-point rule.
    EXPECT_EQ(data->GetPointCount(), points + 2);
    EXPECT_EQ(data->GetSourceCount(), rules + 2);
    const std::vector<KPoint*> a = PointsOf(first);
    const std::vector<KPoint*> b = PointsOf(second.get());
    // In Master the points run k0, f1, k2, f3, k4, so indices 0, 2 and 4 are shared key points;
    // one rule each shows that reuse added no duplicate rule.
    for (int i : {0, 2, 4}) {
        EXPECT_EQ(a[i], b[i]) << i;
        EXPECT_EQ(RulesMaking(b[i]), 1) << i;
    }
    for (int i : {1, 3}) {
        EXPECT_NE(a[i], b[i]) << i;
    }
    EXPECT_EQ(RuleOf(second.get())->GetCurveType(), kCurveMirrorPoint);
    EXPECT_EQ(RuleOf(second.get())->GetLinkCurve(), master);
}

// Symmetric-point lookup treats the line as unordered: a point whose rule reflects k0 over (l2,
// l1) is found when asked for (l1, l2) too, while a mirror-point lookup about l1 alone does not
// match it.
TEST_F(LinkedCurvesTest, SymmetricPointWithReversedLineIsReusedWithItsRule) {
    KPolyline* master = Master();
    KPoint* l1 = Key(0, 100);
    KPoint* l2 = Key(150, 90);
    // The earlier point and its rule are added by hand, standing for the result of a previous
    // symmetric copy.
    auto* earlier = new KPoint(0, 200);
    design->AddPoint(earlier);
    auto* earlierRule = new KSourceSymPoint(earlier, k0, l2, l1);
    design->AddSource(earlierRule);
    EXPECT_EQ(FindSymPoint(data, k0, l1, l2), earlier);
    EXPECT_EQ(FindSymPoint(data, k0, l2, l1), earlier);
    EXPECT_EQ(FindMirrorPoint(data, k0, l1), nullptr);

    // The copy takes the earlier point for k0 and leaves its rule in place; the other key copies
    // get new sym-point rules.
    KNewCurve copy = CreateSymCurve(data, design, master, l1, l2);
    const std::vector<KPoint*> points = PointsOf(copy.get());
    EXPECT_EQ(points[0], earlier);
    EXPECT_EQ(earlier->GetSource(), earlierRule);
    EXPECT_EQ(RulesMaking(earlier), 1);
    for (int i : {2, 4}) {
        ASSERT_NE(points[i]->GetSource(), nullptr);
        EXPECT_EQ(points[i]->GetSource()->GetSourceID(), KSourceSymPoint::kSourceID);
        EXPECT_EQ(RulesMaking(points[i]), 1);
    }
}

// The master's free point f is bound to a and c and skips the middle key b; its copy must be bound
// to the copy's neighbouring keys 0 and 2 instead, and must be hidden even though f was made
// visible.
TEST_F(LinkedCurvesTest, FreePointsAreHiddenAndBoundBetweenTheCopysKeyPoints) {
    // The master's free point is bound to the two ends, past the middle key.
    KPoint* a = Key(0, 0);
    KPoint* b = Key(60, 0);
    KPoint* c = Key(120, 0);
    KPoint* f = Free(30, -10, a, c);
    f->SetVisible(1);
    KPolyline* master = Curve({a, f, b, c}, {0, -1, -1, 0});
    KPoint* from = Key(0, 0);
    KPoint* to = Key(10, 300);
    KNewCurve copy = CreateMoveTransCurve(data, design, master, from, to);
    const std::vector<KPoint*> points = PointsOf(copy.get());
    const auto* free = dynamic_cast<KCurveFreePointSource*>(points[1]->GetSource());
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(points[1]->GetVisible(), 0);
    EXPECT_EQ(free->GetAtSrc(0), points[0]);
    EXPECT_EQ(free->GetAtSrc(1), points[2]);
    // Key rules come before the free-point rules, each in curve order.
    EXPECT_LT(data->FindSource(points[3]->GetSource()), data->FindSource(free));
    EXPECT_LT(data->FindSource(points[0]->GetSource()), data->FindSource(points[2]->GetSource()));
}

// Every creation function keeps the master's per-point types and records the master as its link;
// in these cases, the variants given a start and an end point on the master record 3 extra
// sources, the others 1.
TEST_F(LinkedCurvesTest, EveryVariantCopiesTheTypesAndSetsItsCurveTypeAndLink) {
    KPolyline* master = Master();
    KPoint* p = Key(10, 80);
    KPoint* q = Key(90, 120);
    KPoint* r = Key(-40, 60);
    KPoint* s = Key(30, -50);
    struct Case {
        const char* name;
        std::function<KNewCurve()> make;
        EnumCurveType type;
        int links;
    };
    const Case cases[] = {
        {"mirror", [&] { return CreateMirrorCurve(data, design, master, p); }, kCurveMirrorPoint,
         1},
        {"mirror part", [&] { return CreateMirrorCurve(data, design, master, p, k0, k2); },
         kCurveMirrorPoint, 3},
        {"sym", [&] { return CreateSymCurve(data, design, master, p, q, k0); },
         kCurveMirrorLine, 1},
        {"sym2", [&] { return CreateSymCurve2(design, master, p, q, r, s, k0, k4); },
         kCurveMirrorSixPoint, 3},
        {"like", [&] { return CreateLikeCurve(design, master, p, q, r, s); }, kCurveCarried, 1},
        {"like head only", [&] { return CreateLikeCurve(design, master, p, q, r, s, k0); },
         kCurveCarried, 1},
        {"move", [&] { return CreateMoveTransCurve(data, design, master, p, q); }, kCurveMoved,
         1},
        {"rotate", [&] { return CreateRotateTransCurve(data, design, master, p, q, r); },
         kCurveRotated, 1},
        {"combine", [&] { return CreateCombineTransCurve(data, design, master, p, q, r, s); },
         kCurveMovedRotated, 1},
        {"link copy", [&] { return CreateLinkCopyCurve(design, master); }, kCurveWholeCopy, 1},
        {"part copy", [&] { return CreatePartLinkCopyCurve(design, master, k0, k2); },
         kCurvePartCopy, 3},
    };
    // The master's own rule is the reference for the point count and types.
    const KCurveSource* original = RuleOf(master);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KNewCurve copy = c.make();
        const KCurveSource* rule = copy.rule.get();
        ASSERT_EQ(rule->GetPointSize(), original->GetPointSize());
        for (int i = 0; i < rule->GetPointSize(); ++i) {
            EXPECT_EQ(rule->GetAtType(i), original->GetAtType(i)) << i;
        }
        EXPECT_EQ(rule->GetCurveType(), c.type);
        EXPECT_EQ(rule->GetLinkCurve(), master);
        EXPECT_EQ(rule->GetExtraSrcCount(), c.links);
        EXPECT_GE(copy.get()->m_x.size(), 2u);
        // Each copy is added after its checks, so later cases run with earlier copies already in
        // the design and may reuse their points.
        copy.AddTo(design);
    }
}

// A link copy reuses the master's key points directly; with no free points to copy it makes
// nothing new and lists exactly the master's points.
TEST_F(LinkedCurvesTest, LinkCopyOfACurveWithoutFreePointsAddsNothing) {
    KPoint* a = Key(0, 0);
    KPoint* b = Key(50, 20);
    KPoint* c = Key(100, 0);
    KPolyline* master = Curve({a, b, c}, {0, -1, 0});
    const int points = data->GetPointCount();
    const int rules = data->GetSourceCount();
    KNewCurve copy = CreateLinkCopyCurve(design, master);
    EXPECT_EQ(data->GetPointCount(), points);
    EXPECT_EQ(data->GetSourceCount(), rules);
    EXPECT_EQ(PointsOf(copy.get()), PointsOf(master));
}

// The first point is replaced only when the given end is k0; the last key k4, the middle key k2
// and nullptr all replace the last point, index 4. Each result is a plain curve with no extra
// sources, and no point is added to data.
TEST_F(LinkedCurvesTest, NewEndReplacesTheFirstOnlyWhenItIsTheFirstPoint) {
    KPolyline* master = Master();
    KPoint* other = Key(-20, -20);
    const int points = data->GetPointCount();
    struct Case {
        KPoint* end;
        int replaced;
    };
    for (const Case& c : {Case{k0, 0}, Case{k4, 4}, Case{k2, 4}, Case{nullptr, 4}}) {
        KNewCurve made = CreateCurveWithNewEnd(master, c.end, other);
        std::vector<KPoint*> expected = PointsOf(master);
        expected[c.replaced] = other;
        EXPECT_EQ(PointsOf(made.get()), expected) << c.replaced;
        EXPECT_EQ(made.rule->GetCurveType(), kCurvePlain);
        EXPECT_EQ(made.rule->GetExtraSrcCount(), 0);
    }
    EXPECT_EQ(data->GetPointCount(), points);
}

// The two lists pair master points with targets: k0 goes to mapped, while k2 goes to nullptr and
// so gets a new point.
TEST_F(LinkedCurvesTest, ParamCopyTakesMappedPointsAndBindsTheRest) {
    KPolyline* master = Master();
    auto* mapped = new KPoint(500, 500);  // a point without rule, in no frame yet
    design->AddPoint(mapped);
    const int points = data->GetPointCount();
    KNewCurve copy = CreateParamCopyCurve(design, master, {k2, k0}, {nullptr, mapped});
    const std::vector<KPoint*> made = PointsOf(copy.get());
    EXPECT_EQ(made[0], mapped);
    // k2 maps to nothing: new, like k4 and the two free points.
    EXPECT_EQ(data->GetPointCount(), points + 4);
    for (int i : {0, 2, 4}) {
        ASSERT_NE(made[i]->GetSource(), nullptr);
        EXPECT_EQ(made[i]->GetSource()->GetSourceID(), KBParamPointSource::kSourceID);
    }
    // The new copy of k2 lies at x 60.
    EXPECT_EQ(made[2]->x, 60);
    EXPECT_EQ(made[1]->GetSource()->GetSourceID(), KCurveFreePointSource::kSourceID);
    EXPECT_EQ(copy.rule->GetCurveType(), kCurvePlain);
    EXPECT_EQ(copy.rule->GetExtraSrcCount(), 0);
    // FindMappedPoint finds k0 at index 1 of the first list; in the first call the second list has
    // no index 1 and nullptr comes back, and in the second call the entry at index 1, k2, comes
    // back.
    EXPECT_EQ(FindMappedPoint({k2, k0, k0}, {k4}, k0), nullptr);
    EXPECT_EQ(FindMappedPoint({k2, k0}, {k4, k2}, k0), k2);

    // The copy carries the master's span k0..k4 onto k0..k2; the expected x values show the new
    // points' places.
    KNewCurve carried = CreateParamCopyCurve2(design, master, k0, k4, k0, k2, {}, {});
    EXPECT_DOUBLE_EQ(PointsOf(carried.get())[4]->x, 60);
    EXPECT_DOUBLE_EQ(PointsOf(carried.get())[2]->x, 30);
}

// GetNeighbourKeyPoints gives the indices of the nearest key points before and after a point, with
// -1 where there is none: free point 1 lies between keys 0 and 2, the first point has no previous
// key and the last has no next.
TEST_F(LinkedCurvesTest, NeighbourKeysAndAFreePointWithoutKeyBeforeIt) {
    KPolyline* master = Master();
    int previous = 0;
    int next = 0;
    GetNeighbourKeyPoints(master, 1, previous, next);
    EXPECT_EQ(previous, 0);
    EXPECT_EQ(next, 2);
    GetNeighbourKeyPoints(master, 0, previous, next);
    EXPECT_EQ(previous, -1);
    GetNeighbourKeyPoints(master, 4, previous, next);
    EXPECT_EQ(next, -1);

    // A damaged curve: its first two points are free points.
    KPoint* a = Key(0, 0);
    KPoint* b = Key(100, 0);
    KPolyline* damaged = Curve({Free(0, 5, a, b), Free(50, 10, a, b), b}, {0, -1, 0});
    // Point 0 of the damaged curve is free, so free point 1 has no key before it; the mirror copy
    // must still bind it to the copy's points 0 and 2.
    GetNeighbourKeyPoints(damaged, 1, previous, next);
    EXPECT_EQ(previous, -1);
    KNewCurve copy = CreateMirrorCurve(data, design, damaged, Key(0, 100));
    const std::vector<KPoint*> made = PointsOf(copy.get());
    const KSource* free = made[1]->GetSource();
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->GetAtSrc(0), made[0]);
    EXPECT_EQ(free->GetAtSrc(1), made[2]);
}

// Writes each point as "x y " using the classic locale and 17 significant digits, so the script
// reads '.' decimals and the exact doubles whatever the global locale is; the trailing spaces let
// strings be joined directly.
std::string Numbers(std::initializer_list<const KPoint*> points) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(17);
    for (const KPoint* p : points) {
        out << p->x << ' ' << p->y << ' ';
    }
    return out.str();
}

// Each variant's copy is checked against curve_copies.py, which is given the variant name, the
// count of reference numbers (two per reference point), the reference coordinates and then the
// master's five points.
TEST_F(LinkedCurvesTest, CopiesLieWherePlainMathPutsThem) {
    // Far from the origin and turned, so no term can hide.
    KPolyline* master = Master(40000, -25000);
    KPoint* p = Key(40210, -24930);
    KPoint* q = Key(40330, -25170);
    KPoint* r = Key(39870, -24890);
    KPoint* s = Key(40090, -25260);
    struct Case {
        const char* variant;
        std::string refs;
        int refCount;
        std::function<KNewCurve()> make;
    };
    const Case cases[] = {
        {"mirror", Numbers({p}), 2, [&] { return CreateMirrorCurve(data, design, master, p); }},
        {"sym", Numbers({p, q}), 4, [&] { return CreateSymCurve(data, design, master, p, q); }},
        {"sym2", Numbers({p, q, r, s}), 8,
         [&] { return CreateSymCurve2(design, master, p, q, r, s); }},
        {"like", Numbers({p, q, r, s}), 8,
         [&] { return CreateLikeCurve(design, master, p, q, r, s); }},
        {"move", Numbers({p, q}), 4,
         [&] { return CreateMoveTransCurve(data, design, master, p, q); }},
        {"rotate", Numbers({p, q, r}), 6,
         [&] { return CreateRotateTransCurve(data, design, master, p, q, r); }},
        {"combine", Numbers({p, q, r, s}), 8,
         [&] { return CreateCombineTransCurve(data, design, master, p, q, r, s); }},
    };
    const std::string masterPoints = Numbers({k0, f1, k2, f3, k4});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        const std::string printed =
            RunScript(__FILE__, "curve_copies.py",
                      std::string(c.variant) + " " + std::to_string(c.refCount) + " " + c.refs +
                          masterPoints);
        // Empty output is taken to mean the script could not run; GTEST_SKIP ends the whole test
        // here.
        if (printed.empty()) {
            GTEST_SKIP() << "python3 cannot run here";
        }
        std::istringstream in(printed);
        in.imbue(std::locale::classic());
        // Copies are added to the design so the rule recomputation at the end covers them all.
        KPolyline* copy = c.make().AddTo(design);
        const std::vector<KPoint*> points = PointsOf(copy);
        for (size_t i = 0; i < points.size(); ++i) {
            double x = 0;
            double y = 0;
            // The script prints one x y pair per copy point in curve order; running out of numbers
            // fails the case.
            ASSERT_TRUE(in >> x >> y) << printed;
            EXPECT_NEAR(points[i]->x, x, 1e-6) << i;
            EXPECT_NEAR(points[i]->y, y, 1e-6) << i;
        }
    }
    // The rules put every copy point back where the copy placed it.
    std::vector<std::pair<double, double>> placed;
    // Positions are recorded before recomputing, so the rules can be checked to reproduce them.
    for (int i = 0; i < data->GetPointCount(); ++i) {
        placed.emplace_back(data->GetAtPoint(i)->x, data->GetAtPoint(i)->y);
    }
    // CreateAll recomputes every point from its rule; any copy rule that places a point
    // differently from its creation function shows up as a mismatch below.
    layer.CreateAll(nullptr);
    for (int i = 0; i < data->GetPointCount(); ++i) {
        EXPECT_NEAR(data->GetAtPoint(i)->x, placed[i].first, 1e-6) << i;
        EXPECT_NEAR(data->GetAtPoint(i)->y, placed[i].second, 1e-6) << i;
    }
}

}  // namespace
