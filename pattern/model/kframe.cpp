/*
 * A frame is a layer holding lists of points, lines, curves, compound lines, outlines, formulas,
 * texts, measures, values and rules. When m_dataFrame is set, rule calls go to that data frame and
 * each added non-null object is added there as well. EmptyData deletes items only when the frame
 * is unlinked. Load and LoadDepartment read all indexes into a Record before changing anything,
 * then ApplyLists resolves them through the read context. Picking, bounds, thumbnails, rule
 * recomputation and cloning walk the same lists. The static view state decides whether a frame's
 * offsets apply.
 */
#include "pattern/model/kframe.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <new>

#include "core/draw/kdc.h"
#include "core/model/base/kreadcopydata.h"
#include "core/model/base/kreaddata.h"
#include "core/model/base/kstring.h"
#include "core/model/geometry/kcomline.h"
#include "core/model/geometry/kformula.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kmeasuredata.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/geometry/ktext.h"
#include "core/model/registry/kdatalib.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/rules/ksource.h"
#include "core/model/values/kdata.h"
#include "platform/file/kfile.h"

// These statics are shared by every frame. VLToG, VGToL and AttachCoord apply a frame's offsets
// only while s_viewState is kViewAllPieces.
KViewStateEnum KFrame::s_viewState = kViewDesign;
KViewStateEnum KFrame::s_viewPState = kViewOnePiece;
int KFrame::s_viewCustomMode = 0;
int KFrame::s_viewSelectMode = 0;

namespace {

// The record holds one index list per kind: eight object kinds, then values, then rules.
// WriteLists writes them in this order, and ApplyLists reads them as record.lists[0] to [9].
constexpr int kListCount = 10;
// Bytes an index takes in the record.
constexpr size_t kIndexBytes = 4;
// Object ids of the kinds.
constexpr int kLineID = 2;
constexpr int kOutlineID = 4;
constexpr int kComlineID = 5;
constexpr int kTextID = 11;
constexpr int kFormulaID = 12;
constexpr int kMeasureDataID = 15;

// Visible objects of the list touching the box, appended.
template <typename T>
void FindInBox(const std::vector<T*>& list, double l, double t, double r, double b,
               std::vector<KObject*>& found) {
    // Null slots and hidden objects are skipped. found is not cleared, so several kinds can be
    // gathered into one vector.
    for (T* object : list) {
        if (object && object->GetVisible() && object->IsOnBox(l, t, r, b)) {
            found.push_back(object);
        }
    }
}

// The first visible object the test hits.
template <typename T, typename Hit>
T* FindByHit(const std::vector<T*>& list, Hit hit) {
    // List order decides which of several overlapping objects wins.
    for (T* object : list) {
        if (object && object->GetVisible() && hit(*object)) {
            return object;
        }
    }
    return nullptr;
}

// Deletes each distinct item of the list once. The list is sorted in place,
// so this needs no memory; its order is lost, as the caller empties it.
template <typename T>
void DestroyEachOnce(std::vector<T*>& list) {
    // Sorting puts duplicates next to each other, so comparing with the previous pointer is enough
    // to delete each item once. std::less gives a total order on pointers. Each unique_ptr deletes
    // its item at the end of the if block.
    std::sort(list.begin(), list.end(), std::less<T*>());
    T* last = nullptr;
    for (T* item : list) {
        if (item != last) {
            std::unique_ptr<T> owned(item);
            last = item;
        }
    }
}

// Drops the entries of the list that resolve to nothing of the kind.
template <typename T>
void AppendResolved(std::vector<T*>& list, const std::vector<int32_t>& indexes,
                    KReadData* data) {
    // Unresolved entries are dropped, so positions shift. Example: indexes [3, 99, 5], where 99
    // names nothing, give two items, and the item from index 5 ends up at position 1.
    list.reserve(list.size() + indexes.size());
    for (int32_t index : indexes) {
        if (auto* item = data->GetAtObjectAs<T>(index)) {
            list.push_back(item);
        }
    }
}

template <typename T>
void WriteObjects(KFile* file, const std::vector<T*>& list, KReadData* data) {
    file->WriteInt(static_cast<int32_t>(list.size()));
    for (const T* item : list) {
        file->WriteInt(data->FindObject(item));
    }
}

// A world coordinate as a thumbnail pixel; false when it is none an int holds.
bool ToPixel(double position, double origin, double scale, int& pixel) {
    // Example: position 105, origin 100 and scale 0.5 give value 10 and pixel 12. The 1e9 bound
    // keeps the cast within int range, and the isfinite test rejects infinity and NaN. The cast
    // truncates toward zero.
    const double value = (position - origin) / scale;
    if (!std::isfinite(value) || std::fabs(value) > 1e9) {
        return false;
    }
    pixel = static_cast<int>(value) + 2;
    return true;
}

// Widens the box by one object's box, unless it has none; the first object
// sets the box.
void Widen(const KObject& object, bool skipNegative, bool& any, double& l, double& t, double& r,
           double& b) {
    // The box starts inverted, with left at +infinity and right at -infinity. If Rect sets
    // nothing, the !(left <= right) test catches it, and the negated form also rejects NaN bounds.
    double left = std::numeric_limits<double>::infinity();
    double top = left;
    double right = -left;
    double bottom = -left;
    object.Rect(left, top, right, bottom);
    if (!(left <= right) || !(top <= bottom)) {
        return;  // an object without points leaves the outputs as they were
    }
    // With skipNegative, an object whose box starts left of 0 or above 0 is left out entirely.
    // Rect passes true and CreateBitmap passes false.
    if (skipNegative && (left < 0 || top < 0)) {
        return;
    }
    if (!any) {
        l = left;
        t = top;
        r = right;
        b = bottom;
        any = true;
        return;
    }
    l = std::min(l, left);
    t = std::min(t, top);
    r = std::max(r, right);
    b = std::max(b, bottom);
}

}  // namespace

