#include "core/model/rules/kcurvesource.h"

#include <algorithm>
#include <cmath>

#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kspline.h"

// The numerics of the curve rule: its chord-length cubic spline, its chains of
// rational quadratic Bezier segments and the Bezier weight through a point.
// Stored patterns were drawn with exactly these samples (steps of 1 and 8
// along a spline, 0.05 of a Bezier parameter), which differ from KSpline's,
// so the two samplers stay apart.

namespace {

// Spline sampling: every unit near an interval's ends, every 8 in between.
constexpr double kFineStep = 1.0;
constexpr double kCoarseStep = 8.0;
constexpr double kFineReach = 10.0;
// The segment queries sample their piece every 6 units.
constexpr double kSegmentStep = 6.0;
// Bezier parameter step; repeated addition makes 0.95 the last sample.
// A spline that closes on itself is opened by this much in x and in y.
constexpr double kClosedOffset = 0.5;
// A Bezier weight outside (0, kMaxWeight) is refused.
constexpr double kMaxWeight = 100.0;
// Samples a whole spline may take, shared among its intervals. A garment
// curve takes a few hundred; only damaged data (intervals kilometres long, far
// coordinates) reaches the limit, and is then sampled evenly so computing and
// drawing it cost a bounded time and memory.
constexpr double kMaxCurveSamples = 8192;
constexpr double kMinIntervalSamples = 16;

double IntervalSampleLimit(size_t intervals) {
    return std::max(kMinIntervalSamples, kMaxCurveSamples / static_cast<double>(intervals));
}

// Whether an interval of this length, stepped by `step`, would pass the limit
// (also when the length is not finite).
bool TooLongToStep(double length, double step, double limit) {
    return !(length / step <= limit);
}

// The solved tangents of a chord-length cubic spline through the points.
struct SplineTangents {
    std::vector<double> L;   // L[k]: chord length of interval k (k >= 1)
    std::vector<double> Tx;
    std::vector<double> Ty;
};

// Solves the tridiagonal tangent system without pivoting, in the order that
// keeps curves identical to the ones stored patterns were drawn with.
SplineTangents SolveTangents(const std::vector<double>& x, const std::vector<double>& y,
                             bool hasStart, double sx, double sy, bool hasEnd, double ex,
                             double ey) {
    const size_t m = x.size() - 1;
    SplineTangents t;
    t.L.assign(m + 1, 0.0);
    for (size_t k = 1; k <= m; ++k) {
        t.L[k] = std::hypot(x[k] - x[k - 1], y[k] - y[k - 1]);
    }
    std::vector<double> a(m + 1, 0.0), b(m + 1, 0.0), c(m + 1, 0.0);
    std::vector<double> rx(m + 1, 0.0), ry(m + 1, 0.0);
    const std::vector<double>& L = t.L;
    if (hasStart) {
        b[0] = 1;
        rx[0] = sx;
        ry[0] = sy;
    } else {
        b[0] = 2;
        c[0] = 1;
        rx[0] = 3 * (x[1] - x[0]) / L[1];
        ry[0] = 3 * (y[1] - y[0]) / L[1];
    }
    for (size_t k = 1; k < m; ++k) {
        a[k] = L[k + 1];
        b[k] = 2 * (L[k] + L[k + 1]);
        c[k] = L[k];
        rx[k] = 3 * (L[k + 1] / L[k] * (x[k] - x[k - 1]) + L[k] / L[k + 1] * (x[k + 1] - x[k]));
        ry[k] = 3 * (L[k + 1] / L[k] * (y[k] - y[k - 1]) + L[k] / L[k + 1] * (y[k + 1] - y[k]));
    }
    if (hasEnd) {
        b[m] = 1;
        rx[m] = ex;
        ry[m] = ey;
    } else {
        a[m] = 1;
        b[m] = 2;
        rx[m] = 3 * (x[m] - x[m - 1]) / L[m];
        ry[m] = 3 * (y[m] - y[m - 1]) / L[m];
    }
    for (size_t k = 0; k < m; ++k) {
        c[k] = c[k] / b[k];
        b[k + 1] = b[k + 1] - c[k] * a[k + 1];
    }
    t.Tx.assign(m + 1, 0.0);
    t.Ty.assign(m + 1, 0.0);
    t.Tx[0] = rx[0] / b[0];
    t.Ty[0] = ry[0] / b[0];
    for (size_t k = 1; k <= m; ++k) {
        t.Tx[k] = (rx[k] - a[k] * t.Tx[k - 1]) / b[k];
        t.Ty[k] = (ry[k] - a[k] * t.Ty[k - 1]) / b[k];
    }
    for (size_t k = m; k-- > 0;) {
        t.Tx[k] = t.Tx[k] - c[k] * t.Tx[k + 1];
        t.Ty[k] = t.Ty[k] - c[k] * t.Ty[k + 1];
    }
    return t;
}

// The cubic of interval k (from point k - 1 to point k) at arc parameter s.
class SplineInterval {
public:
    SplineInterval(const std::vector<double>& x, const std::vector<double>& y,
                   const SplineTangents& t, size_t k)
        : m_ax(x[k - 1]), m_ay(y[k - 1]), m_tx(t.Tx[k - 1]), m_ty(t.Ty[k - 1]), m_length(t.L[k]) {
        const double L = m_length;
        m_c2x = (3 * (x[k] - m_ax) / L - 2 * m_tx - t.Tx[k]) / L;
        m_c2y = (3 * (y[k] - m_ay) / L - 2 * m_ty - t.Ty[k]) / L;
        m_c3x = (2 * (m_ax - x[k]) / L + m_tx + t.Tx[k]) / (L * L);
        m_c3y = (2 * (m_ay - y[k]) / L + m_ty + t.Ty[k]) / (L * L);
    }
    double Length() const { return m_length; }
    // n samples spread evenly from the start, the end left to the next one;
    // only the start when the length is not finite.
    void AppendEvenly(double n, std::vector<double>& X, std::vector<double>& Y) const {
        if (!std::isfinite(m_length)) {
            Append(0, X, Y);
            return;
        }
        for (double i = 0; i < n; ++i) {
            Append(m_length * i / n, X, Y);
        }
    }
    void Append(double s, std::vector<double>& X, std::vector<double>& Y) const {
        X.push_back(((m_c3x * s + m_c2x) * s + m_tx) * s + m_ax);
        Y.push_back(((m_c3y * s + m_c2y) * s + m_ty) * s + m_ay);
    }

private:
    double m_ax, m_ay, m_tx, m_ty, m_length;
    double m_c2x = 0, m_c2y = 0, m_c3x = 0, m_c3y = 0;
};

void AppendAll(const std::vector<double>& fromX, const std::vector<double>& fromY,
               std::vector<double>& X, std::vector<double>& Y) {
    X.insert(X.end(), fromX.begin(), fromX.end());
    Y.insert(Y.end(), fromY.begin(), fromY.end());
}

// The chain of Bezier control points: R0, then R(k) and the midpoint of R(k)
// and R(k+1) for k = 1 .. c - 3, then R(c-2) and R(c-1).
void BezierChain(std::span<const double> x, std::span<const double> y, std::vector<double>& cx,
                 std::vector<double>& cy) {
    const size_t c = x.size();
    cx.push_back(x[0]);
    cy.push_back(y[0]);
    for (size_t k = 1; k + 2 < c; ++k) {
        cx.push_back(x[k]);
        cy.push_back(y[k]);
        cx.push_back((x[k] + x[k + 1]) / 2);
        cy.push_back((y[k] + y[k + 1]) / 2);
    }
    cx.push_back(x[c - 2]);
    cy.push_back(y[c - 2]);
    cx.push_back(x[c - 1]);
    cy.push_back(y[c - 1]);
}

}  // namespace

