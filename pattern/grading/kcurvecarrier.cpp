/*
 * Builds a temporary curve rule for each of a piece's curves that carries grading points, so the
 * points and the curve can move together. Bind collects the objects of the clean outline's rule
 * and the piece's annotations into per-type lists, with no repeats. BuildCarriers then handles
 * each polyline that has a curve rule, both end points and graded points. It builds stations along
 * the curve, from those points and from samples of the flattened curve, sorted by fraction and
 * framed by head and tail. From the stations it makes a KCarriedCurve holding a new KCurveSource.
 * Each sample point gets a KCurveFreePointSource between its nearest fixed points. Update re-runs
 * the objects in dependency order, and Unbind puts each curve's own rule back and frees what was
 * made.
 */
#include "pattern/grading/kcurvecarrier.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/model/base/kreaddata.h"
#include "core/model/geometry/kcomline.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/kcurvefreepointsource.h"
#include "core/model/rules/kcurvesource.h"
#include "pattern/grading/kmarkdata.h"
#include "pattern/model/kpattern.h"

namespace {

// Skips null items and repeats, so a failed dynamic_cast adds nothing. The search is linear in the
// list.
template <typename T>
void AppendOnce(std::vector<T*>& list, T* item) {
    if (item && std::find(list.begin(), list.end(), item) == list.end()) {
        list.push_back(item);
    }
}

// Answers null unless the curve's rule has the curve rule's ID and the cast succeeds.
KCurveSource* CurveRuleOf(const KPolyline* curve) {
    KSource* rule = curve ? curve->GetSource() : nullptr;
    if (!rule || rule->GetSourceID() != KCurveSource::kSourceID) {
        return nullptr;
    }
    return dynamic_cast<KCurveSource*>(rule);
}

// The rule's head and tail: its link points, else its first and last point.
void EndsOf(const KCurveSource* rule, KPoint*& head, KPoint*& tail) {
    const int count = rule->GetPointSize();
    head = rule->GetHeadPoint() ? rule->GetHeadPoint() : rule->GetAtPoint(0);
    tail = rule->GetTailPoint() ? rule->GetTailPoint() : rule->GetAtPoint(count - 1);
}

}  // namespace

KCurveCarrier::~KCurveCarrier() {
    Unbind();
}

void KCurveCarrier::AddObject(KObject* object) {
    if (!object) {
        return;
    }
    // Objects are sorted by ID into five lists, and any other ID is ignored.
    switch (object->GetObjectID()) {
    case 1:
        AppendOnce(m_points, dynamic_cast<KPoint*>(object));
        break;
    case 2:
        AppendOnce(m_lines, dynamic_cast<KLine*>(object));
        break;
    case 3:
        AppendOnce(m_polylines, dynamic_cast<KPolyline*>(object));
        break;
    case 4:
        AppendOnce(m_polygons, dynamic_cast<KPolygon*>(object));
        break;
    case 5:
        AppendOnce(m_comlines, dynamic_cast<KComline*>(object));
        break;
    default:
        break;
    }
}

void KCurveCarrier::Bind(KPattern* pattern) {
    Bind(pattern, pattern ? &pattern->GetMarkData() : nullptr);
}

void KCurveCarrier::Bind(KPattern* pattern, KMarkData* markData) {
    if (!pattern) {
        return;
    }
    // A clean outline without rule (file data can leave one) gives nothing.
    KPolygon* clean = pattern->GetCleanOutline();
    if (KSource* outlineRule = clean ? clean->GetSource() : nullptr) {
        for (int i = 0; i < outlineRule->GetSrcCount(); ++i) {
            AddObject(outlineRule->GetAtSrc(i));
        }
    }
    // The annotations are gathered into a local read data so their objects can go through the same
    // sorting.
    KReadData collected;
    pattern->GetPatternData().Collect(&collected);
    for (int i = 0; i < collected.GetObjectSize(); ++i) {
        AddObject(collected.GetAtObject(i));
    }
    m_pattern = pattern;
    m_markData = markData;
    const int method = markData ? markData->GetMarkMethod() : 0;
    // For frame type 1 with mark method 1, the objects are listed and the piece is bound, but no
    // curve gets a temporary rule.
    if (!(pattern->GetFrameTYPE() == 1 && method == 1)) {
        BuildCarriers();
    }
}

