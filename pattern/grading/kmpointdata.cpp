/*
 * Keeps a graded point's X and Y step values (single values plus an optional per-size list from
 * KSizeStepRecord), the directions of its two step axes, and non-owning pointers to the graded
 * point and up to four reference points and two reference curves. Paste merges grading values from
 * another record, one component at a time. The axis methods draw and hit-test arrows that turn
 * with the sign of the steps, and Mirror, Rotate and Symmetry turn the axes when the piece moves.
 * Save writes every pointer as an index into the KReadData object table, and Load turns those
 * indices back into pointers, reading the reference fields only from file versions that hold them.
 */
#include "pattern/grading/kmpointdata.h"

#include <cmath>
#include <string>

#include "core/draw/kdc.h"
#include "core/model/base/kreadcopydata.h"
#include "core/model/base/kreaddata.h"
#include "core/model/geometry/kangles.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "pattern/grading/kgradingversions.h"
#include "platform/file/kfile.h"

namespace {

// 3 pi as the grading geometry writes it, with the truncated pi of kangles.h.
constexpr double kThreePi = 9.42477796074;

// The paste mode that keeps the record's own component.
constexpr unsigned kPasteKeep = 4;
// Paste mode that copies the component and then empties its formulas and user values.
constexpr unsigned kPasteClear = 0;
// Paste mode that copies the component and then negates it.
constexpr unsigned kPasteReverse = 2;

// Turns a stored object index back into a typed pointer; without read data the result is null.
template <class T>
T* ObjectAt(const KReadData* data, int32_t index) {
    return data ? data->GetAtObjectAs<T>(index) : nullptr;
}

// The index written for an object reference: -1 for a null object or no read data, otherwise
// whatever FindObject returns.
int32_t MarkObjectIndex(const KReadData* data, const KObject* object) {
    return data && object ? data->FindObject(object) : -1;
}

// The clone that the copy pass made of a referenced object, cast back to its own type; null for a
// null object, for no copy data, or for a clone of another type.
template <class T>
T* MarkObjectClone(KReadCopyData* copy, const T* object) {
    return copy && object ? dynamic_cast<T*>(copy->FindCloneObject(object)) : nullptr;
}

// Mirror of an angle across a vertical line.
double FlipAcrossVertical(double a) {
    // Angles in the upper half (0..pi) map to pi - a and the rest to 3pi - a, so inputs in 0..2pi
    // stay in 0..2pi; for example pi/4 becomes 3pi/4 and 5pi/4 becomes 7pi/4.
    return (a >= 0 && a <= kPi) ? kPi - a : kThreePi - a;
}

// Gives a step value its display name and the length data type, then initialises it through
// InitValue(0, 1).
void InitPointStep(KData& value, const char* name) {
    value.SetDataName(name);
    value.SetDataType(kDataLength);
    value.InitValue(0, 1);
}

}  // namespace

// Both step values start as length data under their own names; the pointers and angles take the
// member defaults.
KMPointData::KMPointData() {
    InitPointStep(m_dataX, "横向");
    InitPointStep(m_dataY, "纵向");
}

// The pointer members are left out of the initialiser list, so they fall back to their null member
// initialisers.
KMPointData::KMPointData(const KMPointData& other)
    : KSizeStepRecord(other),
      m_xAngle(other.m_xAngle),
      m_yAngle(other.m_yAngle),
      m_dataX(other.m_dataX),
      m_dataY(other.m_dataY),
      m_type(other.m_type) {}

KMPointData& KMPointData::operator=(const KMPointData& other) {
    // Returning early on self-assignment keeps the record's own pointers from being cleared below.
    if (this == &other) {
        return *this;
    }
    KSizeStepRecord::operator=(other);
    m_type = other.m_type;
    m_xAngle = other.m_xAngle;
    m_yAngle = other.m_yAngle;
    m_dataX = other.m_dataX;
    m_dataY = other.m_dataY;
    // The graded point and every reference are cleared, as in the copy constructor; Clone relies
    // on this, assigning first and then setting each pointer from the copy data.
    m_point = nullptr;
    for (KPoint*& point : m_pointEx) {
        point = nullptr;
    }
    for (KPolyline*& curve : m_polylineEx) {
        curve = nullptr;
    }
    return *this;
}

