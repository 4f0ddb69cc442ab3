/*
 * Rebuilds a polyline from its ordered defining points and the type constant kept beside each
 * point. The points are split into runs of corners, Bezier control points and spline points, and
 * each run appends its flattened samples. Create calls CreateOnce; when the fixed-length switch is
 * on, CreateDingChang then scales the across ratio of every free point and rebuilds, bisecting
 * until the length matches. The segment functions reuse the same runs to build the single piece
 * between two neighbouring points, for hit tests and for fitting a Bezier weight. A cut curve can
 * also be resampled into a standalone rule with owned points, kept behind a guard that gives the
 * curve back its earlier rule.
 */
#include "core/model/rules/kcurvesource.h"

#include <cmath>
#include <limits>
#include <memory>

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/registry/kpropertytable.h"
#include "core/model/rules/kcurvefreepointsource.h"
#include "core/model/values/kdata.h"

// Runtime class record whose parent is the root object class.
const KRuntimeClass KCurveSource::classRecord = {"KCurveSource", &kRootObjectClass};

namespace {

// The name TypeConstant gives every point's type constant.
constexpr char kTypeName[] = "点的类型";
// The switch row's name; kYes and kNo are its two items, and PropertyChanged matches the row's
// text against them.
constexpr char kFixedName[] = "定长";
constexpr char kYes[] = "是";
constexpr char kNo[] = "否";

// Pick square of the curve's points and pieces, in pixels.
constexpr double kPointPick = 4.0;
// Pick size passed to PtIsOn when testing one segment piece in PtOnSegment.
constexpr int kPiecePick = 4;
// The fixed-length search: scale bounds and rounds.
constexpr int kLengthRounds = 51;
constexpr double kLengthTolerance = 0.1;
constexpr double kMaxBulge = 10.0;

// The type value of a point as Add and InsertAt keep it.
KData TypeConstant(double type) {
    KData constant(kTypeName, kDataGeneric);
    constant.InitValue(type, 1);
    return constant;
}

// A stored switch or curve type as a whole number, truncated toward zero as
// the rule has always read it. A file can hold any double there: NaN reads as
// 0 and what lies beyond the int range as its nearest end.
int WholeNumber(double value) {
    // NaN goes first because every comparison with NaN is false, and casting it to int is
    // undefined behaviour.
    if (std::isnan(value)) {
        return 0;
    }
    // Casting a double outside the int range is undefined, hence the clamps at both ends; inside
    // the range 3.9 gives 3 and -2.7 gives -2.
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

// False for a null rule, so a point without a rule never counts as a free point.
bool IsFreePointRule(const KSource* rule) {
    return rule && rule->GetSourceID() == KCurveFreePointSource::kSourceID;
}

}  // namespace

// ---------------------------------------------------------------------------
// The rule, its points and types

KCurveSource::KCurveSource() = default;

// Clears the sources and constants so that the rule starts with no points.
KCurveSource::KCurveSource(KPolyline* curve) : KSource(curve) {
    RemoveAll();
}

// Only the lists are emptied; the points they referred to are not deleted here.
KCurveSource::~KCurveSource() {
    RemoveAll();
}

KPolyline* KCurveSource::GetCurve() const {
    return dynamic_cast<KPolyline*>(GetAtDest(0));
}

// There must be at least one constant per point; exactly one more means the last constant holds
// the curve type.
int KCurveSource::IsValidate() const {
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

// Only the last point is compared, so the same point can still appear again earlier in the list;
// sources and constants always grow together.
void KCurveSource::Add(KPoint* point, double type) {
    const int n = GetPointSize();
    if (n > 0 && GetAtSrc(n - 1) == point) {
        return;
    }
    AddSrc(point);
    AddConstData(TypeConstant(type));
}

// Both lists take the same index so that point i keeps type i; the index is not checked here.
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

// A missing constant reads as 0, which the runs treat as a corner.
double KCurveSource::GetAtType(int index) const {
    const KData* constant = GetAtConstData(index);
    return constant ? constant->GetValue() : 0;
}

// With no constant at that index nothing is stored.
void KCurveSource::SetAtType(int index, double type) {
    if (KData* constant = GetAtConstData(index)) {
        constant->SetUnsignedValue(type);
    }
}

// Any negative type becomes 1 and any positive one becomes 0, so a Bezier weight of 2.5 turns into
// a corner.
void KCurveSource::ReverseType(int index) {
    const double type = GetAtType(index);
    SetAtType(index, type == 0 ? -1 : (type < 0 ? 1 : 0));
}

// Unlike SetAtType, this also resets the constant's data text before storing the weight as its
// value.
void KCurveSource::SetBesizerW(int index, double weight) {
    if (KData* constant = GetAtConstData(index)) {
        constant->SetData("");
        constant->InitValue(weight, 1);
    }
}

// A null point also counts as a key point.
int KCurveSource::IsKeyPoint(int index) const {
    const KPoint* point = GetAtPoint(index);
    return point && IsFreePointRule(point->GetSource()) ? 0 : 1;
}

int KCurveSource::IsFreePoint(int index) const {
    return IsKeyPoint(index) ? 0 : 1;
}

// The backward search starts at index - 1, so the point at index can only be found as after.
// Points without a rule are skipped, even though IsKeyPoint counts them as key. Example: points
// 0..5 with ruled non-free points at 1 and 4 give before 1 and after 4 for index 3, and also for
// index 4.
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

// The mirror type is read from the curve's own rule when one is given, otherwise from this rule.
// It is used only when that rule has exactly one constant more than sources, so its last constant
// is a curve type.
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
    // A copy mirrored about a line or by the six-point form has the across ratio negated; every
    // other type keeps its sign.
    const int type = WholeNumber(reference->GetAtConstData(constants - 1)->GetValue());
    if (type == kCurveMirrorLine || type == kCurveMirrorSixPoint) {
        across = -across;
    }
    // Nothing is stored when the point's rule is not a curve free point.
    if (auto* rule = dynamic_cast<KCurveFreePointSource*>(point->GetSource())) {
        rule->SetData(along, across);
    }
}

// Appends the curve type when it is missing and overwrites it when present; with fewer constants
// than points nothing changes.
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

// A rule with no extra constant counts as plain.
EnumCurveType KCurveSource::GetCurveType() const {
    const int constants = GetConstDataCount();
    if (constants != GetPointSize() + 1) {
        return kCurvePlain;
    }
    return static_cast<EnumCurveType>(WholeNumber(GetAtConstData(constants - 1)->GetValue()));
}

void KCurveSource::SetLinkObject(KPolyline* curve) {
    SetLinkObject(curve, nullptr, nullptr);
}

void KCurveSource::SetLinkObject(KPoint* head, KPoint* tail) {
    SetLinkObject(nullptr, head, tail);
}

// The extra-source layout is [curve], [head, tail] or [curve, head, tail]; a head without a tail,
// or a tail without a head, is dropped. The getters tell the layouts apart by the count alone.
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
    // links - 2 is index 0 in the two-link layout and 1 in the three-link layout; the tail is
    // always last.
    return links == 2 || links == 3 ? dynamic_cast<KPoint*>(GetAtExtraSrc(links - 2)) : nullptr;
}

