/*
 * Keeps a shrinkage mark tied to two outline points it does not own, and saves and loads it as a
 * stroke record, two point indexes and three numbers. Drawing reads the live point positions, not
 * the stored stroke, and Create rebuilds that stroke as the single segment from the first point to
 * the second. Cloning, replacement and collection keep the two point references in step with copy
 * and edit operations. The side sign chooses which side of the line the cross arrows fall on, and
 * a mirror flips it.
 */
#include "pattern/model/kshrinkdata.h"

#include "core/draw/kdc.h"
#include "core/draw/kpenoverride.h"
#include "core/model/base/kstring.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/registry/kproperty.h"
#include "core/model/registry/kpropertygroup.h"
#include "core/model/values/knumbertext.h"
#include "pattern/model/kannotationsupport.h"
#include "platform/file/kfile.h"

KShrinkData::KShrinkData() = default;

KShrinkData::~KShrinkData() = default;

bool KShrinkData::Save(KFile* file, KReadData* data) const {
    m_dest.Save(file, data);
    file->WriteInt(KAnnotationSupport::IndexOf(data, m_first));
    file->WriteInt(KAnnotationSupport::IndexOf(data, m_second));
    file->WriteDouble(m_along);
    file->WriteDouble(m_across);
    file->WriteInt(m_side);
    return file->ok();
}

// Every field is read into locals first, so a short or failed read leaves the mark as it was.
bool KShrinkData::Load(KFile* file, KReadData* data) {
    KComline shape;
    int32_t first = -1, second = -1, side = 1;
    double along = 0, across = 0;
    if (!shape.Load(file, data) || !file->ReadInt(first) || !file->ReadInt(second) ||
        !file->ReadDouble(along) || !file->ReadDouble(across) || !file->ReadInt(side)) {
        return false;
    }
    KAnnotationSupport::CopyStyle(shape, m_dest);
    m_dest = shape;
    // If Resolve gives no point for an index, that end stays empty, and Draw and DrawSelect then
    // draw nothing.
    m_first = KAnnotationSupport::Resolve<KPoint>(data, first);
    m_second = KAnnotationSupport::Resolve<KPoint>(data, second);
    m_along = along;
    m_across = across;
    m_side = side;
    return true;
}

void KShrinkData::CreateComline(KComline& out) const {
    KAnnotationSupport::CopyStyle(m_dest, out);
    // With either point missing, the output gets only the copied style and no segment.
    if (m_first && m_second) {
        out.AddSegment(m_first->x, m_first->y, m_second->x, m_second->y);
    }
}

void KShrinkData::Create() {
    m_dest.m_x.clear();
    m_dest.m_y.clear();
    CreateComline(m_dest);
}

void KShrinkData::Draw(KDC* dc) const {
    if (!m_first || !m_second) {
        return;
    }
    // The ends are read from the live points each time, so the arrows follow point edits even
    // before Create runs.
    const double ax = m_first->x, ay = m_first->y, bx = m_second->x, by = m_second->y;
    // Side 1 gives -50 and side -1 gives +50, so a mirror, which negates m_side, moves both cross
    // arrows to the other side.
    const double across = -kArrowLength * m_side;
    double px = 0, py = 0, qx = 0, qy = 0;
    KMath::Displacement(px, py, ax, ay, ax, ay, bx, by, 0, across);
    KMath::Displacement(qx, qy, bx, by, ax, ay, bx, by, 0, across);
    // The pen override lasts to the end of the method, so all three lines take the mark's line
    // type and colour.
    KPenOverride pen(dc, m_dest.GetLineType(), m_dest.GetLineColor());
    dc->DrawLine(ax, ay, bx, by, KDC::kCapNone, KDC::kCapArrow);
    dc->DrawLine(ax, ay, px, py, KDC::kCapNone, KDC::kCapArrow);
    dc->DrawLine(bx, by, qx, qy, KDC::kCapNone, KDC::kCapArrow);
}

void KShrinkData::DrawSelect(KDC* dc) const {
    if (m_first && m_second) {
        dc->DrawLine(m_first->x, m_first->y, m_second->x, m_second->y, KDC::kCapNone,
                     KDC::kCapArrow);
    }
}

void KShrinkData::DrawUnActive(KDC* dc) const {
    m_dest.DrawUnActive(dc);
}

void KShrinkData::DrawDelete(KDC* dc) const {
    m_dest.DrawDelete(dc);
}

int KShrinkData::Selected(int group) {
    std::unique_ptr<KPropertyGroup> created;
    KPropertyGroup* target = KAnnotationSupport::OpenGroup(group, this, created);
    if (!target) {
        return 0;
    }
    KAnnotationSupport::AddRow(target, "名称", "缩水", 1, 0);
    // The value is stored as a fraction and shown times 100, so 0.015 shows as 1.5 percent, with
    // three decimals.
    KAnnotationSupport::AddRow(target, "顺向缩水", FormatFixed(m_along * 100, 3), 1, 1);
    KAnnotationSupport::AddRow(target, "垂直缩水", FormatFixed(m_across * 100, 3), 1, 1);
    KAnnotationSupport::CloseGroup(created);
    return 1;
}

int KShrinkData::PropertyChanged(int group, int entry, int) {
    KProperty* edited = KAnnotationSupport::EditedRow(group, entry);
    if (!edited) {
        return 0;
    }
    // Shown and entered in percent.
    if (entry == 1) {
        // An entry of 2.5 stores 0.025. Any other row found, such as the name row, changes nothing
        // but still returns 1.
        m_along = KString::GetLeadingValue(edited->GetValue()) * 0.01;
    } else if (entry == 2) {
        m_across = KString::GetLeadingValue(edited->GetValue()) * 0.01;
    }
    return 1;
}

std::unique_ptr<KShrinkData> KShrinkData::CloneItem(KReadCopyData* copy) const {
    auto clone = std::make_unique<KShrinkData>();
    KAnnotationSupport::CopyStyle(m_dest, clone->m_dest);
    clone->m_dest = m_dest;
    clone->m_first = KAnnotationSupport::CloneOf(copy, m_first);
    clone->m_second = KAnnotationSupport::CloneOf(copy, m_second);
    clone->m_along = m_along;
    clone->m_across = m_across;
    clone->m_side = m_side;
    return clone;
}

bool KShrinkData::RefersTo(const KObject* object) const {
    return object && (object == m_first || object == m_second);
}

void KShrinkData::ReplaceObject(const KObject* from, KObject* to) {
    if (m_first == from) {
        // A replacement that is not a KPoint leaves that end empty.
        m_first = dynamic_cast<KPoint*>(to);
    }
    if (m_second == from) {
        m_second = dynamic_cast<KPoint*>(to);
    }
}

void KShrinkData::Collect(KReadData* data) const {
    data->AddObject(m_first);
    data->AddObject(m_second);
}
