/*
 * Places a named shape from the global shape table on a piece and keeps its strokes in m_dest.
 * Create rebuilds those strokes through CreateComline from the anchor point, a turn taken from two
 * direction points or a guide line's tangent, and the stored size, offset and rotation. References
 * are stored as indexes into the read context, and Load reads fields in the order Save writes
 * them, taking the cut flag only for files at or past the cut-flag version. Property edits convert
 * entered lengths and degrees back to stored units, and mirror or rotate change only the offset.
 */
#include "pattern/model/ksymboldata.h"

#include "core/draw/shape/kishape.h"
#include "core/draw/shape/kshapetable.h"
#include "core/model/base/kstring.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpointlist.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/kproperty.h"
#include "core/model/registry/kpropertygroup.h"
#include "core/model/values/knumbertext.h"
#include "pattern/model/kannotationsupport.h"
#include "pattern/model/kcutflagversion.h"
#include "pattern/model/kflagdata.h"
#include "platform/file/kfile.h"

KSymbolData::KSymbolData() = default;

KSymbolData::KSymbolData(const KSymbolData& other) : KObject(other) {
    *this = other;
}

KSymbolData& KSymbolData::operator=(const KSymbolData& other) {
    if (this != &other) {
        KObject::operator=(other);
        KAnnotationSupport::CopyStyle(other.m_dest, m_dest);
        m_dest = other.m_dest;
        m_shapeName = other.m_shapeName;
        m_anchor = other.m_anchor;
        m_direction1 = other.m_direction1;
        m_direction2 = other.m_direction2;
        m_guide = other.m_guide;
        m_size = other.m_size;
        m_offsetX = other.m_offsetX;
        m_offsetY = other.m_offsetY;
        m_rotation = other.m_rotation;
        m_cutFlag = other.m_cutFlag;
    }
    return *this;
}

KSymbolData::~KSymbolData() = default;

bool KSymbolData::Save(KFile* file, KReadData* data) const {
    file->WriteText(m_shapeName);
    m_dest.Save(file, data);
    file->WriteInt(KAnnotationSupport::IndexOf(data, m_anchor));
    file->WriteInt(KAnnotationSupport::IndexOf(data, m_direction1));
    file->WriteInt(KAnnotationSupport::IndexOf(data, m_direction2));
    file->WriteInt(KAnnotationSupport::IndexOf(data, m_guide));
    file->WriteDouble(m_size);
    file->WriteDouble(m_offsetX);
    file->WriteDouble(m_offsetY);
    file->WriteDouble(m_rotation);
    file->WriteInt(m_cutFlag);
    return file->ok();
}

bool KSymbolData::Load(KFile* file, KReadData* data) {
    std::string name;
    KComline shape;
    // The cut flag starts as the current value, so when it is not read it stays unchanged.
    int32_t anchor = -1, first = -1, second = -1, guide = -1, cutFlag = m_cutFlag;
    double size = 0, offsetX = 0, offsetY = 0, rotation = 0;
    if (!file->ReadText(name) || !shape.Load(file, data) || !file->ReadInt(anchor) ||
        !file->ReadInt(first) || !file->ReadInt(second) || !file->ReadInt(guide) ||
        !file->ReadDouble(size) || !file->ReadDouble(offsetX) || !file->ReadDouble(offsetY) ||
        !file->ReadDouble(rotation)) {
        return false;
    }
    // The version comes from the read context, so without one the flag is not read.
    if (data && data->GetVersion() >= kCutFlagVersion && !file->ReadInt(cutFlag)) {
        return false;
    }
    // Fields are replaced only after the whole record was read, so a failed read leaves the symbol
    // untouched.
    m_shapeName = name;
    KAnnotationSupport::CopyStyle(shape, m_dest);
    m_dest = shape;
    m_anchor = KAnnotationSupport::Resolve<KPoint>(data, anchor);
    m_direction1 = KAnnotationSupport::Resolve<KPoint>(data, first);
    m_direction2 = KAnnotationSupport::Resolve<KPoint>(data, second);
    m_guide = KAnnotationSupport::Resolve<KPolyline>(data, guide);
    m_size = size;
    m_offsetX = offsetX;
    m_offsetY = offsetY;
    m_rotation = rotation;
    m_cutFlag = cutFlag;
    return true;
}