KMPointData::~KMPointData() = default;

void KMPointData::GetAtDataList(int i, double& dx, double& dy) const {
    dx = dy = 0;
    // With no list, or an index outside it, both outputs stay 0; column 0 of an entry is X and
    // column 1 is Y.
    if (m_list && i >= 0 && static_cast<size_t>(i) < m_list->size()) {
        dx = (*m_list)[static_cast<size_t>(i)]->GetValue(0);
        dy = (*m_list)[static_cast<size_t>(i)]->GetValue(1);
    }
}

// Works through the base record's StepOffset, using this record's X and Y single values.
void KMPointData::GetDataValue(double& dx, double& dy, int column) {
    StepOffset(m_dataX, m_dataY, dx, dy, column);
}

void KMPointData::Paste(const KMPointData* src, unsigned long mode, double) {
    // Splits mode into the two component modes; for example 0x00040001 gives X mode 1 (copy) and Y
    // mode 4 (keep).
    const unsigned modes[2] = {static_cast<unsigned>(mode & 0xFFFFu),
                               static_cast<unsigned>((mode >> 16) & 0xFFFFu)};
    // Nothing happens when there is no source, when pasting onto itself, or when both components
    // are kept.
    if (!src || src == this || (modes[0] == kPasteKeep && modes[1] == kPasteKeep)) {
        return;
    }
    // Neither component is kept, so both single values and the whole size list come from the
    // source.
    if (modes[0] != kPasteKeep && modes[1] != kPasteKeep) {
        m_list.reset();
        m_dataX = src->m_dataX;
        m_dataY = src->m_dataY;
        m_list = CopyList(src->m_list.get());
    } else {
        // One component is pasted, the other kept.
        const int pasted = modes[0] != kPasteKeep ? 0 : 1;
        // For example X mode 1 with Y mode 4 gives pasted 0 and kept 1, so the list's column 0
        // comes from the source and column 1 stays as it is.
        const int kept = 1 - pasted;
        const KData* srcSingle = pasted == 0 ? &src->m_dataX : &src->m_dataY;
        const KData* ownSingle = kept == 0 ? &m_dataX : &m_dataY;
        // The new list is built apart from the record and moved in only at the end, so the early
        // return on a size mismatch leaves the record unchanged.
        std::unique_ptr<KSizeStepList> built;
        // Both records have lists: start from this record's own entries and overwrite the pasted
        // column of each with the source entry at the same index.
        if (m_list && src->m_list) {
            // Lists of different lengths cannot be paired entry by entry, so the whole paste is
            // dropped, including any clear or reverse step.
            if (m_list->size() != src->m_list->size()) {
                return;
            }
            built = CopyList(m_list.get());
            for (size_t k = 0; k < built->size(); ++k) {
                const KData2& from = *(*src->m_list)[k];
                (*built)[k]->SetValue(pasted, from.GetValue(pasted));
                (*built)[k]->SetData(pasted, from.GetData(pasted));
            }
        } else if (m_list) {
            // Only this record has a list: each entry's pasted column takes the source's single
            // value, and its formula text is emptied.
            built = CopyList(m_list.get());
            for (auto& entry : *built) {
                entry->SetData(pasted, "");
                entry->SetValue(pasted, srcSingle->GetValue());
            }
        } else if (src->m_list) {
            // Only the source has a list: take it, and fill each entry's kept column with this
            // record's own single value, with the formula text emptied.
            built = CopyList(src->m_list.get());
            for (auto& entry : *built) {
                entry->SetData(kept, "");
                entry->SetValue(kept, ownSingle->GetValue());
            }
        }
        // When neither record has a list, built stays null and the record ends with no list.
        m_list.reset();
        if (modes[0] != kPasteKeep) {
            m_dataX = src->m_dataX;
        }
        if (modes[1] != kPasteKeep) {
            m_dataY = src->m_dataY;
        }
        m_list = std::move(built);
    }
    // Clear and reverse are applied after the copy, to each component that has that mode; mode 1
    // and other values leave the copied data as it is.
    KData* singles[2] = {&m_dataX, &m_dataY};
    for (int c = 0; c < 2; ++c) {
        // Clearing empties the formula text and user value of that column in every list entry and
        // of the single value.
        if (modes[c] == kPasteClear) {
            if (m_list) {
                for (auto& entry : *m_list) {
                    entry->SetData(c, "");
                    entry->SetUserValue(c, 0);
                }
            }
            singles[c]->SetData("");
            singles[c]->SetUserValue(0);
        } else if (modes[c] == kPasteReverse) {
            // Reverse negates the copied column and single value; for example a source X step of 5
            // arrives as -5.
            NegateList(c);
            NegateValue(*singles[c]);
        }
    }
}

