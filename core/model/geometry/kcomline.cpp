#include "core/model/geometry/kcomline.h"

#include "core/draw/kdc.h"
#include "core/draw/kpenoverride.h"
#include "platform/file/kfile.h"
#include "core/model/geometry/kpointlist.h"
#include "core/model/rules/ksource.h"

using Pieces = KPointList::Pieces;

const KRuntimeClass KComline::classRecord = {"KComline", &KObject::classRecord};

KComline::KComline() = default;

KComline::KComline(const KComline& other) : KObject(), m_x(other.m_x), m_y(other.m_y) {}

KComline& KComline::operator=(const KComline& other) {
    m_x = other.m_x;
    m_y = other.m_y;
    return *this;
}

KComline::~KComline() = default;

void KComline::AddSegment(double x1, double y1, double x2, double y2) {
    m_x.insert(m_x.end(), {x1, x2});
    m_y.insert(m_y.end(), {y1, y2});
}

int KComline::GetSegmentCount() const {
    return KPointList::Count(m_x, m_y) / 2;
}

const KRuntimeClass* KComline::GetRuntimeClass() const {
    return &classRecord;
}

KObject& KComline::Copy(const KObject& other) {
    KObject::Copy(other);
    if (const auto* comline = dynamic_cast<const KComline*>(&other)) {
        *this = *comline;
    }
    return *this;
}

int KComline::GetObjectID() const {
    return kObjectID;
}

void KComline::Move(double dx, double dy) {
    KPointList::Move(m_x, m_y, dx, dy);
}

void KComline::Rotate(double cx, double cy, double angle) {
    KPointList::Rotate(m_x, m_y, cx, cy, angle);
}

void KComline::Rect(double& left, double& top, double& right, double& bottom) const {
    KPointList::Rect(m_x, m_y, left, top, right, bottom);
}

bool KComline::PtInRect(double left, double top, double right, double bottom) const {
    return KPointList::InRect(m_x, m_y, Pieces::Pairs, left, top, right, bottom);
}

bool KComline::IsOnBox(double left, double top, double right, double bottom) const {
    return KPointList::OnBox(m_x, m_y, Pieces::Pairs, left, top, right, bottom);
}

bool KComline::PtIsOn(KDC* dc, double x, double y, int tolerance) const {
    return KPointList::IsOn(dc, m_x, m_y, Pieces::Pairs, x, y, tolerance);
}

int KComline::FindPoint(double x, double y) const {
    return KPointList::FindPoint(m_x, m_y, x, y);
}

void KComline::Symmetry(double x1, double y1, double x2, double y2) {
    KPointList::Symmetry(m_x, m_y, x1, y1, x2, y2);
}

void KComline::GetCenter(double* x, double* y) const {
    KPointList::GetCenter(m_x, m_y, x, y);
}

bool KComline::IntersectPoint(double* x, double* y, double x1, double y1, double, double,
                              int) const {
    *x = x1;
    *y = y1;
    return false;
}

bool KComline::Save(KFile* file, KReadData* data) const {
    KObject::Save(file, data);
    KPointList::SavePoints(file, m_x, m_y);
    return file->ok();
}

bool KComline::Load(KFile* file, KReadData* data) {
    return KObject::Load(file, data) && KPointList::LoadPoints(file, m_x, m_y);
}

void KComline::DrawSegments(KDC* dc) const {
    const int pairs = GetSegmentCount();
    for (int k = 0; k < pairs; ++k) {
        dc->DrawLine(m_x[2 * k], m_y[2 * k], m_x[2 * k + 1], m_y[2 * k + 1], KDC::kCapNone,
                     KDC::kCapNone);
    }
}

void KComline::Draw(KDC* dc) const {
    if (KPointList::Count(m_x, m_y) < 2) {
        return;
    }
    KPenOverride pen(dc, GetLineType(), GetLineColor());
    if (GetSource()) {
        GetSource()->Draw(dc);
    } else {
        DrawSegments(dc);
    }
}

void KComline::DrawSelect(KDC* dc) const {
    if (KPointList::Count(m_x, m_y) < 2) {
        return;
    }
    KPenOverride pen(dc, GetLineType(), -1);
    if (GetSource()) {
        GetSource()->DrawSelect(dc);
    } else {
        DrawSegments(dc);
    }
}

void KComline::DrawUnActive(KDC* dc) const {
    DrawSegments(dc);
}

void KComline::DrawDelete(KDC* dc) const {
    double x = 0, y = 0;
    if (KPointList::MarkPoint(m_x, m_y, &x, &y)) {
        dc->DrawDelete(x, y, 0);
    }
}
