/*
 * Holds a marker piece's names, counts, colours and owned geometry, and handles its copying,
 * transforms and file record. Clone empties the target, then copies fields and geometry, and
 * reaches the two hem variants through the copy constructor, so every level is deep. ResetHemData
 * replaces the shown geometry with a copy of one variant. Each transform also runs on both
 * variants, so a later switch lines up with what was moved. Save writes a fixed field order that
 * LoadRecord reads back, nesting variants under a depth cap. Load reads into a scratch piece and
 * takes the result only when the whole record has been read.
 */
#include "marker/model/piece/kmmarkending.h"

#include <algorithm>
#include <utility>

#include "core/draw/integer/kipoint.h"
#include "platform/file/kfile.h"

namespace {

template <class T>
using List = KMMarkEnding::List<T>;

// The least bytes a record of each kind takes, for checking counts.
constexpr size_t kLineRecordBytes = 3 * sizeof(int32_t);
constexpr size_t kTextRecordBytes = 3 * sizeof(double) + 2 * sizeof(int32_t) + 60;
constexpr size_t kPointRecordBytes = 2 * sizeof(int32_t);

// Appends deep copies and never clears target first, so callers empty the list beforehand: Clone
// does it through EmptyData and ResetHemData through ClearGeometry.
template <class T>
void CopyList(List<T>& target, const List<T>& source) {
    for (const auto& element : source) target.push_back(std::make_unique<T>(*element));
}

// A null element is dropped without notice, so the list never holds a null entry.
template <class T>
void AddTo(List<T>& list, std::unique_ptr<T> element) {
    if (element) list.push_back(std::move(element));
}

// Matches by pointer identity, not by value, so only the exact object handed in is found.
// Ownership passes back to the caller; the list shrinks by one and keeps its order.
template <class T>
std::unique_ptr<T> RemoveFrom(List<T>& list, const T* element) {
    auto it = std::find_if(list.begin(), list.end(),
                           [element](const std::unique_ptr<T>& held) { return held.get() == element; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<T> taken = std::move(*it);
    list.erase(it);
    return taken;
}

// Writes the count as a 32-bit int followed by each element's own record. LoadList expects exactly
// this layout.
template <class T>
void SaveList(KFile* file, const List<T>& list, double version) {
    file->WriteInt(static_cast<int32_t>(list.size()));
    for (const auto& element : list) element->Save(file, version);
}

// When an element fails to load, the elements already read stay in list and false is returned.
// Load's scratch piece discards them, so the live piece never sees a partial list.
template <class T>
bool LoadList(KFile* file, List<T>& list, double version, size_t recordBytes) {
    int32_t n = 0;
    // The count goes through ReadCount together with the least size of one record of this kind,
    // and a refused count stops the load before any element is built.
    if (!file->ReadCount(n, recordBytes)) return false;
    for (int32_t i = 0; i < n; ++i) {
        auto element = std::make_unique<T>();
        if (!element->Load(file, version)) return false;
        list.push_back(std::move(element));
    }
    return true;
}

// Moves ownership element by element and then clears source, so the scratch piece in Load is left
// with no dangling entries.
template <class T>
void AppendList(List<T>& target, List<T>& source) {
    for (auto& element : source) target.push_back(std::move(element));
    source.clear();
}

// Stored as a single byte, 1 or 0.
void WriteBool(KFile* file, bool value) {
    const uint8_t byte = value ? 1 : 0;
    file->WriteBytes(&byte, 1);
}

// Any nonzero byte reads as true. On a failed read value keeps what it held, and only the false
// return signals the failure.
bool ReadBool(KFile* file, bool& value) {
    uint8_t byte = 0;
    if (!file->ReadBytes(&byte, 1)) return false;
    value = byte != 0;
    return true;
}

}  // namespace

KMMarkEnding::KMMarkEnding() = default;

// The members start at their initialisers, then Clone empties and fills them, so the copy ends
// with exactly the source's values.
KMMarkEnding::KMMarkEnding(const KMMarkEnding& other) { other.Clone(this); }

KMMarkEnding& KMMarkEnding::operator=(const KMMarkEnding& other) {
    // The self-check keeps Clone's EmptyData from wiping the object before it copies from itself;
    // Clone checks again too.
    if (this != &other) other.Clone(this);
    return *this;
}

KMMarkEnding::~KMMarkEnding() = default;

void KMMarkEnding::Clone(KMMarkEnding* target) const {
    if (target == nullptr || target == this) return;
    // Clears the target's lists and variants first, because CopyGeometry appends rather than
    // replaces.
    target->EmptyData();
    target->m_name = m_name;
    target->m_styleName = m_styleName;
    target->m_sizeName = m_sizeName;
    target->m_groupName = m_groupName;
    target->m_fileId = m_fileId;
    target->m_left = m_left;
    target->m_right = m_right;
    target->m_suits = m_suits;
    target->m_flipped = m_flipped;
    target->m_rotate = m_rotate;
    target->m_direct = m_direct;
    target->m_hem = m_hem;
    target->m_shrinkX = m_shrinkX;
    target->m_shrinkY = m_shrinkY;
    target->m_fillColor = m_fillColor;
    target->m_space = m_space;
    target->m_perSet = m_perSet;
    target->m_hemState = m_hemState;
    target->m_revFillColor = m_revFillColor;
    target->m_suitNumber = m_suitNumber;
    target->m_partNumber = m_partNumber;
    target->CopyGeometry(*this);
    // KMMarkEnding's copy constructor calls Clone again, so a variant's own variants are copied to
    // any depth. A variant absent in the source stays absent, because EmptyData reset both
    // pointers.
    if (m_linked1) target->m_linked1 = std::make_unique<KMMarkEnding>(*m_linked1);
    if (m_linked2) target->m_linked2 = std::make_unique<KMMarkEnding>(*m_linked2);
}

// Fields without a reset here, m_suitNumber and m_partNumber, keep their values. Clone overwrites
// them right after.
void KMMarkEnding::EmptyData() {
    m_name.clear();
    m_styleName.clear();
    m_sizeName.clear();
    m_groupName.clear();
    m_shrinkX = m_shrinkY = 0;
    m_space = 0;
    m_fileId = -1;
    m_left = m_right = 1;
    m_suits = 1;
    m_flipped = 0;
    m_perSet = 2;
    m_rotate = true;
    m_direct = false;
    m_hem = false;
    m_hemState = false;
    m_fillColor = 0;
    m_revFillColor = 0;
    ClearGeometry();
    m_linked1.reset();
    m_linked2.reset();
}

// Leaves the variants alone. ResetHemData depends on this, because it clears the geometry while
// still reading from a variant.
void KMMarkEnding::ClearGeometry() {
    m_hemLine = KMComline();
    m_outerOutline = KMOutline();
    m_cleanOutline = KMOutline();
    m_siliuLine = KMComline();
    m_innerFlags.clear();
    m_outerFlags.clear();
    m_flagLines.clear();
    m_fillLines.clear();
    m_zhikouLines.clear();
    m_netLines.clear();
    m_texts.clear();
    m_unites.clear();
}

// Lists are appended to, so the caller must have cleared them already. The four single lines are
// assigned by value.
void KMMarkEnding::CopyGeometry(const KMMarkEnding& from) {
    m_hemLine = from.m_hemLine;
    m_outerOutline = from.m_outerOutline;
    m_cleanOutline = from.m_cleanOutline;
    m_siliuLine = from.m_siliuLine;
    CopyList(m_innerFlags, from.m_innerFlags);
    CopyList(m_outerFlags, from.m_outerFlags);
    CopyList(m_flagLines, from.m_flagLines);
    CopyList(m_fillLines, from.m_fillLines);
    CopyList(m_zhikouLines, from.m_zhikouLines);
    CopyList(m_netLines, from.m_netLines);
    CopyList(m_texts, from.m_texts);
    CopyList(m_unites, from.m_unites);
}

void KMMarkEnding::GetShrink(double& x, double& y) const {
    x = m_shrinkX;
    y = m_shrinkY;
}

void KMMarkEnding::SetShrink(double x, double y) {
    m_shrinkX = x;
    m_shrinkY = y;
}

void KMMarkEnding::AddInnerFlag(std::unique_ptr<KMComline> flag) { AddTo(m_innerFlags, std::move(flag)); }
std::unique_ptr<KMComline> KMMarkEnding::RemoveAtInnerFlag(const KMComline* flag) {
    return RemoveFrom(m_innerFlags, flag);
}
void KMMarkEnding::AddOuterFlag(std::unique_ptr<KMComline> flag) { AddTo(m_outerFlags, std::move(flag)); }
std::unique_ptr<KMComline> KMMarkEnding::RemoveAtOuterFlag(const KMComline* flag) {
    return RemoveFrom(m_outerFlags, flag);
}
void KMMarkEnding::AddFlagLine(std::unique_ptr<KMPolyline> line) { AddTo(m_flagLines, std::move(line)); }
std::unique_ptr<KMPolyline> KMMarkEnding::RemoveAtFlagLine(const KMPolyline* line) {
    return RemoveFrom(m_flagLines, line);
}
void KMMarkEnding::AddFillLine(std::unique_ptr<KMPolyline> line) { AddTo(m_fillLines, std::move(line)); }
std::unique_ptr<KMPolyline> KMMarkEnding::RemoveAtFillLine(const KMPolyline* line) {
    return RemoveFrom(m_fillLines, line);
}
void KMMarkEnding::AddZhikouLine(std::unique_ptr<KMPolyline> line) {
    AddTo(m_zhikouLines, std::move(line));
}
std::unique_ptr<KMPolyline> KMMarkEnding::RemoveAtZhikouLine(const KMPolyline* line) {
    return RemoveFrom(m_zhikouLines, line);
}
void KMMarkEnding::AddNetLine(std::unique_ptr<KMPolyline> line) { AddTo(m_netLines, std::move(line)); }
std::unique_ptr<KMPolyline> KMMarkEnding::RemoveAtNetLine(const KMPolyline* line) {
    return RemoveFrom(m_netLines, line);
}
void KMMarkEnding::AddText(std::unique_ptr<KMText> text) { AddTo(m_texts, std::move(text)); }
std::unique_ptr<KMText> KMMarkEnding::RemoveAtText(const KMText* text) {
    return RemoveFrom(m_texts, text);
}
void KMMarkEnding::AddUnite(std::unique_ptr<KMPoint> point) { AddTo(m_unites, std::move(point)); }
std::unique_ptr<KMPoint> KMMarkEnding::RemoveAtUnite(const KMPoint* point) {
    return RemoveFrom(m_unites, point);
}

void KMMarkEnding::SetMarkingEnding1(std::unique_ptr<KMMarkEnding> piece) {
    m_linked1 = std::move(piece);
}

void KMMarkEnding::SetMarkingEnding2(std::unique_ptr<KMMarkEnding> piece) {
    m_linked2 = std::move(piece);
}

void KMMarkEnding::ResetHemData(bool state) {
    // Does nothing unless both variants exist, so the dereferences below always point at a live
    // piece.
    if (!CanHem()) return;
    // Copy first: the variant stays held while the geometry is replaced.
    const KMMarkEnding& source = state ? *m_linked2 : *m_linked1;
    m_hemState = state;
    // Setting m_hem marks the piece as hemmed whichever variant is shown.
    m_hem = true;
    ClearGeometry();
    CopyGeometry(source);
}

template <class F>
void KMMarkEnding::ForEachElement(F f) {
    f(m_hemLine);
    f(m_outerOutline);
    f(m_cleanOutline);
    f(m_siliuLine);
    for (auto& e : m_innerFlags) f(*e);
    for (auto& e : m_outerFlags) f(*e);
    for (auto& e : m_flagLines) f(*e);
    for (auto& e : m_fillLines) f(*e);
    for (auto& e : m_zhikouLines) f(*e);
    for (auto& e : m_netLines) f(*e);
    for (auto& e : m_texts) f(*e);
    for (auto& e : m_unites) f(*e);
}

void KMMarkEnding::_Move(int32_t dx, int32_t dy) {
    // Moves the variants along with the shown geometry, so a later ResetHemData copies geometry
    // already at the new place.
    ForEachElement([&](auto& e) { e._Move(dx, dy); });
    if (m_linked1) m_linked1->_Move(dx, dy);
    if (m_linked2) m_linked2->_Move(dx, dy);
}

void KMMarkEnding::_RevLR(int32_t c) {
    ForEachElement([&](auto& e) { e._RevLR(c); });
    if (m_linked1) m_linked1->_RevLR(c);
    if (m_linked2) m_linked2->_RevLR(c);
}

void KMMarkEnding::_RevUD(int32_t c) {
    ForEachElement([&](auto& e) { e._RevUD(c); });
    if (m_linked1) m_linked1->_RevUD(c);
    if (m_linked2) m_linked2->_RevUD(c);
}

void KMMarkEnding::_Rotate(int32_t cx, int32_t cy, double angle) {
    ForEachElement([&](auto& e) { e._Rotate(cx, cy, angle); });
    if (m_linked1) m_linked1->_Rotate(cx, cy, angle);
    if (m_linked2) m_linked2->_Rotate(cx, cy, angle);
}

// Calls _InitRect on the outer outline before its m_left and m_top are read. For example, with
// left 1500 and top -200, every element moves by (-1500, 200). Each variant is then zeroed by its
// own outline, so it can end up offset from the parent.
bool KMMarkEnding::_Zero() {
    m_outerOutline._InitRect();
    _Move(KIPoint::Trunc(-static_cast<double>(m_outerOutline.m_left)),
          KIPoint::Trunc(-static_cast<double>(m_outerOutline.m_top)));
    if (m_linked1) m_linked1->_Zero();
    if (m_linked2) m_linked2->_Zero();
    return true;
}

// If both outlines are empty, the loops start from whatever the caller passed in. For example,
// with a first outer vertex at (10, 20) and another at (-5, 40), the result is left -5, right 10,
// top 20, bottom 40. The hem line, grain line, texts and unite points do not widen the box.
void KMMarkEnding::_Rect(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom) const {
    if (m_outerOutline.GetPointCount() > 0) {
        left = right = m_outerOutline.x[0];
        top = bottom = m_outerOutline.y[0];
    } else if (m_cleanOutline.GetPointCount() > 0) {
        left = right = m_cleanOutline.x[0];
        top = bottom = m_cleanOutline.y[0];
    }
    auto widen = [&](const auto& line) {
        const int n = line.GetPointCount();
        for (int i = 0; i < n; ++i) {
            left = std::min(left, line.x[i]);
            right = std::max(right, line.x[i]);
            top = std::min(top, line.y[i]);
            bottom = std::max(bottom, line.y[i]);
        }
    };
    widen(m_outerOutline);
    widen(m_cleanOutline);
    for (const auto& e : m_innerFlags) widen(*e);
    for (const auto& e : m_outerFlags) widen(*e);
    for (const auto& e : m_flagLines) widen(*e);
    for (const auto& e : m_fillLines) widen(*e);
    for (const auto& e : m_zhikouLines) widen(*e);
    for (const auto& e : m_netLines) widen(*e);
}

void KMMarkEnding::SortMarkEnding(std::vector<KMMarkEnding*>& pieces, int type) {
    // Reads only the outline fields m_area, m_left and m_top as they stand, so the caller must
    // keep them current. Any other type compares as false and leaves the order unchanged.
    auto first = [type](const KMMarkEnding* a, const KMMarkEnding* b) {
        const KMOutline& oa = a->m_outerOutline;
        const KMOutline& ob = b->m_outerOutline;
        switch (type) {
            case 0: return oa.m_area > ob.m_area;
            case 1: return oa.m_left < ob.m_left;
            case 2: return oa.m_top < ob.m_top;
            default: return false;
        }
    };
    // For each slot p, every later piece that should come first is swapped in. For example, type 1
    // on lefts [30, 10, 20] gives [10, 30, 20] after p = 0 and [10, 20, 30] after p = 1.
    for (size_t p = 0; p < pieces.size(); ++p) {
        for (size_t q = p + 1; q < pieces.size(); ++q) {
            if (first(pieces[q], pieces[p])) std::swap(pieces[p], pieces[q]);
        }
    }
}

// Copies the pointers only; the pieces are not duplicated and target takes no ownership.
void KMMarkEnding::CopyMarkEnding(std::vector<KMMarkEnding*>& target,
                                  const std::vector<KMMarkEnding*>& source) {
    target.insert(target.end(), source.begin(), source.end());
}

// The field order here must match LoadRecord field for field, since the file carries no tags.
// Write errors are gathered in the file and reported once through ok() at the end.
bool KMMarkEnding::Save(KFile* file, double version) const {
    file->WriteText(m_name);
    file->WriteText(m_styleName);
    file->WriteText(m_sizeName);
    file->WriteText(m_groupName);
    file->WriteInt(m_fileId);
    file->WriteInt(m_left);
    file->WriteInt(m_right);
    file->WriteInt(m_suits);
    file->WriteInt(m_flipped);
    WriteBool(file, m_rotate);
    WriteBool(file, m_direct);
    WriteBool(file, m_hem);
    file->WriteDouble(m_shrinkX);
    file->WriteDouble(m_shrinkY);
    file->WriteInt(m_fillColor);
    file->WriteDouble(m_space);
    m_hemLine.Save(file, version);
    m_outerOutline.Save(file, version);
    m_cleanOutline.Save(file, version);
    m_siliuLine.Save(file, version);
    SaveList(file, m_innerFlags, version);
    SaveList(file, m_outerFlags, version);
    SaveList(file, m_flagLines, version);
    SaveList(file, m_fillLines, version);
    SaveList(file, m_zhikouLines, version);
    SaveList(file, m_netLines, version);
    SaveList(file, m_texts, version);
    SaveList(file, m_unites, version);
    file->WriteInt(m_suitNumber);
    file->WriteInt(m_partNumber);
    file->WriteInt(m_perSet);
    WriteBool(file, m_hemState);
    // Each variant is preceded by a flag: 1 means absent, and 0 means a full nested record
    // follows.
    for (const auto* linked : {m_linked1.get(), m_linked2.get()}) {
        file->WriteInt(linked == nullptr ? 1 : 0);
        if (linked != nullptr) linked->Save(file, version);
    }
    file->WriteInt(m_revFillColor);
    return file->ok();
}

bool KMMarkEnding::Load(KFile* file, double version) {
    // Read into a scratch piece that starts with this piece's values, so
    // the fields an older version lacks keep them.
    KMMarkEnding read;
    // These two fields are seeded because LoadRecord reads them only at version 3.0 or later.
    // Older files keep the piece's current values.
    read.m_perSet = m_perSet;
    read.m_hemState = m_hemState;
    // Depth 0 marks the top level; each nested variant counts one deeper.
    if (!read.LoadRecord(file, version, 0)) return false;
    m_name = std::move(read.m_name);
    m_styleName = std::move(read.m_styleName);
    m_sizeName = std::move(read.m_sizeName);
    m_groupName = std::move(read.m_groupName);
    m_fileId = read.m_fileId;
    m_left = read.m_left;
    m_right = read.m_right;
    m_suits = read.m_suits;
    m_flipped = read.m_flipped;
    m_rotate = read.m_rotate;
    m_direct = read.m_direct;
    m_hem = read.m_hem;
    m_shrinkX = read.m_shrinkX;
    m_shrinkY = read.m_shrinkY;
    m_fillColor = read.m_fillColor;
    m_space = read.m_space;
    m_hemLine = std::move(read.m_hemLine);
    m_outerOutline = std::move(read.m_outerOutline);
    m_cleanOutline = std::move(read.m_cleanOutline);
    m_siliuLine = std::move(read.m_siliuLine);
    // The loaded elements are appended after the ones the piece already holds; nothing is cleared
    // first.
    AppendList(m_innerFlags, read.m_innerFlags);
    AppendList(m_outerFlags, read.m_outerFlags);
    AppendList(m_flagLines, read.m_flagLines);
    AppendList(m_fillLines, read.m_fillLines);
    AppendList(m_zhikouLines, read.m_zhikouLines);
    AppendList(m_netLines, read.m_netLines);
    AppendList(m_texts, read.m_texts);
    AppendList(m_unites, read.m_unites);
    m_suitNumber = read.m_suitNumber;
    m_partNumber = read.m_partNumber;
    m_perSet = read.m_perSet;
    m_hemState = read.m_hemState;
    // A variant absent from the record leaves the existing one in place instead of clearing it.
    if (read.m_linked1) m_linked1 = std::move(read.m_linked1);
    if (read.m_linked2) m_linked2 = std::move(read.m_linked2);
    m_revFillColor = read.m_revFillColor;
    return true;
}

bool KMMarkEnding::LoadRecord(KFile* file, double version, int depth) {
    // These reads are not checked one by one; the single ok() check after m_space catches any
    // failure among them.
    file->ReadText(m_name);
    file->ReadText(m_styleName);
    file->ReadText(m_sizeName);
    file->ReadText(m_groupName);
    file->ReadInt(m_fileId);
    file->ReadInt(m_left);
    file->ReadInt(m_right);
    file->ReadInt(m_suits);
    file->ReadInt(m_flipped);
    ReadBool(file, m_rotate);
    ReadBool(file, m_direct);
    ReadBool(file, m_hem);
    file->ReadDouble(m_shrinkX);
    file->ReadDouble(m_shrinkY);
    file->ReadInt(m_fillColor);
    file->ReadDouble(m_space);
    if (!file->ok()) return false;
    if (!m_hemLine.Load(file, version) || !m_outerOutline.Load(file, version) ||
        !m_cleanOutline.Load(file, version) || !m_siliuLine.Load(file, version)) {
        return false;
    }
    if (!LoadList(file, m_innerFlags, version, kLineRecordBytes) ||
        !LoadList(file, m_outerFlags, version, kLineRecordBytes) ||
        !LoadList(file, m_flagLines, version, kLineRecordBytes) ||
        !LoadList(file, m_fillLines, version, kLineRecordBytes) ||
        !LoadList(file, m_zhikouLines, version, kLineRecordBytes) ||
        !LoadList(file, m_netLines, version, kLineRecordBytes) ||
        !LoadList(file, m_texts, version, kTextRecordBytes) ||
        !LoadList(file, m_unites, version, kPointRecordBytes)) {
        return false;
    }
    file->ReadInt(m_suitNumber);
    file->ReadInt(m_partNumber);
    // Files before version 3.0 have no per-set count, hem state or variants.
    if (version >= 3.0) {
        file->ReadInt(m_perSet);
        ReadBool(file, m_hemState);
        for (std::unique_ptr<KMMarkEnding>* linked : {&m_linked1, &m_linked2}) {
            // Starts at 1 (absent), but a failed read is caught by the ok() check just below
            // anyway.
            int32_t absent = 1;
            file->ReadInt(absent);
            if (!file->ok()) return false;
            if (absent != 0) continue;
            // A crafted file could nest variants without end.
            if (depth >= kMaxLinkDepth) {
                // Marks the file as failed, so the outer levels and any later ok() check see the
                // refusal too.
                file->SetFailed();
                return false;
            }
            auto piece = std::make_unique<KMMarkEnding>();
            if (!piece->LoadRecord(file, version, depth + 1)) return false;
            *linked = std::move(piece);
        }
    }
    // Files before version 4.0 have no reverse fill colour, so it takes the fill colour just read.
    m_revFillColor = m_fillColor;
    if (version >= 4.0) file->ReadInt(m_revFillColor);
    return file->ok();
}