// The parsed fields of a frame record are held here until the whole record has been read, so a
// failed Load leaves the frame unchanged.
struct KFrame::Record {
    std::string name;
    int32_t type = 0;
    int32_t visible = 1;
    std::array<double, 4> coordinate{};
    std::array<std::vector<int32_t>, kListCount> lists;
};

KFrame::KFrame() = default;

// Whether the listed items are deleted depends on m_dataFrame at this point, as EmptyData decides.
KFrame::~KFrame() {
    EmptyData();
}

// Each rule accessor forwards to the data frame when the frame is linked and uses m_sources
// otherwise. A linked frame's own m_sources is not touched by these calls.
int KFrame::GetSourceCount() const {
    return m_dataFrame ? m_dataFrame->GetSourceCount() : Count(m_sources);
}

KSource* KFrame::GetAtSource(int i) const {
    return m_dataFrame ? m_dataFrame->GetAtSource(i) : At(m_sources, i);
}

int KFrame::FindSource(const KSource* rule) const {
    return m_dataFrame ? m_dataFrame->FindSource(rule) : Find(m_sources, rule);
}

void KFrame::RemoveAtSource(int i) {
    if (m_dataFrame) {
        m_dataFrame->RemoveAtSource(i);
    } else {
        RemoveAt(m_sources, i);
    }
}

bool KFrame::RemoveAtSource(KSource* rule) {
    if (m_dataFrame) {
        return m_dataFrame->RemoveAtSource(rule);
    }
    const int at = Find(m_sources, rule);
    if (at < 0) {
        return false;
    }
    RemoveAt(m_sources, at);
    return true;
}

void KFrame::AddSource(KSource* rule) {
    if (m_dataFrame) {
        m_dataFrame->AddSource(rule);
    } else {
        Append(m_sources, rule);
    }
}

// A linked frame lets the data frame decide. Otherwise a null or already-listed rule is ignored.
// The rule goes after ref when where >= 0 and before it when where is negative, and a null or
// unknown ref appends it. Example: with [A,B] and ref B, where 0 gives [A,B,R] and where -1 gives
// [A,R,B].
void KFrame::InsertAtSource(KSource* ref, KSource* rule, int where) {
    if (m_dataFrame) {
        m_dataFrame->InsertAtSource(ref, rule, where);
        return;
    }
    if (!rule || Find(m_sources, rule) >= 0) {
        return;
    }
    const int at = Find(m_sources, ref);
    m_listed.Insert(rule);
    if (!ref || at < 0) {
        m_sources.push_back(rule);
        return;
    }
    m_sources.insert(m_sources.begin() + (where >= 0 ? at + 1 : at), rule);
}

// Rebuilds m_listed from every object list, the values and the rules, and marks it complete.
// ApplyLists and Clone add items without updating m_listed, so they clear m_listedWhole.
void KFrame::RebuildListed() {
    m_listed.Clear();
    ForEachObjectList([this](const auto& list) { m_listed.Insert(list.begin(), list.end()); });
    m_listed.Insert(m_datas.begin(), m_datas.end());
    m_listed.Insert(m_sources.begin(), m_sources.end());
    m_listedWhole = true;
}

// Each adder appends to this frame's own list even when the frame is linked. It then also adds a
// non-null object to the data frame, so both frames list it.
void KFrame::AddPoint(KPoint* p) {
    Append(m_points, p);
    if (m_dataFrame && p) {
        m_dataFrame->AddPoint(p);
    }
}

