/*
 * Builds the sewing lines that lie inside a piece, using the sources of its clean outline's rule.
 * CreateCleanData first re-runs that rule, then makes four passes over one SewList. CreateSewInfo
 * makes one record per corner point, holding the edge from that point offset inwards. WeedSewInfo
 * hands the list to KSewCreate. PrepareSew stores where each offset edge meets the one before it.
 * CreateSewOutline trims each edge between those meeting points and hands out every edge that
 * keeps at least two points. Nothing is built without the piece, the seam data and an outline rule
 * that has sources.
 */
#include "pattern/grading/kcleanlinecreate.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/rules/ksource.h"
#include "pattern/grading/ksewdata.h"
#include "pattern/model/kpattern.h"

namespace {

// The shorter of the two coordinate arrays sets the count, so arrays of different lengths are
// never read past their end.
int CleanPointCount(const KPolyline& line) {
    return static_cast<int>(std::min(line.m_x.size(), line.m_y.size()));
}

void SetPoint(KPolyline& line, int i, double x, double y) {
    line.m_x[static_cast<size_t>(i)] = x;
    line.m_y[static_cast<size_t>(i)] = y;
}

}  // namespace

void KCleanLineCreate::CreateCleanData(std::vector<KPolyline>& lines) {
    if (!m_pattern || !m_sewData) {
        return;
    }
    KPolygon* clean = m_pattern->GetCleanOutline();
    KSource* rule = clean ? clean->GetSource() : nullptr;
    if (!rule || rule->GetSrcCount() == 0) {
        return;
    }
    rule->Create();
    SewList list;
    CreateSewInfo(list);
    WeedSewInfo(list);
    PrepareSew(list);
    CreateSewOutline(list, lines);
}

void KCleanLineCreate::CreateSewInfo(SewList& list) {
    if (!m_pattern || !m_sewData) {
        return;
    }
    KPolygon* clean = m_pattern->GetCleanOutline();
    KSource* rule = clean ? clean->GetSource() : nullptr;
    const int n = rule ? rule->GetSrcCount() : 0;
    if (n == 0) {
        return;
    }
    // Wraps any index into 0..n-1, negative ones too. With n = 5, at(-1) gives ((-1 % 5) + 5) % 5
    // = 4, and at(6) gives 1.
    auto at = [rule, n](int i) { return rule->GetAtSrc(((i % n) + n) % n); };
    // The rule is closed when its first and last sources are the same object. A rule with fewer
    // than two sources is also treated as closed.
    const bool closed = n < 2 || rule->GetAtSrc(0) == rule->GetAtSrc(n - 1);
    const int dir = KMath::Direct(clean->m_x.data(), clean->m_y.data(),
                                  static_cast<int>(std::min(clean->m_x.size(), clean->m_y.size())));
    const int useDefault = m_sewData->GetUseDefault();
    const double defaultValue = m_sewData->GetDefaultValue();
    // A closed rule repeats its first point at the end, so that copy is skipped. With sources P0,
    // C, P1, P0 (n = 4), i runs from 0 to 2.
    const int last = closed ? n - 2 : n - 1;
    list.reserve(list.size() + static_cast<size_t>(std::max(last + 1, 0)));
    for (int i = 0; i <= last; ++i) {
        KPoint* p = KPoint::Cast(at(i));
        if (i == 0 && closed) {
            p = KPoint::Cast(at(n - 1));
        }
        if (!p) {
            continue;
        }
        // When the next source is a point, the edge is straight and nextCurved is 0. Otherwise
        // that source is taken as the edge's curve, the point after it ends the edge, and
        // nextCurved is 1. Find is keyed by both end points and this flag.
        KPoint* nextPoint = KPoint::Cast(at(i + 1));
        const int nextCurved = nextPoint ? 0 : 1;
        KObject* curve = nullptr;
        if (!nextPoint) {
            curve = at(i + 1);
            nextPoint = KPoint::Cast(at(i + 2));
        }
        // When no end point is found there is no record to look up, and the edge gets the default
        // amounts.
        const KSewInfo* nextRec = nextPoint ? m_sewData->Find(p, nextPoint, nextCurved) : nullptr;
        double d1 = defaultValue;
        double d2 = defaultValue;
        // A record's own start and end amounts are used only when the seam data is not set to use
        // its default value.
        if (nextRec && !useDefault) {
            d1 = nextRec->startValue.GetValue();
            d2 = nextRec->endValue.GetValue();
        }

        KPointSewInfo& record = list.emplace_back();
        record.corner.point1 = p;
        record.corner.curve = nextCurved;
        // Inwards: the other side from the seam allowance.
        KSewCreate::BuildEdge(record, *p, curve, nextPoint, -dir * d1, -dir * d2);
    }
}