KPoint* KCurveSource::GetTailPoint() const {
    const int links = GetExtraSrcCount();
    return links == 2 || links == 3 ? dynamic_cast<KPoint*>(GetAtExtraSrc(links - 1)) : nullptr;
}

// ---------------------------------------------------------------------------
// Runs and construction

void KCurveSource::MakeEndsCorners() {
    // Writes the stored types, so after construction both ends read 0 even if a file held
    // something else there.
    const int n = GetPointSize();
    if (n >= 2) {
        SetAtType(0, 0);
        SetAtType(n - 1, 0);
    }
}

// The ends read as corners here without changing what is stored.
double KCurveSource::RunType(int i) const {
    return i == 0 || i == GetPointSize() - 1 ? 0 : GetAtType(i);
}

// Each run is a maximal stretch of one sign. Example, types [any, 0, 2, 3, -1, 0, any] over seven
// points: a corner run 0..1, a Bezier run 2..3, a spline run 4..4 with S = 3 and E = 0, then a
// corner run 5..6. Because both ends read 0, a Bezier or spline run never contains point 0 or the
// last point.
std::vector<KCurveSource::Run> KCurveSource::WalkRuns() const {
    const int n = GetPointSize();
    std::vector<Run> runs;
    if (n < 2) {
        return runs;
    }
    int i = 0;
    while (i < n) {
        const double type = RunType(i);
        Run run{RunKind::Corner, i, i};
        if (i == 0 || i == n - 1 || type == 0) {
            while (run.v + 1 < n && RunType(run.v + 1) == 0) {
                ++run.v;
            }
        } else if (type > 0) {
            run.kind = RunKind::Bezier;
            while (run.v + 1 < n && RunType(run.v + 1) > 0) {
                ++run.v;
            }
        } else {
            run.kind = RunKind::Spline;
            while (run.v + 1 < n && RunType(run.v + 1) < 0) {
                ++run.v;
            }
            // A spline run never starts at 0 or ends at the last point, so both neighbours exist.
            run.S = RunType(i - 1);
            run.E = RunType(run.v + 1);
        }
        runs.push_back(run);
        i = run.v + 1;
    }
    return runs;
}