void KFrame::AddLine(KLine* p) {
    Append(m_lines, p);
    if (m_dataFrame && p) {
        m_dataFrame->AddLine(p);
    }
}

void KFrame::AddPolyline(KPolyline* p) {
    Append(m_polylines, p);
    if (m_dataFrame && p) {
        m_dataFrame->AddPolyline(p);
    }
}

void KFrame::AddComline(KComline* p) {
    Append(m_comlines, p);
    if (m_dataFrame && p) {
        m_dataFrame->AddComline(p);
    }
}

void KFrame::AddOutline(KPolygon* p) {
    Append(m_outlines, p);
    if (m_dataFrame && p) {
        m_dataFrame->AddOutline(p);
    }
}

void KFrame::AddFormua(KFormula* p) {
    Append(m_formulas, p);
    if (m_dataFrame && p) {
        m_dataFrame->AddFormua(p);
    }
}

void KFrame::AddText(KText* p) {
    Append(m_texts, p);
    if (m_dataFrame && p) {
        m_dataFrame->AddText(p);
    }
}

void KFrame::AddMeasureData(KMeasureData* p) {
    Append(m_measures, p);
    if (m_dataFrame && p) {
        m_dataFrame->AddMeasureData(p);
    }
}

void KFrame::AddData(KData* p) {
    Append(m_datas, p);
    if (m_dataFrame && p) {
        m_dataFrame->AddData(p);
    }
}

// Dispatches by object id to the typed adder. A null object, or an id with no list here, is
// ignored.
void KFrame::AddObject(KObject* object) {
    if (!object) {
        return;
    }
    switch (object->GetObjectID()) {
    case KPoint::kObjectID: AddPoint(dynamic_cast<KPoint*>(object)); break;
    case kLineID: AddLine(dynamic_cast<KLine*>(object)); break;
    case KPolyline::kObjectID: AddPolyline(dynamic_cast<KPolyline*>(object)); break;
    case kComlineID: AddComline(dynamic_cast<KComline*>(object)); break;
    case kOutlineID: AddOutline(dynamic_cast<KPolygon*>(object)); break;
    case kFormulaID: AddFormua(dynamic_cast<KFormula*>(object)); break;
    case kTextID: AddText(dynamic_cast<KText*>(object)); break;
    case kMeasureDataID: AddMeasureData(dynamic_cast<KMeasureData*>(object)); break;
    default: break;
    }
}

// Only data objects whose data id is KData's are searched. Any other kind returns false at once.
bool KFrame::RemoveAtData(KDataObject* value) {
    if (!value || value->GetDataID() != KData::kDataID) {
        return false;
    }
    const int at = Find(m_datas, dynamic_cast<KData*>(value));
    if (at < 0) {
        return false;
    }
    RemoveAt(m_datas, at);
    return true;
}

// Removes the object from the list of its kind and reports whether it was listed there.
// m_frameData.DeleteObject is called in every case, even for an object that was not listed or has
// an unknown id.
bool KFrame::RemoveAtObject(KObject* object) {
    if (!object) {
        return false;
    }
    auto remove = [](auto& list, const auto* item) {
        const int at = Find(list, item);
        if (at >= 0) {
            RemoveAt(list, at);
        }
        return at >= 0;
    };
    bool found = false;
    switch (object->GetObjectID()) {
    case KPoint::kObjectID: found = remove(m_points, dynamic_cast<KPoint*>(object)); break;
    case kLineID: found = remove(m_lines, dynamic_cast<KLine*>(object)); break;
    case KPolyline::kObjectID: found = remove(m_polylines, dynamic_cast<KPolyline*>(object)); break;
    case kComlineID: found = remove(m_comlines, dynamic_cast<KComline*>(object)); break;
    case kOutlineID: found = remove(m_outlines, dynamic_cast<KPolygon*>(object)); break;
    case kFormulaID: found = remove(m_formulas, dynamic_cast<KFormula*>(object)); break;
    case kTextID: found = remove(m_texts, dynamic_cast<KText*>(object)); break;
    case kMeasureDataID: found = remove(m_measures, dynamic_cast<KMeasureData*>(object)); break;
    default: break;
    }
    m_frameData.DeleteObject(object);
    return found;
}

// The box form of each finder appends every visible item of its kind touching the box. The point
// form returns the first visible item within tolerance, in list order.
void KFrame::FindPoint(KDC*, double l, double t, double r, double b,
                       std::vector<KObject*>& found) const {
    FindInBox(m_points, l, t, r, b, found);
}

KPoint* KFrame::FindPoint(KDC* dc, double x, double y, double tolerance) const {
    return FindByHit(m_points, [&](const KPoint& p) { return p.PtIsOn(dc, x, y, tolerance); });
}

