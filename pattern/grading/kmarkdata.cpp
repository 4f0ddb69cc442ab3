/*
 * Holds a piece's grading data: the settings (the m_horzZhiBan flag, mark method, x and y
 * shrinkage, shrink angle, base point, current mark and lock) and four owned record lists of point
 * records, line records, frame records and endings. Callers reach records by index, by pointer, by
 * hit test or by box. Size-table column edits go to point and line records, while object deletion
 * and replacement go to point and frame records. Copying carries only settings; Clone adds a
 * remapped base point and clones of every record. Save and Load use one fixed field order.
 */
#include "pattern/grading/kmarkdata.h"

#include <algorithm>

#include "core/draw/kdc.h"
#include "core/model/base/kreadcopydata.h"
#include "core/model/base/kreaddata.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/values/kdata.h"
#include "platform/file/kfile.h"
#include "platform/surface/ksurface.h"

namespace {

// The smallest records of each kind, for checking counts against what is
// left: a point record of the oldest version, a line record, a frame record
// and a graded piece without lists.
constexpr size_t kMinPointRecordBytes = 4 + 2 * 8 + 2 * KData::kMinimumRecordBytes + 4;
constexpr size_t kMinObjectBytes = 4 + 5 * 4;
constexpr size_t kMinLineRecordBytes = 2 * (kMinObjectBytes + 16) + 2 * KData::kMinimumRecordBytes + 4;
constexpr size_t kMinFrameRecordBytes = 2 * 4;
constexpr size_t kMinEndingBytes = 3 * 4 + 4 + 2 + 2 * 8 + (kMinObjectBytes + 32) + 8 * 4;

// Null for any index outside the list, negative ones included.
template <class T>
T* At(const std::vector<std::unique_ptr<T>>& list, int i) {
    return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)].get()
                                                          : nullptr;
}

// Compares addresses, so only that very record matches; -1 when it is absent.
template <class T>
int IndexIn(const std::vector<std::unique_ptr<T>>& list, const T* item) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == item) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Erasing destroys the record, since the list owns it; an absent record changes nothing.
template <class T>
void Remove(std::vector<std::unique_ptr<T>>& list, const T* item) {
    const int index = IndexIn(list, item);
    if (index >= 0) {
        list.erase(list.begin() + index);
    }
}

// The first record in list order wins, so an earlier record shadows later ones at the same spot.
template <class T, class Hit>
T* FirstHit(const std::vector<std::unique_ptr<T>>& list, Hit hit) {
    for (const auto& item : list) {
        if (hit(*item)) {
            return item.get();
        }
    }
    return nullptr;
}

// Appends to found and returns its full size, which also counts any entries it already held.
template <class T, class OnBox>
int AllOnBox(const std::vector<std::unique_ptr<T>>& list, std::vector<T*>& found, OnBox onBox) {
    for (const auto& item : list) {
        if (onBox(*item)) {
            found.push_back(item.get());
        }
    }
    return static_cast<int>(found.size());
}

// Writes the count and then each record; LoadRecords reads the same layout.
template <class T>
void SaveRecords(KFile* file, KReadData* data, const std::vector<std::unique_ptr<T>>& list) {
    file->WriteInt(static_cast<int32_t>(list.size()));
    for (const auto& item : list) {
        item->Save(file, data);
    }
}

// ReadCount weighs the count against what is left using the smallest record size, so an impossible
// count is refused. On a failed record, those already read stay in list and the caller discards
// them.
template <class T>
bool LoadRecords(KFile* file, KReadData* data, size_t minBytes,
                 std::vector<std::unique_ptr<T>>& list) {
    int32_t count = 0;
    if (!file->ReadCount(count, minBytes)) {
        return false;
    }
    for (int32_t i = 0; i < count; ++i) {
        auto item = std::make_unique<T>();
        if (!item->Load(file, data)) {
            return false;
        }
        list.push_back(std::move(item));
    }
    return true;
}