void KCurveCarrier::BuildCarriers() {
    for (KPolyline* curve : m_polylines) {
        const KCurveSource* rule = CurveRuleOf(curve);
        if (!rule) {
            continue;
        }
        // Without both ends there is nothing to hold the samples.
        KPoint* head = nullptr;
        KPoint* tail = nullptr;
        EndsOf(rule, head, tail);
        if (!head || !tail) {
            continue;
        }
        std::vector<KPoint*> array;
        if (!CollectGradedPoints(array, curve)) {
            continue;
        }
        auto entry = std::make_unique<KCarriedCurve>();
        entry->curve = curve;
        entry->ownRule = curve->GetSource();
        // The curve's own rule is saved on the entry before any rule is built, so Unbind can put
        // it back.
        BuildCurveRule(*entry, BuildStations(curve, array), curve);
        m_carried.push_back(std::move(entry));
    }
}

bool KCurveCarrier::CollectGradedPoints(std::vector<KPoint*>& array, KPolyline* curve) const {
    const KCurveSource* rule = CurveRuleOf(curve);
    if (!rule || !m_markData) {
        return false;
    }
    const int count = rule->GetPointSize();
    KPoint* first = count > 0 ? rule->GetAtPoint(0) : nullptr;
    KPoint* last = count > 0 ? rule->GetAtPoint(count - 1) : nullptr;
    KPoint* head = nullptr;
    KPoint* tail = nullptr;
    EndsOf(rule, head, tail);
    // When any grading record has a nonzero type, the curve counts as graded even if no point on
    // it is gathered.
    bool typed = false;
    for (int i = 0; i < m_markData->GetMPointDataCount(); ++i) {
        typed = typed || m_markData->GetAtMPointData(i)->GetType() != 0;
    }
    // The ends are plain when the rule has no link points, or when its links are exactly its first
    // and last points. In that case the ends are left out, because BuildStations adds head and
    // tail itself, and only type-0 points lying on the curve are taken. Otherwise the link ends
    // are taken as well.
    const bool plainEnds = (!head && !tail) || (count >= 2 && head == first && tail == last);
    const size_t before = array.size();
    for (int i = 0; i < m_markData->GetMPointDataCount(); ++i) {
        const KMPointData* record = m_markData->GetAtMPointData(i);
        KPoint* point = record->GetPoint();
        // A record loaded without its point grades nothing.
        if (!point) {
            continue;
        }
        const bool isEnd = point == head || point == tail;
        const bool onCurve = record->GetType() == 0 && curve->PtInLine(point->x, point->y);
        if (plainEnds ? (!isEnd && onCurve) : (isEnd || onCurve)) {
            array.push_back(point);
        }
    }
    // Answers true when any record has a type, or when this call appended a point.
    return typed || array.size() > before;
}

