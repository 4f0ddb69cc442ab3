/*
 * Implements the frame-grading record, which borrows two points of the piece and treats them as a
 * line from the first to the second. Hit tests, box tests and drawing build a temporary line from
 * the two points, and do nothing or answer false while either point is null. Cloning maps both
 * points through the copy data. Saving writes each point as its index in the read data, and
 * loading looks those indices back up.
 */
#include "pattern/grading/kmframedata.h"

#include "core/draw/kdc.h"
#include "core/model/base/kreadcopydata.h"
#include "core/model/base/kreaddata.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kpoint.h"
#include "platform/file/kfile.h"

namespace {

// Null without data, and null when the object at that index is not a point.
KPoint* FramePointAt(const KReadData* data, int32_t index) {
    return data ? dynamic_cast<KPoint*>(data->GetAtObject(index)) : nullptr;
}

// Without data or a point the index written is -1.
int32_t FramePointIndex(const KReadData* data, const KPoint* point) {
    return data && point ? data->FindObject(point) : -1;
}

// Finds the point standing in for this one in the copy.
KPoint* FramePointClone(KReadCopyData* copy, const KPoint* point) {
    return copy && point ? dynamic_cast<KPoint*>(copy->FindCloneObject(point)) : nullptr;
}

}  // namespace

KMFrameData::~KMFrameData() {
    m_first = nullptr;
    m_second = nullptr;
}

void KMFrameData::GetPoint(KPoint** first, KPoint** second) const {
    if (first) {
        *first = m_first;
    }
    if (second) {
        *second = m_second;
    }
}

bool KMFrameData::RefersTo(const KObject* object) const {
    return object && (m_first == object || m_second == object);
}

// A replacement that is not a point, or a null one, clears the matching reference, so the record
// stops drawing and hitting until its points are set again.
void KMFrameData::ReplaceObject(const KObject* from, KObject* to) {
    if (!from) {
        return;
    }
    KPoint* point = dynamic_cast<KPoint*>(to);
    if (m_first == from) {
        m_first = point;
    }
    if (m_second == from) {
        m_second = point;
    }
}

bool KMFrameData::PtIsOn(KDC* dc, double x, double y, int) const {
    if (!m_first || !m_second) {
        return false;
    }
    return KLine(m_first->x, m_first->y, m_second->x, m_second->y).PtIsOn(dc, x, y, kHitTolerance);
}

bool KMFrameData::IsOnBox(double left, double top, double right, double bottom) const {
    if (!m_first || !m_second) {
        return false;
    }
    return KLine(m_first->x, m_first->y, m_second->x, m_second->y).IsOnBox(left, top, right, bottom);
}

// The first end is drawn plain and the second end with an arrow.
void KMFrameData::Draw(KDC* dc) const {
    if (dc && m_first && m_second) {
        dc->DrawLine(m_first->x, m_first->y, m_second->x, m_second->y, KDC::kCapNone,
                     KDC::kCapArrow);
    }
}

void KMFrameData::DrawDelete(KDC* dc) const {
    if (m_first && m_second) {
        KLine(m_first->x, m_first->y, m_second->x, m_second->y).DrawDelete(dc);
    }
}

// Returns null rather than a record that still refers to points of the source.
std::unique_ptr<KMFrameData> KMFrameData::Clone(KReadCopyData* copy) const {
    KPoint* first = FramePointClone(copy, m_first);
    KPoint* second = FramePointClone(copy, m_second);
    if (!first || !second) {
        return nullptr;
    }
    auto clone = std::make_unique<KMFrameData>();
    clone->SetPoint(first, second);
    return clone;
}

// A missing point is written as index -1.
bool KMFrameData::Save(KFile* file, KReadData* data) const {
    file->WriteInt(FramePointIndex(data, m_first));
    file->WriteInt(FramePointIndex(data, m_second));
    return file->ok();
}

// Both indices are read before anything is assigned. An index that finds no point still loads,
// leaving that end null.
bool KMFrameData::Load(KFile* file, KReadData* data) {
    int32_t first = -1, second = -1;
    if (!file->ReadInt(first) || !file->ReadInt(second)) {
        return false;
    }
    m_first = FramePointAt(data, first);
    m_second = FramePointAt(data, second);
    return true;
}