// r is the run's length minus one. A single point between two Bezier runs stays a plain point. A
// single point beside one Bezier run becomes an arc. Without Bezier neighbours the spline takes in
// the corner on each side, using no tangents. A Bezier neighbour makes the spline start or end at
// the run's own edge, with a tangent instead.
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
        // For a single spline point between corners this is the three points c - 1 .. c + 1.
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

// The points are not checked for null; callers check them first, through BuildSamples' loop or
// IsValidate.
void KCurveSource::PointCoordinates(int first, int last, std::vector<double>& x,
                                    std::vector<double>& y) const {
    for (int i = first; i <= last; ++i) {
        const KPoint* point = GetAtPoint(i);
        x.push_back(point->x);
        y.push_back(point->y);
    }
}

// The start tangent runs from the last Bezier control point before the spline towards its first
// point, and the end tangent from its last point towards the next control point. Without them both
// tangents stay (0, 0).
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

// The control points reach one point past each end of the run. A run 2..3 gives control points
// 1..4 and two weights, one per control point inside the run.
void KCurveSource::BezierControls(const Run& run, std::vector<double>& x, std::vector<double>& y,
                                  std::vector<double>& weights) const {
    PointCoordinates(run.c - 1, run.v + 1, x, y);
    for (int i = run.c; i <= run.v; ++i) {
        weights.push_back(GetAtType(i));
    }
}

// Uses the spline point and its two neighbours.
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
    // The backward arc is built starting from the Bezier side, then reversed, so its samples still
    // follow the curve's order.
    CreateCircle(after->x, after->y, at->x, at->y, before->x, before->y, x, y, kFlatTolerance);
    X.insert(X.end(), x.rbegin(), x.rend());
    Y.insert(Y.end(), y.rbegin(), y.rend());
}

// Every point must exist, or nothing is appended. The stored end types are rewritten along the
// way, which is why this cannot be const.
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

    // When every inner point is a spline point, and with only two points, a single spline runs
    // through all points; the end types are then neither rewritten nor read.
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
    MakeEndsCorners();
    for (const Run& run : WalkRuns()) {
        // Corner points are appended as their own coordinates, each typed 0.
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
            // A lone spline point between two Bezier runs adds only itself, typed 0.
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

// When sampling fails the curve is left empty, since it was cleared first.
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
    // With both a head and a tail, only the part of the built curve between them is kept.
    if (head && tail) {
        KPolyline part;
        curve->InterceptPolyline(head->x, head->y, tail->x, tail->y, part.m_x, part.m_y);
        curve->m_x = std::move(part.m_x);
        curve->m_y = std::move(part.m_y);
    }
    curve->Trim();
    return 1;
}

// Exactly two values means a fixed-length curve; any other count means no switch.
KData* KCurveSource::GetFixedSwitch() const {
    return GetDataCount() == 2 ? GetAtData(0) : nullptr;
}

KData* KCurveSource::GetFixedLength() const {
    return GetDataCount() == 2 ? GetAtData(1) : nullptr;
}

// With the switch on, the length search's result replaces CreateOnce's. When the search fails the
// free points have been restored, so the curve is built once more from them.
int KCurveSource::Create() {
    int result = CreateOnce();
    KData* fixed = GetFixedSwitch();
    KData* target = GetFixedLength();
    KPolyline* curve = GetCurve();
    // A linked copy (one with a curve type) keeps the shape of what it copies.
    if (GetConstDataCount() != GetPointSize() || !fixed || !target || !curve) {
        return result;
    }
    if (WholeNumber(fixed->GetValue()) != 0) {
        result = CreateDingChang(curve, curve->GetLength(), target->GetValue(), kLengthTolerance);
        if (!result) {
            CreateOnce();
        }
    }
    return result;
}

