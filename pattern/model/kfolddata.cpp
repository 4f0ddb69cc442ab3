/*
 * Holds the shared dart and pleat record. Load resolves the stored element indexes through the
 * read context, and Save writes them back as indexes. Create rebuilds the drawn outline m_dest
 * from the elements with JoinOutline, and the three draw calls all draw that outline. Selected and
 * PropertyChanged show and edit the fold direction through KAnnotationSupport rows. ShapeOf and
 * FillRegions work on hatch regions that subclasses supply, and the static pair-ordering helpers
 * decide which of two point pairs comes first by the side P0 lies on. Element pointers are
 * borrowed, so RefersTo, ReplaceObject and Collect keep them in step when objects are removed,
 * swapped or gathered.
 */
#include "pattern/model/kfolddata.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kcomline.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpointlist.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/registry/kproperty.h"
#include "core/model/registry/kpropertygroup.h"
#include "pattern/model/kannotationsupport.h"
#include "platform/file/kfile.h"

namespace {

// Built once on first use and then shared. A fold direction value is a position in this list, so
// m_fold indexes it and PropertyChanged checks a choice against its size.
const std::vector<std::string>& FoldNames() {
    static const std::vector<std::string> names{"阳褶", "阴褶", "阴阳褶"};
    return names;
}

}  // namespace

KFoldData::KFoldData() = default;

KFoldData::~KFoldData() = default;

// Bounds-checked access: a negative index, or one at or past the count, gives null instead of
// reading outside the vector. A slot that already holds null also gives null.
KObject* KFoldData::GetAtElement(int i) const {
    return i >= 0 && i < GetElementCount() ? m_elements[static_cast<size_t>(i)] : nullptr;
}

KPoint* KFoldData::PointAt(int i) const {
    return KPoint::Cast(GetAtElement(i));
}

// The object id is checked before the dynamic_cast, so an element whose id is not the polyline id
// gives null even if its type derives from KPolyline.
KPolyline* KFoldData::CurveAt(int i) const {
    KObject* element = GetAtElement(i);
    return element && element->GetObjectID() == KPolyline::kObjectID
               ? dynamic_cast<KPolyline*>(element)
               : nullptr;
}

// Record order is outline, element count, one index per element as the context numbers it, kind,
// then the two values. m_fold is not written. Load reads the same order back.
bool KFoldData::Save(KFile* file, KReadData* data) const {
    m_dest.Save(file, data);
    file->WriteInt(GetElementCount());
    for (const KObject* element : m_elements) {
        file->WriteInt(KAnnotationSupport::IndexOf(data, element));
    }
    file->WriteInt(m_kind);
    m_first.Save(file);
    m_second.Save(file);
    return file->ok();
}

// Every field is read into locals first, so a short or corrupt record returns false and leaves
// this object unchanged.
bool KFoldData::Load(KFile* file, KReadData* data) {
    KPolygon outline;
    std::vector<int32_t> indexes;
    int32_t kind = 0;
    KData first, second;
    if (!outline.Load(file, data) || !KAnnotationSupport::ReadIndexList(file, indexes) ||
        !file->ReadInt(kind) || !first.Load(file) || !second.Load(file)) {
        return false;
    }
    KAnnotationSupport::CopyStyle(outline, m_dest);
    m_dest = outline;
    // The list keeps one slot per stored index, even where an index resolves to nothing. This
    // keeps the positions that PointAt and CurveAt use the same as when the record was saved.
    m_elements.clear();
    for (int32_t index : indexes) {
        m_elements.push_back(KAnnotationSupport::Resolve<KObject>(data, index));
    }
    // m_fold keeps its current value, because the record carries no fold direction.
    m_kind = kind;
    m_first = first;
    m_second = second;
    return true;
}

// Out is emptied first. A curve met before any vertex exists is skipped, because its direction is
// chosen from the last vertex so far. Null elements and elements of other kinds are ignored.
void KFoldData::JoinOutline(const std::vector<const KObject*>& elements, KPolygon& out) {
    out.m_x.clear();
    out.m_y.clear();
    for (const KObject* element : elements) {
        if (!element) {
            continue;
        }
        if (element->GetObjectID() == KPoint::kObjectID) {
            const auto* point = dynamic_cast<const KPoint*>(element);
            if (point) {
                out.m_x.push_back(point->x);
                out.m_y.push_back(point->y);
            }
            continue;
        }
        const auto* curve = dynamic_cast<const KPolyline*>(element);
        if (!curve || element->GetObjectID() != KPolyline::kObjectID || out.m_x.empty()) {
            continue;
        }
        // Curves with fewer than two usable vertices add nothing, because they have no direction
        // to choose.
        const int n = KPointList::Count(curve->m_x, curve->m_y);
        if (n < 2) {
            continue;
        }
        // Example: the last vertex is (0,0) and the curve runs from (10,0) to (1,0). The end is 1
        // away and the start is 10 away, so forward is false and the curve is appended from (1,0)
        // to (10,0). The join always continues from the nearer end.
        const double lx = out.m_x.back(), ly = out.m_y.back();
        const bool forward = KMath::Distance(lx, ly, curve->m_x[n - 1], curve->m_y[n - 1]) >=
                             KMath::Distance(lx, ly, curve->m_x[0], curve->m_y[0]);
        for (int k = 0; k < n; ++k) {
            const int at = forward ? k : n - 1 - k;
            out.m_x.push_back(curve->m_x[at]);
            out.m_y.push_back(curve->m_y[at]);
        }
    }
    KMath::Trim(out.m_x, out.m_y);
}