void KFrame::FindLine(KDC*, double l, double t, double r, double b,
                      std::vector<KObject*>& found) const {
    FindInBox(m_lines, l, t, r, b, found);
}

KLine* KFrame::FindLine(KDC* dc, double x, double y, double tolerance) const {
    return FindByHit(m_lines, [&](const KLine& p) { return p.PtIsOn(dc, x, y, tolerance); });
}

void KFrame::FindPolyline(KDC*, double l, double t, double r, double b,
                          std::vector<KObject*>& found) const {
    FindInBox(m_polylines, l, t, r, b, found);
}

KPolyline* KFrame::FindPolyline(KDC* dc, double x, double y, int tolerance) const {
    return FindByHit(m_polylines,
                     [&](const KPolyline& p) { return p.PtIsOn(dc, x, y, tolerance); });
}

void KFrame::FindComline(KDC*, double l, double t, double r, double b,
                         std::vector<KObject*>& found) const {
    FindInBox(m_comlines, l, t, r, b, found);
}

KComline* KFrame::FindComline(KDC* dc, double x, double y, int tolerance) const {
    return FindByHit(m_comlines,
                     [&](const KComline& p) { return p.PtIsOn(dc, x, y, tolerance); });
}

void KFrame::FindOutline(KDC*, double l, double t, double r, double b,
                         std::vector<KObject*>& found) const {
    FindInBox(m_outlines, l, t, r, b, found);
}

KPolygon* KFrame::FindOutline(KDC* dc, double x, double y, int tolerance) const {
    return FindByHit(m_outlines,
                     [&](const KPolygon& p) { return p.PtIsOn(dc, x, y, tolerance); });
}

void KFrame::FindFormula(KDC*, double l, double t, double r, double b,
                         std::vector<KObject*>& found) const {
    FindInBox(m_formulas, l, t, r, b, found);
}

// Per formula, the text, the frame and the line are tried in that order. The tolerance argument is
// not used.
KFormula* KFrame::FindFormula(KDC* dc, double x, double y, double) const {
    return FindByHit(m_formulas, [&](const KFormula& p) {
        return p.PtIsInText(dc, x, y) || p.PtIsOnFrame(dc, x, y) || p.PtIsOnLine(dc, x, y);
    });
}

KFormula* KFrame::FindFormulaText(KDC* dc, double x, double y, int) const {
    return FindByHit(m_formulas, [&](const KFormula& p) { return p.PtIsInText(dc, x, y) != 0; });
}

KFormula* KFrame::FindFormulaFrame(KDC* dc, double x, double y, int) const {
    return FindByHit(m_formulas,
                     [&](const KFormula& p) { return p.PtIsOnFrame(dc, x, y) != 0; });
}

KFormula* KFrame::FindFormulaLine(KDC* dc, double x, double y, int) const {
    return FindByHit(m_formulas, [&](const KFormula& p) { return p.PtIsOnLine(dc, x, y) != 0; });
}

void KFrame::FindTextA(KDC*, double l, double t, double r, double b,
                       std::vector<KObject*>& found) const {
    FindInBox(m_texts, l, t, r, b, found);
}

KText* KFrame::FindTextA(KDC* dc, double x, double y, double tolerance) const {
    return FindByHit(m_texts, [&](const KText& p) {
        return p.PtIsIn(dc, x, y) || p.PtIsOn(dc, x, y, tolerance);
    });
}

// Each bit set in kinds adds the box hits of that kind. Hits always come in the fixed order
// points, lines, curves, compound lines, outlines, formulas, texts.
void KFrame::FindObject(KDC* dc, double l, double t, double r, double b, long kinds,
                        std::vector<KObject*>& found) const {
    if (kinds & kFindPoint) FindPoint(dc, l, t, r, b, found);
    if (kinds & kFindLine) FindLine(dc, l, t, r, b, found);
    if (kinds & kFindPolyline) FindPolyline(dc, l, t, r, b, found);
    if (kinds & kFindComline) FindComline(dc, l, t, r, b, found);
    if (kinds & kFindOutline) FindOutline(dc, l, t, r, b, found);
    if (kinds & kFindFormula) FindFormula(dc, l, t, r, b, found);
    if (kinds & kFindText) FindTextA(dc, l, t, r, b, found);
}