// Finds the segment that PtInLine accepts with tolerance 1 and that lies nearest the point. The
// fraction is then the distance along the polyline to the point's projection, divided by the total
// length. With (0,0), (10,0), (10,10) and the point (10,4): segment 1, along = 10 + 4 = 14, total
// 20, so the fraction is 0.7.
void KCurveCarrier::LocateOnPolyline(double& fraction, int& segment, const KPolyline* polyline,
                                     double x, double y) {
    fraction = 0;
    segment = -1;
    const int n = static_cast<int>(std::min(polyline->m_x.size(), polyline->m_y.size()));
    // With fewer than two points, or when no segment accepts the point, the answer is segment -1
    // and fraction 0.
    if (n < 2) {
        return;
    }
    const auto& X = polyline->m_x;
    const auto& Y = polyline->m_y;
    double best = 0;
    for (int i = 0; i + 1 < n; ++i) {
        const size_t a = static_cast<size_t>(i);
        if (!KMath::PtInLine(x, y, X[a], Y[a], X[a + 1], Y[a + 1], 1)) {
            continue;
        }
        const double d = std::fabs(KMath::Distance(x, y, X[a], Y[a], X[a + 1], Y[a + 1]));
        if (segment < 0 || d < best) {
            best = d;
            segment = i;
        }
    }
    if (segment < 0) {
        return;
    }
    double along = 0;
    for (int i = 0; i < segment; ++i) {
        const size_t a = static_cast<size_t>(i);
        along += KMath::Distance(X[a], Y[a], X[a + 1], Y[a + 1]);
    }
    const size_t s = static_cast<size_t>(segment);
    double fx = x;
    double fy = y;
    KMath::MapPoint(fx, fy, x, y, X[s], Y[s], X[s + 1], Y[s + 1]);
    along += KMath::Distance(X[s], Y[s], fx, fy);
    const double total = polyline->GetLength();
    fraction = total > 0 ? along / total : 0;
}

// Answers -1 when the rule or the point is missing, or when the point is not in the rule.
int KCurveCarrier::CurvePointType(const KCurveSource* rule, const KPoint* point) {
    const int index = rule && point ? rule->FindPoint(point) : -1;
    return index < 0 ? -1 : static_cast<int>(rule->GetAtType(index));
}

std::vector<KCurveStation> KCurveCarrier::BuildStations(KPolyline* curve,
                                                        const std::vector<KPoint*>& array) const {
    const KCurveSource* rule = CurveRuleOf(curve);
    std::vector<KCurveStation> stations;
    for (KPoint* point : array) {
        KCurveStation station;
        LocateOnPolyline(station.fraction, station.segment, curve, point->x, point->y);
        if (station.segment >= 0) {
            station.source = point;
            station.position = *point;
            station.type = CurvePointType(rule, point);
            stations.push_back(std::move(station));
        }
    }
    // Samples come from a flattened copy of the curve and use only its inner vertices. The two
    // ends come from the head and tail added below.
    std::vector<double> X = curve->m_x;
    std::vector<double> Y = curve->m_y;
    KMath::FlatLine(X, Y, kSampleTolerance);
    const size_t count = std::min(X.size(), Y.size());
    for (size_t v = 1; v + 1 < count; ++v) {
        KCurveStation sample;
        LocateOnPolyline(sample.fraction, sample.segment, curve, X[v], Y[v]);
        if (sample.segment < 0) {
            continue;
        }
        // A sample is dropped when it sits exactly on a station, or when its fraction is within
        // kStationGap of any station kept so far, earlier samples included.
        const bool crowded =
            std::any_of(stations.begin(), stations.end(), [&](const KCurveStation& s) {
                return (s.position.x == X[v] && s.position.y == Y[v]) ||
                       std::fabs(s.fraction - sample.fraction) < kStationGap;
            });
        if (crowded) {
            continue;
        }
        sample.position = KPoint(X[v], Y[v]);
        stations.push_back(std::move(sample));
    }
    // An exchange ordering, whose order among equal fractions callers see.
    for (size_t a = 0; a < stations.size(); ++a) {
        for (size_t b = a + 1; b < stations.size(); ++b) {
            if (stations[b].fraction < stations[a].fraction) {
                std::swap(stations[a], stations[b]);
            }
        }
    }
    // Head and tail are added after sorting, so they stay first and last with fractions 0 and 1.
    // BuildCarriers has already checked that neither is null.
    KPoint* head = nullptr;
    KPoint* tail = nullptr;
    EndsOf(rule, head, tail);
    KCurveStation first;
    first.source = head;
    first.position = *head;
    first.fraction = 0;
    first.segment = 0;
    stations.insert(stations.begin(), std::move(first));
    KCurveStation end;
    end.source = tail;
    end.position = *tail;
    end.fraction = 1.0;
    end.segment = kTailSegment;
    stations.push_back(std::move(end));
    return stations;
}