void KSymbolData::CreateComline(KComline& out) const {
    KAnnotationSupport::CopyStyle(m_dest, out);
    const KShapeTable* table = KGlobalData::GetShapeTable();
    // The table is consulted only when there is an anchor, so without one the output gets only the
    // copied style.
    const KIShape* shape = table && m_anchor ? table->GetAtShape(m_shapeName) : nullptr;
    if (!shape) {
        return;
    }
    double turn = 0;
    // The direction points take priority, and the turn is their angle from first to second. The
    // guide is used only when either point is missing, and with neither the turn stays 0.
    if (m_direction1 && m_direction2) {
        turn = KMath::Angle(m_direction1->x, m_direction1->y, m_direction2->x, m_direction2->y);
    } else if (m_guide) {
        double x = m_anchor->x, y = m_anchor->y;
        // MapPoint works on copies of the anchor coordinates and gives an index on the guide, and
        // the tangent there gives the turn. An index outside the guide's points leaves the turn at
        // 0.
        const int index = m_guide->MapPoint(&x, &y);
        if (index >= 0 && index < KPointList::Count(m_guide->m_x, m_guide->m_y)) {
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            m_guide->GetTangent(index, &x1, &y1, &x2, &y2);
            turn = KMath::Angle(x1, y1, x2, y2);
        }
    }
    int width = 0, height = 0, cx = 0, cy = 0;
    shape->GetSize(width, height);
    shape->GetCenter(cx, cy);
    // This guards the division by width below.
    if (width == 0) {
        return;  // no scale for a shape without width
    }
    KComline strokes;
    shape->CreateComline(strokes);
    // Centring first makes the scaling and both rotations below act about the shape's own centre.
    strokes.Move(-cx, -cy);
    // The shape's width is scaled to m_size. A 120-unit-wide shape with size 6 gives 0.05, so a
    // point 20 units right of centre ends 1 mm right before rotating.
    const double scale = m_size / width;
    for (double& x : strokes.m_x) {
        x *= scale;
    }
    for (double& y : strokes.m_y) {
        y *= scale;
    }
    strokes.Rotate(0, 0, m_rotation);
    strokes.Rotate(0, 0, turn);
    // Offset Y counts upwards, so it is negated. The anchor is added last, which keeps the offset
    // relative to it.
    strokes.Move(m_offsetX, -m_offsetY);
    strokes.Move(m_anchor->x, m_anchor->y);
    // The strokes are appended, so out keeps any points it already had; Create clears m_dest
    // before calling this.
    out.m_x.insert(out.m_x.end(), strokes.m_x.begin(), strokes.m_x.end());
    out.m_y.insert(out.m_y.end(), strokes.m_y.begin(), strokes.m_y.end());
}

void KSymbolData::Create() {
    m_dest.m_x.clear();
    m_dest.m_y.clear();
    CreateComline(m_dest);
}

void KSymbolData::Draw(KDC* dc) const {
    m_dest.Draw(dc);
}

void KSymbolData::DrawSelect(KDC* dc) const {
    m_dest.DrawSelect(dc);
}

void KSymbolData::DrawUnActive(KDC* dc) const {
    m_dest.DrawUnActive(dc);
}

void KSymbolData::DrawDelete(KDC* dc) const {
    m_dest.DrawDelete(dc);
}

void KSymbolData::_Rotate(double cx, double cy, double angle) {
    if (!m_anchor) {
        return;
    }
    // These are copies, so the anchor itself is not moved. q is the offset end with y flipped for
    // the upward offset: anchor (100,100) and offset (10,5) give q (110,95).
    KPoint p(m_anchor->x, m_anchor->y);
    KPoint q(m_anchor->x + m_offsetX, m_anchor->y - m_offsetY);
    p.Rotate(cx, cy, angle);
    q.Rotate(cx, cy, angle);
    // The new offset is q minus p with y flipped back. The own rotation m_rotation is left
    // unchanged.
    m_offsetX = q.x - p.x;
    m_offsetY = p.y - q.y;
}

void KSymbolData::_Symmetry(double x1, double y1, double x2, double y2) {
    if (!m_anchor) {
        return;
    }
    KPoint p(m_anchor->x, m_anchor->y);
    KPoint q(m_anchor->x + m_offsetX, m_anchor->y - m_offsetY);
    p.Symmetry(x1, y1, x2, y2);
    q.Symmetry(x1, y1, x2, y2);
    m_offsetX = q.x - p.x;
    m_offsetY = p.y - q.y;
}