// Kinds are tried in a fixed priority: points, lines, curves, compound lines, outlines, formulas,
// texts. The first hit is returned, so a point lying on a line wins. If hitKind is given it is
// reset to 0 and then set to the kind that hit. For formulas, every formula's text is tried before
// any formula's frame, and every frame before any line.
KObject* KFrame::FindObject(KDC* dc, double x, double y, long kinds, long* hitKind) const {
    if (hitKind) {
        *hitKind = 0;
    }
    auto hit = [hitKind](KObject* object, long kind) -> KObject* {
        if (object && hitKind) {
            *hitKind = kind;
        }
        return object;
    };
    const double tolerance = kPickTolerance;
    KObject* found = nullptr;
    if ((kinds & kFindPoint) && (found = hit(FindPoint(dc, x, y, tolerance), kFindPoint))) {
        return found;
    }
    if ((kinds & kFindLine) && (found = hit(FindLine(dc, x, y, tolerance), kFindLine))) {
        return found;
    }
    if ((kinds & kFindPolyline) &&
        (found = hit(FindPolyline(dc, x, y, kPickTolerance), kFindPolyline))) {
        return found;
    }
    if ((kinds & kFindComline) &&
        (found = hit(FindComline(dc, x, y, kPickTolerance), kFindComline))) {
        return found;
    }
    if ((kinds & kFindOutline) &&
        (found = hit(FindOutline(dc, x, y, kPickTolerance), kFindOutline))) {
        return found;
    }
    if (kinds & kFindFormula) {
        if ((found = hit(FindFormulaText(dc, x, y, kPickTolerance), kHitFormulaText)) ||
            (found = hit(FindFormulaFrame(dc, x, y, kPickTolerance), kHitFormulaFrame)) ||
            (found = hit(FindFormulaLine(dc, x, y, kPickTolerance), kHitFormulaLine))) {
            return found;
        }
    }
    if ((kinds & kFindText) && (found = hit(FindTextA(dc, x, y, tolerance), kFindText))) {
        return found;
    }
    return nullptr;
}

// Membership is tested by identity. There is no measure-data case, so measures and every other
// unlisted id report false.
bool KFrame::FindObject(const KObject* object) const {
    if (!object) {
        return false;
    }
    switch (object->GetObjectID()) {
    case KPoint::kObjectID: return Find(m_points, dynamic_cast<const KPoint*>(object)) >= 0;
    case kLineID: return Find(m_lines, dynamic_cast<const KLine*>(object)) >= 0;
    case KPolyline::kObjectID: return Find(m_polylines, dynamic_cast<const KPolyline*>(object)) >= 0;
    case kComlineID: return Find(m_comlines, dynamic_cast<const KComline*>(object)) >= 0;
    case kOutlineID: return Find(m_outlines, dynamic_cast<const KPolygon*>(object)) >= 0;
    case kFormulaID: return Find(m_formulas, dynamic_cast<const KFormula*>(object)) >= 0;
    case kTextID: return Find(m_texts, dynamic_cast<const KText*>(object)) >= 0;
    default: return false;
    }
}

void KFrame::EmptyData() {
    if (!m_dataFrame) {
        // The data frame owns what it lists. Rules go first, since a rule
        // being destroyed may still reach its destinations; each thing is
        // destroyed once even if a slot was overwritten with a duplicate.
        // Nothing here allocates: a layer must be freed even when memory has
        // run out (a failed command frees the half-made one).
        // The object lists' kinds are unrelated types, so no object is in
        // two of them.
        DestroyEachOnce(m_sources);
        DestroyEachOnce(m_points);
        DestroyEachOnce(m_lines);
        DestroyEachOnce(m_polylines);
        DestroyEachOnce(m_comlines);
        DestroyEachOnce(m_outlines);
        DestroyEachOnce(m_formulas);
        DestroyEachOnce(m_texts);
        DestroyEachOnce(m_measures);
        DestroyEachOnce(m_datas);
    }
    // Linked or not, the name, offsets, link, lists and m_listed are reset, so the frame ends
    // empty and unlinked. m_frameType, m_visible and the fourth coordinate value are left as they
    // were.
    m_name.clear();
    m_coordinate.offsetX = 0;
    m_coordinate.offsetY = 0;
    m_coordinate.value3 = 0;
    m_dataFrame = nullptr;
    m_points.clear();
    m_lines.clear();
    m_polylines.clear();
    m_comlines.clear();
    m_outlines.clear();
    m_formulas.clear();
    m_texts.clear();
    m_measures.clear();
    m_datas.clear();
    m_sources.clear();
    m_listed.Clear();
}

// Adds every listed object, then the values, then the rules to the context. A linked frame adds
// only its own m_sources here, not the data frame's rules.
void KFrame::Collect(KReadData* data) const {
    ForEachObjectList([data](const auto& list) {
        for (KObject* object : list) {
            data->AddObject(object);
        }
    });
    CollectData(data);
    for (KSource* rule : m_sources) {
        data->AddSource(rule);
    }
}

void KFrame::CollectData(KReadData* data) const {
    for (KData* value : m_datas) {
        data->AddData(value);
    }
}