void KCurveCarrier::BuildCurveRule(KCarriedCurve& entry,
                                   const std::vector<KCurveStation>& stations, KPolyline* curve) {
    // A station with a source becomes a fixed point that keeps that point's own rule. A sample
    // becomes a new point owned by the entry.
    for (const KCurveStation& station : stations) {
        if (station.source) {
            entry.kinds.push_back(KCarriedCurve::kFixedPoint);
            entry.points.push_back(station.source);
            entry.pointRules.push_back(station.source->GetSource());
        } else {
            auto sample = std::make_unique<KPoint>(station.position.x, station.position.y);
            entry.kinds.push_back(KCarriedCurve::kSamplePoint);
            entry.points.push_back(sample.get());
            entry.pointRules.push_back(nullptr);
            entry.ownedPoints.push_back(std::move(sample));
        }
        entry.types.push_back(station.type);
    }
    const size_t count = entry.points.size();
    // Each sample's rule runs between the nearest fixed points on either side of it. With kinds F
    // S S F S F, samples 1 and 2 use points 0 and 3, and sample 4 uses points 3 and 5.
    for (size_t k = 0; k < count; ++k) {
        if (entry.kinds[k] != KCarriedCurve::kSamplePoint) {
            continue;
        }
        KPoint* previous = nullptr;
        for (size_t j = k; j-- > 0;) {
            if (entry.kinds[j] == KCarriedCurve::kFixedPoint) {
                previous = entry.points[j];
                break;
            }
        }
        KPoint* next = nullptr;
        for (size_t j = k + 1; j < count; ++j) {
            if (entry.kinds[j] == KCarriedCurve::kFixedPoint) {
                next = entry.points[j];
                break;
            }
        }
        auto rule = std::make_unique<KCurveFreePointSource>(entry.points[k], previous, next);
        entry.pointRules[k] = rule.get();
        entry.ownedRules.push_back(std::move(rule));
    }
    // The temporary rule lists every point in station order, each with its type.
    entry.temporaryRule = std::make_unique<KCurveSource>(curve);
    for (size_t k = 0; k < count; ++k) {
        entry.temporaryRule->Add(entry.points[k], entry.types[k]);
    }
}

// Point-on-curve rules run first, so those points are in place before lines, polylines, compound
// lines and polygons are recreated. The clean outline and the annotations are rebuilt last.
void KCurveCarrier::Update() {
    if (!m_pattern) {
        return;
    }
    for (KPolyline* curve : m_polylines) {
        const KCurveSource* rule = CurveRuleOf(curve);
        if (!rule) {
            continue;
        }
        for (int i = 0; i < rule->GetPointSize(); ++i) {
            KPoint* point = rule->GetAtPoint(i);
            KSource* pointRule = point ? point->GetSource() : nullptr;
            if (pointRule && pointRule->GetSourceID() == KCurveFreePointSource::kSourceID) {
                pointRule->Create();
            }
        }
    }
    for (KLine* line : m_lines) {
        line->Create();
    }
    for (KPolyline* polyline : m_polylines) {
        polyline->Create();
    }
    for (KComline* comline : m_comlines) {
        comline->Create();
    }
    for (KPolygon* polygon : m_polygons) {
        polygon->Create();
    }
    if (KPolygon* clean = m_pattern->GetCleanOutline()) {
        clean->Create();
    }
    m_pattern->GetPatternData().Create();
}

// Only entries holding a temporary rule get their curve's own rule back. Clearing m_carried makes
// a second call, such as the one from the destructor, do nothing. The object lists and the bound
// piece are kept as they are.
void KCurveCarrier::Unbind() {
    for (auto& entry : m_carried) {
        if (entry->temporaryRule) {
            entry->curve->SetSource(entry->ownRule);
            entry->temporaryRule.reset();
        }
        // The samples go before their rules; each unhooks the other.
        entry->ownedPoints.clear();
        entry->ownedRules.clear();
        entry->kinds.clear();
        entry->points.clear();
        entry->types.clear();
        entry->pointRules.clear();
    }
    m_carried.clear();
}
