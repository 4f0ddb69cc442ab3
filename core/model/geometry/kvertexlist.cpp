/*
 * Stores the two coordinate lists and the pieces that say how they join, and forwards each
 * geometric operation to the matching KPointList helper. Drawing sets a pen from the object's line
 * type, then goes either to the producing rule or to the subclass's DrawVertices.
 */
#include "core/model/geometry/kvertexlist.h"

#include "core/draw/kdc.h"
#include "core/draw/kpenoverride.h"
#include "core/model/rules/ksource.h"
#include "platform/file/kfile.h"

KVertexList::KVertexList(KPointList::Pieces pieces) : m_pieces(pieces) {}

KVertexList::KVertexList(const KVertexList& other)
    : KObject(), m_x(other.m_x), m_y(other.m_y), m_pieces(other.m_pieces) {}

// The pieces stay as they were, so assigning a closed outline's points to an open chain keeps it
// open.
KVertexList& KVertexList::operator=(const KVertexList& other) {
    m_x = other.m_x;
    m_y = other.m_y;
    return *this;
}

KVertexList::~KVertexList() = default;

void KVertexList::Move(double dx, double dy) {
    KPointList::Move(m_x, m_y, dx, dy);
}

void KVertexList::Rotate(double cx, double cy, double angle) {
    KPointList::Rotate(m_x, m_y, cx, cy, angle);
}

void KVertexList::Rect(double& left, double& top, double& right, double& bottom) const {
    KPointList::Rect(m_x, m_y, left, top, right, bottom);
}

bool KVertexList::PtInRect(double left, double top, double right, double bottom) const {
    return KPointList::InRect(m_x, m_y, m_pieces, left, top, right, bottom);
}

bool KVertexList::IsOnBox(double left, double top, double right, double bottom) const {
    return KPointList::OnBox(m_x, m_y, m_pieces, left, top, right, bottom);
}

bool KVertexList::PtIsOn(KDC* dc, double x, double y, int tolerance) const {
    return KPointList::IsOn(dc, m_x, m_y, m_pieces, x, y, tolerance);
}

int KVertexList::FindPoint(double x, double y) const {
    return KPointList::FindPoint(m_x, m_y, x, y);
}

void KVertexList::Symmetry(double x1, double y1, double x2, double y2) {
    KPointList::Symmetry(m_x, m_y, x1, y1, x2, y2);
}

void KVertexList::GetCenter(double* x, double* y) const {
    KPointList::GetCenter(m_x, m_y, x, y);
}

// Success is read from the file's state after both writes.
bool KVertexList::Save(KFile* file, KReadData* data) const {
    KObject::Save(file, data);
    KPointList::SavePoints(file, m_x, m_y);
    return file->ok();
}

bool KVertexList::Load(KFile* file, KReadData* data) {
    // The points are read only when the base part loaded.
    return KObject::Load(file, data) && KPointList::LoadPoints(file, m_x, m_y);
}

void KVertexList::Draw(KDC* dc) const {
    if (KPointList::Count(m_x, m_y) < 2) {
        return;
    }
    // The pen object lives until the method returns, so the source's or the vertices' drawing
    // happens while it exists.
    KPenOverride pen(dc, GetLineType(), GetLineColor());
    if (GetSource()) {
        GetSource()->Draw(dc);
    } else {
        DrawVertices(dc);
    }
}

void KVertexList::DrawSelect(KDC* dc) const {
    if (KPointList::Count(m_x, m_y) < 2) {
        return;
    }
    // Selection passes -1 where Draw passes the line colour.
    KPenOverride pen(dc, GetLineType(), -1);
    if (GetSource()) {
        GetSource()->DrawSelect(dc);
    } else {
        DrawVertices(dc);
    }
}

void KVertexList::DrawUnActive(KDC* dc) const {
    // There is no count check, pen change or source here: the vertices are drawn with whatever pen
    // the context holds.
    DrawVertices(dc);
}