// The hit tests and the erase drawing go through the graded point; with no graded point they find
// nothing and draw nothing.
bool KMPointData::PtIsOn(KDC* dc, double x, double y, double tolerance) const {
    return m_point && m_point->PtIsOn(dc, x, y, tolerance);
}

bool KMPointData::IsOnBox(double left, double top, double right, double bottom) const {
    return m_point && m_point->IsOnBox(left, top, right, bottom);
}

void KMPointData::DrawDelete(KDC* dc) const {
    if (m_point) {
        m_point->DrawDelete(dc);
    }
}

void KMPointData::GetAxisHandles(KDC* dc, double& xx, double& xy, double& yx, double& yy) const {
    xx = xy = yx = yy = 0;
    if (!m_point || !dc) {
        return;
    }
    // The arrow length is fixed in device units, kAxisLength, and converted to world length by the
    // view, so the arrows keep their size on screen.
    const double length = dc->DToLLen(kAxisLength);
    int sx = 1, sy = 1;
    // A step sign of -1 turns that arrow by an extra pi, so the arrow points the way the steps go.
    StepSigns(m_dataX, m_dataY, sx, sy);
    const double px = m_point->x;
    const double py = m_point->y;
    // The unturned X tip lies to the right of the point, and the unturned Y tip lies at py -
    // length, which is the direction pi/2 under (cos a, -sin a). Turning each tip by its stored
    // angle gives the two axis directions.
    KMath::Rotate(xx, xy, px + length, py, px, py, m_xAngle + (sx < 0 ? kPi : 0));
    KMath::Rotate(yx, yy, px, py - length, px, py, m_yAngle + (sy < 0 ? kPi : 0));
}

bool KMPointData::PtIsOnXAxis(KDC* dc, double x, double y, double tolerance) const {
    if (!m_point) {
        return false;
    }
    double xx, xy, yx, yy;
    GetAxisHandles(dc, xx, xy, yx, yy);
    // Only the arrow tip is tested here; the XL and YL tests cover the whole shaft from the graded
    // point to the tip.
    return KPoint(xx, xy).PtIsOn(dc, x, y, tolerance);
}

bool KMPointData::PtIsOnYAxis(KDC* dc, double x, double y, double tolerance) const {
    if (!m_point) {
        return false;
    }
    double xx, xy, yx, yy;
    GetAxisHandles(dc, xx, xy, yx, yy);
    return KPoint(yx, yy).PtIsOn(dc, x, y, tolerance);
}

bool KMPointData::PtIsOnXLAxis(KDC* dc, double x, double y, double tolerance) const {
    if (!m_point) {
        return false;
    }
    double xx, xy, yx, yy;
    GetAxisHandles(dc, xx, xy, yx, yy);
    // The shaft runs from the graded point to the X tip, so a click anywhere along the arrow
    // counts.
    return KLine(m_point->x, m_point->y, xx, xy).PtIsOn(dc, x, y, tolerance);
}

bool KMPointData::PtIsOnYLAxis(KDC* dc, double x, double y, double tolerance) const {
    if (!m_point) {
        return false;
    }
    double xx, xy, yx, yy;
    GetAxisHandles(dc, xx, xy, yx, yy);
    return KLine(m_point->x, m_point->y, yx, yy).PtIsOn(dc, x, y, tolerance);
}

