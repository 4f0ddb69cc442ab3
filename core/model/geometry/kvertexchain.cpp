/*
 * Maps the chain operations onto the shared KPointList helpers. It passes either the pieces set at
 * construction or, through IsClosed, whether the last vertex joins the first.
 */
#include "core/model/geometry/kvertexchain.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kpointlist.h"

KVertexChain::KVertexChain(bool closed)
    : KVertexList(closed ? KPointList::Pieces::Closed : KPointList::Pieces::Open) {}

KVertexChain::KVertexChain(const KVertexChain& other) = default;

KVertexChain& KVertexChain::operator=(const KVertexChain& other) = default;

KVertexChain::~KVertexChain() = default;

// A chain's length is always reported as usable, whether it is open or closed.
bool KVertexChain::IsLenUsable() const {
    return true;
}

double KVertexChain::GetLength() const {
    return KPointList::Length(m_x, m_y, GetPieces());
}

int KVertexChain::MapPoint(double* x, double* y) const {
    return KPointList::MapPoint(m_x, m_y, IsClosed(), x, y);
}

bool KVertexChain::PtInLine(double x, double y) const {
    return KPointList::PtInLine(m_x, m_y, IsClosed(), x, y);
}

// An outline is drawn as a polygon and an open chain as a polyline without end caps, both with the
// pen the caller has set.
void KVertexChain::DrawVertices(KDC* dc) const {
    const int n = KPointList::Count(m_x, m_y);
    if (IsClosed()) {
        dc->DrawPolygon(m_x.data(), m_y.data(), n);
    } else {
        dc->DrawPolyline(m_x.data(), m_y.data(), n, KDC::kCapNone, KDC::kCapNone);
    }
}

int KVertexChain::InterceptPolyline(double x1, double y1, double x2, double y2,
                                    std::vector<double>& xs, std::vector<double>& ys) const {
    // Both intercepts hand the helper this object as well as its two point lists.
    return KPointList::Intercept(*this, m_x, m_y, x1, y1, x2, y2, xs, ys);
}

bool KVertexChain::RevrseInterceptPolyline(double x1, double y1, double x2, double y2,
                                           std::vector<double>& xs,
                                           std::vector<double>& ys) const {
    return KPointList::ReverseIntercept(*this, m_x, m_y, x1, y1, x2, y2, xs, ys);
}

// Offsetting and tangents use the points alone, the same for an open chain and a closed outline.
void KVertexChain::ParallelPolyline(std::vector<double>& xs, std::vector<double>& ys, double d1,
                                    double d2) const {
    KPointList::Parallel(m_x, m_y, xs, ys, d1, d2);
}

void KVertexChain::GetTangent(int index, double* x1, double* y1, double* x2, double* y2) const {
    KPointList::Tangent(m_x, m_y, index, x1, y1, x2, y2);
}
