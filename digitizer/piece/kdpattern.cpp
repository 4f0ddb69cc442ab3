/*
 * Holds one digitized piece. It owns a table of points, and the outline run, the mark-line runs,
 * the inner and outer marks and the grain line all refer into that table by pointer; per-point
 * grading steps sit alongside. Drawing builds a SizeScene of point copies for each graded size,
 * applies the accumulated steps to the copies and re-places free points from their anchors, so the
 * piece itself never moves. Deleting marks or mark lines frees a point only when nothing else
 * still refers to it. Save writes every reference as an index into the point table, and Load reads
 * into a scratch piece before taking it over, so a bad record changes nothing.
 */
#include "digitizer/piece/kdpattern.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "core/draw/kdc.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "digitizer/piece/kddata.h"
#include "digitizer/piece/kdlimits.h"
#include "digitizer/piece/kdline.h"
#include "digitizer/piece/kdpens.h"
#include "digitizer/piece/kdpoint.h"
#include "platform/file/kfile.h"

const KRuntimeClass KDPattern::classRecord = {"KDPattern", &KObject::classRecord};

namespace {

// Half size of the mark symbols and length of the grain barb, device pixels.
constexpr double kFlagHalfSize = 10;
constexpr double kBarbLength = 5;
// 30 degrees as the stored drawings were made: 3.14159265358 / 6, not M_PI / 6.
constexpr double kBarbTurn = 0.5235987755966667;

// Smallest sizes of the file's records, to check counts against what is left.
constexpr size_t kPointBytes = 16;
// A run entry is a 4-byte point index followed by an 8-byte kind.
constexpr size_t kEntryBytes = 12;
constexpr size_t kIndexBytes = 4;
// A mark line is at least its 4-byte entry count.
constexpr size_t kFlagLineBytes = 4;
// A grading record starts with a point index and a step count, 4 bytes each.
constexpr size_t kDataBytes = 8;
// Each step is a dx and a dy double.
constexpr size_t kStepBytes = 16;

using KDLimits::Plausible;

// Versions of the piece record: the info is whole from 3 on, only the piece
// type in 2.
constexpr double kVersionTypeOnly = 1;
// Load compares with >: a version of 1 or below reads no info, above 1 up to 2 reads only the
// type, and above 2 reads the whole info.
constexpr double kVersionWholeInfo = 2;

template <typename T>
int IndexOf(const std::vector<T>& list, const KObject* object) {
    for (size_t i = 0; i < list.size(); ++i) {
        // &*list[i] yields the raw address for both owning unique_ptr lists and raw pointer lists,
        // so one search serves both; matching is by address only.
        if (&*list[i] == object) return static_cast<int>(i);
    }
    return -1;
}

// The piece at one graded size: copies of the points, with the runs, marks
// and grain line on the copies, so drawing never moves the piece itself.
struct SizeScene {
    std::vector<std::unique_ptr<KDPoint>> points;
    // Maps each original to its copy, so a point shared by several runs or marks gets one copy and
    // is moved once per step.
    std::unordered_map<const KDPoint*, KDPoint*> copies;
    KDCurve outline;
    std::vector<std::unique_ptr<KDCurve>> flagLines;

    KDPoint* Copy(const KDPoint* point) {
        // Null stays null, as for a grain line with an end missing.
        if (!point) return nullptr;
        auto found = copies.find(point);
        if (found != copies.end()) return found->second;
        points.push_back(std::make_unique<KDPoint>(*point));
        copies[point] = points.back().get();
        return points.back().get();
    }
    void CopyRun(const KDCurve& from, KDCurve& to) {
        for (int i = 0; i < from.GetCount(); ++i) {
            to.Add(Copy(from.GetAtPoint(i)), from.GetAtKind(i));
        }
    }
};

// A free point placed by its two anchors: across and along are its distance
// from the chord and its place along it, both in chord lengths.
struct FreePoint {
    KDPoint* point;
    const KDPoint* a;
    const KDPoint* b;
    double across;
    double along;
};

// For every interior free point, takes the nearest non-free point on each side as anchors and
// records its place relative to their chord. Example: kinds 0, 1, 1, 0 give both free points the
// anchors at indexes 0 and 3. Run ends are never treated as free candidates.
void GetFreePointData(const KDCurve& run, std::vector<FreePoint>& out) {
    const int n = run.GetCount();
    if (n < 3) return;
    for (int i = 1; i + 1 < n; ++i) {
        if (!KDCurve::IsFree(run.GetAtKind(i))) continue;
        int before = i - 1;
        while (before > 0 && KDCurve::IsFree(run.GetAtKind(before))) --before;
        int after = i + 1;
        while (after < n - 1 && KDCurve::IsFree(run.GetAtKind(after))) ++after;
        const KDPoint* a = run.GetAtPoint(before);
        const KDPoint* b = run.GetAtPoint(after);
        KDPoint* f = run.GetAtPoint(i);
        // When the anchors coincide there is no chord, so the defaults, across 0 and along 1, are
        // kept rather than dividing by zero.
        FreePoint data{f, a, b, 0, 1.0};
        if (a->x != b->x || a->y != b->y) {
            double mx = 0, my = 0;
            KMath::MapPoint(mx, my, f->x, f->y, a->x, a->y, b->x, b->y);
            const double chord = KMath::Distance(a->x, a->y, b->x, b->y);
            data.across = KMath::Distance(f->x, f->y, a->x, a->y, b->x, b->y) / chord;
            data.along = KMath::Scale(mx, my, a->x, a->y, b->x, b->y);
        }
        out.push_back(data);
    }
}

void UpdateFreePointData(const std::vector<FreePoint>& list) {
    for (const FreePoint& f : list) {
        const double chord = KMath::Distance(f.a->x, f.a->y, f.b->x, f.b->y);
        // The free point is rebuilt from its anchors' current positions, so it follows the anchors
        // as they are graded instead of being graded itself.
        KMath::Displacement(f.point->x, f.point->y, f.a->x, f.a->y, f.b->x, f.b->y,
                            chord * f.along, chord * f.across);
    }
}

// Run ends are corners: the tools leave them so, drawing makes them so.
void ResetRunEnds(KDCurve& run) {
    // Runs of two points or fewer are left as they are.
    if (run.GetCount() < 3) return;
    run.SetAtKind(0, KDCurve::kCorner);
    run.SetAtKind(run.GetCount() - 1, KDCurve::kCorner);
}

}  // namespace