// Copies m_dest's style onto out before joining. The element list is copied into a vector of const
// pointers to fit JoinOutline's parameter.
void KFoldData::CreateOutline(KPolygon& out) const {
    KAnnotationSupport::CopyStyle(m_dest, out);
    JoinOutline({m_elements.begin(), m_elements.end()}, out);
}

// Clears m_dest's points and rebuilds them from the current elements. Call it again after elements
// are added or replaced, or the drawn outline stays stale.
void KFoldData::Create() {
    m_dest.m_x.clear();
    m_dest.m_y.clear();
    CreateOutline(m_dest);
}

void KFoldData::DrawSelect(KDC* dc) const {
    m_dest.DrawSelect(dc);
}

void KFoldData::DrawUnActive(KDC* dc) const {
    m_dest.DrawUnActive(dc);
}

void KFoldData::DrawDelete(KDC* dc) const {
    m_dest.DrawDelete(dc);
}

// Each region becomes a temporary polygon, hatched at its own angle with kHatchSpace spacing. Then
// every edge of m_dest is added, including the closing edge, because next wraps with % n: three
// vertices give edges 0-1, 1-2 and 2-0. An empty outline skips the loop, so no modulo by zero
// happens. A result with fewer than two points returns null.
std::unique_ptr<KComline> KFoldData::ShapeOf(const std::vector<Region>& regions) const {
    auto shape = std::make_unique<KComline>();
    for (const Region& region : regions) {
        KPolygon area;
        area.m_x = region.x;
        area.m_y = region.y;
        area.GetHatch(*shape, region.angle, kHatchSpace, kHatchSpace);
    }
    const int n = KPointList::Count(m_dest.m_x, m_dest.m_y);
    for (int i = 0; i < n; ++i) {
        const int next = (i + 1) % n;
        shape->AddSegment(m_dest.m_x[i], m_dest.m_y[i], m_dest.m_x[next], m_dest.m_y[next]);
    }
    if (KPointList::Count(shape->m_x, shape->m_y) < 2) {
        return nullptr;
    }
    return shape;
}

// Each region is filled at its own angle, using the vertex count that KPointList::Count gives for
// its x and y vectors.
void KFoldData::FillRegions(KDC* dc, const std::vector<Region>& regions) {
    for (const Region& region : regions) {
        const int n = KPointList::Count(region.x, region.y);
        dc->FillPolygon(region.x.data(), region.y.data(), n, region.angle, nullptr);
    }
}

// OpenGroup may create a group, which is kept in created and handed to CloseGroup afterwards. A
// null target means there is nothing to fill, and 0 is returned. Row 0 is a fixed name row. Row 1
// picks the fold direction from FoldNames and shows empty text when m_fold is out of range.
int KFoldData::Selected(int group) {
    std::unique_ptr<KPropertyGroup> created;
    KPropertyGroup* target = KAnnotationSupport::OpenGroup(group, this, created);
    if (!target) {
        return 0;
    }
    // Pleats show the dart's name too.
    KAnnotationSupport::AddRow(target, "名称", "省", 1, 0);
    const bool known = m_fold >= 0 && m_fold < static_cast<int>(FoldNames().size());
    KAnnotationSupport::AddRow(target, "褶向",
                               known ? FoldNames()[static_cast<size_t>(m_fold)] : std::string(),
                               0, 1, FoldNames());
    KAnnotationSupport::CloseGroup(created);
    return 1;
}

// Only rows that EditedRow accepts are handled. On row 1, a new in-range choice sets m_fold and
// rebuilds the rows with Selected, so the shown text follows. An unchanged, negative or too-large
// choice leaves m_fold as it was, yet still returns 1.
int KFoldData::PropertyChanged(int group, int entry, int choice) {
    if (!KAnnotationSupport::EditedRow(group, entry)) {
        return 0;
    }
    // -1 means no choice was picked.
    if (entry == 1 && choice != m_fold && choice >= 0 &&
        choice < static_cast<int>(FoldNames().size())) {
        m_fold = choice;
        Selected(group);
    }
    return 1;
}