void KCleanLineCreate::WeedSewInfo(SewList& list) { KSewCreate::WeedSewInfo(list); }

// Visits each neighbouring pair, wrapping the last record round to the first: with 3 records the
// pairs are (0,1), (1,2) and (2,0). When two offset lines meet, the meeting point is appended to
// the second record's cornerLine. Pairs that do not meet add nothing.
void KCleanLineCreate::PrepareSew(SewList& list) {
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        KPointSewInfo& prev = list[i];
        KPointSewInfo& cur = list[(i + 1) % count];
        double x = 0, y = 0;
        if (KSewCreate::IntersectSewLines(prev.sewLine, cur.sewLine, &x, &y)) {
            cur.cornerLine.m_x.push_back(x);
            cur.cornerLine.m_y.push_back(y);
        }
    }
}

void KCleanLineCreate::CreateSewOutline(SewList& list, std::vector<KPolyline>& lines) {
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        KPointSewInfo& a = list[i];
        const KPointSewInfo& b = list[(i + 1) % count];
        const int na = CleanPointCount(a.cornerLine);
        const int nb = CleanPointCount(b.cornerLine);
        const int ns = CleanPointCount(a.sewLine);
        // An edge is skipped when it has no offset line, or when neither of its ends has a meeting
        // point.
        if ((na == 0 && nb == 0) || ns == 0) {
            continue;
        }
        // S is the edge's meeting point with the previous edge, or the offset line's own first
        // point when there is none. E is the next record's meeting point, or the line's own last
        // point.
        double sx = na > 0 ? a.cornerLine.m_x[na - 1] : a.sewLine.m_x[0];
        double sy = na > 0 ? a.cornerLine.m_y[na - 1] : a.sewLine.m_y[0];
        double ex = nb > 0 ? b.cornerLine.m_x[0] : a.sewLine.m_x[ns - 1];
        double ey = nb > 0 ? b.cornerLine.m_y[0] : a.sewLine.m_y[ns - 1];
        KPolyline line(a.sewLine);
        line.m_x.resize(static_cast<size_t>(ns));
        line.m_y.resize(static_cast<size_t>(ns));
        if (ns == 2) {
            line.m_x = {sx, ex};
            line.m_y = {sy, ey};
        } else if (ns > 2) {
            // MapPoint gives a segment index for each end on the copy. A negative index leaves
            // that end of the line as it was.
            int i1 = line.MapPoint(&sx, &sy);
            int i2 = line.MapPoint(&ex, &ey);
            if (i1 == i2) {
                // Both ends on one segment: kept as S-E, like a two-point line.
                line.m_x = {sx, ex};
                line.m_y = {sy, ey};
            } else {
                // The lower index is made i1, and each end's coordinates are swapped along with
                // it.
                if (i1 > i2) {
                    std::swap(i1, i2);
                    std::swap(sx, ex);
                    std::swap(sy, ey);
                }
                if (i2 >= 0) {
                    // When E falls on the last segment, only the last point is replaced. Otherwise
                    // the line keeps points 0..i2 and point i2 becomes E: with ns = 6 and i2 = 2,
                    // three points stay and the third is E.
                    if (i2 >= ns - 2) {
                        SetPoint(line, ns - 1, ex, ey);
                    } else {
                        line.m_x.resize(static_cast<size_t>(i2) + 1);
                        line.m_y.resize(static_cast<size_t>(i2) + 1);
                        SetPoint(line, i2, ex, ey);
                    }
                }
                if (i1 >= 0) {
                    // The first i1 points are dropped and the new first point becomes S. With i1 =
                    // 2, old points 0 and 1 go, and old point 2 is replaced by S.
                    if (i1 > 0) {
                        line.m_x.erase(line.m_x.begin(), line.m_x.begin() + i1);
                        line.m_y.erase(line.m_y.begin(), line.m_y.begin() + i1);
                    }
                    SetPoint(line, 0, sx, sy);
                }
            }
        }
        // The record keeps the trimmed line even when it has fewer than two points, but only lines
        // with two or more points are appended to lines.
        a.sewLine = line;
        if (CleanPointCount(a.sewLine) >= 2) {
            lines.push_back(a.sewLine);
        }
    }
}