KDPattern::KDPattern() = default;

KDPattern::~KDPattern() = default;

// Assignment copies nothing; the piece keeps its own contents.
KDPattern& KDPattern::operator=(const KDPattern&) {
    return *this;
}

void KDPattern::Move(double dx, double dy) {
    // Only the point table moves. Every run, mark and grain line refers to these points, so they
    // follow; the grading steps are offsets and stay as they are.
    for (auto& point : m_points) point->Move(dx, dy);
}

void KDPattern::Rotate(double cx, double cy, double angle) {
    for (auto& point : m_points) point->Rotate(cx, cy, angle);
    for (auto& data : m_data) {
        double ox = 0, oy = 0;
        KMath::Rotate(ox, oy, 0, 0, cx, cy, angle);
        for (int i = 0; i < data->GetCount(); ++i) {
            double x = 0, y = 0;
            // Steps are directions, not positions. For centre c, rotating step d gives R(d - c) +
            // c, and rotating the origin gives R(-c) + c; their difference is R(d), the step
            // turned with no shift.
            KMath::Rotate(x, y, data->m_dx[i], data->m_dy[i], cx, cy, angle);
            data->m_dx[i] = x - ox;
            data->m_dy[i] = y - oy;
        }
    }
}

// The polygon is the fitted clean outline, closed by repeating its first vertex. An outline that
// fits to nothing gives an empty polygon.
void KDPattern::GetOutline(KPolygon& polygon) const {
    polygon.m_x.clear();
    polygon.m_y.clear();
    KPolyline curve;
    m_cleanOutline.GetCurve(curve);
    const size_t n = curve.m_x.size();
    if (n == 0) return;
    for (size_t i = 0; i < n; ++i) {
        polygon.m_x.push_back(curve.m_x[i]);
        polygon.m_y.push_back(curve.m_y[i]);
    }
    polygon.m_x.push_back(curve.m_x[0]);
    polygon.m_y.push_back(curve.m_y[0]);
}

// The bounds come from the fitted outline only; marks, mark lines and the grain line are left out.
void KDPattern::Rect(double& left, double& top, double& right, double& bottom) const {
    KPolygon polygon;
    GetOutline(polygon);
    polygon.Rect(left, top, right, bottom);
}

// ---- adding and finding

std::unique_ptr<KDLine> KDPattern::SetSiLiuLine(std::unique_ptr<KDLine> line) {
    // The new grain line is swapped in, and the old one, or null, is handed back to the caller.
    std::swap(line, m_siLiuLine);
    return line;
}

KDPoint* KDPattern::AddPoint(std::unique_ptr<KDPoint> point) {
    KDPoint* raw = point.get();
    if (!raw) return nullptr;
    // A point already in the table must not gain a second owner: the unique_ptr lets go of it, the
    // table stays the only owner, and the same pointer is returned.
    if (FindPoint(raw) >= 0) {
        (void)point.release();  // already owned by the table
        return raw;
    }
    m_points.push_back(std::move(point));
    return raw;
}

void KDPattern::AddInnerFlag(KDPoint* point) {
    // Marks are kept without duplicates.
    if (FindInnerFlag(point) < 0) m_innerFlags.push_back(point);
}

void KDPattern::AddOuterFlag(KDPoint* point) {
    if (FindOuterFlag(point) < 0) m_outerFlags.push_back(point);
}

