/*
 * Keeps a group's list of pieces, which it does not own, free of nulls and duplicates, and stores
 * each piece in the group record by its position in the layer rather than by pointer. Save writes
 * the name, colour and shrinkage, then a 16-bit count and one 16-bit index per piece. Load reads
 * the whole header into locals and checks that the file still holds enough bytes for the indexes.
 * It then maps each index back to the layer's piece, and only after that replaces the group's own
 * fields. Clone resolves pieces the same way through positions, so the copy points into another
 * layer.
 */
#include "pattern/model/kpatterngroup.h"

#include <algorithm>
#include <limits>

#include "core/model/base/kstring.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "platform/file/kfile.h"

namespace {

// The value is narrowed to 16 bits; Save checks the count and the layer size against the int16
// range before calling this, so neither wraps.
void WriteShort(KFile* file, int value) {
    const auto word = static_cast<int16_t>(value);
    file->WriteBytes(&word, sizeof word);
}

bool ReadShort(KFile* file, int16_t& value) {
    return file->ReadBytes(&value, sizeof value);
}

}  // namespace

KPattern* KPatternGroup::GetAtPattern(int i) const {
    // Any index outside the list gives null instead of an out-of-range access, so a -1 from a
    // failed FindPattern is harmless here.
    return i >= 0 && i < GetPatternCount() ? m_patterns[static_cast<size_t>(i)] : nullptr;
}

int KPatternGroup::FindPattern(const KPattern* piece) const {
    const auto found = std::find(m_patterns.begin(), m_patterns.end(), piece);
    return found == m_patterns.end() ? -1 : static_cast<int>(found - m_patterns.begin());
}

void KPatternGroup::AddPattern(KPattern* piece) {
    // Because of this duplicate check, a repeated index in Load or a repeated source piece in
    // Clone adds the piece only once.
    if (piece && FindPattern(piece) < 0) {
        m_patterns.push_back(piece);
    }
}

void KPatternGroup::RemovePattern(const KPattern* piece) {
    // std::erase removes every pointer equal to piece, not only the first one.
    std::erase(m_patterns, piece);
}

void KPatternGroup::Clone(const KLayer& from, const KLayer& to, KPatternGroup& target) const {
    target.m_name = m_name;
    target.m_color = m_color;
    target.m_shrinkX = m_shrinkX;
    target.m_shrinkY = m_shrinkY;
    for (const KPattern* piece : m_patterns) {
        // A piece that `from` does not hold gives -1, then null from GetAtPattern, and AddPattern
        // ignores it. The target keeps what it already holds and gets the resolved pieces
        // appended.
        target.AddPattern(to.GetAtPattern(from.FindPattern(piece)));
    }
}

bool KPatternGroup::Save(KFile* file, const KLayer& layer) const {
    // The record counts and indexes in 16 bits: a group beyond that range
    // cannot be written faithfully.
    if (m_patterns.size() > static_cast<size_t>(std::numeric_limits<int16_t>::max()) ||
        layer.GetPatternCount() > std::numeric_limits<int16_t>::max()) {
        // The file is marked failed and nothing of the record is written.
        file->SetFailed();
        return false;
    }
    KString::WriteString(file, m_name);
    file->WriteInt(static_cast<int32_t>(m_color));
    file->WriteDouble(m_shrinkX);
    file->WriteDouble(m_shrinkY);
    WriteShort(file, GetPatternCount());
    for (const KPattern* piece : m_patterns) {
        WriteShort(file, layer.FindPattern(piece));
    }
    return file->ok();
}

bool KPatternGroup::Load(KFile* file, const KLayer& layer) {
    std::string name;
    int32_t color = 0;
    double shrinkX = 0;
    double shrinkY = 0;
    int16_t count = 0;
    // Everything is read into locals first, so a short read returns false and leaves the group as
    // it was.
    if (!KString::ReadString(file, name) || !file->ReadInt(color) || !file->ReadDouble(shrinkX) ||
        !file->ReadDouble(shrinkY) || !ReadShort(file, count)) {
        return false;
    }
    // For example, a count of 1000 needs 2000 more bytes; with fewer left, the file is failed
    // before any index is read. A zero or negative count skips both this check and the loop.
    if (count > 0 && file->Remaining() < static_cast<size_t>(count) * sizeof(int16_t)) {
        file->SetFailed();
        return false;
    }
    std::vector<KPattern*> pieces;
    for (int i = 0; i < count; ++i) {
        int16_t index = -1;
        // The length check above ensures these bytes are present.
        ReadShort(file, index);
        // An index naming no piece of the layer, such as the -1 written for an unknown piece,
        // yields null and is skipped.
        if (KPattern* piece = layer.GetAtPattern(index)) {
            pieces.push_back(piece);
        }
    }
    // Fields change only after the whole record is read; the pieces read are appended to the
    // group's current list through AddPattern, not put in place of it.
    m_name = std::move(name);
    m_color = color;
    m_shrinkX = shrinkX;
    m_shrinkY = shrinkY;
    for (KPattern* piece : pieces) {
        AddPattern(piece);
    }
    return file->ok();
}
