/*
 * Implements the compound line as a vertex list in pair mode. AddSegment appends both ends of a
 * segment to the shared x and y arrays, and the segment count, drawing and the delete mark all
 * read those arrays two points at a time. Copy runs the KObject copy first and then takes the
 * points only when the other object is also a compound line.
 */
#include "core/model/geometry/kcomline.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kpointlist.h"

const KRuntimeClass KComline::classRecord = {"KComline", &KObject::classRecord};

KComline::KComline() : KVertexList(KPointList::Pieces::Pairs) {}

KComline::KComline(const KComline& other) = default;

KComline& KComline::operator=(const KComline& other) = default;

KComline::~KComline() = default;

void KComline::AddSegment(double x1, double y1, double x2, double y2) {
    m_x.insert(m_x.end(), {x1, x2});
    m_y.insert(m_y.end(), {y1, y2});
}

int KComline::GetSegmentCount() const {
    // Integer division drops a trailing odd point, so 5 stored points make 2 segments.
    return KPointList::Count(m_x, m_y) / 2;
}

const KRuntimeClass* KComline::GetRuntimeClass() const {
    return &classRecord;
}

KObject& KComline::Copy(const KObject& other) {
    KObject::Copy(other);
    // For any other object type, the points stay as they were after the base copy.
    if (const auto* comline = dynamic_cast<const KComline*>(&other)) {
        *this = *comline;
    }
    return *this;
}

int KComline::GetObjectID() const {
    return kObjectID;
}

bool KComline::IntersectPoint(double* x, double* y, double x1, double y1, double, double,
                              int) const {
    *x = x1;
    *y = y1;
    return false;
}

void KComline::DrawVertices(KDC* dc) const {
    const int pairs = GetSegmentCount();
    for (int k = 0; k < pairs; ++k) {
        dc->DrawLine(m_x[2 * k], m_y[2 * k], m_x[2 * k + 1], m_y[2 * k + 1], KDC::kCapNone,
                     KDC::kCapNone);
    }
}

void KComline::DrawDelete(KDC* dc) const {
    double x = 0, y = 0;
    // The delete mark is drawn only when MarkPoint reports a point.
    if (KPointList::MarkPoint(m_x, m_y, &x, &y)) {
        dc->DrawDelete(x, y, 0);
    }
}
