#include "core/model/rules/kcurvesource.h"

#include <cmath>
#include <memory>

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/geometry/kspline.h"
#include "core/model/registry/kpropertytable.h"
#include "core/model/rules/kcurvefreepointsource.h"
#include "core/model/values/kdata.h"

const KRuntimeClass KCurveSource::classRecord = {"KCurveSource", &kRootObjectClass};

namespace {

constexpr char kTypeName[] = "点的类型";
constexpr char kFixedName[] = "定长";
constexpr char kYes[] = "是";
constexpr char kNo[] = "否";

// Spline sampling: every unit near an interval's ends, every 8 in between.
constexpr double kFineStep = 1.0;
constexpr double kCoarseStep = 8.0;
constexpr double kFineReach = 10.0;
// The segment queries sample their piece every 6 units.
constexpr double kSegmentStep = 6.0;
// Bezier parameter step; repeated addition makes 0.95 the last sample.
constexpr double kBezierStep = 0.05;
// A spline that closes on itself is opened by this much in x and in y.
constexpr double kClosedOffset = 0.5;
// Pick square of the curve's points and pieces, in pixels.
constexpr double kPointPick = 4.0;
constexpr int kPiecePick = 4;
// The fixed-length search: scale bounds and rounds.
constexpr int kLengthRounds = 51;
constexpr double kLengthTolerance = 0.1;
constexpr double kMaxBulge = 10.0;
// A Bezier weight outside (0, kMaxWeight) is refused.
constexpr double kMaxWeight = 100.0;

// The type value of a point as Add and InsertAt keep it.
KData TypeConstant(double type) {
    KData constant(kTypeName, kDataGeneric);
    constant.InitValue(type, 1);
    return constant;
}

bool IsFreePointRule(const KSource* rule) {
    return rule && rule->GetSourceID() == KCurveFreePointSource::kSourceID;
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

// ---------------------------------------------------------------------------
// Builders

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
    for (double t = 0; t <= 1; t += kBezierStep) {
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

// ---------------------------------------------------------------------------
// The rule, its points and types

KCurveSource::KCurveSource() = default;

KCurveSource::KCurveSource(KPolyline* curve) : KSource(curve) {
    RemoveAll();
}

KCurveSource::~KCurveSource() {
    RemoveAll();
}

KPolyline* KCurveSource::GetCurve() const {
    return dynamic_cast<KPolyline*>(GetAtDest(0));
}

int KCurveSource::IsValidate() {
    if (GetDestCount() != 1 || !GetCurve() || GetConstDataCount() < GetPointSize()) {
        return 0;
    }
    // A point lost in a damaged file leaves nothing to build the curve on.
    for (int i = 0; i < GetPointSize(); ++i) {
        if (!GetAtPoint(i)) {
            return 0;
        }
    }
    return 1;
}

void KCurveSource::Add(KPoint* point, double type) {
    const int n = GetPointSize();
    if (n > 0 && GetAtSrc(n - 1) == point) {
        return;
    }
    AddSrc(point);
    AddConstData(TypeConstant(type));
}

void KCurveSource::InsertAt(int index, KPoint* point, double type) {
    InsertAtSrc(index, point);
    InsertAtConstData(index, TypeConstant(type));
}

void KCurveSource::RemoveAt(int index) {
    RemoveAtSrc(index);
    RemoveAtConstData(index);
}

void KCurveSource::RemoveAll() {
    RemoveAllSrc();
    RemoveAllConstData();
}

KPoint* KCurveSource::GetAtPoint(int index) const {
    return dynamic_cast<KPoint*>(GetAtSrc(index));
}

int KCurveSource::FindPoint(const KPoint* point) const {
    return FindSrc(point);
}

KPoint* KCurveSource::FindPoint(KDC* dc, double x, double y) const {
    for (int i = 0; i < GetPointSize(); ++i) {
        KPoint* point = GetAtPoint(i);
        if (point && point->PtIsOn(dc, x, y, kPointPick)) {
            return point;
        }
    }
    return nullptr;
}

double KCurveSource::GetAtType(int index) const {
    const KData* constant = GetAtConstData(index);
    return constant ? constant->GetValue() : 0;
}

void KCurveSource::SetAtType(int index, double type) {
    if (KData* constant = GetAtConstData(index)) {
        constant->SetUnsignedValue(type);
    }
}

void KCurveSource::ReverseType(int index) {
    const double type = GetAtType(index);
    SetAtType(index, type == 0 ? -1 : (type < 0 ? 1 : 0));
}

void KCurveSource::SetBesizerW(int index, double weight) {
    if (KData* constant = GetAtConstData(index)) {
        constant->SetData("");
        constant->InitValue(weight, 1);
    }
}

int KCurveSource::IsKeyPoint(int index) const {
    const KPoint* point = GetAtPoint(index);
    return point && IsFreePointRule(point->GetSource()) ? 0 : 1;
}

int KCurveSource::IsFreePoint(int index) const {
    return IsKeyPoint(index) ? 0 : 1;
}

void KCurveSource::GetPortPoint(int index, KPoint** before, KPoint** after) const {
    *before = nullptr;
    *after = nullptr;
    auto isPort = [](const KPoint* point) {
        return point && point->GetSource() && !IsFreePointRule(point->GetSource());
    };
    for (int i = index - 1; i >= 0 && !*before; --i) {
        if (isPort(GetAtPoint(i))) {
            *before = GetAtPoint(i);
        }
    }
    for (int i = index; i < GetPointSize() && !*after; ++i) {
        if (isPort(GetAtPoint(i))) {
            *after = GetAtPoint(i);
        }
    }
    if (!*before) {
        *before = GetAtPoint(0);
    }
    if (!*after) {
        *after = GetAtPoint(GetPointSize() - 1);
    }
}

void KCurveSource::SetFreePointData(int index, double along, double across, KPolyline* curve) {
    KPoint* point = GetAtPoint(index);
    if (!IsFreePoint(index) || !point) {
        return;
    }
    const KSource* reference = this;
    if (curve && curve->GetSource()) {
        reference = curve->GetSource();
    }
    const int constants = reference->GetConstDataCount();
    if (constants != reference->GetSrcCount() + 1) {
        return;
    }
    const int type = static_cast<int>(reference->GetAtConstData(constants - 1)->GetValue());
    if (type == kCurveMirrorLine || type == kCurveMirrorSixPoint) {
        across = -across;
    }
    if (auto* rule = dynamic_cast<KCurveFreePointSource*>(point->GetSource())) {
        rule->SetData(along, across);
    }
}

void KCurveSource::SetCurveType(EnumCurveType type) {
    const int constants = GetConstDataCount();
    if (constants == GetPointSize()) {
        KData constant;
        constant.InitValue(type, 1);
        AddConstData(constant);
    } else if (constants == GetPointSize() + 1) {
        GetAtConstData(constants - 1)->InitValue(type, 1);
    }
}

EnumCurveType KCurveSource::GetCurveType() const {
    const int constants = GetConstDataCount();
    if (constants != GetPointSize() + 1) {
        return kCurvePlain;
    }
    return static_cast<EnumCurveType>(static_cast<int>(GetAtConstData(constants - 1)->GetValue()));
}

void KCurveSource::SetLinkObject(KPolyline* curve) {
    SetLinkObject(curve, nullptr, nullptr);
}

void KCurveSource::SetLinkObject(KPoint* head, KPoint* tail) {
    SetLinkObject(nullptr, head, tail);
}

void KCurveSource::SetLinkObject(KPolyline* curve, KPoint* head, KPoint* tail) {
    RemoveAllExtraSrc();
    if (curve) {
        AddExtraSrc(curve);
    }
    if (head && tail) {
        AddExtraSrc(head);
        AddExtraSrc(tail);
    }
}

KPolyline* KCurveSource::GetLinkCurve() const {
    const int links = GetExtraSrcCount();
    return links == 1 || links == 3 ? dynamic_cast<KPolyline*>(GetAtExtraSrc(0)) : nullptr;
}

KPoint* KCurveSource::GetHeadPoint() const {
    const int links = GetExtraSrcCount();
    return links == 2 || links == 3 ? dynamic_cast<KPoint*>(GetAtExtraSrc(links - 2)) : nullptr;
}

KPoint* KCurveSource::GetTailPoint() const {
    const int links = GetExtraSrcCount();
    return links == 2 || links == 3 ? dynamic_cast<KPoint*>(GetAtExtraSrc(links - 1)) : nullptr;
}

// ---------------------------------------------------------------------------
// Runs and construction

std::vector<KCurveSource::Run> KCurveSource::WalkRuns() {
    const int n = GetPointSize();
    std::vector<Run> runs;
    if (n < 2) {
        return runs;
    }
    SetAtType(0, 0);
    SetAtType(n - 1, 0);
    int i = 0;
    while (i < n) {
        const double type = GetAtType(i);
        Run run{RunKind::Corner, i, i};
        if (i == 0 || i == n - 1 || type == 0) {
            while (run.v + 1 < n && GetAtType(run.v + 1) == 0) {
                ++run.v;
            }
        } else if (type > 0) {
            run.kind = RunKind::Bezier;
            while (run.v + 1 < n && GetAtType(run.v + 1) > 0) {
                ++run.v;
            }
        } else {
            run.kind = RunKind::Spline;
            while (run.v + 1 < n && GetAtType(run.v + 1) < 0) {
                ++run.v;
            }
            run.S = GetAtType(i - 1);
            run.E = GetAtType(run.v + 1);
        }
        runs.push_back(run);
        i = run.v + 1;
    }
    return runs;
}

KCurveSource::SplinePlan KCurveSource::PlanSpline(const Run& run) {
    const int r = run.v - run.c;
    const bool bezierBefore = run.S > 0;
    const bool bezierAfter = run.E > 0;
    SplinePlan plan;
    if (r == 0 && bezierBefore && bezierAfter) {
        plan.shape = SplineShape::OnePoint;
    } else if (r == 0 && bezierBefore) {
        plan.shape = SplineShape::ArcForward;
    } else if (r == 0 && bezierAfter) {
        plan.shape = SplineShape::ArcBackward;
    } else if (!bezierBefore && !bezierAfter) {
        plan = {SplineShape::Spline, run.c - 1, run.v + 1, false, false};
    } else if (bezierBefore && !bezierAfter) {
        plan = {SplineShape::Spline, run.c, run.v + 1, true, false};
    } else if (!bezierBefore && bezierAfter) {
        plan = {SplineShape::Spline, run.c - 1, run.v, false, true};
    } else if (r >= 2) {
        plan = {SplineShape::Spline, run.c, run.v, true, true};
    }
    // Otherwise two spline points between Bezier runs: nothing.
    return plan;
}

void KCurveSource::PointCoordinates(int first, int last, std::vector<double>& x,
                                    std::vector<double>& y) const {
    for (int i = first; i <= last; ++i) {
        const KPoint* point = GetAtPoint(i);
        x.push_back(point->x);
        y.push_back(point->y);
    }
}

void KCurveSource::PlanTangents(const SplinePlan& plan, double& sx, double& sy, double& ex,
                                double& ey) const {
    sx = sy = ex = ey = 0;
    if (plan.hasStart) {
        const KPoint* a = GetAtPoint(plan.first - 1);
        const KPoint* b = GetAtPoint(plan.first);
        Normoal(sx, sy, a->x, a->y, b->x, b->y);
    }
    if (plan.hasEnd) {
        const KPoint* a = GetAtPoint(plan.last);
        const KPoint* b = GetAtPoint(plan.last + 1);
        Normoal(ex, ey, a->x, a->y, b->x, b->y);
    }
}

void KCurveSource::BezierControls(const Run& run, std::vector<double>& x, std::vector<double>& y,
                                  std::vector<double>& weights) const {
    PointCoordinates(run.c - 1, run.v + 1, x, y);
    for (int i = run.c; i <= run.v; ++i) {
        weights.push_back(GetAtType(i));
    }
}

void KCurveSource::AppendArc(const Run& run, bool forward, std::vector<double>& X,
                             std::vector<double>& Y) const {
    const KPoint* before = GetAtPoint(run.c - 1);
    const KPoint* at = GetAtPoint(run.c);
    const KPoint* after = GetAtPoint(run.c + 1);
    if (forward) {
        CreateCircle(before->x, before->y, at->x, at->y, after->x, after->y, X, Y,
                     kFlatTolerance);
        return;
    }
    // Built from the far side, appended from its last entry to its first.
    std::vector<double> x, y;
    CreateCircle(after->x, after->y, at->x, at->y, before->x, before->y, x, y, kFlatTolerance);
    X.insert(X.end(), x.rbegin(), x.rend());
    Y.insert(Y.end(), y.rbegin(), y.rend());
}

int KCurveSource::BuildSamples(std::vector<double>& X, std::vector<double>& Y,
                               std::vector<double>* T, double tolerance) {
    const int n = GetPointSize();
    if (n < 2) {
        return 0;
    }
    for (int i = 0; i < n; ++i) {
        if (!GetAtPoint(i)) {
            return 0;
        }
    }
    // Each stretch records the type of the points it appends: a corner keeps
    // 0, whatever a builder produced becomes a spline point.
    auto mark = [&](double type) {
        if (T) {
            T->resize(X.size(), type);
        }
    };
    auto point = [&](int i) {
        X.push_back(GetAtPoint(i)->x);
        Y.push_back(GetAtPoint(i)->y);
        mark(0);
    };

    bool runPath = false;
    for (int i = 1; i + 1 < n; ++i) {
        runPath = runPath || GetAtType(i) >= 0;
    }
    if (!runPath) {
        std::vector<double> x, y;
        PointCoordinates(0, n - 1, x, y);
        CreateCurve(x, y, false, 0, 0, false, 0, 0, X, Y, tolerance);
        mark(-1);
        return 1;
    }
    for (const Run& run : WalkRuns()) {
        if (run.kind == RunKind::Corner) {
            for (int i = run.c; i <= run.v; ++i) {
                point(i);
            }
        } else if (run.kind == RunKind::Bezier) {
            std::vector<double> x, y, w;
            BezierControls(run, x, y, w);
            CreateBezier(x, y, w, X, Y, tolerance);
            mark(-1);
        } else {
            const SplinePlan plan = PlanSpline(run);
            if (plan.shape == SplineShape::OnePoint) {
                point(run.c);
            } else if (plan.shape == SplineShape::ArcForward ||
                       plan.shape == SplineShape::ArcBackward) {
                AppendArc(run, plan.shape == SplineShape::ArcForward, X, Y);
                mark(-1);
            } else if (plan.shape == SplineShape::Spline) {
                std::vector<double> x, y;
                PointCoordinates(plan.first, plan.last, x, y);
                KMath::Trim(x, y);
                double sx, sy, ex, ey;
                PlanTangents(plan, sx, sy, ex, ey);
                CreateCurve(x, y, plan.hasStart, sx, sy, plan.hasEnd, ex, ey, X, Y, tolerance);
                mark(-1);
            }
        }
    }
    return 1;
}

int KCurveSource::CreateOnce() {
    if (!IsValidate()) {
        return 0;
    }
    KPolyline* curve = GetCurve();
    curve->m_x.clear();
    curve->m_y.clear();
    if (!BuildSamples(curve->m_x, curve->m_y, nullptr, kFlatTolerance)) {
        return 0;
    }
    KPoint* head = GetHeadPoint();
    KPoint* tail = GetTailPoint();
    if (head && tail) {
        KPolyline part;
        curve->InterceptPolyline(head->x, head->y, tail->x, tail->y, part.m_x, part.m_y);
        curve->m_x = std::move(part.m_x);
        curve->m_y = std::move(part.m_y);
    }
    curve->Trim();
    return 1;
}

KData* KCurveSource::GetFixedSwitch() const {
    return GetDataCount() == 2 ? GetAtData(0) : nullptr;
}

KData* KCurveSource::GetFixedLength() const {
    return GetDataCount() == 2 ? GetAtData(1) : nullptr;
}

int KCurveSource::Create() {
    int result = CreateOnce();
    KData* fixed = GetFixedSwitch();
    KData* target = GetFixedLength();
    KPolyline* curve = GetCurve();
    // A linked copy (one with a curve type) keeps the shape of what it copies.
    if (GetConstDataCount() != GetPointSize() || !fixed || !target || !curve) {
        return result;
    }
    if (static_cast<int>(fixed->GetValue()) != 0) {
        result = CreateDingChang(curve, curve->GetLength(), target->GetValue(), kLengthTolerance);
        if (!result) {
            CreateOnce();
        }
    }
    return result;
}

int KCurveSource::CreateDingChang(KPolyline* curve, double length, double target,
                                  double tolerance) {
    if (length == target) {
        return 1;
    }
    struct Saved {
        KSource* rule = nullptr;  // the free point's rule
        KPoint* point = nullptr;
        double across = 0, x = 0, y = 0;
    };
    std::vector<Saved> saved;
    for (int i = 0; i < GetPointSize(); ++i) {
        KPoint* point = GetAtPoint(i);
        if (point && IsFreePointRule(point->GetSource()) && point->GetSource()->GetAtConstData(1)) {
            saved.push_back({point->GetSource(), point,
                             point->GetSource()->GetAtConstData(1)->GetValue(), point->x,
                             point->y});
        }
    }
    double lo = target <= length ? 0 : 1;
    double hi = target <= length ? 1 : kMaxBulge;
    for (int round = 0; round < kLengthRounds; ++round) {
        const double m = (lo + hi) / 2;
        for (const Saved& s : saved) {
            s.rule->GetAtConstData(1)->SetUnsignedValue(s.across * m);
        }
        for (const Saved& s : saved) {
            s.rule->Create();
        }
        if (!CreateOnce()) {
            break;
        }
        const double g = curve->GetLength();
        if (g < target) {
            lo = m;
        } else {
            hi = m;
        }
        if (target - tolerance <= g && g <= target + tolerance) {
            return 1;
        }
    }
    for (const Saved& s : saved) {
        s.rule->GetAtConstData(1)->SetUnsignedValue(s.across);
        s.point->x = s.x;
        s.point->y = s.y;
        s.rule->Create();
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Drawing and property rows

void KCurveSource::Draw(KDC* dc) {
    const KPolyline* curve = GetCurve();
    if (curve && curve->m_x.size() > 1) {
        dc->DrawPolyline(curve->m_x.data(), curve->m_y.data(), static_cast<int>(curve->m_x.size()),
                         KDC::kCapNone, KDC::kCapNone);
    }
}

void KCurveSource::DrawSelect(KDC* dc) {
    Draw(dc);
    const KPen previous = dc->SelectObject(KPen{KPen::kSolid, 1, kAidRed});
    if (const KPolyline* link = GetLinkCurve()) {
        link->Draw(dc);
    }
    dc->SelectObject(previous);
    for (int i = 0; i < GetPointSize(); ++i) {
        const KPoint* point = GetAtPoint(i);
        if (!point) {
            continue;
        }
        if (IsFreePointRule(point->GetSource())) {
            dc->DrawCross(point->x, point->y);
        } else if (point->GetVisible()) {
            dc->DrawPoint(point->x, point->y, 0);
        }
    }
}

int KCurveSource::Selected(int group) {
    std::unique_ptr<KPropertyGroup> created;
    KPropertyGroup* target = OpenGroup(group, created);
    if (!target) {
        return 0;
    }
    const KData* fixed = GetFixedSwitch();
    const KData* length = GetFixedLength();
    if (fixed && length) {
        auto row = std::make_unique<KProperty>();
        row->SetKind(kChoiceRow);
        row->SetValueType(-1);
        row->SetEditable(1);
        row->SetName(kFixedName);
        const int on = static_cast<int>(fixed->GetValue());
        row->SetValue(on == 0 ? kNo : (on == 1 ? kYes : ""));
        row->AddItem(kNo);
        row->AddItem(kYes);
        target->AddPoperty(std::move(row));
        AddFormulaRow(target, length);
    }
    CloseGroup(created);
    return 1;
}

int KCurveSource::PropertyChanged(int group, int property, int choice) {
    KProperty* row = GetEditedRow(group, property);
    KData* fixed = GetFixedSwitch();
    KData* length = GetFixedLength();
    if (!row || !fixed || !length) {
        return 0;
    }
    if (property == 1) {
        const std::string& text = row->GetValue();
        const int on = text == kYes ? 1 : (text == kNo ? 0 : choice);
        if (on == static_cast<int>(fixed->GetValue())) {
            return 0;
        }
        fixed->SetValue(on);
        CreateData();
        Selected(group);
        return 1;
    }
    if (!ApplyFormula(length, row->GetValue())) {
        Selected(group);
        return 0;
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Segments and Bezier weights

int KCurveSource::CreateMixCurveSegment(int k, std::vector<double>& X, std::vector<double>& Y,
                                        double tolerance, int* kind) {
    if (!IsValidate() || GetPointSize() < 2) {
        return 0;
    }
    auto claim = [kind](int type) {
        if (kind) {
            *kind = type;
        }
        return 1;
    };
    for (const Run& run : WalkRuns()) {
        if (run.kind == RunKind::Corner) {
            if (run.v > run.c && run.c <= k && k < run.v) {
                PointCoordinates(k, k + 1, X, Y);
                return claim(kStraightSegment);
            }
        } else if (run.kind == RunKind::Bezier) {
            if (run.c - 1 <= k && k <= run.v) {
                std::vector<double> x, y, w;
                BezierControls(run, x, y, w);
                CreateBezierSegment(x, y, w, k - run.c, X, Y, tolerance);
                return claim(kBezierSegment);
            }
        } else {
            const SplinePlan plan = PlanSpline(run);
            if ((plan.shape == SplineShape::ArcForward ||
                 plan.shape == SplineShape::ArcBackward) &&
                k == run.c) {
                AppendArc(run, plan.shape == SplineShape::ArcForward, X, Y);
                return claim(kSplineSegment);
            }
            if (plan.shape == SplineShape::Spline && plan.first <= k && k < plan.last) {
                std::vector<double> x, y;
                PointCoordinates(plan.first, plan.last, x, y);
                double sx, sy, ex, ey;
                PlanTangents(plan, sx, sy, ex, ey);
                CreateCurveSegment(x, y, plan.hasStart, sx, sy, plan.hasEnd, ex, ey,
                                   k - plan.first, X, Y, tolerance);
                return claim(kSplineSegment);
            }
        }
    }
    return 0;
}

int KCurveSource::GetSegmentType(int k) {
    std::vector<double> X, Y;
    int kind = 0;
    return CreateMixCurveSegment(k, X, Y, kFlatTolerance, &kind) ? kind : 0;
}

template <typename Hit>
int KCurveSource::FindSegment(double x, double y, Hit hit) {
    const int n = GetPointSize();
    for (int i = 0; i < n; ++i) {
        const KPoint* point = GetAtPoint(i);
        if (point && point->x == x && point->y == y) {
            return -(i + 1);
        }
    }
    for (int k = 0; k + 1 < n; ++k) {
        KPolyline piece;
        CreateMixCurveSegment(k, piece.m_x, piece.m_y, kFlatTolerance);
        if (hit(piece)) {
            return k + 1;
        }
    }
    return 0;
}

int KCurveSource::PtOnSegment(KDC* dc, double x, double y) {
    return FindSegment(x, y, [&](const KPolyline& piece) {
        return piece.PtIsOn(dc, x, y, kPiecePick);
    });
}

int KCurveSource::PtOnSegment(double x, double y) {
    return FindSegment(x, y, [&](const KPolyline& piece) { return piece.PtInLine(x, y); });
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
    if (interval.Length() != 0) {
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

void KCurveSource::ChangeBesizerW(int k, double x, double y) {
    const int n = GetPointSize();
    if (!IsValidate() || n < 2) {
        return;
    }
    SetAtType(0, 0);
    SetAtType(n - 1, 0);
    int c = -1;
    int e = -1;
    for (int i = 1; i + 1 < n && c < 0; ++i) {
        if (GetAtType(i) <= 0) {
            continue;
        }
        int last = i;
        while (last + 1 < n && GetAtType(last + 1) > 0) {
            ++last;
        }
        if (i <= k && k <= last) {
            c = i;
            e = last;
        }
    }
    if (c < 0) {
        return;
    }
    const KPoint* control = GetAtPoint(k);
    const KPoint* start = k == c ? GetAtPoint(c - 1) : nullptr;
    const KPoint* end = k == e ? GetAtPoint(e + 1) : nullptr;
    const KPoint* previous = GetAtPoint(k - 1);
    const KPoint* next = GetAtPoint(k + 1);
    const double px[3] = {start ? start->x : (previous->x + control->x) / 2, control->x,
                          end ? end->x : (control->x + next->x) / 2};
    const double py[3] = {start ? start->y : (previous->y + control->y) / 2, control->y,
                          end ? end->y : (control->y + next->y) / 2};
    double t = 0;
    double w = GetAtType(k);
    GetWt(t, w, px, py, 2, x, y);
    SetAtType(k, w);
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

// ---------------------------------------------------------------------------
// Standalone copy of a cut curve

int KCurveSource::GetSimulatorPoint(std::vector<double>& X, std::vector<double>& Y,
                                    std::vector<double>& T, double tolerance) {
    if (!BuildSamples(X, Y, &T, tolerance)) {
        return 0;
    }
    const KPoint* head = GetHeadPoint();
    const KPoint* tail = GetTailPoint();
    if (!head || !tail) {
        return 1;
    }
    KPolyline samples;
    samples.m_x = X;
    samples.m_y = Y;
    double hx = head->x, hy = head->y;
    double tx = tail->x, ty = tail->y;
    const int a = samples.MapPoint(&hx, &hy);
    const int b = samples.MapPoint(&tx, &ty);
    std::vector<double> cutX{hx}, cutY{hy}, cutT{0};
    auto keep = [&](int i) {
        cutX.push_back(X[static_cast<size_t>(i)]);
        cutY.push_back(Y[static_cast<size_t>(i)]);
        cutT.push_back(T[static_cast<size_t>(i)]);
    };
    if (a >= 0 && b >= 0 && a < b) {
        for (int i = a + 1; i <= b; ++i) {
            keep(i);
        }
    } else if (a >= 0 && b >= 0 && a > b) {
        for (int i = a; i > b; --i) {
            keep(i);
        }
    }
    cutX.push_back(tx);
    cutY.push_back(ty);
    cutT.push_back(0);
    X = std::move(cutX);
    Y = std::move(cutY);
    T = std::move(cutT);
    return 1;
}

KCurveSource* KCurveSource::CreateSimulatorSource(KPolyline* curve, double tolerance) {
    auto* rule = curve ? dynamic_cast<KCurveSource*>(curve->GetSource()) : nullptr;
    const KPoint* head = rule ? rule->GetHeadPoint() : nullptr;
    const KPoint* tail = rule ? rule->GetTailPoint() : nullptr;
    const int n = rule ? rule->GetPointSize() : 0;
    if (!head || !tail || n < 1 || !rule->GetAtPoint(0) || !rule->GetAtPoint(n - 1)) {
        return nullptr;
    }
    const KPoint* first = rule->GetAtPoint(0);
    const KPoint* last = rule->GetAtPoint(n - 1);
    auto same = [](const KPoint* a, const KPoint* b) { return a->x == b->x && a->y == b->y; };
    if (same(first, head) && same(last, tail)) {
        return nullptr;
    }
    auto standalone = std::make_unique<KCurveSource>(curve);
    if (same(first, tail) && same(last, head)) {
        for (int i = n - 1; i >= 0; --i) {
            standalone->Add(new KPoint(*rule->GetAtPoint(i)), rule->GetAtType(i));
        }
    } else {
        std::vector<double> X, Y, T;
        rule->GetSimulatorPoint(X, Y, T, tolerance);
        for (size_t i = 0; i < X.size(); ++i) {
            if (i > 0 && X[i] == X[i - 1] && Y[i] == Y[i - 1]) {
                continue;
            }
            standalone->Add(new KPoint(X[i], Y[i]), T[i]);
        }
    }
    standalone->Create();
    return standalone.release();
}

void KCurveSource::DestorySimulatorSource(KPolyline* curve, KSource* previous) {
    if (!curve || curve->GetSource() == previous) {
        return;
    }
    auto* standalone = dynamic_cast<KCurveSource*>(curve->GetSource());
    curve->SetSource(previous);
    if (!standalone) {
        return;
    }
    // The standalone rule is the only owner of its sampled points.
    for (int i = 0; i < standalone->GetPointSize(); ++i) {
        delete standalone->GetAtPoint(i);
    }
    standalone->RemoveAll();
    delete standalone;
}
