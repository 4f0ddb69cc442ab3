#include "digitizer/piece/kdline.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kline.h"
#include "digitizer/piece/kdpoint.h"
#include "digitizer/piece/kdpens.h"

const KRuntimeClass KDLine::classRecord = {"KDLine", &KObject::classRecord};

KDLine::~KDLine() = default;

void KDLine::Move(double dx, double dy) {
    if (m_head) m_head->Move(dx, dy);
    if (m_tail) m_tail->Move(dx, dy);
}

void KDLine::Rotate(double cx, double cy, double angle) {
    if (m_head) m_head->Rotate(cx, cy, angle);
    if (m_tail) m_tail->Rotate(cx, cy, angle);
}

void KDLine::Draw(KDC* dc) const {
    if (!m_head || !m_tail) return;
    dc->DrawLine(m_head->x, m_head->y, m_tail->x, m_tail->y, 0, 0);
    dc->DrawPoint(m_head->x, m_head->y, 0);
    dc->DrawPoint(m_tail->x, m_tail->y, 0);
}

void KDLine::DrawSelect(KDC* dc) const {
    Draw(dc);
    if (!m_head || !m_tail) return;
    const KPen old = dc->SelectObject(KDPens::Solid(KDPens::kSelectedRed));
    dc->DrawPoint(m_head->x, m_head->y, 0);
    dc->DrawPoint(m_tail->x, m_tail->y, 0);
    dc->SelectObject(old);
}

void KDLine::DrawDelete(KDC* dc) const {
    if (!m_head || !m_tail) return;
    KLine(m_head->x, m_head->y, m_tail->x, m_tail->y).DrawDelete(dc);
}

KDLine& KDLine::operator=(const KDLine&) {
    return *this;
}

bool KDLine::PtIsOn(KDC* dc, double x, double y) const {
    if (!m_head || !m_tail) return false;
    return KLine(m_head->x, m_head->y, m_tail->x, m_tail->y)
        .PtIsOn(dc, x, y, KDPoint::kPickTolerance);
}

bool KDLine::Save(KFile*) const {
    return true;
}

bool KDLine::Load(KFile*, double) {
    return true;
}
