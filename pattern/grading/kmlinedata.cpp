/*
 * Implements the line-grading record, which holds its own copies of the head and tail points and
 * two length values, with a size-step list from the base record. Copying and assignment carry the
 * points, the values and the base record along. Paste replaces the values and list from another
 * record and may negate them. Draw shows the segment and its step direction. Save and Load use the
 * order: points, head and tail values, list.
 */
#include "pattern/grading/kmlinedata.h"

#include "core/draw/kdc.h"
#include "core/model/base/kreaddata.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kmath.h"
#include "platform/file/kfile.h"

namespace {

// Head and tail steps start at 10 mm.
constexpr double kDefaultStep = 10;

// Each value is named, typed as a length and starts at the default step.
void InitLineStep(KData& value, const char* name) {
    value.SetDataName(name);
    value.SetDataType(kDataLength);
    value.InitValue(kDefaultStep, 1);
}

}  // namespace

KMLineData::KMLineData() {
    InitLineStep(m_data1, "首端");
    InitLineStep(m_data2, "尾端");
}

KMLineData::KMLineData(const KMLineData& other)
    : KSizeStepRecord(other),
      m_point1(other.m_point1),
      m_point2(other.m_point2),
      m_data1(other.m_data1),
      m_data2(other.m_data2) {}

KMLineData& KMLineData::operator=(const KMLineData& other) {
    if (this != &other) {
        KSizeStepRecord::operator=(other);
        m_point1 = other.m_point1;
        m_point2 = other.m_point2;
        m_data1 = other.m_data1;
        m_data2 = other.m_data2;
    }
    return *this;
}

KMLineData::~KMLineData() = default;

// Column 0 of an entry holds the head value and column 1 the tail value.
void KMLineData::GetAtDataList(int i, double& head, double& tail) const {
    if (m_list && i >= 0 && static_cast<size_t>(i) < m_list->size()) {
        head = (*m_list)[static_cast<size_t>(i)]->GetValue(0);
        tail = (*m_list)[static_cast<size_t>(i)]->GetValue(1);
    }
}

void KMLineData::GetDataValue(double& head, double& tail, int column) {
    StepOffset(m_data1, m_data2, head, tail, column);
}

// The old list is dropped before the source's list is copied in. With flag 1, both list columns
// and both values change sign, so a head of 10 becomes -10. Any other flag copies them unchanged.
void KMLineData::Paste(const KMLineData* src, unsigned long flag) {
    if (!src || src == this) {
        return;
    }
    m_list.reset();
    m_data1 = src->m_data1;
    m_data2 = src->m_data2;
    m_list = CopyList(src->m_list.get());
    if (flag == 1) {
        NegateList(0);
        NegateList(1);
        NegateValue(m_data1);
        NegateValue(m_data2);
    }
}

bool KMLineData::PtIsOnHead(KDC* dc, double x, double y, int tolerance) const {
    return m_point1.PtIsOn(dc, x, y, static_cast<double>(tolerance));
}

bool KMLineData::PtIsOnTail(KDC* dc, double x, double y, int tolerance) const {
    return m_point2.PtIsOn(dc, x, y, static_cast<double>(tolerance));
}

bool KMLineData::PtIsOnLine(KDC* dc, double x, double y, int tolerance) const {
    return KLine(m_point1.x, m_point1.y, m_point2.x, m_point2.y)
        .PtIsOn(dc, x, y, static_cast<double>(tolerance));
}

// Hit testing covers the whole segment, not only its ends.
bool KMLineData::PtIsOn(KDC* dc, double x, double y, int tolerance) const {
    return PtIsOnLine(dc, x, y, tolerance);
}

bool KMLineData::IsOnBox(double left, double top, double right, double bottom) const {
    return KLine(m_point1.x, m_point1.y, m_point2.x, m_point2.y).IsOnBox(left, top, right, bottom);
}

void KMLineData::Draw(KDC* dc) const {
    if (!dc) {
        return;
    }
    const double x1 = m_point1.x, y1 = m_point1.y, x2 = m_point2.x, y2 = m_point2.y;
    dc->DrawLine(x1, y1, x2, y2, KDC::kCapNone, KDC::kCapNone);
    // The arrows point to the side the head value moves, or the tail value
    // when the head does not move.
    const double head = m_data1.GetValue();
    // For example, a head of 3 gives side 1, a head of 0 with a tail of -5 gives -1, and both at 0
    // give 1.
    const double side = head != 0 ? (head < 0 ? -1 : 1) : (m_data2.GetValue() < 0 ? -1 : 1);
    // The arrow length is converted from device units, so arrows keep the same screen size at any
    // zoom.
    const double d = dc->DToLLen(kArrowLength) * side;
    double hx = 0, hy = 0, tx = 0, ty = 0;
    KMath::Displacement(hx, hy, x1, y1, x2, y2, 0, d);
    KMath::Displacement(tx, ty, x2, y2, x1, y1, x2, y2, 0, d);
    dc->DrawLine(x1, y1, hx, hy, KDC::kCapNone, KDC::kCapArrow);
    dc->DrawLine(x2, y2, tx, ty, KDC::kCapNone, KDC::kCapArrow);
}

void KMLineData::DrawDelete(KDC* dc) const {
    KLine(m_point1.x, m_point1.y, m_point2.x, m_point2.y).DrawDelete(dc);
}

// The copy data is ignored because the record holds no pattern references.
std::unique_ptr<KMLineData> KMLineData::Clone(KReadCopyData*) const {
    return std::make_unique<KMLineData>(*this);
}

// Registers both end values and then the list's entries with the read data.
void KMLineData::CollectData(KReadData* data) {
    if (!data) {
        return;
    }
    data->AddData(&m_data1);
    data->AddData(&m_data2);
    CollectList(data);
}

bool KMLineData::Save(KFile* file, KReadData* data) const {
    m_point1.Save(file, data);
    m_point2.Save(file, data);
    m_data1.Save(file);
    m_data2.Save(file);
    SaveList(file);
    return file->ok();
}

// Everything is read into locals first, so a short or corrupt record leaves this record unchanged.
bool KMLineData::Load(KFile* file, KReadData* data) {
    KPoint point1, point2;
    KData data1, data2;
    std::unique_ptr<KSizeStepList> list;
    if (!point1.Load(file, data) || !point2.Load(file, data) || !data1.Load(file) ||
        !data2.Load(file) || !LoadList(file, list)) {
        return false;
    }
    m_point1.Copy(point1);
    m_point2.Copy(point2);
    m_data1 = data1;
    m_data2 = data2;
    m_list = std::move(list);
    return true;
}
