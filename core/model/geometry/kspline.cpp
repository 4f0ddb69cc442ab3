/*
 * Turns the stored points into a flattened polyline, with each point's kind choosing how the curve
 * passes it: 0 makes a corner, a positive value a rational quadratic Bezier control with that
 * weight, and a negative value a point of an interpolating cubic spline. Create trims the points,
 * pads the kinds and makes both ends corners, then walks runs of equal kind. Corner points are
 * appended as they are, Bezier runs go through BezierStretch, and spline runs go through
 * SplineStretch, with end tangents taken from neighbouring Bezier runs. Arc sampling and
 * equal-step resampling are separate helpers.
 */
#include "core/model/geometry/kspline.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpolyline.h"

namespace {

using Coords = std::vector<double>;

// Arcs are sampled every 2 degrees, splines every 2 units of chord length,
// Bezier stretches at parameter steps of 0.05; every curve stretch is then
// flattened to within 0.08.
constexpr double kArcStepDegrees = 2;
constexpr double kSplineStep = 2;
constexpr double kFlatTolerance = 0.08;
// A closed spline's end is moved off its start by this much in x and y.
constexpr double kClosedEndShift = 0.5;

struct Vec {
    double x = 0;
    double y = 0;
};

Vec Point(const Coords& X, const Coords& Y, int i) {
    return {X[static_cast<std::size_t>(i)], Y[static_cast<std::size_t>(i)]};
}

// The unit vector from a to b; (0, 0) when they coincide.
Vec UnitVector(Vec a, Vec b) {
    const double length = KMath::Distance(a.x, a.y, b.x, b.y);
    if (length == 0) return {};
    return {(b.x - a.x) / length, (b.y - a.y) / length};
}

void AppendAll(Coords& X, Coords& Y, const Coords& fromX, const Coords& fromY) {
    X.insert(X.end(), fromX.begin(), fromX.end());
    Y.insert(Y.end(), fromY.begin(), fromY.end());
}

// Solves the tridiagonal system lower[k] T[k-1] + diag[k] T[k] + upper[k]
// T[k+1] = rhs[k] in place by elimination without pivoting; rhs becomes T.
void SolveTridiagonal(Coords lower, Coords diag, Coords upper, Coords& rhs) {
    // The coefficient vectors are taken by value because elimination changes diag; the caller
    // reuses the same vectors for the y system after solving x.
    const std::size_t n = diag.size();
    for (std::size_t k = 1; k < n; ++k) {
        const double factor = lower[k] / diag[k - 1];
        diag[k] -= factor * upper[k - 1];
        rhs[k] -= factor * rhs[k - 1];
    }
    rhs[n - 1] /= diag[n - 1];
    for (std::size_t k = n - 1; k-- > 0;) rhs[k] = (rhs[k] - upper[k] * rhs[k + 1]) / diag[k];
}

// Appends the C2 cubic spline with chord-length parameters through the
// points, sampled every 2 units and flattened. A null tangent is a free end.
void SplineStretch(Coords X, Coords Y, const Vec* startTangent, const Vec* endTangent,
                   Coords& outX, Coords& outY) {
    // Fewer than two points append nothing; exactly two are a straight chord, appended as is.
    if (X.size() < 2) return;
    const std::size_t last = X.size() - 1;
    if (last == 1) {
        AppendAll(outX, outY, X, Y);
        return;
    }
    if (X[last] == X[0] && Y[last] == Y[0]) {
        X[last] += kClosedEndShift;
        Y[last] += kClosedEndShift;
        // The shift may land on the point before; a chord of no length has no
        // direction for the system below.
        KMath::Trim(X, Y);
        // If the trim leaves fewer than three points, they are appended without fitting.
        if (X.size() - 1 < 2) {
            AppendAll(outX, outY, X, Y);
            return;
        }
    }
    const std::size_t m = X.size() - 1;
    Coords chord(m + 1, 0);
    // chord[k] is the length of span k, from point k-1 to point k; chord[0] stays unused.
    for (std::size_t k = 1; k <= m; ++k) chord[k] = KMath::Distance(X[k - 1], Y[k - 1], X[k], Y[k]);

    Coords lower(m + 1, 0);
    Coords diag(m + 1, 0);
    Coords upper(m + 1, 0);
    Coords tx(m + 1, 0);
    Coords ty(m + 1, 0);
    // A given tangent fixes T0 directly. A free end uses 2 T0 + T1 = 3 (P1 - P0) / h1, which makes
    // the second derivative zero there; the end row below mirrors it.
    if (startTangent != nullptr) {
        diag[0] = 1;
        tx[0] = startTangent->x;
        ty[0] = startTangent->y;
    } else {
        diag[0] = 2;
        upper[0] = 1;
        tx[0] = 3 * (X[1] - X[0]) / chord[1];
        ty[0] = 3 * (Y[1] - Y[0]) / chord[1];
    }
    // Each inner row makes the second derivatives of spans k and k+1 agree at point k, with chord
    // lengths as the parameter intervals.
    for (std::size_t k = 1; k < m; ++k) {
        lower[k] = chord[k + 1];
        diag[k] = 2 * (chord[k] + chord[k + 1]);
        upper[k] = chord[k];
        const double before = chord[k + 1] / chord[k];
        const double after = chord[k] / chord[k + 1];
        tx[k] = 3 * (before * (X[k] - X[k - 1]) + after * (X[k + 1] - X[k]));
        ty[k] = 3 * (before * (Y[k] - Y[k - 1]) + after * (Y[k + 1] - Y[k]));
    }
    if (endTangent != nullptr) {
        diag[m] = 1;
        tx[m] = endTangent->x;
        ty[m] = endTangent->y;
    } else {
        lower[m] = 1;
        diag[m] = 2;
        tx[m] = 3 * (X[m] - X[m - 1]) / chord[m];
        ty[m] = 3 * (Y[m] - Y[m - 1]) / chord[m];
    }
    SolveTridiagonal(lower, diag, upper, tx);
    SolveTridiagonal(lower, diag, upper, ty);

    Coords sampleX;
    Coords sampleY;
    for (std::size_t k = 1; k <= m; ++k) {
        const double l = chord[k];
        if (l == 0) continue;
        // c2 and c3 are the Hermite cubic coefficients in s, over 0..l, that meet both end points
        // with tangents T(k-1) and T(k).
        const double c2x = (3 * (X[k] - X[k - 1]) / l - 2 * tx[k - 1] - tx[k]) / l;
        const double c2y = (3 * (Y[k] - Y[k - 1]) / l - 2 * ty[k - 1] - ty[k]) / l;
        const double c3x = (2 * (X[k - 1] - X[k]) / l + tx[k - 1] + tx[k]) / (l * l);
        const double c3y = (2 * (Y[k - 1] - Y[k]) / l + ty[k - 1] + ty[k]) / (l * l);
        // Example: a span of length 5 is sampled at s = 0, 2 and 4. Its end is the next span's
        // start, and the last span's end is appended after the loop.
        for (double s = 0; s <= l; s += kSplineStep) {
            sampleX.push_back(((c3x * s + c2x) * s + tx[k - 1]) * s + X[k - 1]);
            sampleY.push_back(((c3y * s + c2y) * s + ty[k - 1]) * s + Y[k - 1]);
        }
    }
    sampleX.push_back(X[m]);
    sampleY.push_back(Y[m]);
    KMath::FlatLine(sampleX, sampleY, kFlatTolerance);
    AppendAll(outX, outY, sampleX, sampleY);
}

// Appends the rational quadratic Bezier stretch on the control points with
// weights[k] for the k-th inner point; each segment's end is left to the next.
void BezierStretch(const Coords& X, const Coords& Y, const Coords& weights, Coords& outX,
                   Coords& outY) {
    const int c = static_cast<int>(X.size());
    // With two or fewer control points there is no inner point, and nothing is appended.
    if (c <= 2) return;
    // Between two inner points the chain holds their midpoint as a shared segment end, so c
    // control points become 2c - 3 chain points and c - 2 segments. Example: c = 4 gives P0, P1,
    // M, P2, P3, with segments (P0, P1, M) and (M, P2, P3); M lies on P1-P2.
    Coords chainX = {X[0]};
    Coords chainY = {Y[0]};
    for (int k = 1; k <= c - 3; ++k) {
        chainX.push_back(X[k]);
        chainY.push_back(Y[k]);
        chainX.push_back((X[k] + X[k + 1]) / 2);
        chainY.push_back((Y[k] + Y[k + 1]) / 2);
    }
    chainX.push_back(X[c - 2]);
    chainY.push_back(Y[c - 2]);
    chainX.push_back(X[c - 1]);
    chainY.push_back(Y[c - 1]);
    for (int e = 0; e < 2 * c - 5; e += 2) {
        // Segment e / 2 is built on inner point e / 2 + 1 and takes its weight.
        const double w = weights[static_cast<std::size_t>(e / 2)];
        Coords sampleX;
        Coords sampleY;
        // t is carried by repeated addition: the twentieth sum passes 1, so
        // the segment's end point is not sampled.
        for (double t = 0; t <= 1; t += KSpline::kBezierStep) {
            const double a = (1 - t) * (1 - t);
            const double b = 2 * w * t * (1 - t);
            const double d = t * t;
            // With w = 1 the denominator is 1 and the segment is a plain quadratic Bezier; larger
            // weights pull it toward the middle point.
            const double denominator = a + b + d;
            sampleX.push_back((a * chainX[e] + b * chainX[e + 1] + d * chainX[e + 2]) / denominator);
            sampleY.push_back((a * chainY[e] + b * chainY[e + 1] + d * chainY[e + 2]) / denominator);
        }
        KMath::FlatLine(sampleX, sampleY, kFlatTolerance);
        AppendAll(outX, outY, sampleX, sampleY);
    }
}

void AppendArc(KPolyline& output, double cx, double cy, double rx, double ry, double a0,
               double a1) {
    // Equal angles append nothing. If a1 is below a0, the loop is skipped and only the point at a1
    // is appended.
    if (a1 == a0) return;
    const double step = KMath::Radian(kArcStepDegrees);
    for (double a = a0; a < a1; a += step) {
        output.m_x.push_back(cx + rx * std::cos(a));
        output.m_y.push_back(cy - ry * std::sin(a));
    }
    output.m_x.push_back(cx + rx * std::cos(a1));
    output.m_y.push_back(cy - ry * std::sin(a1));
}

}  // namespace

