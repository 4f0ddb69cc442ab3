/*
 * Holds a grain line as two stored ends plus an optional tie to two points, and the tie is all or
 * nothing: delete, replace and angle changes clear both points together. Save writes the points as
 * indexes into the read context, followed by the four coordinates, and Load reads them back in
 * that order.
 */
#include "pattern/model/ksiliulineinfo.h"

#include "core/model/base/kreadcopydata.h"
#include "core/model/base/kreaddata.h"
#include <cmath>

#include "core/model/geometry/kmath.h"
#include "platform/file/kfile.h"

namespace {
KPoint* ClonePoint(KReadCopyData* copy, const KPoint* point) {
    // Gives none without a copy context or point, or when the clone found is not a KPoint.
    return copy && point ? dynamic_cast<KPoint*>(copy->FindCloneObject(point)) : nullptr;
}

KPoint* PointAt(KReadData* data, int32_t index) {
    // A negative index, which Save writes for a missing point, gives none.
    return data && index >= 0 ? dynamic_cast<KPoint*>(data->GetAtObject(index)) : nullptr;
}
}  // namespace

void KSiLiuLineInfo::SetLine(double x1, double y1, double x2, double y2) {
    m_line.x1 = x1;
    m_line.y1 = y1;
    m_line.x2 = x2;
    m_line.y2 = y2;
}

bool KSiLiuLineInfo::IsUnset() const {
    return m_line.x1 == 0 && m_line.y1 == 0 && m_line.x2 == 0 && m_line.y2 == 0;
}

void KSiLiuLineInfo::SetLineAng(double degrees) {
    if (IsUnset()) {
        return;
    }
    const double length = KMath::Distance(m_line.x1, m_line.y1, m_line.x2, m_line.y2);
    const double angle = KMath::Radian(degrees);
    m_first = nullptr;
    m_second = nullptr;
    // The y term is subtracted, so angles count upwards on screen. A line from (0,0) to (30,40)
    // has length 50, and at 90 degrees its second end moves to about (0,-50).
    m_line.x2 = m_line.x1 + length * std::cos(angle);
    m_line.y2 = m_line.y1 - length * std::sin(angle);
}

double KSiLiuLineInfo::GetLineAng() const {
    if (IsUnset()) {
        return 0;
    }
    // The inner call gives the direction in radians, and the outer one converts it to degrees, the
    // unit SetLineAng takes.
    return KMath::Angle(KMath::Angle(m_line.x1, m_line.y1, m_line.x2, m_line.y2));
}

int KSiLiuLineInfo::DeleteObject(const KObject* object) {
    if (object && (object == m_first || object == m_second)) {
        m_first = nullptr;
        m_second = nullptr;
    }
    return 1;
}

void KSiLiuLineInfo::ReplaceObject(const KObject* from, KObject* to) {
    KPoint* point = dynamic_cast<KPoint*>(to);
    if (m_first == from) {
        m_first = point;
    }
    if (m_second == from) {
        m_second = point;
    }
    // A null replacement or one that is not a KPoint leaves one end empty, so both are cleared and
    // the line is never tied to a single point.
    if (!m_first || !m_second) {
        m_first = nullptr;
        m_second = nullptr;
    }
}

void KSiLiuLineInfo::Clone(KReadCopyData* copy, KSiLiuLineInfo& target) const {
    target.m_first = ClonePoint(copy, m_first);
    target.m_second = ClonePoint(copy, m_second);
    target.m_line = m_line;
}

void KSiLiuLineInfo::Collect(KReadData* data) const {
    if (data) {
        data->AddObject(m_first);
        data->AddObject(m_second);
    }
}

bool KSiLiuLineInfo::Save(KFile* file, KReadData* data) const {
    file->WriteInt(data && m_first ? data->FindObject(m_first) : -1);
    file->WriteInt(data && m_second ? data->FindObject(m_second) : -1);
    file->WriteDouble(m_line.x1);
    file->WriteDouble(m_line.y1);
    file->WriteDouble(m_line.x2);
    file->WriteDouble(m_line.y2);
    return file->ok();
}

bool KSiLiuLineInfo::Load(KFile* file, KReadData* data) {
    int32_t first = -1;
    int32_t second = -1;
    tagKLINE line;
    if (!file->ReadInt(first) || !file->ReadInt(second) || !file->ReadDouble(line.x1) ||
        !file->ReadDouble(line.y1) || !file->ReadDouble(line.x2) || !file->ReadDouble(line.y2)) {
        return false;
    }
    m_first = PointAt(data, first);
    m_second = PointAt(data, second);
    m_line = line;
    return true;
}
