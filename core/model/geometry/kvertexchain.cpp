#include "core/model/geometry/kvertexchain.h"

#include "core/draw/kdc.h"
#include "core/draw/kpenoverride.h"
#include "core/model/geometry/kpointlist.h"
#include "core/model/rules/ksource.h"

namespace {
KPointList::Pieces PiecesOf(bool closed) {
    return closed ? KPointList::Pieces::Closed : KPointList::Pieces::Open;
}
}  // namespace

KVertexChain::KVertexChain(bool closed) : m_closed(closed) {}

KVertexChain::KVertexChain(const KVertexChain& other)
    : KObject(), m_x(other.m_x), m_y(other.m_y), m_closed(other.m_closed) {}

KVertexChain& KVertexChain::operator=(const KVertexChain& other) {
    m_x = other.m_x;
    m_y = other.m_y;
    return *this;
}

KVertexChain::~KVertexChain() = default;

void KVertexChain::Move(double dx, double dy) {
    KPointList::Move(m_x, m_y, dx, dy);
}

void KVertexChain::Rotate(double cx, double cy, double angle) {
    KPointList::Rotate(m_x, m_y, cx, cy, angle);
}

void KVertexChain::Rect(double& left, double& top, double& right, double& bottom) const {
    KPointList::Rect(m_x, m_y, left, top, right, bottom);
}

bool KVertexChain::PtInRect(double left, double top, double right, double bottom) const {
    return KPointList::InRect(m_x, m_y, PiecesOf(m_closed), left, top, right, bottom);
}

bool KVertexChain::IsOnBox(double left, double top, double right, double bottom) const {
    return KPointList::OnBox(m_x, m_y, PiecesOf(m_closed), left, top, right, bottom);
}

bool KVertexChain::PtIsOn(KDC* dc, double x, double y, int tolerance) const {
    return KPointList::IsOn(dc, m_x, m_y, PiecesOf(m_closed), x, y, tolerance);
}

bool KVertexChain::IsLenUsable() const {
    return true;
}

double KVertexChain::GetLength() const {
    return KPointList::Length(m_x, m_y, PiecesOf(m_closed));
}

int KVertexChain::FindPoint(double x, double y) const {
    return KPointList::FindPoint(m_x, m_y, x, y);
}

void KVertexChain::Symmetry(double x1, double y1, double x2, double y2) {
    KPointList::Symmetry(m_x, m_y, x1, y1, x2, y2);
}

void KVertexChain::GetCenter(double* x, double* y) const {
    KPointList::GetCenter(m_x, m_y, x, y);
}

int KVertexChain::MapPoint(double* x, double* y) const {
    return KPointList::MapPoint(m_x, m_y, m_closed, x, y);
}

bool KVertexChain::PtInLine(double x, double y) const {
    return KPointList::PtInLine(m_x, m_y, m_closed, x, y);
}

void KVertexChain::Draw(KDC* dc) const {
    if (KPointList::Count(m_x, m_y) < 2) {
        return;
    }
    KPenOverride pen(dc, GetLineType(), GetLineColor());
    if (GetSource()) {
        GetSource()->Draw(dc);
    } else {
        DrawVertices(dc);
    }
}

void KVertexChain::DrawSelect(KDC* dc) const {
    if (KPointList::Count(m_x, m_y) < 2) {
        return;
    }
    KPenOverride pen(dc, GetLineType(), -1);
    if (GetSource()) {
        GetSource()->DrawSelect(dc);
    } else {
        DrawVertices(dc);
    }
}

void KVertexChain::DrawUnActive(KDC* dc) const {
    DrawVertices(dc);
}

void KVertexChain::DrawVertices(KDC* dc) const {
    const int n = KPointList::Count(m_x, m_y);
    if (m_closed) {
        dc->DrawPolygon(m_x.data(), m_y.data(), n);
    } else {
        dc->DrawPolyline(m_x.data(), m_y.data(), n, KDC::kCapNone, KDC::kCapNone);
    }
}

int KVertexChain::InterceptPolyline(double x1, double y1, double x2, double y2,
                                    std::vector<double>& xs, std::vector<double>& ys) const {
    return KPointList::Intercept(*this, m_x, m_y, x1, y1, x2, y2, xs, ys);
}

bool KVertexChain::RevrseInterceptPolyline(double x1, double y1, double x2, double y2,
                                           std::vector<double>& xs,
                                           std::vector<double>& ys) const {
    return KPointList::ReverseIntercept(*this, m_x, m_y, x1, y1, x2, y2, xs, ys);
}

void KVertexChain::ParallelPolyline(std::vector<double>& xs, std::vector<double>& ys, double d1,
                                    double d2) const {
    KPointList::Parallel(m_x, m_y, xs, ys, d1, d2);
}

void KVertexChain::GetTangent(int index, double* x1, double* y1, double* x2, double* y2) const {
    KPointList::Tangent(m_x, m_y, index, x1, y1, x2, y2);
}