// Moves every pointer out; from is left holding null entries, so it must be dropped afterward.
template <class T>
void Append(std::vector<std::unique_ptr<T>>& from, std::vector<std::unique_ptr<T>>& to) {
    for (auto& item : from) {
        to.push_back(std::move(item));
    }
}

}  // namespace

KMarkData::KMarkData() = default;

// Copies only the five settings; the lists start empty, and lock, current mark and base point take
// their default initializers.
KMarkData::KMarkData(const KMarkData& other)
    : m_horzZhiBan(other.m_horzZhiBan),
      m_markMethod(other.m_markMethod),
      m_shrinkX(other.m_shrinkX),
      m_shrinkY(other.m_shrinkY),
      m_shrinkA(other.m_shrinkA) {}

// Unlike the copy constructor, this also copies lock and current mark. It clears the base point,
// which Clone then remaps, and leaves this object's own lists untouched.
KMarkData& KMarkData::operator=(const KMarkData& other) {
    if (this != &other) {
        m_horzZhiBan = other.m_horzZhiBan;
        m_markMethod = other.m_markMethod;
        m_shrinkX = other.m_shrinkX;
        m_shrinkY = other.m_shrinkY;
        m_shrinkA = other.m_shrinkA;
        m_locked = other.m_locked;
        m_currMark = other.m_currMark;
        m_basePoint = nullptr;
    }
    return *this;
}

KMarkData::~KMarkData() = default;

// Null when i is out of range.
KMPointData* KMarkData::GetAtMPointData(int i) const {
    return At(m_points, i);
}

KMLineData* KMarkData::GetAtMLineData(int i) const {
    return At(m_lines, i);
}

KMFrameData* KMarkData::GetAtMFrameData(int i) const {
    return At(m_frames, i);
}

// A null record is ignored; otherwise the list takes ownership.
void KMarkData::AddMPointData(std::unique_ptr<KMPointData> record) {
    if (record) {
        m_points.push_back(std::move(record));
    }
}

void KMarkData::AddMLineData(std::unique_ptr<KMLineData> record) {
    if (record) {
        m_lines.push_back(std::move(record));
    }
}

void KMarkData::AddMFrameData(std::unique_ptr<KMFrameData> record) {
    if (record) {
        m_frames.push_back(std::move(record));
    }
}

int KMarkData::FindMPointData(const KMPointData* record) const {
    return IndexIn(m_points, record);
}

int KMarkData::FindMLineData(const KMLineData* record) const {
    return IndexIn(m_lines, record);
}

int KMarkData::FindMFrameData(const KMFrameData* record) const {
    return IndexIn(m_frames, record);
}

