/*
 * Measures and edits an open vertex chain: copying, trimming, reversing, crossing search, a delete
 * mark, and conversion between points and distance along it. MapScalePoint and MapLengthPoint
 * check for two vertices, then defer to PointAtLength; LengthMapPoint goes the other way, and
 * ScaleMapPoint divides its result by the total length.
 */
#include "core/model/geometry/kpolyline.h"

#include <algorithm>
#include <cmath>

#include "core/draw/kdc.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpointlist.h"

const KRuntimeClass KPolyline::classRecord = {"KPolyline", &KObject::classRecord};

KPolyline::KPolyline() : KVertexChain(false) {}

KPolyline::KPolyline(const KPolyline& other) = default;

KPolyline& KPolyline::operator=(const KPolyline& other) = default;

KPolyline::~KPolyline() = default;

const KRuntimeClass* KPolyline::GetRuntimeClass() const {
    return &classRecord;
}

KObject& KPolyline::Copy(const KObject& other) {
    // The base part is copied first; vertex data is taken only when the other object is a
    // polyline, so any other kind leaves the vertices unchanged.
    KObject::Copy(other);
    if (const auto* polyline = dynamic_cast<const KPolyline*>(&other)) {
        *this = *polyline;
    }
    return *this;
}

int KPolyline::GetObjectID() const {
    return kObjectID;
}

void KPolyline::Trim() {
    KMath::Trim(m_x, m_y);
}

void KPolyline::Swap() {
    KPointList::Reverse(m_x, m_y);
}

bool KPolyline::IntersectPoint(double* x, double* y, double x1, double y1, double x2, double y2,
                               int mode) const {
    *x = x1;
    *y = y1;
    // The outputs already hold (x1, y1), so a chain of fewer than two vertices reports the start
    // point along with false.
    if (KPointList::Count(m_x, m_y) < 2) {
        return false;
    }
    // Mode 0 passes both rejection flags, mode 1 only kBeforeFirst, and any other mode none.
    int reject = 0;
    if (mode == 0) {
        reject = KMath::kBeforeFirst | KMath::kBeyondFirst;
    } else if (mode == 1) {
        reject = KMath::kBeforeFirst;
    }
    return KPointList::NearestCrossing(m_x, m_y, false, x1, y1, x2, y2, reject, x, y);
}

void KPolyline::DrawDelete(KDC* dc) const {
    double x = 0, y = 0;
    if (KPointList::MarkPoint(m_x, m_y, &x, &y)) {
        dc->DrawDelete(x, y, 0);
    }
}

void KPolyline::PointAtLength(double* x, double* y, double e, double total) const {
    const int n = KPointList::Count(m_x, m_y);
    // Needs at least two vertices, which both callers check. Past the end, the last segment is
    // extended by the excess; for a negative e, the first segment is extended backwards from
    // vertex 0.
    if (e > total) {
        KMath::GetExtendPoint(*x, *y, m_x[n - 2], m_y[n - 2], m_x[n - 1], m_y[n - 1], m_x[n - 1],
                              m_y[n - 1], e - total);
        return;
    }
    if (e < 0) {
        KMath::GetExtendPoint(*x, *y, m_x[0], m_y[0], m_x[1], m_y[1], m_x[0], m_y[0], e);
        return;
    }
    // Example: vertices (0,0), (3,0), (3,4), total 7, e 5: the first segment ends at 3, below 5,
    // so the point lies 2 along the second segment, at (3,2).
    double along = 0;
    for (int i = 0; i + 1 < n; ++i) {
        const double next = along + KMath::Distance(m_x[i], m_y[i], m_x[i + 1], m_y[i + 1]);
        if (next == e) {
            *x = m_x[i + 1];
            *y = m_y[i + 1];
            return;
        }
        if (next > e) {
            KMath::LengthPoint(*x, *y, m_x[i], m_y[i], m_x[i + 1], m_y[i + 1], e - along);
            return;
        }
        along = next;
    }
    // Rounding left e beyond the summed lengths: the chain's end.
    *x = m_x[n - 1];
    *y = m_y[n - 1];
}