// Elements are mapped through the copy context, so the clone refers to the cloned points and
// curves rather than to this object's. target.m_elements is appended to, not cleared first.
void KFoldData::CloneCommon(KReadCopyData* copy, KFoldData& target) const {
    KAnnotationSupport::CopyStyle(m_dest, target.m_dest);
    target.m_dest = m_dest;
    for (const KObject* element : m_elements) {
        target.m_elements.push_back(KAnnotationSupport::CloneOf(copy, element));
    }
    target.m_kind = m_kind;
    // The file cannot hold the fold direction, but undo and copies can.
    target.m_fold = m_fold;
    target.m_first = m_first;
    target.m_second = m_second;
}

// Null is never reported as referred to, even though m_elements may hold null slots for references
// that did not resolve.
bool KFoldData::RefersTo(const KObject* object) const {
    if (!object) {
        return false;
    }
    for (const KObject* element : m_elements) {
        if (element == object) {
            return true;
        }
    }
    return false;
}

// Every slot equal to from is changed, so repeated references all move to the new object.
void KFoldData::ReplaceObject(const KObject* from, KObject* to) {
    for (KObject*& element : m_elements) {
        if (element == from) {
            element = to;
        }
    }
}

// Hands each element to the context in slot order, null slots included.
void KFoldData::Collect(KReadData* data) const {
    for (KObject* element : m_elements) {
        data->AddObject(element);
    }
}

// Registers the two values' addresses, so the context can reach this object's own members.
void KFoldData::CollectData(KReadData* data) const {
    // The context lists values to convert them when the units change.
    data->AddData(const_cast<KData*>(&m_first));
    data->AddData(const_cast<KData*>(&m_second));
}

// d is the length of P1->P2. Displacement is given d along and k*d across, so with k of 1 or -1
// the two offsets are equal and the angle from P1 turns by 45 degrees to that side. With k of 0
// the direction is not turned.
double KFoldData::TurnedLineAngle(double x1, double y1, double x2, double y2, int k) {
    const double d = KMath::Distance(x1, y1, x2, y2);
    double qx = 0, qy = 0;
    KMath::Displacement(qx, qy, x1, y1, x2, y2, d, k * d);
    return KMath::Angle(x1, y1, qx, qy);
}

namespace {

// The sign of P0's side of the line through the midpoints of the two pairs.
int PairSide(const KPoint* p0, const KPoint* p1, const KPoint* p2, const KPoint* p3) {
    // M1 and M2 are the midpoints of the two pairs. Only the sign of P0's distance from the line
    // M1-M2 is kept, so a P0 lying on that line gives 0, which both orderers treat as the
    // non-negative side.
    const double m1x = (p0->x + p1->x) / 2, m1y = (p0->y + p1->y) / 2;
    const double m2x = (p2->x + p3->x) / 2, m2y = (p2->y + p3->y) / 2;
    return KMath::Sign(KMath::Distance(p0->x, p0->y, m1x, m1y, m2x, m2y));
}

// Whole pairs are exchanged, so P0 stays paired with P1 and P2 stays paired with P3.
void SwapPairs(KPoint*& p0, KPoint*& p1, KPoint*& p2, KPoint*& p3) {
    std::swap(p0, p2);
    std::swap(p1, p3);
}

}  // namespace

// With side 0 the order is kept when P0 is on the non-negative side. With any other side it is
// kept only when P0 is on the negative side. Example: s = -1 swaps with side 0 and keeps with side
// 1. Always returns true.
bool KFoldData::OrderPleatePairs(KPoint*& p0, KPoint*& p1, KPoint*& p2, KPoint*& p3,
                                 double side) {
    const int s = PairSide(p0, p1, p2, p3);
    const bool keep = side == 0 ? s >= 0 : s < 0;
    if (!keep) {
        SwapPairs(p0, p1, p2, p3);
    }
    return true;
}

// This is the mirror of OrderPleatePairs. With side 0 the pairs stay only when P0 is on the
// negative side, so the same four points come out in the opposite order.
bool KFoldData::OrderPlyPairs(KPoint*& p0, KPoint*& p1, KPoint*& p2, KPoint*& p3, double side) {
    const int s = PairSide(p0, p1, p2, p3);
    const bool keep = side == 0 ? s < 0 : s >= 0;
    if (!keep) {
        SwapPairs(p0, p1, p2, p3);
    }
    return true;
}