// Writes ten blocks, each a count followed by indexes, in record order. Values are numbered by
// FindData and rules by FindSource.
void KFrame::WriteLists(KFile* file, KReadData* data) const {
    WriteObjects(file, m_points, data);
    WriteObjects(file, m_lines, data);
    WriteObjects(file, m_polylines, data);
    WriteObjects(file, m_comlines, data);
    WriteObjects(file, m_outlines, data);
    WriteObjects(file, m_formulas, data);
    WriteObjects(file, m_texts, data);
    WriteObjects(file, m_measures, data);
    file->WriteInt(static_cast<int32_t>(m_datas.size()));
    for (const KData* value : m_datas) {
        file->WriteInt(data->FindData(value));
    }
    // A linked frame's rules are the data frame's.
    if (m_dataFrame) {
        file->WriteInt(0);
        return;
    }
    file->WriteInt(static_cast<int32_t>(m_sources.size()));
    for (const KSource* rule : m_sources) {
        file->WriteInt(data->FindSource(rule));
    }
}

// Fills only the record. ReadCount is given kIndexBytes along with each count, and any short read
// returns false before the frame is touched.
bool KFrame::ReadLists(KFile* file, Record& record) const {
    for (auto& list : record.lists) {
        int32_t count = 0;
        if (!file->ReadCount(count, kIndexBytes)) {
            return false;
        }
        list.resize(static_cast<size_t>(count));
        for (int32_t& index : list) {
            if (!file->ReadInt(index)) {
                return false;
            }
        }
    }
    return true;
}

// Resolved items are appended to the existing lists, so LoadDepartment adds to what the frame
// already holds. Unresolved indexes are dropped.
void KFrame::ApplyLists(const Record& record, KReadData* data) {
    m_listedWhole = false;
    AppendResolved(m_points, record.lists[0], data);
    AppendResolved(m_lines, record.lists[1], data);
    AppendResolved(m_polylines, record.lists[2], data);
    AppendResolved(m_comlines, record.lists[3], data);
    AppendResolved(m_outlines, record.lists[4], data);
    AppendResolved(m_formulas, record.lists[5], data);
    AppendResolved(m_texts, record.lists[6], data);
    AppendResolved(m_measures, record.lists[7], data);
    m_datas.reserve(m_datas.size() + record.lists[8].size());
    for (int32_t index : record.lists[8]) {
        if (auto* value = data->GetAtDataAs<KData>(index)) {
            m_datas.push_back(value);
        }
    }
    m_sources.reserve(m_sources.size() + record.lists[9].size());
    for (int32_t index : record.lists[9]) {
        if (KSource* rule = data->GetAtSource(index)) {
            m_sources.push_back(rule);
        }
    }
}

// Writes the name, type, visible flag and four coordinate doubles, then the lists. Load reads the
// same order.
bool KFrame::Save(KFile* file, KReadData* data) const {
    KString::WriteString(file, m_name);
    file->WriteInt(m_frameType);
    file->WriteInt(m_visible);
    file->WriteDouble(m_coordinate.offsetX);
    file->WriteDouble(m_coordinate.offsetY);
    file->WriteDouble(m_coordinate.value3);
    file->WriteDouble(m_coordinate.value4);
    WriteLists(file, data);
    return file->ok();
}

// Only after the whole record has been read are the name, type, visibility, coordinate and lists
// applied.
bool KFrame::Load(KFile* file, KReadData* data) {
    Record record;
    if (!KString::ReadString(file, record.name) || !file->ReadInt(record.type) ||
        !file->ReadInt(record.visible)) {
        return false;
    }
    for (double& value : record.coordinate) {
        if (!file->ReadDouble(value)) {
            return false;
        }
    }
    if (!ReadLists(file, record)) {
        return false;
    }
    m_name = record.name;
    m_frameType = record.type;
    m_visible = record.visible;
    m_coordinate = KCoordinate(record.coordinate[0], record.coordinate[1], record.coordinate[2],
                               record.coordinate[3]);
    ApplyLists(record, data);
    return true;
}

// Writes only the lists, without the header fields. LoadDepartment reads this shape back.
bool KFrame::SaveDepartment(KFile* file, KReadData* data) const {
    WriteLists(file, data);
    return file->ok();
}

bool KFrame::LoadDepartment(KFile* file, KReadData* data) {
    Record record;
    if (!ReadLists(file, record)) {
        return false;
    }
    ApplyLists(record, data);
    return true;
}

// True when no points, lines, curves, compound lines, outlines, formulas, texts, values or rules
// are listed. Measures do not take part in the test.
bool KFrame::IsEmpty() const {
    return m_points.empty() && m_lines.empty() && m_polylines.empty() && m_comlines.empty() &&
           m_outlines.empty() && m_formulas.empty() && m_texts.empty() && m_datas.empty() &&
           m_sources.empty();
}