KDCurve* KDPattern::AddFlagLine(std::unique_ptr<KDCurve> line) {
    // Mark lines, like grading records, are appended without a duplicate check.
    m_flagLines.push_back(std::move(line));
    return m_flagLines.back().get();
}

KDData* KDPattern::AddDigitData(std::unique_ptr<KDData> data) {
    m_data.push_back(std::move(data));
    return m_data.back().get();
}

int KDPattern::FindPoint(const KObject* point) const {
    return IndexOf(m_points, point);
}

int KDPattern::FindInnerFlag(const KObject* point) const {
    return IndexOf(m_innerFlags, point);
}

int KDPattern::FindOuterFlag(const KObject* point) const {
    return IndexOf(m_outerFlags, point);
}

int KDPattern::FindFlagLine(const KObject* line) const {
    return IndexOf(m_flagLines, line);
}

int KDPattern::FindDigitData(const KDData* data) const {
    for (size_t i = 0; i < m_data.size(); ++i) {
        if (m_data[i].get() == data) return static_cast<int>(i);
    }
    return -1;
}

// ---- hit tests

KDPoint* KDPattern::FindPoint(KDC* dc, double x, double y) const {
    // Each hit test returns the first match in list order, so table order decides between
    // overlapping points.
    for (const auto& point : m_points) {
        if (point->PtIsOn(dc, x, y)) return point.get();
    }
    return nullptr;
}

KDPoint* KDPattern::FindInnerFlag(KDC* dc, double x, double y) const {
    for (KDPoint* point : m_innerFlags) {
        if (point->PtIsOn(dc, x, y)) return point;
    }
    return nullptr;
}

KDPoint* KDPattern::FindOuterFlag(KDC* dc, double x, double y) const {
    for (KDPoint* point : m_outerFlags) {
        if (point->PtIsOn(dc, x, y)) return point;
    }
    return nullptr;
}

KDCurve* KDPattern::FindFlagLine(KDC* dc, double x, double y) const {
    for (const auto& line : m_flagLines) {
        if (line->PtIsOn(dc, x, y)) return line.get();
    }
    return nullptr;
}

KDLine* KDPattern::FindSiLiuLine(KDC* dc, double x, double y) const {
    return m_siLiuLine && m_siLiuLine->PtIsOn(dc, x, y) ? m_siLiuLine.get() : nullptr;
}

// FindSiLiuHead and FindSiLiuTail return the line, not the point, when the pick lands on that end.
KDLine* KDPattern::FindSiLiuHead(KDC* dc, double x, double y) const {
    if (!m_siLiuLine || !m_siLiuLine->GetHead()) return nullptr;
    return m_siLiuLine->GetHead()->PtIsOn(dc, x, y) ? m_siLiuLine.get() : nullptr;
}

KDLine* KDPattern::FindSiLiuTail(KDC* dc, double x, double y) const {
    if (!m_siLiuLine || !m_siLiuLine->GetTail()) return nullptr;
    return m_siLiuLine->GetTail()->PtIsOn(dc, x, y) ? m_siLiuLine.get() : nullptr;
}

const KDPattern* KDPattern::FindPattern(KDC* dc, double x, double y) const {
    KPolygon polygon;
    GetOutline(polygon);
    return polygon.PtIsOn(dc, x, y, static_cast<int>(KDPoint::kPickTolerance)) ? this : nullptr;
}

KDPattern* KDPattern::FindPattern(KDC* dc, double x, double y) {
    // The non-const version reuses the const test and returns this as mutable.
    return std::as_const(*this).FindPattern(dc, x, y) ? this : nullptr;
}

// Priority order is inner marks, outer marks, mark lines, the grain line, and only then the
// outline, so small marks lying on the outline stay pickable.
KObject* KDPattern::FindObject(KDC* dc, double x, double y) {
    if (KObject* hit = FindInnerFlag(dc, x, y)) return hit;
    if (KObject* hit = FindOuterFlag(dc, x, y)) return hit;
    if (KObject* hit = FindFlagLine(dc, x, y)) return hit;
    if (KObject* hit = FindSiLiuLine(dc, x, y)) return hit;
    return FindPattern(dc, x, y);
}

int KDPattern::FindPoint(KDC* dc, double x, double y, KDPoint** point) const {
    *point = FindPoint(dc, x, y);
    return *point ? 1 : 0;
}

int KDPattern::FindCPoint(KDC* dc, double x, double y, KDPoint** point, double** kind) {
    // Searches the outline first, then each mark line. It returns the address of the kind inside
    // the run so the caller can change a point's kind in place; that address is valid only until
    // that run grows or shrinks.
    std::vector<KDCurve*> runs{&m_cleanOutline};
    for (auto& line : m_flagLines) runs.push_back(line.get());
    for (KDCurve* run : runs) {
        for (int i = 0; i < run->GetCount(); ++i) {
            if (run->GetAtPoint(i)->PtIsOn(dc, x, y)) {
                *point = run->GetAtPoint(i);
                *kind = run->GetKindAddress(i);
                return 1;
            }
        }
    }
    return 0;
}