void KMPointData::Draw(KDC* dc, int index) const {
    if (!m_point || !dc) {
        return;
    }
    double xx, xy, yx, yy;
    GetAxisHandles(dc, xx, xy, yx, yy);
    const double px = m_point->x;
    const double py = m_point->y;
    dc->DrawLine(px, py, xx, xy, KDC::kCapNone, KDC::kCapArrow);
    dc->DrawLine(px, py, yx, yy, KDC::kCapNone, KDC::kCapArrow);
    // The label sits one arrow length to the right of the point and does not turn with the axes.
    if (index >= 0) {
        dc->TextOut(px + dc->DToLLen(kAxisLength), py, std::to_string(index));
    }
}

bool KMPointData::RefersTo(const KObject* object) const {
    // A null object never matches, so empty reference slots are never reported as referring to
    // null.
    if (!object) {
        return false;
    }
    if (m_point == object) {
        return true;
    }
    for (const KPoint* point : m_pointEx) {
        if (point == object) {
            return true;
        }
    }
    for (const KPolyline* curve : m_polylineEx) {
        if (curve == object) {
            return true;
        }
    }
    return false;
}

void KMPointData::ReplaceObject(const KObject* from, KObject* to) {
    if (!from) {
        return;
    }
    // to is cast once for each kind of slot. A replacement of the other kind clears the slot, and
    // a null to clears every slot that held from.
    KPoint* point = dynamic_cast<KPoint*>(to);
    KPolyline* curve = dynamic_cast<KPolyline*>(to);
    if (m_point == from) {
        m_point = point;
    }
    for (KPoint*& reference : m_pointEx) {
        if (reference == from) {
            reference = point;
        }
    }
    for (KPolyline*& reference : m_polylineEx) {
        if (reference == from) {
            reference = curve;
        }
    }
}

void KMPointData::Mirror(bool flipX, bool flipY) {
    double a = m_xAngle;
    // The Y axis is handled as its direction, YAngle + pi/2, so both axes go through the same
    // reflection; it is shifted back at the end.
    double b = m_yAngle + kHalfPi;
    if (flipX) {
        a = FlipAcrossVertical(a);
        b = FlipAcrossVertical(b);
    }
    // A flip across a horizontal line negates the angle, written as 2pi - a to keep it positive.
    // With flipX alone, XAngle 0 becomes pi while YAngle 0 (direction pi/2) stays 0.
    if (flipY) {
        a = kTwoPi - a;
        b = kTwoPi - b;
    }
    m_xAngle = a;
    m_yAngle = b - kHalfPi;
}

// Each axis is stood in for by a tip kAxisTip away from the point along its direction; the point
// and both tips are moved, and the angles are measured back from the moved positions.
template <class Move>
void KMPointData::TurnAxes(Move move) {
    if (!m_point) {
        return;
    }
    double px = m_point->x;
    double py = m_point->y;
    // y is subtracted because a direction a is (cos a, -sin a).
    double xx = px + kAxisTip * std::cos(m_xAngle);
    double xy = py - kAxisTip * std::sin(m_xAngle);
    double yx = px + kAxisTip * std::cos(m_yAngle + kHalfPi);
    double yy = py - kAxisTip * std::sin(m_yAngle + kHalfPi);
    // Only local copies move here; the graded point object itself is not changed.
    move(px, py);
    move(xx, xy);
    move(yx, yy);
    // KMath::Angle of the moved X tip gives the new X direction, and the Y result is shifted back
    // by pi/2 to the stored form.
    m_xAngle = KMath::Angle(px, py, xx, xy);
    m_yAngle = KMath::Angle(px, py, yx, yy) - kHalfPi;
}

// Rotation by angle about (cx, cy), done in place on each coordinate pair.
void KMPointData::Rotate(double cx, double cy, double angle) {
    TurnAxes([&](double& x, double& y) { KMath::Rotate(x, y, x, y, cx, cy, angle); });
}

// Reflection across the line through (x1, y1) and (x2, y2), done in place on each coordinate pair.
void KMPointData::Symmetry(double x1, double y1, double x2, double y2) {
    TurnAxes([&](double& x, double& y) { KMath::GetSymmetryPoint(x, y, x1, y1, x2, y2, x, y); });
}

