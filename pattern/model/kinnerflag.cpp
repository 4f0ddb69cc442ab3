/*
 * Implements a flag anchored at one point of a piece. It saves and loads its shape style, point,
 * type, value slots and cut flag, and turns the point and values into a KComline. InitFlagType
 * fills the labelled value slots for a type and GetDataCount reports how many of them that type
 * uses. CreateComline reads the same slots to build the shape around the point. The point is
 * written as an index through KAnnotationSupport and resolved from that index on load, so Load
 * needs the read context that holds the other objects.
 */
#include "pattern/model/kinnerflag.h"

#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/registry/kpropertygroup.h"
#include "pattern/model/kannotationsupport.h"
#include "pattern/model/kcutflagversion.h"
#include "platform/file/kfile.h"

KInnerFlag::KInnerFlag() = default;

KInnerFlag::KInnerFlag(KPoint* point) {
    m_point = point;
}

KInnerFlag::~KInnerFlag() = default;

bool KInnerFlag::Save(KFile* file, KReadData* data) const {
    m_dest.Save(file, data);
    file->WriteInt(KAnnotationSupport::IndexOf(data, m_point));
    file->WriteInt(m_type);
    for (const KData& value : m_values) {
        value.Save(file);
    }
    file->WriteInt(m_cutFlag);
    return file->ok();
}

bool KInnerFlag::Load(KFile* file, KReadData* data) {
    KComline shape;
    int32_t point = -1;
    int32_t type = 0;
    std::array<KData, kValueCount> values;
    // Starts from the current cut flag, so a file older than kCutFlagVersion, or a load without a
    // read context, keeps the flag's own value.
    int32_t cutFlag = m_cutFlag;
    if (!shape.Load(file, data) || !file->ReadInt(point) || !file->ReadInt(type)) {
        return false;
    }
    for (KData& value : values) {
        if (!value.Load(file)) {
            return false;
        }
    }
    // Only records at kCutFlagVersion or later carry the cut flag; a null data is read as the
    // older layout.
    if (data && data->GetVersion() >= kCutFlagVersion && !file->ReadInt(cutFlag)) {
        return false;
    }
    KAnnotationSupport::CopyStyle(shape, m_dest);
    // Members change only after every field has been read, so a failed Load leaves the flag as it
    // was.
    m_dest = shape;
    m_point = KAnnotationSupport::Resolve<KPoint>(data, point);
    m_type = type;
    m_values = values;
    m_cutFlag = cutFlag;
    return true;
}

std::unique_ptr<KFlagData> KInnerFlag::CloneFlag(KReadCopyData* copy) const {
    auto clone = std::make_unique<KInnerFlag>();
    CloneCommon(copy, *clone);
    return clone;
}

int KInnerFlag::CreateComline(KComline& target) const {
    KAnnotationSupport::CopyStyle(m_dest, target);
    target.m_x.clear();
    target.m_y.clear();
    // The style is copied even here, so the target ends with this flag's style and no coordinates.
    if (!m_point) {
        return 1;
    }
    const double px = m_point->x;
    const double py = m_point->y;
    const double s = m_values[0].GetValue();
    switch (m_type) {
        case 0:
            AppendCross(target, px, py, s);
            break;
        case 1:
            AppendCross(target, px, py, s);
            AppendCircle(target, px, py, s);
            break;
        // Slot 0 is the width, slot 1 the depth and slot 2 the tilt in degrees; with w 6, d 2 at
        // (0,0) the bar runs from x -3 to 3 and the ticks at x ±3 span y -1 to 1.
        case 2: {
            const double w = m_values[0].GetValue();
            const double d = m_values[1].GetValue();
            const double tilt = KMath::Radian(m_values[2].GetValue());
            target.AddSegment(px - w / 2, py, px + w / 2, py);
            target.AddSegment(px - w / 2, py - d / 2, px - w / 2, py + d / 2);
            target.AddSegment(px + w / 2, py - d / 2, px + w / 2, py + d / 2);
            target.m_x.push_back(px);
            target.m_y.push_back(py);
            // Rotation pivots on the anchor point, so the anchor point pushed just before stays
            // where it is.
            if (tilt != 0) {
                target.Rotate(px, py, tilt);
            }
            // Returns here because the anchor point was already appended before the rotation.
            return 1;
        }
        case 3:
            AppendCircle(target, px, py, s);
            break;
        default:
            return 1;
    }
    // Types 0, 1 and 3 append the anchor point after their shape; unknown types return earlier
    // with no shape at all.
    target.m_x.push_back(px);
    target.m_y.push_back(py);
    return 1;
}

void KInnerFlag::InitFlagType(int type) {
    // The cut type is reset first, so only type 3 ends with cut type 2, even when a flag changes
    // from type 3 to another type.
    m_dest.SetCutType(0);
    m_type = type;
    switch (type) {
        case 0:
        case 1:
            InitValue(0, "标记大小", kDataLength, 4);
            break;
        case 2:
            InitValue(0, "标记宽度", kDataLength, 6);
            InitValue(1, "标记深度", kDataLength, 2);
            InitValue(2, "倾斜角度", kDataAngle, 0);
            break;
        case 3:
            m_dest.SetCutType(2);
            InitValue(0, "钻孔大小", kDataLength, 4);
            break;
        default:
            break;
    }
}

// The counts match the slots InitFlagType fills for each type: one for 0, 1 and 3, and three for
// 2.
int KInnerFlag::GetDataCount() const {
    switch (m_type) {
        case 0:
        case 1:
        case 3:
            return 1;
        case 2:
            return 3;
        default:
            return 0;
    }
}

std::vector<std::string> KInnerFlag::EnumFlagType() const {
    // The position of each name is the type number that InitFlagType and CreateComline switch on.
    return {"十子标记", "圆十子标记", "线标记", "钻孔"};
}
