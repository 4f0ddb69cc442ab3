// The overlap, contact and growth routines checked against shapely on random
// outlines and on the degenerate pairs that break naive tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "marker/model/geometry/kmoutline.h"
#include "marker/testing/kmrunpython.h"
#include "marker/testing/kmsampleoutlines.h"
#include "platform/testing/ktestoutput.h"

namespace {

// Writes the vertex count, then each vertex shifted by dx and dy. The arithmetic is done in int64,
// so adding the offset cannot overflow int32.
void WriteRing(std::ostream& out, const KMOutline& o, int32_t dx = 0, int32_t dy = 0) {
    out << ' ' << o.GetPointCount();
    for (int i = 0; i < o.GetPointCount(); ++i) {
        out << ' ' << (int64_t{o.x[i]} + dx) << ' ' << (int64_t{o.y[i]} + dy);
    }
}

// A simple polygon: vertices at sorted angles round a centre, random radii
// (star-shaped, so never self-crossing).
KMOutline Star(std::mt19937& random, int32_t cx, int32_t cy, int count, bool convex) {
    std::uniform_real_distribution<double> angle(0, 2 * M_PI);
    // Radii range from 8 to 30 mm in model units.
    std::uniform_int_distribution<int32_t> radius(8000, 30000);
    std::vector<double> angles(count);
    for (double& a : angles) a = angle(random);
    // Sorted angles make the vertices go round the centre once, which gives the star shape.
    std::sort(angles.begin(), angles.end());
    KMOutline o;
    // For a convex outline every vertex uses this one radius, so all vertices lie on a circle.
    const int32_t fixedRadius = radius(random);
    for (double a : angles) {
        const int32_t r = convex ? fixedRadius : radius(random);
        o.AddPoint(cx + static_cast<int32_t>(r * std::cos(a)),
                   cy + static_cast<int32_t>(r * std::sin(a)));
    }
    o.Trim();
    // Fills the cached bounds and area before the outline is used.
    o._InitRect();
    o._InitArea();
    return o;
}

TEST(KMOutlineOracleTest, ShapelyAgrees) {
    std::mt19937 random(20261213);
    const std::filesystem::path file = TestOutputDir() / "vzlay-outline-cases.txt";
    // Each case is written as a line holding its kind, this code's answer and the rings. The
    // shapely script checks the whole file at the end.
    std::ofstream out(file);
    // Offsets of up to 40 mm against radii of up to 30 mm give both overlapping and separate
    // pairs.
    std::uniform_int_distribution<int32_t> offset(-40000, 40000);
    std::uniform_int_distribution<int> count(3, 14);

    // Overlap: random pairs, near and far.
    for (int i = 0; i < 300; ++i) {
        const KMOutline a = Star(random, 0, 0, count(random), false);
        const KMOutline b = Star(random, 0, 0, count(random), false);
        const int32_t dx = offset(random);
        const int32_t dy = offset(random);
        out << "overlap " << (a._IsOverlap(&b, dx, dy) ? 1 : 0);
        WriteRing(out, a);
        WriteRing(out, b, dx, dy);
        out << '\n';
    }
    // Degenerate pairs: collinear edges, shared vertices, a vertex on an edge.
    using kmsample::Outline;
    using kmsample::Rect;
    const KMOutline rect = Rect(0, 0, 100000, 50000);
    const KMOutline tri = Outline({{0, 0}, {60000, 30000}, {0, 50000}});
    const KMOutline notch = Outline({{100000, 25000}, {140000, 0}, {140000, 50000}});
    const KMOutline stair = Outline(
        {{0, 0}, {30000, 0}, {30000, 20000}, {60000, 20000}, {60000, 40000}, {0, 40000}});
    const struct {
        const KMOutline* a;
        const KMOutline* b;
        int32_t dx, dy;
    } degenerate[] = {
        {&rect, &rect, 50000, 0},     {&rect, &rect, 100000, 0},   {&rect, &rect, 100000, 50000},
        {&rect, &rect, 0, 50000},     {&rect, &rect, 99999, 0},    {&rect, &tri, 0, 0},
        {&rect, &tri, 100000, 0},     {&rect, &tri, 40000, 0},     {&rect, &notch, 0, 0},
        {&rect, &notch, -1, 0},       {&stair, &stair, 30000, 20000}, {&stair, &stair, 30000, 0},
        {&stair, &rect, 30000, 20000}, {&stair, &rect, 60000, -10000}, {&tri, &tri, 0, 0},
        {&stair, &stair, 0, 40000},   {&stair, &tri, 30000, 20000}, {&notch, &notch, 0, 50000},
    };
    for (const auto& d : degenerate) {
        // Each pair is also run with the roles swapped and the offset negated, so both orders are
        // checked against shapely.
        for (bool swap : {false, true}) {
            const KMOutline* a = swap ? d.b : d.a;
            const KMOutline* b = swap ? d.a : d.b;
            const int32_t dx = swap ? -d.dx : d.dx;
            const int32_t dy = swap ? -d.dy : d.dy;
            out << "overlap " << (a->_IsOverlap(b, dx, dy) ? 1 : 0);
            WriteRing(out, *a);
            WriteRing(out, *b, dx, dy);
            out << '\n';
        }
    }

    // Contact: the moving outline starts apart from the fixed one on the side
    // its type travels from.
    int contacts = 0;
    for (int i = 0; i < 200; ++i) {
        const KMOutline fixed = Star(random, 0, 0, count(random), false);
        const bool alongX = i % 2 == 0;
        const int type = 1 + (i / 2) % 2;
        // Where the moving outline starts: x type 1 from the left, type 2
        // from the right; y type 1 from below (larger y), type 2 from above.
        const int32_t away = type == 1 ? 90000 : -90000;
        // A cross offset of at most 10 mm around the fixed outline's centre keeps the spans
        // meeting in most cases.
        std::uniform_int_distribution<int32_t> across(-10000, 10000);
        const int32_t cx = alongX ? -away : across(random);
        const int32_t cy = alongX ? across(random) : away;
        const KMOutline moving = Star(random, cx, cy, count(random), false);
        int32_t d = 0;
        const bool found = alongX ? moving._ConstDistanceX(d, &fixed, type)
                                  : moving._ConstDistanceY(d, &fixed, type);
        // Pairs without a contact are not written. More than 150 of the 200 must reach the check.
        if (!found) continue;
        ++contacts;
        out << "contact " << (alongX ? 'X' : 'Y') << ' ' << type << ' ' << d;
        WriteRing(out, moving);
        WriteRing(out, fixed);
        out << '\n';
    }
    EXPECT_GT(contacts, 150);

    // Growth of convex outlines, outward and inward.
    for (int i = 0; i < 60; ++i) {
        const KMOutline source = Star(random, 0, 0, 3 + i % 12, true);
        // Distances alternate in sign with magnitudes from 0.5 to 4.5 mm. They are written times
        // 1000 to match the ring units.
        const double distance = (i % 2 == 0 ? 1 : -1) * (0.5 + i % 5);
        KMOutline grown = source;
        grown._Expand(distance);
        out << "expand " << distance * 1000;
        WriteRing(out, source);
        WriteRing(out, grown);
        out << '\n';
    }
    out.close();
    const std::string verdict =
        kmsample::RunPython(VZ_LAY_SHAPELY_CHECK, "'" + file.string() + "'");
    // The script's reply must begin with "OK ".
    EXPECT_EQ(verdict.rfind("OK ", 0), 0u) << verdict;
}

}  // namespace