KSpline::KSpline() = default;

KSpline::~KSpline() = default;

double KSpline::Kind(int i) const {
    // Points without a kind of their own are corners.
    return static_cast<std::size_t>(i) < m_kind.size() ? m_kind[static_cast<std::size_t>(i)] : 0;
}

void KSpline::Trim() {
    const std::size_t n = std::min(m_x.size(), m_y.size());
    // Walks backwards so that erasing point i leaves the indexes still to check unchanged; of two
    // equal neighbours, the later one goes.
    for (std::size_t i = n; i-- > 1;) {
        if (m_x[i] != m_x[i - 1] || m_y[i] != m_y[i - 1]) continue;
        const auto at = static_cast<std::ptrdiff_t>(i);
        m_x.erase(m_x.begin() + at);
        m_y.erase(m_y.begin() + at);
        // The kinds stay with their points.
        if (i < m_kind.size()) m_kind.erase(m_kind.begin() + at);
    }
}

int KSpline::Create(KPolyline& output) {
    // Trim changes the stored points and kinds, not only the output.
    Trim();
    const int n = static_cast<int>(std::min(m_x.size(), m_y.size()));
    if (n < 2) return 0;
    const Coords X(m_x.begin(), m_x.begin() + n);
    const Coords Y(m_y.begin(), m_y.begin() + n);

    bool allSpline = true;
    for (int i = 1; i <= n - 2; ++i) allSpline = allSpline && Kind(i) < 0;
    // Two points, or inner points that are all spline points, make a single spline with free ends;
    // this path skips the final output Trim.
    if (n == 2 || allSpline) {
        SplineStretch(X, Y, nullptr, nullptr, output.m_x, output.m_y);
        return 1;
    }

    // Making both ends corners also stops the run scans below at point n - 1, since they read
    // Kind(v + 1) without a bound check.
    if (m_kind.size() < static_cast<std::size_t>(n)) m_kind.resize(static_cast<std::size_t>(n), 0);
    m_kind[0] = 0;
    m_kind[static_cast<std::size_t>(n - 1)] = 0;

    // The points first .. last, copied and trimmed.
    const auto range = [&](int first, int last, Coords& rx, Coords& ry) {
        rx.assign(X.begin() + first, X.begin() + last + 1);
        ry.assign(Y.begin() + first, Y.begin() + last + 1);
        KMath::Trim(rx, ry);
    };
    int i = 0;
    while (i < n) {
        // A corner run appends its points as they are. A curve run that follows repeats its last
        // point as a neighbour, which is left to the closing Trim.
        if (i == 0 || i == n - 1 || Kind(i) == 0) {
            int v = i;
            while (v + 1 < n && Kind(v + 1) == 0) ++v;
            output.m_x.insert(output.m_x.end(), X.begin() + i, X.begin() + v + 1);
            output.m_y.insert(output.m_y.end(), Y.begin() + i, Y.begin() + v + 1);
            i = v + 1;
        } else if (Kind(i) > 0) {
            int v = i;
            while (Kind(v + 1) > 0) ++v;
            // Points i - 1 and v + 1 always exist: point 0 goes to the corner branch, and point n
            // - 1 has kind 0.
            const Coords cx(X.begin() + i - 1, X.begin() + v + 2);
            const Coords cy(Y.begin() + i - 1, Y.begin() + v + 2);
            const Coords weights(m_kind.begin() + i, m_kind.begin() + v + 1);
            BezierStretch(cx, cy, weights, output.m_x, output.m_y);
            i = v + 1;
        } else {
            int v = i;
            while (Kind(v + 1) < 0) ++v;
            const bool startBezier = Kind(i - 1) > 0;
            const bool endBezier = Kind(v + 1) > 0;
            const int r = v - i;
            // These are the directions of the legs P(i-1)→P(i) and P(v)→P(v+1), which are the end
            // directions of neighbouring Bezier segments at the points where the spline joins
            // them.
            const Vec startTangent = UnitVector(Point(X, Y, i - 1), Point(X, Y, i));
            const Vec endTangent = UnitVector(Point(X, Y, v), Point(X, Y, v + 1));
            Coords sx;
            Coords sy;
            if (r == 0 && startBezier && endBezier) {
                output.m_x.push_back(X[i]);
                output.m_y.push_back(Y[i]);
            } else if (r == 0 && startBezier) {
                Coords cx;
                Coords cy;
                CreateCircle(X[i - 1], Y[i - 1], X[i], Y[i], X[i + 1], Y[i + 1], cx, cy);
                AppendAll(output.m_x, output.m_y, cx, cy);
            } else if (r == 0 && endBezier) {
                Coords cx;
                Coords cy;
                CreateCircle(X[i + 1], Y[i + 1], X[i], Y[i], X[i - 1], Y[i - 1], cx, cy);
                output.m_x.insert(output.m_x.end(), cx.rbegin(), cx.rend());
                output.m_y.insert(output.m_y.end(), cy.rbegin(), cy.rend());
            } else if (!startBezier && !endBezier) {
                range(i - 1, v + 1, sx, sy);
                SplineStretch(sx, sy, nullptr, nullptr, output.m_x, output.m_y);
            } else if (startBezier && !endBezier) {
                // Starting at P(i), the spline takes the Bezier end direction there and runs free
                // to P(v + 1).
                range(i, v + 1, sx, sy);
                SplineStretch(sx, sy, &startTangent, nullptr, output.m_x, output.m_y);
            } else if (!startBezier && endBezier) {
                range(i - 1, v, sx, sy);
                SplineStretch(sx, sy, nullptr, &endTangent, output.m_x, output.m_y);
            } else if (r >= 2) {
                range(i, v, sx, sy);
                SplineStretch(sx, sy, &startTangent, &endTangent, output.m_x, output.m_y);
            }
            // One spline point between two Bezier stretches adds nothing.
            i = v + 1;
        }
    }
    output.Trim();
    return 1;
}