int KDPattern::FindLine(KDC* dc, double x, double y, KDPoint** head, KDPoint** tail) const {
    *head = nullptr;
    *tail = nullptr;
    auto straightHit = [&](const KDCurve& run, int i, int j) {
        // A segment counts only when both of its ends are corners.
        if (run.GetAtKind(i) != KDCurve::kCorner || run.GetAtKind(j) != KDCurve::kCorner) {
            return false;
        }
        const KDPoint* a = run.GetAtPoint(i);
        const KDPoint* b = run.GetAtPoint(j);
        if (!KLine(a->x, a->y, b->x, b->y).PtIsOn(dc, x, y, KDPoint::kPickTolerance)) return false;
        *head = run.GetAtPoint(i);
        *tail = run.GetAtPoint(j);
        return true;
    };
    const int n = m_cleanOutline.GetCount();
    for (int i = 0; i + 1 < n; ++i) {
        if (straightHit(m_cleanOutline, i, i + 1)) return 1;
    }
    // The outline is closed, so its last-to-first segment is tested too. Mark lines are open and
    // have no closing segment.
    if (n >= 2 && straightHit(m_cleanOutline, n - 1, 0)) return 1;
    for (const auto& line : m_flagLines) {
        for (int i = 0; i + 1 < line->GetCount(); ++i) {
            if (straightHit(*line, i, i + 1)) return 1;
        }
    }
    return 0;
}

// ---- deleting

bool KDPattern::IsReferenced(const KObject* point) const {
    // Counts references from the outline, both mark lists, every mark line and both grain ends.
    // Grading records do not count; DeletePoint removes them along with the point.
    if (m_cleanOutline.Find(point) >= 0) return true;
    if (FindInnerFlag(point) >= 0 || FindOuterFlag(point) >= 0) return true;
    for (const auto& line : m_flagLines) {
        if (line->Find(point) >= 0) return true;
    }
    return m_siLiuLine && (m_siLiuLine->GetHead() == point || m_siLiuLine->GetTail() == point);
}

void KDPattern::FreeIfUnreferenced(KObject* point) {
    if (!IsReferenced(point)) DeletePoint(point);
}

bool KDPattern::DeletePoint(KObject* point) {
    const int index = FindPoint(point);
    if (index < 0) return false;
    // Grading records for the point are removed first, scanning backwards so an erase never skips
    // an entry. The owned point is destroyed afterwards, so no record is left holding its pointer.
    for (int i = GetDDataCount() - 1; i >= 0; --i) {
        if (m_data[i]->GetPoint() == point) m_data.erase(m_data.begin() + i);
    }
    m_points.erase(m_points.begin() + index);
    return true;
}

bool KDPattern::DeleteInnerFlag(KObject* point) {
    const int index = FindInnerFlag(point);
    if (index < 0) return false;
    m_innerFlags.erase(m_innerFlags.begin() + index);
    // The point itself is destroyed only when nothing else still refers to it.
    FreeIfUnreferenced(point);
    return true;
}

bool KDPattern::DeleteOuterFlag(KObject* point) {
    const int index = FindOuterFlag(point);
    if (index < 0) return false;
    m_outerFlags.erase(m_outerFlags.begin() + index);
    FreeIfUnreferenced(point);
    return true;
}

bool KDPattern::DeleteFlagLine(KObject* line) {
    const int index = FindFlagLine(line);
    if (index < 0) return false;
    // Only the line is removed; its points stay in the table even when nothing refers to them any
    // more.
    m_flagLines.erase(m_flagLines.begin() + index);
    return true;
}

// Ownership of the removed record passes to the caller; null when the record is not in the piece.
std::unique_ptr<KDData> KDPattern::DeleteCurveFlag(KDData* data) {
    const int index = FindDigitData(data);
    if (index < 0) return nullptr;
    std::unique_ptr<KDData> taken = std::move(m_data[index]);
    m_data.erase(m_data.begin() + index);
    return taken;
}