// Only visible points, lines, curves, compound lines and outlines count, and any whose box has a
// negative left or top is skipped. If nothing counts, the outputs keep the caller's values.
void KFrame::Rect(double& l, double& t, double& r, double& b) const {
    bool any = false;
    auto widen = [&](const auto& list) {
        for (const KObject* object : list) {
            if (object && object->GetVisible()) {
                Widen(*object, true, any, l, t, r, b);
            }
        }
    };
    widen(m_points);
    widen(m_lines);
    widen(m_polylines);
    widen(m_comlines);
    widen(m_outlines);
}

// Only kinds 1, 2, 3, 4 and 11 draw anything, each the visible items of one list. Any other value
// draws nothing.
void KFrame::Draw(KDC* dc, int kind) const {
    auto draw = [dc](const auto& list) {
        for (const KObject* object : list) {
            if (object && object->GetVisible()) {
                object->Draw(dc);
            }
        }
    };
    switch (kind) {
    case 1: draw(m_points); break;
    case 2: draw(m_lines); break;
    case 3: draw(m_polylines); break;
    case 4: draw(m_outlines); break;
    case 11: draw(m_texts); break;
    default: break;
    }
}

// Fits the visible geometry's box, widened by kBitmapMargin on each side, into a cx by cy image
// without distorting it. A non-positive size, nothing visible, or a box of zero width or height
// gives a null image.
QImage KFrame::CreateBitmap(int cx, int cy) const {
    if (cx <= 0 || cy <= 0) {
        return QImage();
    }
    bool any = false;
    double l = 0, t = 0, r = 0, b = 0;
    auto widen = [&](const auto& list) {
        for (const KObject* object : list) {
            if (object && object->GetVisible()) {
                Widen(*object, false, any, l, t, r, b);
            }
        }
    };
    widen(m_points);
    widen(m_lines);
    widen(m_polylines);
    widen(m_comlines);
    widen(m_outlines);
    if (!any || r == l || b == t) {
        return QImage();
    }
    l -= kBitmapMargin;
    t -= kBitmapMargin;
    r += kBitmapMargin;
    b += kBitmapMargin;
    // scale is world units per pixel. Taking the larger of the two ratios makes both directions
    // fit, and the leftover pixels are split evenly. Example: box 0..200 by 0..100 with cx = cy =
    // 100 gives scale 2, w 100 and h 50, so oy = 0 - 50 * 2 * 0.5 = -50 and the drawing sits
    // centred vertically.
    const double scale = std::max((r - l) / cx, (b - t) / cy);
    if (!std::isfinite(scale) || scale <= 0) {
        return QImage();
    }
    const double w = std::trunc((r - l) / scale);
    const double h = std::trunc((b - t) / scale);
    const double ox = l - (cx - w) * scale * 0.5;
    const double oy = t - (cy - h) * scale * 0.5;

    KSurface surface(cx, cy, kColorWhite);
    // A segment with any end outside int range is dropped rather than clipped. Points are not
    // drawn.
    auto segment = [&](double x1, double y1, double x2, double y2) {
        int px1 = 0, py1 = 0, px2 = 0, py2 = 0;
        if (ToPixel(x1, ox, scale, px1) && ToPixel(y1, oy, scale, py1) &&
            ToPixel(x2, ox, scale, px2) && ToPixel(y2, oy, scale, py2)) {
            surface.MoveTo(px1, py1);
            surface.LineTo(px2, py2);
        }
    };
    auto chain = [&](const std::vector<double>& xs, const std::vector<double>& ys, bool closed) {
        const size_t n = std::min(xs.size(), ys.size());
        for (size_t i = 0; i + 1 < n; ++i) {
            segment(xs[i], ys[i], xs[i + 1], ys[i + 1]);
        }
        if (closed && n >= 2) {
            segment(xs[n - 1], ys[n - 1], xs[0], ys[0]);
        }
    };
    for (const KLine* line : m_lines) {
        if (line) {
            segment(line->x1, line->y1, line->x2, line->y2);
        }
    }
    for (const KPolyline* polyline : m_polylines) {
        if (polyline) {
            chain(polyline->m_x, polyline->m_y, false);
        }
    }
    // A compound line's points are taken in pairs, each pair one separate segment: 0-1, 2-3 and so
    // on. An odd last point is ignored.
    for (const KComline* comline : m_comlines) {
        if (!comline) {
            continue;
        }
        const size_t n = std::min(comline->m_x.size(), comline->m_y.size());
        for (size_t k = 0; k + 1 < n; k += 2) {
            segment(comline->m_x[k], comline->m_y[k], comline->m_x[k + 1], comline->m_y[k + 1]);
        }
    }
    for (const KPolygon* outline : m_outlines) {
        if (outline) {
            chain(outline->m_x, outline->m_y, true);
        }
    }
    // copy() returns a deep copy, so the image no longer depends on the local surface.
    return surface.GetImage().copy();
}