int KSpline::CreateCircle(KPolyline& output, double cx, double cy, double r, double a0,
                          double a1) {
    AppendArc(output, cx, cy, r, r, a0, a1);
    return 1;
}

int KSpline::CreateEllipse(KPolyline& output, double cx, double cy, double rx, double ry,
                           double a0, double a1) {
    // Negative radii are taken as positive, so they do not mirror the arc.
    AppendArc(output, cx, cy, std::fabs(rx), std::fabs(ry), a0, a1);
    return 1;
}

void KSpline::CreateCircle(double /*c1*/, double /*c2*/, double x1, double y1, double x2,
                           double y2, std::vector<double>& X, std::vector<double>& Y) {
    X.push_back(x1);
    Y.push_back(y1);
    X.push_back(x2);
    Y.push_back(y2);
}

void KSpline::CreateFlatPoint(std::vector<double>& X, std::vector<double>& Y, const double* px,
                              const double* py, int n, int step) {
    // A step of no length would never move along the path.
    if (px == nullptr || py == nullptr || n < 2 || step <= 0) return;
    // Resamples the path at equal distances of step along it; carried is the distance walked since
    // the last emitted point.
    const double s = step;
    X.push_back(px[0]);
    Y.push_back(py[0]);
    double lastX = px[0];
    double lastY = py[0];
    double carried = 0;
    for (int k = 1; k < n; ++k) {
        const double h = carried + KMath::Distance(px[k - 1], py[k - 1], px[k], py[k]);
        // Example: step 2 and two segments of length 3. The first gives count 1, a point 2 along
        // it, carrying 1. The second has h = 4 and count 2, giving points 1 and 3 along it; the
        // last of these is its end vertex, and carried returns to 0.
        if (h == s) {
            X.push_back(lastX = px[k]);
            Y.push_back(lastY = py[k]);
            carried = 0;
        } else if (h < s) {
            carried = h;
        } else {
            // trunc(h) div step, formed in double so that long paths cannot overflow.
            const double count = std::floor(std::trunc(h) / s);
            for (double i = 0; i < count; ++i) {
                double x = 0;
                double y = 0;
                KMath::GetExtendPoint(x, y, px[k - 1], py[k - 1], px[k], py[k], px[k - 1],
                                      py[k - 1], (s - carried) + i * s);
                X.push_back(lastX = x);
                Y.push_back(lastY = y);
            }
            carried = h - count * s;
        }
    }
    // The path's end is added unless the last emitted point already is it.
    if (lastX != px[n - 1] || lastY != py[n - 1]) {
        X.push_back(px[n - 1]);
        Y.push_back(py[n - 1]);
    }
}