// Bisects on a factor m that scales the across ratio of every free point; this relies on the
// length growing with m. A shorter target is searched in [0, 1] and a longer one in [1,
// kMaxBulge]. Example: length 100 and target 120 start with m = 5.5; a result of 150 sets hi to
// 5.5, so the next m is 3.25.
int KCurveSource::CreateDingChang(KPolyline* curve, double length, double target,
                                  double tolerance) {
    // A curve already of the length stays as it is, so that computing it
    // again changes nothing.
    if (std::abs(length - target) <= tolerance) {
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
        // Only free points whose rule has a constant at index 1 are scaled; that constant is the
        // value multiplied by m.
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
        // Every ratio is set before any free point is rebuilt, then the curve is rebuilt from the
        // moved points.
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
    // Reached after all rounds or after a failed rebuild: the original ratios and coordinates are
    // put back and each free point is rebuilt from them.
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

void KCurveSource::Draw(KDC* dc) const {
    // Needs at least two samples; both ends are drawn without caps.
    const KPolyline* curve = GetCurve();
    if (curve && curve->m_x.size() > 1) {
        dc->DrawPolyline(curve->m_x.data(), curve->m_y.data(), static_cast<int>(curve->m_x.size()),
                         KDC::kCapNone, KDC::kCapNone);
    }
}

void KCurveSource::DrawSelect(KDC* dc) const {
    Draw(dc);
    // The red pen is used only for the link curve and is swapped back before the points are drawn.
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
        // Free points are drawn as crosses and other visible points as dots; invisible non-free
        // points are left out.
        if (IsFreePointRule(point->GetSource())) {
            dc->DrawCross(point->x, point->y);
        } else if (point->GetVisible()) {
            dc->DrawPoint(point->x, point->y, 0);
        }
    }
}

// Rows are added only for a fixed-length rule: the switch as a choice row, then the length as a
// formula row. Returns 1 even when no row was added.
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
        const int on = WholeNumber(fixed->GetValue());
        // A stored switch other than 0 or 1 is shown as empty text.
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
    // The row's text decides first. Otherwise choice is used, 0 standing for kNo and 1 for kYes,
    // the order AddItem gave them.
    if (property == 1) {
        const std::string& text = row->GetValue();
        const int on = text == kYes ? 1 : (text == kNo ? 0 : choice);
        // An unchanged switch returns 0 and rebuilds nothing.
        if (on == WholeNumber(fixed->GetValue())) {
            return 0;
        }
        fixed->SetValue(on);
        CreateData();
        Selected(group);
        return 1;
    }
    // A formula that does not apply refreshes the rows so they show the stored length again.
    if (!ApplyFormula(length, row->GetValue())) {
        Selected(group);
        return 0;
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Segments and Bezier weights

int KCurveSource::CreateMixCurveSegment(int k, std::vector<double>& X, std::vector<double>& Y,
                                        double tolerance, int* kind) const {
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

// The piece is built only to learn which kind claims the segment.
int KCurveSource::GetSegmentType(int k) const {
    std::vector<double> X, Y;
    int kind = 0;
    return CreateMixCurveSegment(k, X, Y, kFlatTolerance, &kind) ? kind : 0;
}

// Points are matched by exact coordinates, before any segment is tried. The results are 1-based so
// that 0 can mean no hit.
template <typename Hit>
int KCurveSource::FindSegment(double x, double y, Hit hit) const {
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

int KCurveSource::PtOnSegment(KDC* dc, double x, double y) const {
    return FindSegment(x, y, [&](const KPolyline& piece) {
        return piece.PtIsOn(dc, x, y, kPiecePick);
    });
}

int KCurveSource::PtOnSegment(double x, double y) const {
    return FindSegment(x, y, [&](const KPolyline& piece) { return piece.PtInLine(x, y); });
}


// Finds the Bezier run among the inner points that holds k; with both ends made corners this gives
// the same run as WalkRuns. Nothing changes when k is not a Bezier control point.
void KCurveSource::ChangeBesizerW(int k, double x, double y) {
    const int n = GetPointSize();
    if (!IsValidate() || n < 2) {
        return;
    }
    MakeEndsCorners();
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
    // The quadratic piece of control k runs between the midpoints of its legs, except that the
    // first control starts at the point before the run and the last one ends at the point after
    // it. Example: controls 2..4 and k = 3 give the midpoints of points 2, 3 and of points 3, 4.
    const KPoint* start = k == c ? GetAtPoint(c - 1) : nullptr;
    const KPoint* end = k == e ? GetAtPoint(e + 1) : nullptr;
    const KPoint* previous = GetAtPoint(k - 1);
    const KPoint* next = GetAtPoint(k + 1);
    const double px[3] = {start ? start->x : (previous->x + control->x) / 2, control->x,
                          end ? end->x : (control->x + next->x) / 2};
    const double py[3] = {start ? start->y : (previous->y + control->y) / 2, control->y,
                          end ? end->y : (control->y + next->y) / 2};
    // w starts at the present weight, so it is kept when GetWt stores none; t is not used.
    double t = 0;
    double w = GetAtType(k);
    GetWt(t, w, px, py, 2, x, y);
    SetAtType(k, w);
}


// ---------------------------------------------------------------------------
// Standalone copy of a cut curve

int KCurveSource::GetSimulatorPoint(std::vector<double>& X, std::vector<double>& Y,
                                    std::vector<double>& T, double tolerance) {
    // Without both a head and a tail the samples are returned uncut.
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
    // Head and tail are mapped onto the samples, each getting a sample index (negative on failure)
    // and possibly moved coordinates.
    const int a = samples.MapPoint(&hx, &hy);
    const int b = samples.MapPoint(&tx, &ty);
    // The cut starts at the head and ends at the tail, both typed 0. Between them come samples a +
    // 1 .. b, or a down to b + 1 when reversed. Example: a = 2 and b = 5 keep samples 3, 4, 5,
    // while a = 5 and b = 2 keep 5, 4, 3. Equal or failed indexes leave just the two ends.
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

// Records the rule the curve has now; a null curve records none.
KCurveSource::SimulatorSource::SimulatorSource(KPolyline* curve)
    : m_curve(curve), m_previous(curve ? curve->GetSource() : nullptr) {}

// The previous rule is put back only if the curve still follows the standalone rule.
KCurveSource::SimulatorSource::~SimulatorSource() {
    if (!m_rule) {
        return;
    }
    if (m_curve->GetSource() == m_rule.get()) {
        m_curve->SetSource(m_previous);
    }
    // The rule lists the points: it goes first.
    m_rule.reset();
    m_points.clear();
}

// Each copy is a new object, so the last-point check in KCurveSource::Add never skips it.
void KCurveSource::SimulatorSource::Add(const KPoint& point, double type) {
    m_points.push_back(std::make_unique<KPoint>(point));
    m_rule->Add(m_points.back().get(), type);
}

// Returns null when the curve has no curve rule, no head and tail, no points, or a cut whose ends
// match the first and last point exactly.
std::unique_ptr<KCurveSource::SimulatorSource> KCurveSource::CreateSimulatorSource(
    KPolyline* curve, double tolerance) {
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
    auto standalone = std::make_unique<SimulatorSource>(curve);
    // A cut covering the whole curve reversed just copies the points in reverse order with their
    // types, without sampling.
    if (same(first, tail) && same(last, head)) {
        standalone->m_rule = std::make_unique<KCurveSource>(curve);
        for (int i = n - 1; i >= 0; --i) {
            if (const KPoint* point = rule->GetAtPoint(i)) {
                standalone->Add(*point, rule->GetAtType(i));
            }
        }
    } else {
        // Otherwise the cut samples become the points. Consecutive duplicates are skipped, and
        // each keeps its sample type: 0 for corners and the cut ends, -1 for samples the builders
        // produced.
        std::vector<double> X, Y, T;
        rule->GetSimulatorPoint(X, Y, T, tolerance);
        standalone->m_rule = std::make_unique<KCurveSource>(curve);
        for (size_t i = 0; i < X.size(); ++i) {
            if (i > 0 && X[i] == X[i - 1] && Y[i] == Y[i - 1]) {
                continue;
            }
            standalone->Add(KPoint(X[i], Y[i]), T[i]);
        }
    }
    standalone->m_rule->Create();
    return standalone;
}

// Resetting runs the guard's destructor at once.
void KCurveSource::DestorySimulatorSource(std::unique_ptr<SimulatorSource> standalone) {
    standalone.reset();  // the guard puts the previous rule back
}