void KCurveSource::Normoal(double& ux, double& uy, double x1, double y1, double x2, double y2) {
    ux = x2 - x1;
    uy = y2 - y1;
    const double d = std::sqrt(ux * ux + uy * uy);
    if (d != 0) {
        ux /= d;
        uy /= d;
    }
}

void KCurveSource::CreateCurve(std::vector<double>& x, std::vector<double>& y, bool hasStart,
                               double sx, double sy, bool hasEnd, double ex, double ey,
                               std::vector<double>& X, std::vector<double>& Y, double tolerance) {
    if (x.size() < 2 || y.size() != x.size()) {
        return;
    }
    KMath::Trim(x, y);
    const size_t m = x.size() - 1;
    if (m == 0) {
        return;
    }
    if (m == 1) {
        AppendAll(x, y, X, Y);
        return;
    }
    if (x[m] == x[0] && y[m] == y[0]) {
        x[m] += kClosedOffset;
        y[m] += kClosedOffset;
    }
    const SplineTangents tangents = SolveTangents(x, y, hasStart, sx, sy, hasEnd, ex, ey);
    std::vector<double> workX, workY;
    for (size_t k = 1; k <= m; ++k) {
        const SplineInterval interval(x, y, tangents, k);
        const double L = interval.Length();
        if (L == 0) {
            continue;
        }
        if (TooLongToStep(L, kCoarseStep, IntervalSampleLimit(m))) {
            interval.AppendEvenly(IntervalSampleLimit(m), workX, workY);
            continue;
        }
        double s = 0;
        double step = kFineStep;
        do {
            interval.Append(s, workX, workY);
            s += step;
            step = (s < kFineReach || L - s < kFineReach) ? kFineStep : kCoarseStep;
        } while (s <= L);
    }
    workX.push_back(x[m]);
    workY.push_back(y[m]);
    KMath::FlatLine(workX, workY, tolerance);
    AppendAll(workX, workY, X, Y);
}