bool KDPattern::DeleteObject(KObject* object) {
    // A point may be both marks, or a mark on the outline, a mark line or the
    // grain line (a file can make it so): it is freed only once nothing
    // refers to it any more.
    const bool wasInner = FindInnerFlag(object) >= 0;
    // Both lists are checked before either is changed, so a point that is both an inner and an
    // outer mark leaves both lists in one call.
    const bool wasOuter = FindOuterFlag(object) >= 0;
    if (wasInner || wasOuter) {
        if (wasInner) m_innerFlags.erase(m_innerFlags.begin() + FindInnerFlag(object));
        if (wasOuter) m_outerFlags.erase(m_outerFlags.begin() + FindOuterFlag(object));
        FreeIfUnreferenced(object);
        // A removed mark still returns false; only a removed mark line returns true.
        return false;
    }
    const int index = FindFlagLine(object);
    if (index < 0) return false;
    // The line is taken out before its points are examined, so its own references no longer count
    // in IsReferenced.
    std::unique_ptr<KDCurve> line = std::move(m_flagLines[index]);
    m_flagLines.erase(m_flagLines.begin() + index);
    std::vector<KDPoint*> points;
    for (int i = 0; i < line->GetCount(); ++i) {
        KDPoint* point = line->GetAtPoint(i);
        // Points are deduplicated, so a point that appears twice in the line is handled only once.
        if (std::find(points.begin(), points.end(), point) == points.end()) points.push_back(point);
    }
    for (KDPoint* point : points) {
        // Marks that sit on the deleted line go with it.
        if (int i = FindInnerFlag(point); i >= 0) m_innerFlags.erase(m_innerFlags.begin() + i);
        if (int i = FindOuterFlag(point); i >= 0) m_outerFlags.erase(m_outerFlags.begin() + i);
    }
    // Freeing runs after every mark has been removed. Points still used by the outline, another
    // mark line or the grain line stay.
    for (KDPoint* point : points) FreeIfUnreferenced(point);
    return true;
}

// ---- grading points

std::vector<const KDCurve*> KDPattern::Runs() const {
    // The outline comes first, then the mark lines in order; this order fixes the numbering of
    // mark points.
    std::vector<const KDCurve*> runs{&m_cleanOutline};
    for (const auto& line : m_flagLines) runs.push_back(line.get());
    return runs;
}

void KDPattern::GetMarkPointArray(std::vector<KDPoint*>& points) const {
    for (const KDCurve* run : Runs()) {
        const int n = run->GetCount();
        for (int i = 0; i < n; ++i) {
            // Interior free points are skipped because grading places them from their anchors; run
            // ends always count. Example: outline points A B C D with kinds 0, 1, -1, 0 give A, C,
            // D, and a mark line D, E then adds only E.
            if (i != 0 && i != n - 1 && KDCurve::IsFree(run->GetAtKind(i))) continue;
            KDPoint* point = run->GetAtPoint(i);
            if (std::find(points.begin(), points.end(), point) == points.end()) {
                points.push_back(point);
            }
        }
    }
}

int KDPattern::GetMarkPointCount() const {
    std::vector<KDPoint*> points;
    // The list is rebuilt on every call, so counts and indexes follow the current runs.
    GetMarkPointArray(points);
    return static_cast<int>(points.size());
}

KDPoint* KDPattern::GetAtMarkPoint(int i) const {
    std::vector<KDPoint*> points;
    GetMarkPointArray(points);
    return i >= 0 && i < static_cast<int>(points.size()) ? points[i] : nullptr;
}

bool KDPattern::IsMarked(int i) const {
    const KDPoint* point = GetAtMarkPoint(i);
    if (!point) return false;
    // A point counts as marked when any grading record refers to it, whatever its step count.
    return std::any_of(m_data.begin(), m_data.end(),
                       [point](const auto& data) { return data->GetPoint() == point; });
}

void KDPattern::SetCurrMarkPoint(int i) {
    std::vector<KDPoint*> points;
    GetMarkPointArray(points);
    const int n = static_cast<int>(points.size());
    // A start outside the list falls back to 0.
    if (i < 0 || i >= n) i = 0;
    auto hasData = [this, &points](int k) {
        return std::any_of(m_data.begin(), m_data.end(),
                           [&](const auto& data) { return data->GetPoint() == points[k]; });
    };
    // Searches forward from i, then wraps from 0 to i - 1, for the first mark point without a
    // grading record; the result is -1 when every point has one. Example: four points with records
    // on 1 and 2, starting at 1, give 3.
    for (int k = i; k < n; ++k) {
        if (!hasData(k)) {
            m_currMarkPoint = k;
            return;
        }
    }
    for (int k = 0; k < i; ++k) {
        if (!hasData(k)) {
            m_currMarkPoint = k;
            return;
        }
    }
    m_currMarkPoint = -1;
}

void KDPattern::MoveNextMarkPoint() {
    // The search restarts at the current point, so it moves on only once that point has a grading
    // record and stays put otherwise. From -1 the search starts again at 0.
    SetCurrMarkPoint(m_currMarkPoint);
}

KDPoint* KDPattern::GetCurrMarkPoint() const {
    // The index is resolved against a freshly built list, so after the runs change it may name
    // another point, or none.
    return m_currMarkPoint < 0 ? nullptr : GetAtMarkPoint(m_currMarkPoint);
}

// ---- drawing

void KDPattern::DrawInnerFlag(KDC* dc, double x, double y) {
    // The half size is given in device pixels and converted with DToLLen before drawing in logical
    // units.
    const double h = dc->DToLLen(kFlagHalfSize);
    dc->DrawLine(x - h, y, x + h, y, 0, 0);
    dc->DrawLine(x, y - h, x, y + h, 0, 0);
}

