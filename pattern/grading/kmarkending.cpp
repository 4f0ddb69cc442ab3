/*
 * Copies, clears, draws and reads or writes a graded piece. Save writes the names and scalar
 * fields, then the hem line, both outlines and the grain line, then eight lists (each an int32
 * count followed by its items), then the half-clean outline, and last, for each further piece, a
 * marker followed by the nested record when there is one. LoadPiece reads all of this into a local
 * piece and hands it to Take only after the whole record, nested pieces included, has been read,
 * so a failed read leaves the piece unchanged. Drawing goes through KDC, one switch per layer.
 */
#include "pattern/grading/kmarkending.h"

#include <cmath>

#include "core/draw/kdc.h"
#include "core/model/base/kreaddata.h"
#include "core/model/base/kstring.h"
#include "core/model/geometry/kmath.h"
#include "pattern/grading/kgradingversions.h"
#include "platform/file/kfile.h"

namespace {

// The further-piece marker: 0 when a nested piece record follows.
constexpr int32_t kFurtherFollows = 0;
// On load, any marker other than kFurtherFollows counts as no further piece.
constexpr int32_t kNoFurther = 1;

// The smallest object record with its base part (empty name, five
// integers) and the smallest text record (no base part; three doubles, an
// empty text, a colour and the 60-byte font).
constexpr size_t kMinBaseBytes = 4 + 5 * 4;
// 4 + 5 * 4 = 24 bytes for the base part, plus 4 gives 28. This is the per-record minimum handed
// to ReadCount together with each list's count.
constexpr size_t kMinListObjectBytes = kMinBaseBytes + 4;
// 3 * 8 + 4 + 4 + 60 = 92 bytes.
constexpr size_t kMinTextBytes = 3 * 8 + 4 + 4 + 60;
// 24 + 2 * 8 = 40 bytes: the base part plus the point's two doubles.
constexpr size_t kMinPointBytes = kMinBaseBytes + 2 * 8;

// A bool is stored as one byte, 1 or 0.
void WriteByte(KFile* file, bool value) {
    const uint8_t byte = value ? 1 : 0;
    file->WriteBytes(&byte, 1);
}

// Any nonzero byte reads as true. When the read fails, value keeps what it held.
bool ReadByte(KFile* file, bool& value) {
    uint8_t byte = 0;
    if (!file->ReadBytes(&byte, 1)) {
        return false;
    }
    value = byte != 0;
    return true;
}

// The results of the items' own Save calls are not checked here; Save reports the file's state
// once at its end.
template <class T>
void SaveList(KFile* file, KReadData* data, const std::vector<std::unique_ptr<T>>& list) {
    file->WriteInt(static_cast<int32_t>(list.size()));
    for (const auto& item : list) {
        item->Save(file, data);
    }
}

// Stops at the first item that fails. The items read before it stay in list, which during a load
// belongs to the throwaway local piece.
template <class T>
bool LoadList(KFile* file, KReadData* data, size_t minBytes, std::vector<std::unique_ptr<T>>& list) {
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

// Appends copies made by T's copy constructor and never clears to, so the target's existing items
// stay in front of the copies.
template <class T>
void CopyList(const std::vector<std::unique_ptr<T>>& from, std::vector<std::unique_ptr<T>>& to) {
    for (const auto& item : from) {
        to.push_back(std::make_unique<T>(*item));
    }
}

// Moves ownership item by item and then empties from, so the source holds no null slots
// afterwards.
template <class T>
void AppendList(std::vector<std::unique_ptr<T>>& from, std::vector<std::unique_ptr<T>>& to) {
    for (auto& item : from) {
        to.push_back(std::move(item));
    }
    from.clear();
}

template <class T>
void DrawList(KDC* dc, const std::vector<std::unique_ptr<T>>& list) {
    for (const auto& item : list) {
        item->Draw(dc);
    }
}

// The far end of the barb at end E of a grain line whose other end is O:
// back along the line, turned by the barb angle.
void BarbEnd(double ex, double ey, double ox, double oy, double& bx, double& by) {
    // b is KMath::Angle of (E, O) less kBarbAngle. The barb end lies kBarbLength = 10 from E. With
    // b = 0 it is (ex + 10, ey); with b = pi/2 it is (ex, ey - 10), because the sine is subtracted
    // from y.
    const double b = KMath::Angle(ex, ey, ox, oy) - KMarkEnding::kBarbAngle;
    bx = ex + KMarkEnding::kBarbLength * std::cos(b);
    by = ey - KMarkEnding::kBarbLength * std::sin(b);
}

}  // namespace

KMarkEnding::KMarkEnding() = default;

// Delegates to operator= on a freshly built object, so the lists start empty and end up holding
// exactly the copies.
KMarkEnding::KMarkEnding(const KMarkEnding& other) {
    *this = other;
}

KMarkEnding& KMarkEnding::operator=(const KMarkEnding& other) {
    // Without this guard, CopyList would push into the same vector it is iterating, which
    // invalidates its iterators.
    if (this == &other) {
        return *this;
    }
    m_name = other.m_name;
    m_sizeName = other.m_sizeName;
    m_groupName = other.m_groupName;
    m_double = other.m_double;
    m_direct = other.m_direct;
    m_hem = other.m_hem;
    m_hemLine = other.m_hemLine;
    m_shrinkX = other.m_shrinkX;
    m_shrinkY = other.m_shrinkY;
    m_coarseOutline = other.m_coarseOutline;
    m_cleanOutline = other.m_cleanOutline;
    m_siliuLine = other.m_siliuLine;
    m_halfClean = other.m_halfClean;
    CopyList(other.m_innerFlags, m_innerFlags);
    CopyList(other.m_outerFlags, m_outerFlags);
    CopyList(other.m_flagLines, m_flagLines);
    CopyList(other.m_fillLines, m_fillLines);
    CopyList(other.m_zhikouLines, m_zhikouLines);
    CopyList(other.m_netLines, m_netLines);
    CopyList(other.m_texts, m_texts);
    CopyList(other.m_unites, m_unites);
    // Further pieces are copied deeply and recursively. When other has none, a further piece this
    // object already holds is left in place.
    if (other.m_markingEnding1) {
        m_markingEnding1 = std::make_unique<KMarkEnding>(*other.m_markingEnding1);
    }
    if (other.m_markingEnding2) {
        m_markingEnding2 = std::make_unique<KMarkEnding>(*other.m_markingEnding2);
    }
    return *this;
}

KMarkEnding::~KMarkEnding() = default;

// The copy data is not consulted: a graded piece holds only its own geometry, so a plain deep copy
// is enough.
std::unique_ptr<KMarkEnding> KMarkEnding::Clone(KReadCopyData*) const {
    return std::make_unique<KMarkEnding>(*this);
}

void KMarkEnding::RemoveAll() {
    m_shrinkX = 0;
    m_shrinkY = 0;
    m_hem = false;
    m_innerFlags.clear();
    m_outerFlags.clear();
    m_flagLines.clear();
    m_fillLines.clear();
    m_zhikouLines.clear();
    m_netLines.clear();
    m_texts.clear();
    m_unites.clear();
    m_markingEnding1.reset();
    m_markingEnding2.reset();
}

// The swap hands back the previous piece, or null when there was none. Passing null detaches the
// stored piece and returns it.
std::unique_ptr<KMarkEnding> KMarkEnding::SetMarkingEnding1(std::unique_ptr<KMarkEnding> piece) {
    std::swap(m_markingEnding1, piece);
    return piece;
}

std::unique_ptr<KMarkEnding> KMarkEnding::SetMarkingEnding2(std::unique_ptr<KMarkEnding> piece) {
    std::swap(m_markingEnding2, piece);
    return piece;
}

void KMarkEnding::Draw(KDC* dc, bool clean, bool coarse, bool grain, bool marks,
                       bool texts) const {
    if (!dc) {
        return;
    }
    // The coarse outline is drawn first, so the clean outline is painted over it. The unite
    // points, hem line and half-clean outline are not drawn here.
    if (coarse) {
        m_coarseOutline.Draw(dc);
    }
    if (clean) {
        m_cleanOutline.Draw(dc);
    }
    // m_direct is passed as oneWay. A grain line whose arrays do not both hold exactly two points
    // is skipped.
    if (grain && m_siliuLine.m_x.size() == 2 && m_siliuLine.m_y.size() == 2) {
        DrawSiLiuLine(dc, m_siliuLine.m_x[0], m_siliuLine.m_y[0], m_siliuLine.m_x[1],
                      m_siliuLine.m_y[1], m_direct);
    }
    if (marks) {
        DrawList(dc, m_innerFlags);
        DrawList(dc, m_outerFlags);
        DrawList(dc, m_flagLines);
        DrawList(dc, m_fillLines);
        DrawList(dc, m_zhikouLines);
        DrawList(dc, m_netLines);
    }
    if (texts) {
        DrawList(dc, m_texts);
    }
}

void KMarkEnding::DrawSiLiuLine(KDC* dc, double x1, double y1, double x2, double y2,
                                bool oneWay) {
    if (!dc) {
        return;
    }
    double bx = 0, by = 0;
    // With barbs at both ends, the first barb runs from its far end to (x1, y1), computed with
    // (x2, y2) as the other end.
    if (!oneWay) {
        BarbEnd(x1, y1, x2, y2, bx, by);
        dc->DrawLine(bx, by, x1, y1, KDC::kCapNone, KDC::kCapNone);
    }
    dc->DrawLine(x1, y1, x2, y2, KDC::kCapNone, KDC::kCapNone);
    // The second barb always appears. It is computed from (x2, y2) looking back toward (x1, y1).
    BarbEnd(x2, y2, x1, y1, bx, by);
    dc->DrawLine(x2, y2, bx, by, KDC::kCapNone, KDC::kCapNone);
}

bool KMarkEnding::Save(KFile* file, KReadData* data) const {
    KString::WriteString(file, m_name);
    KString::WriteString(file, m_sizeName);
    KString::WriteString(file, m_groupName);
    // m_double is a long but is written as int32, and LoadPiece reads it back through an int32.
    file->WriteInt(static_cast<int32_t>(m_double));
    WriteByte(file, m_direct);
    WriteByte(file, m_hem);
    file->WriteDouble(m_shrinkX);
    file->WriteDouble(m_shrinkY);
    m_hemLine.Save(file, data);
    m_coarseOutline.Save(file, data);
    m_cleanOutline.Save(file, data);
    m_siliuLine.Save(file, data);
    SaveList(file, data, m_innerFlags);
    SaveList(file, data, m_outerFlags);
    SaveList(file, data, m_flagLines);
    SaveList(file, data, m_fillLines);
    SaveList(file, data, m_zhikouLines);
    SaveList(file, data, m_netLines);
    SaveList(file, data, m_texts);
    SaveList(file, data, m_unites);
    m_halfClean.Save(file, data);
    // The two markers are always written, whatever version the reader later checks.
    for (const auto* further : {m_markingEnding1.get(), m_markingEnding2.get()}) {
        file->WriteInt(further ? kFurtherFollows : kNoFurther);
        if (further) {
            further->Save(file, data);
        }
    }
    return file->ok();
}

bool KMarkEnding::Load(KFile* file, KReadData* data) {
    // The top-level record sits at depth 0.
    return LoadPiece(file, data, 0);
}

// Everything goes into read. This piece is touched only by Take, after every step has succeeded.
bool KMarkEnding::LoadPiece(KFile* file, KReadData* data, int depth) {
    KMarkEnding read;
    int32_t doubleValue = 0;
    if (!KString::ReadString(file, read.m_name) || !KString::ReadString(file, read.m_sizeName) ||
        !KString::ReadString(file, read.m_groupName) || !file->ReadInt(doubleValue) ||
        !ReadByte(file, read.m_direct) || !ReadByte(file, read.m_hem) ||
        !file->ReadDouble(read.m_shrinkX) || !file->ReadDouble(read.m_shrinkY)) {
        return false;
    }
    read.m_double = doubleValue;
    // This order must match Save field for field. Each list gets the minimum size of its own item
    // type.
    if (!read.m_hemLine.Load(file, data) || !read.m_coarseOutline.Load(file, data) ||
        !read.m_cleanOutline.Load(file, data) || !read.m_siliuLine.Load(file, data) ||
        !LoadList(file, data, kMinListObjectBytes, read.m_innerFlags) ||
        !LoadList(file, data, kMinListObjectBytes, read.m_outerFlags) ||
        !LoadList(file, data, kMinListObjectBytes, read.m_flagLines) ||
        !LoadList(file, data, kMinListObjectBytes, read.m_fillLines) ||
        !LoadList(file, data, kMinListObjectBytes, read.m_zhikouLines) ||
        !LoadList(file, data, kMinListObjectBytes, read.m_netLines) ||
        !LoadList(file, data, kMinTextBytes, read.m_texts) ||
        !LoadList(file, data, kMinPointBytes, read.m_unites) ||
        !read.m_halfClean.Load(file, data)) {
        return false;
    }
    // Without reader data, or below kFurtherPieceVersion, no markers are read. read then has no
    // further pieces, and Take replaces any further pieces this piece held with null.
    if (data && data->GetVersion() >= kFurtherPieceVersion) {
        for (auto* further : {&read.m_markingEnding1, &read.m_markingEnding2}) {
            int32_t marker = kNoFurther;
            if (!file->ReadInt(marker)) {
                return false;
            }
            if (marker != kFurtherFollows) {
                continue;
            }
            // The top record is read at depth 0, and nested records at depths 1 and 2. A marker
            // announcing a piece inside a depth-2 record fails the whole load.
            if (depth >= kMaxFurtherDepth) {
                file->SetFailed();
                return false;
            }
            auto piece = std::make_unique<KMarkEnding>();
            // A failed nested read propagates upward. The partly read piece is freed when piece
            // goes out of scope.
            if (!piece->LoadPiece(file, data, depth + 1)) {
                return false;
            }
            *further = std::move(piece);
        }
    }
    // Take merges read into this piece: strings are moved, lists are appended and further pieces
    // replaced, so this is the only place a load changes this object.
    Take(read);
    return true;
}

void KMarkEnding::Take(KMarkEnding& read) {
    m_name = std::move(read.m_name);
    m_sizeName = std::move(read.m_sizeName);
    m_groupName = std::move(read.m_groupName);
    m_double = read.m_double;
    m_direct = read.m_direct;
    m_hem = read.m_hem;
    m_shrinkX = read.m_shrinkX;
    m_shrinkY = read.m_shrinkY;
    // The records hold the objects' common fields as well: keep them.
    m_hemLine.Copy(read.m_hemLine);
    m_coarseOutline.Copy(read.m_coarseOutline);
    m_cleanOutline.Copy(read.m_cleanOutline);
    m_siliuLine.Copy(read.m_siliuLine);
    m_halfClean.Copy(read.m_halfClean);
    AppendList(read.m_innerFlags, m_innerFlags);
    AppendList(read.m_outerFlags, m_outerFlags);
    AppendList(read.m_flagLines, m_flagLines);
    AppendList(read.m_fillLines, m_fillLines);
    AppendList(read.m_zhikouLines, m_zhikouLines);
    AppendList(read.m_netLines, m_netLines);
    AppendList(read.m_texts, m_texts);
    AppendList(read.m_unites, m_unites);
    m_markingEnding1 = std::move(read.m_markingEnding1);
    m_markingEnding2 = std::move(read.m_markingEnding2);
}