void KCurveSource::CreateBezier(std::span<const double> x, std::span<const double> y,
                                double weight, std::vector<double>& X, std::vector<double>& Y,
                                double tolerance) {
    std::vector<double> workX, workY;
    for (double t = 0; t <= 1; t += KSpline::kBezierStep) {
        const double g = 1 - t;
        const double a = g * g;
        const double b = 2 * weight * t * g;
        const double c = t * t;
        const double d = a + b + c;
        workX.push_back((a * x[0] + b * x[1] + c * x[2]) / d);
        workY.push_back((a * y[0] + b * y[1] + c * y[2]) / d);
    }
    KMath::FlatLine(workX, workY, tolerance);
    AppendAll(workX, workY, X, Y);
}

void KCurveSource::CreateBezier(std::span<const double> x, std::span<const double> y,
                                std::span<const double> weights, std::vector<double>& X,
                                std::vector<double>& Y, double tolerance) {
    if (x.size() <= 2) {
        return;
    }
    std::vector<double> cx, cy;
    BezierChain(x, y, cx, cy);
    for (size_t i = 0; i + 2 < cx.size(); i += 2) {
        CreateBezier(std::span(cx).subspan(i, 3), std::span(cy).subspan(i, 3), weights[i / 2], X,
                     Y, tolerance);
    }
}

void KCurveSource::CreateCircle(double x1, double y1, double x2, double y2, double x3, double y3,
                                std::vector<double>& X, std::vector<double>& Y, double) {
    KSpline::CreateCircle(x1, y1, x2, y2, x3, y3, X, Y);
}

void KCurveSource::CreateCurveSegment(std::vector<double>& x, std::vector<double>& y,
                                      bool hasStart, double sx, double sy, bool hasEnd, double ex,
                                      double ey, int q, std::vector<double>& X,
                                      std::vector<double>& Y, double tolerance) {
    if (x.size() < 2 || y.size() != x.size()) {
        return;
    }
    KMath::Trim(x, y);
    const int m = static_cast<int>(x.size()) - 1;
    if (m < 1 || q < 0 || q >= m) {
        return;
    }
    const SplineTangents tangents = SolveTangents(x, y, hasStart, sx, sy, hasEnd, ex, ey);
    const size_t k = static_cast<size_t>(q) + 1;
    const SplineInterval interval(x, y, tangents, k);
    if (TooLongToStep(interval.Length(), kSegmentStep, kMaxCurveSamples)) {
        interval.AppendEvenly(kMaxCurveSamples, X, Y);
        X.push_back(x[k]);
        Y.push_back(y[k]);
    } else if (interval.Length() != 0) {
        for (double s = 0; s <= interval.Length(); s += kSegmentStep) {
            interval.Append(s, X, Y);
        }
        X.push_back(x[k]);
        Y.push_back(y[k]);
    }
    KMath::FlatLine(X, Y, tolerance);
}

void KCurveSource::CreateBezierSegment(std::span<const double> x, std::span<const double> y,
                                       std::span<const double> weights, int q,
                                       std::vector<double>& X, std::vector<double>& Y,
                                       double tolerance) {
    if (x.size() <= 2 || q < 0) {
        return;
    }
    std::vector<double> cx, cy;
    BezierChain(x, y, cx, cy);
    const size_t first = 2 * static_cast<size_t>(q);
    if (first + 2 < cx.size()) {
        CreateBezier(std::span(cx).subspan(first, 3), std::span(cy).subspan(first, 3),
                     weights[static_cast<size_t>(q)], X, Y, tolerance);
    }
}

void KCurveSource::GetWt(double& t, double& w, const double* px, const double* py, int, double x,
                         double y) {
    const double a0x = px[0] - x, a0y = py[0] - y;
    const double a1x = px[1] - x, a1y = py[1] - y;
    const double a2x = px[2] - x, a2y = py[2] - y;
    const double d = a1y * a0x - a0y * a1x;
    if (d == 0) {
        return;
    }
    const double f = -(a1y * a2x - a1x * a2y) / d;
    if (!(f >= 0)) {
        return;
    }
    t = 1 / (std::sqrt(f) + 1);
    if (t == 0 || t == 1) {
        return;
    }
    const double g = 1 - t;
    double weight = 0;
    if (a1x != 0) {
        weight = -(a0x * g * g + a2x * t * t) / (2 * a1x * t * g);
    } else if (a1y != 0) {
        weight = -(a0y * g * g + a2y * t * t) / (2 * a1y * t * g);
    } else {
        return;
    }
    if (weight > 0 && weight < kMaxWeight) {
        w = weight;
    }
}