// The outer mark is a diagonal cross; the inner mark is an upright plus.
void KDPattern::DrawOuterFlag(KDC* dc, double x, double y) {
    const double h = dc->DToLLen(kFlagHalfSize);
    dc->DrawLine(x - h, y - h, x + h, y + h, 0, 0);
    dc->DrawLine(x - h, y + h, x + h, y - h, 0, 0);
}

void KDPattern::DrawSiLuLine(KDC* dc, double x1, double y1, double x2, double y2, int headless) {
    dc->DrawLine(x1, y1, x2, y2, 0, 0);
    const double length = dc->DToLLen(kBarbLength);
    // The tail barb starts at (x2, y2) and points back along the line, turned by kBarbTurn. The
    // head barb, drawn only when headless is 0, starts at (x1, y1) and points forward.
    const double tailAngle = KMath::Angle(x2, y2, x1, y1) - kBarbTurn;
    dc->DrawLine(x2, y2, x2 + length * std::cos(tailAngle), y2 - length * std::sin(tailAngle), 0,
                 0);
    if (headless == 0) {
        const double headAngle = KMath::Angle(x1, y1, x2, y2) - kBarbTurn;
        dc->DrawLine(x1, y1, x1 + length * std::cos(headAngle), y1 - length * std::sin(headAngle),
                     0, 0);
    }
}

void KDPattern::DrawSizes(KDC* dc, bool selected) const {
    // Run ends are forced to corners on the piece's own runs, not just the copies, before free
    // points are gathered.
    ResetRunEnds(m_cleanOutline);
    for (auto& line : m_flagLines) ResetRunEnds(*line);

    SizeScene scene;
    // Every point is copied first; the runs, marks and grain line then pick up these same copies
    // through the map.
    for (const auto& point : m_points) scene.Copy(point.get());
    scene.CopyRun(m_cleanOutline, scene.outline);
    for (const auto& line : m_flagLines) {
        scene.flagLines.push_back(std::make_unique<KDCurve>());
        scene.CopyRun(*line, *scene.flagLines.back());
    }
    std::vector<KDPoint*> inner, outer;
    for (KDPoint* point : m_innerFlags) inner.push_back(scene.Copy(point));
    for (KDPoint* point : m_outerFlags) outer.push_back(scene.Copy(point));
    KDPoint* grainHead = m_siLiuLine ? scene.Copy(m_siLiuLine->GetHead()) : nullptr;
    KDPoint* grainTail = m_siLiuLine ? scene.Copy(m_siLiuLine->GetTail()) : nullptr;

    std::vector<FreePoint> freePoints;
    // Free-point data is taken from the copies at size 0, before any step is applied.
    GetFreePointData(scene.outline, freePoints);
    for (const auto& line : scene.flagLines) GetFreePointData(*line, freePoints);

    // count is the number of sizes drawn: one more than the longest step list, and at least 1.
    // Example: records with 2 and 4 steps draw sizes 0 to 4, five in all.
    int count = 1;
    for (const auto& data : m_data) count = std::max(count, data->GetCount() + 1);

    const KPen markPen = KDPens::Solid(selected ? KDPens::kSelectedMarkBlue : KDPens::kMarkBlue);
    for (int k = 0; k < count; ++k) {
        // The first and last sizes are drawn solid and the sizes between them dotted black. When
        // selected, the end sizes get the selected red pen; otherwise they use the dc's current
        // pen.
        const bool between = k > 0 && k < count - 1;
        KPen sizeOld{};
        const bool ownPen = between || selected;
        if (ownPen) {
            sizeOld = dc->SelectObject(between ? KDPens::DottedBlack()
                                               : KDPens::Solid(KDPens::kSelectedSizeRed));
        }
        if (k >= 1) {
            for (const auto& data : m_data) {
                // Steps are cumulative: size k adds step k - 1 to the copy as it was left at size
                // k - 1. A record with fewer than k steps stops moving its point, which stays at
                // its last graded position.
                if (data->GetCount() < k || !data->GetPoint()) continue;
                KDPoint* point = scene.Copy(data->GetPoint());
                point->x += data->m_dx[k - 1];
                point->y += data->m_dy[k - 1];
            }
            // Free points are re-placed after each step from anchors that have just moved; this
            // overrides any step applied to a free point itself.
            UpdateFreePointData(freePoints);
        }
        if (selected) {
            scene.outline.DrawSelect(dc);
        } else {
            scene.outline.Draw(dc);
        }
        // Marks are drawn with the mark pen, which is then swapped back to the size pen for the
        // mark lines.
        KPen old = dc->SelectObject(markPen);
        for (const KDPoint* point : inner) DrawInnerFlag(dc, point->x, point->y);
        for (const KDPoint* point : outer) DrawOuterFlag(dc, point->x, point->y);
        dc->SelectObject(old);
        for (const auto& line : scene.flagLines) {
            if (selected) {
                line->DrawSelect(dc);
            } else {
                line->Draw(dc);
            }
        }
        if (grainHead && grainTail) {
            old = dc->SelectObject(markPen);
            // At each size the grain line is drawn with only its tail barb (headless 1).
            DrawSiLuLine(dc, grainHead->x, grainHead->y, grainTail->x, grainTail->y, 1);
            dc->SelectObject(old);
        }
        // The size pen is restored at the end of each size, so the next size starts from the
        // caller's pen.
        if (ownPen) dc->SelectObject(sizeOld);
    }

    // After all sizes, each graded point's path is drawn from its digitized position, with an
    // arrow on the last step. Example: a point at (0, 0) with steps (1, 0) and (0, 2) draws (0, 0)
    // to (1, 0), then (1, 0) to (1, 2) with the arrow.
    const KPen old = dc->SelectObject(KDPens::Solid(KDPens::kStepBlue));
    for (const auto& data : m_data) {
        if (!data->GetPoint()) continue;
        double x = data->GetPoint()->x;
        double y = data->GetPoint()->y;
        for (int i = 0; i < data->GetCount(); ++i) {
            const double nx = x + data->m_dx[i];
            const double ny = y + data->m_dy[i];
            dc->DrawLine(x, y, nx, ny, 0, i == data->GetCount() - 1 ? KDC::kCapArrow : 0);
            x = nx;
            y = ny;
        }
    }
    dc->SelectObject(old);
}