// Runs every rule in order, reaching the data frame's rules when the frame is linked. For each
// rule, its values are computed, then the rule itself. A rule whose first destination is measure
// data reports it to the refresh helper. m_frameData is rebuilt afterwards, and the library's
// simple data list is rebuilt unless memory ran out.
void KFrame::CreateAll(KObject*) {
    KDataLib* library = KGlobalData::GetSysDataLib();
    KSimpleDataRefresh refresh(library, false);
    try {
        const int count = GetSourceCount();
        for (int i = 0; i < count; ++i) {
            KSource* rule = GetAtSource(i);
            if (!rule) {
                continue;
            }
            for (int k = 0; k < rule->GetDataCount(); ++k) {
                if (KData* value = rule->GetAtData(k)) {
                    value->Computer(nullptr);
                }
            }
            rule->Create();
            const KObject* dest = rule->GetAtDest(0);
            // The id check comes first, so the static_cast only ever sees measure data.
            if (dest && dest->GetObjectID() == kMeasureDataID) {
                refresh.Changed(static_cast<const KMeasureData&>(*dest));
            }
        }
        m_frameData.Create();
    } catch (const std::bad_alloc&) {
        throw;  // not a rule's fault: the command puts the document back
    } catch (...) {
        // The work stops where it failed; the list below is rebuilt anyway.
    }
    if (library) {
        library->CreateSimpleDataList();
    }
}

std::unique_ptr<KFrame> KFrame::Clone(KReadCopyData* copy) const {
    auto target = std::make_unique<KFrame>();
    Clone(copy, *target);
    return target;
}

// The header fields are always copied, but without a copy context the target receives no items.
// Each item is mapped to its clone through the context, and an item with no clone of the list's
// type is left out, so the target's lists may be shorter. m_dataFrame is not set here.
void KFrame::Clone(KReadCopyData* copy, KFrame& target) const {
    target.m_name = m_name;
    target.m_frameType = m_frameType;
    target.m_visible = m_visible;
    target.m_coordinate = m_coordinate;
    target.m_listedWhole = false;
    if (!copy) {
        return;
    }
    auto cloneObjects = [copy](const auto& from, auto& to) {
        using T = std::remove_pointer_t<typename std::decay_t<decltype(to)>::value_type>;
        for (const KObject* object : from) {
            if (auto* clone = dynamic_cast<T*>(copy->FindCloneObject(object))) {
                to.push_back(clone);
            }
        }
    };
    cloneObjects(m_points, target.m_points);
    cloneObjects(m_lines, target.m_lines);
    cloneObjects(m_polylines, target.m_polylines);
    cloneObjects(m_comlines, target.m_comlines);
    cloneObjects(m_outlines, target.m_outlines);
    cloneObjects(m_formulas, target.m_formulas);
    cloneObjects(m_texts, target.m_texts);
    cloneObjects(m_measures, target.m_measures);
    for (const KData* value : m_datas) {
        if (auto* clone = dynamic_cast<KData*>(copy->FindCloneData(value))) {
            target.m_datas.push_back(clone);
        }
    }
    for (const KSource* rule : m_sources) {
        if (KSource* clone = copy->FindCloneSource(rule)) {
            target.m_sources.push_back(clone);
        }
    }
}

// LToG adds the frame's offsets and GToL subtracts them, so each undoes the other. The dc is not
// used.
void KFrame::LToG(KDC*, double& x, double& y) const {
    x += m_coordinate.offsetX;
    y += m_coordinate.offsetY;
}

void KFrame::GToL(KDC*, double& x, double& y) const {
    x -= m_coordinate.offsetX;
    y -= m_coordinate.offsetY;
}

// Offsets apply only in the all-pieces view. In every other view, or with a null frame, the
// coordinates are left unchanged.
void KFrame::VLToG(KFrame* frame, KDC* dc, double& x, double& y) {
    if (frame && s_viewState == kViewAllPieces) {
        frame->LToG(dc, x, y);
    }
}

void KFrame::VGToL(KFrame* frame, KDC* dc, double& x, double& y) {
    if (frame && s_viewState == kViewAllPieces) {
        frame->GToL(dc, x, y);
    }
}

// The frame's coordinate is attached to the dc only in the all-pieces view, and only when both
// pointers are non-null.
void KFrame::AttachCoord(KDC* dc, KFrame* frame) {
    if (dc && frame && s_viewState == kViewAllPieces) {
        dc->Attach(frame->m_coordinate);
    }
}