bool KPolyline::MapScalePoint(double* x, double* y, double ratio, int clamp) const {
    *x = 0;
    *y = 0;
    const int n = KPointList::Count(m_x, m_y);
    if (n < 2) {
        return false;
    }
    if (clamp != 0) {
        ratio = std::clamp(ratio, 0.0, 1.0);
    }
    // Ratios 0 and 1 give the end vertices exactly without summing lengths; an unclamped 1.5 on a
    // chain of length 7 asks for 10.5 and lands 3.5 beyond the end.
    if (ratio == 0) {
        *x = m_x[0];
        *y = m_y[0];
    } else if (ratio == 1) {
        *x = m_x[n - 1];
        *y = m_y[n - 1];
    } else {
        const double total = GetLength();
        PointAtLength(x, y, total * ratio, total);
    }
    return true;
}

bool KPolyline::MapLengthPoint(double* x, double* y, double length, int clamp) const {
    *x = 0;
    *y = 0;
    const int n = KPointList::Count(m_x, m_y);
    if (n < 2) {
        return false;
    }
    const double total = GetLength();
    if (clamp != 0) {
        length = std::clamp(length, 0.0, total);
    }
    if (length == 0) {
        *x = m_x[0];
        *y = m_y[0];
    } else if (length == total) {
        *x = m_x[n - 1];
        *y = m_y[n - 1];
    } else {
        PointAtLength(x, y, length, total);
    }
    return true;
}

double KPolyline::LengthMapPoint(double x, double y) const {
    const int n = KPointList::Count(m_x, m_y);
    if (n < 2) {
        return 0;
    }
    int nearest = -1;
    double best = 0;
    for (int i = 0; i + 1 < n; ++i) {
        // A segment counts only when PtInLine in mode 1 accepts the point; among those, the
        // smallest absolute distance wins, and a tie keeps the earlier segment.
        if (KMath::PtInLine(x, y, m_x[i], m_y[i], m_x[i + 1], m_y[i + 1], 1) == 0) {
            continue;
        }
        const double d = std::fabs(KMath::Distance(x, y, m_x[i], m_y[i], m_x[i + 1], m_y[i + 1]));
        if (nearest < 0 || d < best) {
            nearest = i;
            best = d;
        }
    }
    if (nearest < 0) {
        return 0;
    }
    // The result is the lengths of the segments before the winner plus the distance from its start
    // to the point MapPoint gives on it.
    double along = 0;
    for (int i = 0; i < nearest; ++i) {
        along += KMath::Distance(m_x[i], m_y[i], m_x[i + 1], m_y[i + 1]);
    }
    double fx = 0, fy = 0;
    KMath::MapPoint(fx, fy, x, y, m_x[nearest], m_y[nearest], m_x[nearest + 1], m_y[nearest + 1]);
    return along + KMath::Distance(m_x[nearest], m_y[nearest], fx, fy);
}

double KPolyline::ScaleMapPoint(double x, double y) const {
    const double total = GetLength();
    // A zero total would divide by zero, so it returns 0, as for fewer than two vertices.
    if (KPointList::Count(m_x, m_y) < 2 || total == 0) {
        return 0;
    }
    return LengthMapPoint(x, y) / total;
}

void KPolyline::GetTangent(double* x1, double* y1, double* x2, double* y2, double x,
                           double y) const {
    const int n = KPointList::Count(m_x, m_y);
    if (n == 0) {
        return;
    }
    int a = 0;
    int b = std::min(1, n - 1);
    const int k = MapPoint(&x, &y);
    // An index at or past the last vertex picks the last segment; an index of 0 or below keeps the
    // first, and with one vertex both ends are vertex 0.
    if (k >= n - 1 && n >= 2) {
        a = n - 2;
        b = n - 1;
    } else if (k > 0) {
        // The segment that ends at vertex k, not the one that starts there.
        a = k - 1;
        b = k;
    }
    *x1 = m_x[a];
    *y1 = m_y[a];
    *x2 = m_x[b];
    *y2 = m_y[b];
}