void KDPattern::Draw(KDC* dc) const {
    DrawSizes(dc, false);
}

void KDPattern::DrawSelect(KDC* dc) const {
    DrawSizes(dc, true);
}

void KDPattern::DrawDelete(KDC* dc) const {
    KPolygon polygon;
    // Only the outline is erased; marks and the grain line are not.
    GetOutline(polygon);
    polygon.DrawDelete(dc);
}

// ---- the piece record

bool KDPattern::Save(KFile* file) const {
    bool references = true;
    // index notes whether every reference lies in the point table. A miss writes -1 in its place.
    auto index = [&](const KDPoint* point) {
        const int i = FindPoint(point);
        references = references && i >= 0;
        return i;
    };
    auto saveRun = [&](const KDCurve& run) {
        file->WriteInt(run.GetCount());
        for (int i = 0; i < run.GetCount(); ++i) {
            file->WriteInt(index(run.GetAtPoint(i)));
            file->WriteDouble(run.GetAtKind(i));
        }
    };
    // Write order: info, point coordinates, outline run, a reserved zero, mark lines, inner marks,
    // outer marks, grain head and tail, then grading records. Load reads back in exactly this
    // order.
    m_info.Save(file);
    file->WriteInt(GetPointCount());
    for (const auto& point : m_points) {
        file->WriteDouble(point->x);
        file->WriteDouble(point->y);
    }
    saveRun(m_cleanOutline);
    file->WriteInt(0);  // reserved
    file->WriteInt(GetFlagLineCount());
    for (const auto& line : m_flagLines) saveRun(*line);
    file->WriteInt(GetInnerFlagCount());
    for (const KDPoint* point : m_innerFlags) file->WriteInt(index(point));
    file->WriteInt(GetOuterFlagCount());
    for (const KDPoint* point : m_outerFlags) file->WriteInt(index(point));
    // A grain line with an end missing is saved as none, with -1 for both ends.
    const bool grain = m_siLiuLine && m_siLiuLine->GetHead() && m_siLiuLine->GetTail();
    file->WriteInt(grain ? index(m_siLiuLine->GetHead()) : -1);
    file->WriteInt(grain ? index(m_siLiuLine->GetTail()) : -1);
    file->WriteInt(GetDDataCount());
    for (const auto& data : m_data) {
        // A grading record with a null point gets index -1 and fails the save.
        file->WriteInt(index(data->GetPoint()));
        file->WriteInt(data->GetCount());
        for (int i = 0; i < data->GetCount(); ++i) {
            file->WriteDouble(data->m_dx[i]);
            file->WriteDouble(data->m_dy[i]);
        }
    }
    // A reference outside the point table would make the file unreadable.
    if (!references) file->SetFailed();
    return file->ok();
}