int KSymbolData::Selected(int group) {
    std::unique_ptr<KPropertyGroup> created;
    KPropertyGroup* target = KAnnotationSupport::OpenGroup(group, this, created);
    if (!target) {
        return 0;
    }
    KAnnotationSupport::AddRow(target, "名称", "符号", 1, 0);
    KAnnotationSupport::AddRow(target, "大小", KAnnotationSupport::LengthText(m_size, "大小"), 1,
                               1);
    KAnnotationSupport::AddRow(target, "横向偏移",
                               KAnnotationSupport::LengthText(m_offsetX, "横向偏移"), 2, 1);
    KAnnotationSupport::AddRow(target, "纵向偏移",
                               KAnnotationSupport::LengthText(m_offsetY, "纵向偏移"), 2, 1);
    // The rotation is stored in radians and shown in degrees.
    KAnnotationSupport::AddRow(target, "旋转角度", FormatNumberText(KMath::Angle(m_rotation)), 1,
                               1);
    KAnnotationSupport::AddRow(target, "裁剪类型",
                               m_cutFlag != 0 ? KFlagData::kCut : KFlagData::kNoCut, 0, 1,
                               {KFlagData::kNoCut, KFlagData::kCut});
    KAnnotationSupport::CloseGroup(created);
    return 1;
}

int KSymbolData::PropertyChanged(int group, int entry, int) {
    KProperty* edited = KAnnotationSupport::EditedRow(group, entry);
    if (!edited) {
        return 0;
    }
    const std::string& text = edited->GetValue();
    // Entries follow the row order of Selected: 1 is size, 2 and 3 are the offsets, 4 is rotation
    // and 5 is the cut flag. A return of 1 marks an edit that changes the strokes.
    switch (entry) {
        case 1:
            m_size = KAnnotationSupport::UserLength(text, "大小");
            return 1;
        case 2:
            m_offsetX = KAnnotationSupport::UserLength(text, "横向偏移");
            return 1;
        case 3:
            m_offsetY = KAnnotationSupport::UserLength(text, "纵向偏移");
            return 1;
        case 4:
            // An entry of 90 stores about 1.5708 radians.
            m_rotation = KMath::Radian(KString::GetLeadingValue(text));
            return 1;
        case 5:
            // The cut flag changes no stroke: no rebuild asked for.
            m_cutFlag = text == KFlagData::kCut ? 1 : 0;
            return 0;
        default:
            return 0;
    }
}

std::unique_ptr<KSymbolData> KSymbolData::CloneItem(KReadCopyData* copy) const {
    auto clone = std::make_unique<KSymbolData>();
    KAnnotationSupport::CopyStyle(m_dest, clone->m_dest);
    clone->m_dest = m_dest;
    clone->m_shapeName = m_shapeName;
    clone->m_anchor = KAnnotationSupport::CloneOf(copy, m_anchor);
    clone->m_direction1 = KAnnotationSupport::CloneOf(copy, m_direction1);
    clone->m_direction2 = KAnnotationSupport::CloneOf(copy, m_direction2);
    clone->m_guide = KAnnotationSupport::CloneOf(copy, m_guide);
    clone->m_size = m_size;
    clone->m_offsetX = m_offsetX;
    clone->m_offsetY = m_offsetY;
    clone->m_rotation = m_rotation;
    clone->m_cutFlag = m_cutFlag;
    return clone;
}

bool KSymbolData::RefersTo(const KObject* object) const {
    return object && (object == m_anchor || object == m_direction1 || object == m_direction2);
}

void KSymbolData::ReplaceObject(const KObject* from, KObject* to) {
    if (m_anchor == from) {
        // A replacement of the wrong type leaves that reference empty.
        m_anchor = dynamic_cast<KPoint*>(to);
    }
    if (m_direction1 == from) {
        m_direction1 = dynamic_cast<KPoint*>(to);
    }
    if (m_direction2 == from) {
        m_direction2 = dynamic_cast<KPoint*>(to);
    }
    if (m_guide == from) {
        m_guide = dynamic_cast<KPolyline*>(to);
    }
}

void KSymbolData::Collect(KReadData* data) const {
    // All four references go into the read context, including the guide line, and they are the
    // same four that Save writes as indexes.
    data->AddObject(m_anchor);
    data->AddObject(m_direction1);
    data->AddObject(m_direction2);
    data->AddObject(m_guide);
}