// Matches by a record's main point only and returns the first match, or -1.
int KMarkData::FindMPointData(const KPoint* point) const {
    for (size_t i = 0; i < m_points.size(); ++i) {
        if (m_points[i]->GetPoint() == point) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void KMarkData::RemoveMPointData(const KMPointData* record) {
    Remove(m_points, record);
}

void KMarkData::RemoveMLineData(const KMLineData* record) {
    Remove(m_lines, record);
}

void KMarkData::RemoveMFrameData(const KMFrameData* record) {
    Remove(m_frames, record);
}

KMarkEnding* KMarkData::GetAtMarkEnding(int i) const {
    return At(m_endings, i);
}

void KMarkData::AddMarkEnding(std::unique_ptr<KMarkEnding> piece) {
    if (piece) {
        m_endings.push_back(std::move(piece));
    }
}

// Also resets the current mark to -1 and the lock to 0.
void KMarkData::RemoveAllEnding() {
    m_endings.clear();
    m_currMark = -1;
    m_locked = 0;
}

void KMarkData::RemoveAll() {
    RemoveAllMPoints();
    RemoveAllMLines();
    RemoveAllMFrames();
    RemoveAllEnding();
}

// Each hit-test finder returns the first record in list order that its test accepts, or null.
KMPointData* KMarkData::FindMPointXAData(KDC* dc, double x, double y, int tolerance) const {
    return FirstHit(m_points, [&](const KMPointData& r) { return r.PtIsOnXAxis(dc, x, y, tolerance); });
}

KMPointData* KMarkData::FindMPointYAData(KDC* dc, double x, double y, int tolerance) const {
    return FirstHit(m_points, [&](const KMPointData& r) { return r.PtIsOnYAxis(dc, x, y, tolerance); });
}

KMPointData* KMarkData::FindMPointXLAData(KDC* dc, double x, double y, int tolerance) const {
    return FirstHit(m_points, [&](const KMPointData& r) { return r.PtIsOnXLAxis(dc, x, y, tolerance); });
}

KMPointData* KMarkData::FindMPointYLAData(KDC* dc, double x, double y, int tolerance) const {
    return FirstHit(m_points, [&](const KMPointData& r) { return r.PtIsOnYLAxis(dc, x, y, tolerance); });
}

KMPointData* KMarkData::FindMPointData(KDC* dc, double x, double y, int tolerance) const {
    return FirstHit(m_points, [&](const KMPointData& r) { return r.PtIsOn(dc, x, y, tolerance); });
}

KMLineData* KMarkData::FindMLineHeadData(KDC* dc, double x, double y, int tolerance) const {
    return FirstHit(m_lines, [&](const KMLineData& r) { return r.PtIsOnHead(dc, x, y, tolerance); });
}

KMLineData* KMarkData::FindMLineTailData(KDC* dc, double x, double y, int tolerance) const {
    return FirstHit(m_lines, [&](const KMLineData& r) { return r.PtIsOnTail(dc, x, y, tolerance); });
}

KMLineData* KMarkData::FindMLineLineData(KDC* dc, double x, double y, int tolerance) const {
    return FirstHit(m_lines, [&](const KMLineData& r) { return r.PtIsOnLine(dc, x, y, tolerance); });
}

KMLineData* KMarkData::FindMLineData(KDC* dc, double x, double y, int tolerance) const {
    return FirstHit(m_lines, [&](const KMLineData& r) { return r.PtIsOn(dc, x, y, tolerance); });
}

KMFrameData* KMarkData::FindMFrameData(KDC* dc, double x, double y, int tolerance) const {
    return FirstHit(m_frames, [&](const KMFrameData& r) { return r.PtIsOn(dc, x, y, tolerance); });
}

// An ending is hit only through its clean outline.
KMarkEnding* KMarkData::FindMarkEnding(KDC* dc, double x, double y, int tolerance) const {
    return FirstHit(m_endings, [&](const KMarkEnding& piece) {
        return piece.GetCleanOutline().PtIsOn(dc, x, y, tolerance);
    });
}

int KMarkData::FindMPointData(std::vector<KMPointData*>& found, double l, double t, double r,
                              double b) const {
    return AllOnBox(m_points, found, [&](const KMPointData& item) { return item.IsOnBox(l, t, r, b); });
}

int KMarkData::FindMLineData(std::vector<KMLineData*>& found, double l, double t, double r,
                             double b) const {
    return AllOnBox(m_lines, found, [&](const KMLineData& item) { return item.IsOnBox(l, t, r, b); });
}

int KMarkData::FindMFrameData(std::vector<KMFrameData*>& found, double l, double t, double r,
                              double b) const {
    return AllOnBox(m_frames, found, [&](const KMFrameData& item) { return item.IsOnBox(l, t, r, b); });
}

// The same box test is made through each ending's clean outline.
int KMarkData::FindMarkEnding(std::vector<KMarkEnding*>& found, double l, double t, double r,
                              double b) const {
    return AllOnBox(m_endings, found, [&](const KMarkEnding& piece) {
        return piece.GetCleanOutline().IsOnBox(l, t, r, b);
    });
}

// The font and background mode are saved and put back so later drawing on the context is
// unaffected; each record is given its list index.
void KMarkData::DrawMPoint(KDC* dc) const {
    if (!dc) {
        return;
    }
    // The surface's stock font stands for the system's default GUI font.
    const KFont previousFont = dc->GetCurrentFont();
    dc->SelectStockObject(KSurface::kSystemFont);
    const int previousMode = dc->SetBkMode(KSurface::kTransparent);
    for (size_t i = 0; i < m_points.size(); ++i) {
        m_points[i]->Draw(dc, static_cast<int>(i));
    }
    dc->SelectObject(previousFont);
    dc->SetBkMode(previousMode);
}

void KMarkData::DrawMLine(KDC* dc) const {
    for (const auto& record : m_lines) {
        record->Draw(dc);
    }
}

void KMarkData::DrawMFrame(KDC* dc) const {
    for (const auto& record : m_frames) {
        record->Draw(dc);
    }
}

// The arm length is fixed in device units and turned into logical units, so the cross keeps its
// on-screen size at any zoom; nothing is drawn without a base point.
void KMarkData::DrawBasePoint(KDC* dc) const {
    if (!dc || !m_basePoint) {
        return;
    }
    const double x = m_basePoint->x;
    const double y = m_basePoint->y;
    const double length = dc->DToLLen(kBaseCrossLength);
    dc->DrawLine(x - length, y, x + length, y, KDC::kCapArrow, KDC::kCapArrow);
    dc->DrawLine(x, y - length, x, y + length, KDC::kCapArrow, KDC::kCapArrow);
}

// Walks backward so that erasing does not shift unvisited entries; line records and endings are
// not checked. Returns 1 if anything was removed, else 0.
int KMarkData::DeleteObject(const KObject* object) {
    if (!object) {
        return 0;
    }
    int removed = 0;
    for (size_t i = m_points.size(); i-- > 0;) {
        if (m_points[i]->RefersTo(object)) {
            m_points.erase(m_points.begin() + static_cast<std::ptrdiff_t>(i));
            removed = 1;
        }
    }
    for (size_t i = m_frames.size(); i-- > 0;) {
        if (m_frames[i]->RefersTo(object)) {
            m_frames.erase(m_frames.begin() + static_cast<std::ptrdiff_t>(i));
            removed = 1;
        }
    }
    return removed;
}

// Only point and frame records are updated, matching DeleteObject.
void KMarkData::ReplaceObject(const KObject* from, KObject* to) {
    for (auto& record : m_points) {
        record->ReplaceObject(from, to);
    }
    for (auto& record : m_frames) {
        record->ReplaceObject(from, to);
    }
}

// 1 if any point or line record reports a correlation column, else 0; frame records and endings
// are not asked.
int KMarkData::IsCorrelationTableCol() const {
    const bool points = std::any_of(m_points.begin(), m_points.end(),
                                    [](const auto& r) { return r->IsCorrelationTableCol() != 0; });
    const bool lines = std::any_of(m_lines.begin(), m_lines.end(),
                                   [](const auto& r) { return r->IsCorrelationTableCol() != 0; });
    return points || lines ? 1 : 0;
}

// Size-table column edits reach point and line records only; frame records and endings are left
// alone.
void KMarkData::AddSizeTableCol() {
    for (auto& record : m_points) {
        record->AddSizeTableCol();
    }
    for (auto& record : m_lines) {
        record->AddSizeTableCol();
    }
}

void KMarkData::InsertSizeTableCol(int i) {
    for (auto& record : m_points) {
        record->InsertSizeTableCol(i);
    }
    for (auto& record : m_lines) {
        record->InsertSizeTableCol(i);
    }
}

void KMarkData::MoveSizeTableCol(long from, long to, int unused) {
    for (auto& record : m_points) {
        record->MoveSizeTableCol(from, to, unused);
    }
    for (auto& record : m_lines) {
        record->MoveSizeTableCol(from, to, unused);
    }
}

void KMarkData::DeleteSizeTableCol(int i) {
    for (auto& record : m_points) {
        record->DeleteSizeTableCol(i);
    }
    for (auto& record : m_lines) {
        record->DeleteSizeTableCol(i);
    }
}

// Only point and line records hand over data.
void KMarkData::CollectData(KReadData* data) {
    for (auto& record : m_points) {
        record->CollectData(data);
    }
    for (auto& record : m_lines) {
        record->CollectData(data);
    }
}

// The assignment copies the settings and nulls the base point. The base point is then remapped
// through the copy table, and stays null without one or when the clone is not a point. Records are
// appended, so any records the target already held stay in front.
KMarkData* KMarkData::Clone(KReadCopyData* copy, KMarkData& target) const {
    target = *this;
    if (m_basePoint && copy) {
        target.m_basePoint = dynamic_cast<KPoint*>(copy->FindCloneObject(m_basePoint));
    }
    for (const auto& record : m_points) {
        target.AddMPointData(record->Clone(copy));
    }
    for (const auto& record : m_lines) {
        target.AddMLineData(record->Clone(copy));
    }
    for (const auto& record : m_frames) {
        target.AddMFrameData(record->Clone(copy));
    }
    for (const auto& piece : m_endings) {
        target.AddMarkEnding(piece->Clone(copy));
    }
    return &target;
}

// With a fresh target, the result holds only the clones.
std::unique_ptr<KMarkData> KMarkData::Clone(KReadCopyData* copy) const {
    auto target = std::make_unique<KMarkData>();
    Clone(copy, *target);
    return target;
}

// Load reads exactly this field order. The base point is written as its object index, or -1 when
// there is no data or no base point; the result is the file's state after all writes.
bool KMarkData::Save(KFile* file, KReadData* data) const {
    const uint8_t horizontal = m_horzZhiBan ? 1 : 0;
    file->WriteBytes(&horizontal, 1);
    file->WriteInt(m_markMethod);
    file->WriteDouble(m_shrinkX);
    file->WriteDouble(m_shrinkY);
    file->WriteDouble(m_shrinkA);
    file->WriteInt(data && m_basePoint ? data->FindObject(m_basePoint) : -1);
    SaveRecords(file, data, m_points);
    SaveRecords(file, data, m_lines);
    SaveRecords(file, data, m_frames);
    // Current mark and lock sit between the frame records and the endings, where Load expects
    // them.
    file->WriteInt(m_currMark);
    file->WriteInt(m_locked);
    SaveRecords(file, data, m_endings);
    return file->ok();
}

// Everything is read into locals first and stored only when the whole block succeeds, so a failed
// read leaves this object as it was. Records are appended to any already held.
bool KMarkData::Load(KFile* file, KReadData* data) {
    uint8_t horizontal = 0;
    int32_t method = 0;
    double shrinkX = 0, shrinkY = 0, shrinkA = 0;
    int32_t basePoint = -1;
    if (!file->ReadBytes(&horizontal, 1) || !file->ReadInt(method) ||
        !file->ReadDouble(shrinkX) || !file->ReadDouble(shrinkY) || !file->ReadDouble(shrinkA) ||
        !file->ReadInt(basePoint)) {
        return false;
    }
    PointList points;
    LineList lines;
    FrameList frames;
    EndingList endings;
    int32_t currMark = -1, locked = 0;
    if (!LoadRecords(file, data, kMinPointRecordBytes, points) ||
        !LoadRecords(file, data, kMinLineRecordBytes, lines) ||
        !LoadRecords(file, data, kMinFrameRecordBytes, frames) || !file->ReadInt(currMark) ||
        !file->ReadInt(locked) || !LoadRecords(file, data, kMinEndingBytes, endings)) {
        return false;
    }
    m_horzZhiBan = horizontal != 0;
    m_markMethod = method;
    m_shrinkX = shrinkX;
    m_shrinkY = shrinkY;
    m_shrinkA = shrinkA;
    // The stored index is resolved through data; an object that is not a point gives null.
    m_basePoint = data ? dynamic_cast<KPoint*>(data->GetAtObject(basePoint)) : nullptr;
    Append(points, m_points);
    Append(lines, m_lines);
    Append(frames, m_frames);
    m_currMark = currMark;
    m_locked = locked;
    Append(endings, m_endings);
    return true;
}