bool KDPattern::Load(KFile* file, double version) {
    // Everything is read into a scratch piece first; the live piece is touched only after the
    // whole record has read correctly.
    auto read = std::make_unique<KDPattern>();
    if (version > kVersionWholeInfo) {
        read->m_info.Load(file, version);
    } else if (version > kVersionTypeOnly) {
        int32_t type = 1;
        if (file->ReadInt(type)) read->m_info.SetCleanType(type);
    }
    auto point = [&](KDPoint*& out) {
        int32_t i = -1;
        if (!file->ReadInt(i)) return false;
        // Indexes are checked against the points read so far, which is the whole table, because
        // the table comes first in the record.
        if (i < 0 || i >= read->GetPointCount()) {
            file->SetFailed();
            return false;
        }
        out = read->m_points[i].get();
        return true;
    };
    auto readRun = [&](KDCurve& run) {
        int32_t count = 0;
        // Each entry is at least an index and a kind, so a count larger than what remains is
        // refused up front.
        if (!file->ReadCount(count, kEntryBytes)) return false;
        for (int32_t i = 0; i < count; ++i) {
            KDPoint* p = nullptr;
            double kind = 0;
            if (!point(p) || !file->ReadDouble(kind)) return false;
            // A kind that is not a finite number is refused, because the kind decides how the
            // point is fitted and graded.
            if (!std::isfinite(kind)) {
                file->SetFailed();
                return false;
            }
            run.Add(p, kind);
        }
        return true;
    };

    int32_t count = 0;
    if (!file->ReadCount(count, kPointBytes)) return false;
    for (int32_t i = 0; i < count; ++i) {
        double x = 0, y = 0;
        file->ReadDouble(x);
        file->ReadDouble(y);
        // Both reads are checked at once through ok(); an implausible coordinate marks the file as
        // failed.
        if (!file->ok() || !Plausible(x) || !Plausible(y)) {
            file->SetFailed();
            return false;
        }
        read->m_points.push_back(std::make_unique<KDPoint>(x, y));
    }
    if (!readRun(read->m_cleanOutline)) return false;
    int32_t reserved = 0;
    // The reserved value is read and not used.
    file->ReadInt(reserved);
    if (!file->ReadCount(count, kFlagLineBytes)) return false;
    for (int32_t i = 0; i < count; ++i) {
        auto line = std::make_unique<KDCurve>();
        if (!readRun(*line)) return false;
        read->m_flagLines.push_back(std::move(line));
    }
    if (!file->ReadCount(count, kIndexBytes)) return false;
    for (int32_t i = 0; i < count; ++i) {
        KDPoint* p = nullptr;
        if (!point(p)) return false;
        // AddInnerFlag drops repeated indexes, so a duplicate in the file loads as one mark.
        read->AddInnerFlag(p);
    }
    if (!file->ReadCount(count, kIndexBytes)) return false;
    for (int32_t i = 0; i < count; ++i) {
        KDPoint* p = nullptr;
        if (!point(p)) return false;
        read->AddOuterFlag(p);
    }
    int32_t head = -1, tail = -1;
    file->ReadInt(head);
    file->ReadInt(tail);
    if (!file->ok()) return false;
    // A negative value at either end means no grain line; both ends must be set for one to be
    // built. Example: head 3 and tail -1 load with no grain line.
    if (head >= 0 && tail >= 0) {
        // Negative values were handled above, so only the upper bound is left to check.
        if (head >= read->GetPointCount() || tail >= read->GetPointCount()) {
            file->SetFailed();
            return false;
        }
        read->m_siLiuLine = std::make_unique<KDLine>(read->m_points[head].get(),
                                                     read->m_points[tail].get());
    }
    if (!file->ReadCount(count, kDataBytes)) return false;
    for (int32_t i = 0; i < count; ++i) {
        KDPoint* p = nullptr;
        int32_t steps = 0;
        // A grading record refers to its point by index. Its step count is checked against the
        // bytes left, at 16 per step.
        if (!point(p) || !file->ReadCount(steps, kStepBytes)) return false;
        auto data = std::make_unique<KDData>(p);
        for (int32_t k = 0; k < steps; ++k) {
            double dx = 0, dy = 0;
            file->ReadDouble(dx);
            file->ReadDouble(dy);
            // Steps are held to the same plausibility limit as coordinates, because drawing adds
            // them to positions.
            if (!file->ok() || !Plausible(dx) || !Plausible(dy)) {
                file->SetFailed();
                return false;
            }
            data->Add(dx, dy);
        }
        read->m_data.push_back(std::move(data));
    }
    if (!file->ok()) return false;

    // On takeover the outline is copied entry by entry, because it is a member object, not a
    // pointer. Its entries point at objects owned through the table that was just moved in, and
    // moving a vector of unique_ptr keeps those objects where they are.
    m_info = read->m_info;
    m_points = std::move(read->m_points);
    m_cleanOutline.RemoveAll();
    for (int i = 0; i < read->m_cleanOutline.GetCount(); ++i) {
        m_cleanOutline.Add(read->m_cleanOutline.GetAtPoint(i), read->m_cleanOutline.GetAtKind(i));
    }
    m_innerFlags = std::move(read->m_innerFlags);
    m_outerFlags = std::move(read->m_outerFlags);
    m_flagLines = std::move(read->m_flagLines);
    m_siLiuLine = std::move(read->m_siLiuLine);
    m_data = std::move(read->m_data);
    // The current mark point is reset to 0, not searched; SetCurrMarkPoint moves it on to an
    // unmarked point.
    m_currMarkPoint = 0;
    return true;
}