std::unique_ptr<KMPointData> KMPointData::Clone(KReadCopyData* copy) const {
    KPoint* point = MarkObjectClone(copy, m_point);
    // A record is cloned only together with its graded point; when that point has no clone the
    // record is dropped and null is returned.
    if (!point) {
        return nullptr;
    }
    // Assignment copies the values and clears the pointers, which are then mapped to their clones
    // one by one; a reference with no clone becomes null.
    auto clone = std::make_unique<KMPointData>();
    *clone = *this;
    clone->m_point = point;
    for (int i = 0; i < 4; ++i) {
        clone->m_pointEx[i] = MarkObjectClone(copy, m_pointEx[i]);
    }
    for (int i = 0; i < 2; ++i) {
        clone->m_polylineEx[i] = MarkObjectClone(copy, m_polylineEx[i]);
    }
    return clone;
}

// Registers the X value, then the Y value, then the list's values with the read data; without read
// data nothing is registered.
void KMPointData::CollectData(KReadData* data) {
    if (!data) {
        return;
    }
    data->AddData(&m_dataX);
    data->AddData(&m_dataY);
    CollectList(data);
}

bool KMPointData::Save(KFile* file, KReadData* data) const {
    // Pointers are written as object indices, with -1 for none.
    file->WriteInt(MarkObjectIndex(data, m_point));
    file->WriteDouble(m_xAngle);
    file->WriteDouble(m_yAngle);
    m_dataX.Save(file);
    m_dataY.Save(file);
    SaveList(file);
    file->WriteInt(m_type);
    // The references go in the order Ex1, Ex2, curve 1, curve 2, Ex3, Ex4. Load reads them back in
    // the same order, taking Ex3 and Ex4 only from kPointMoreRefsVersion on.
    file->WriteInt(MarkObjectIndex(data, m_pointEx[0]));
    file->WriteInt(MarkObjectIndex(data, m_pointEx[1]));
    file->WriteInt(MarkObjectIndex(data, m_polylineEx[0]));
    file->WriteInt(MarkObjectIndex(data, m_polylineEx[1]));
    file->WriteInt(MarkObjectIndex(data, m_pointEx[2]));
    file->WriteInt(MarkObjectIndex(data, m_pointEx[3]));
    return file->ok();
}

bool KMPointData::Load(KFile* file, KReadData* data) {
    // Without read data the version is 0, so only the base fields are read.
    const int version = data ? data->GetVersion() : 0;
    int32_t point = -1;
    double xAngle = 0, yAngle = 0;
    // Everything is read into locals first, so a failed read returns false and leaves the record
    // unchanged.
    KData dataX, dataY;
    std::unique_ptr<KSizeStepList> list;
    if (!file->ReadInt(point) || !file->ReadDouble(xAngle) || !file->ReadDouble(yAngle) ||
        !dataX.Load(file) || !dataY.Load(file) || !LoadList(file, list)) {
        return false;
    }
    int32_t type = 0;
    int32_t references[6] = {-1, -1, -1, -1, -1, -1};  // Ex1, Ex2, curve 1, curve 2, Ex3, Ex4
    // Older files end after the list: type stays 0 and every reference index stays -1.
    if (version >= kPointRefsVersion) {
        // These reads are not checked one by one; the file state is checked once after them.
        file->ReadInt(type);
        for (int i = 0; i < 4; ++i) {
            file->ReadInt(references[i]);
        }
    }
    if (version >= kPointMoreRefsVersion) {
        file->ReadInt(references[4]);
        file->ReadInt(references[5]);
    }
    if (!file->ok()) {
        return false;
    }
    // Indices are turned into pointers only after every read has succeeded; without read data
    // every pointer is null.
    m_point = ObjectAt<KPoint>(data, point);
    m_xAngle = xAngle;
    m_yAngle = yAngle;
    m_dataX = dataX;
    m_dataY = dataY;
    m_list = std::move(list);
    m_type = type;
    m_pointEx[0] = ObjectAt<KPoint>(data, references[0]);
    m_pointEx[1] = ObjectAt<KPoint>(data, references[1]);
    m_polylineEx[0] = ObjectAt<KPolyline>(data, references[2]);
    m_polylineEx[1] = ObjectAt<KPolyline>(data, references[3]);
    m_pointEx[2] = ObjectAt<KPoint>(data, references[4]);
    m_pointEx[3] = ObjectAt<KPoint>(data, references[5]);
    return true;
}
