/*
 * Reads one piece record whose fields depend on the file's version. BandOf maps the version to a
 * field set. MinBytes gives the fewest bytes one record of that set takes, so a list count of
 * pieces can be checked against the bytes left. Read takes the fields in file order and leaves
 * every field its band skips at its start value.
 */
#include "apps/layport/mak/kmakpiece.h"

#include "apps/layport/mak/kmakreader.h"

namespace {

// The field sets of a piece, by the file's version.
enum class PieceBand { kFull, kNoExtra, kNoTexts, kNoE, kNothing };

// Gates are tried from the highest down. For example, 9.5 gives kNoExtra, 6.0 gives kNoTexts and
// 5.0 gives kNoE. 5.5 passes none of the tests and gives kNothing.
PieceBand BandOf(double version) {
    if (version >= KMakVersion::kPieceFull) return PieceBand::kFull;
    if (version >= KMakVersion::kPieceTexts) return PieceBand::kNoExtra;
    if (version >= 6.0) return PieceBand::kNoTexts;
    if (version <= 5.0) return PieceBand::kNoE;
    return PieceBand::kNothing;
}

}  // namespace

KMakPiece::KMakPiece() = default;
KMakPiece::~KMakPiece() = default;

// For any band but kNothing this is 4 + 12 + 24 + 8 = 48 bytes. For kNothing it is 0, which
// ReadCount counts as one byte per record.
size_t KMakPiece::MinBytes(double version) {
    // Name, b, c, d, the three line heads, two list counts.
    return BandOf(version) == PieceBand::kNothing ? 0 : 4 + 3 * 4 + 3 * 8 + 2 * 4;
}

bool KMakPiece::Read(KMakReader& in) {
    const PieceBand band = BandOf(in.GetVersion());
    if (band == PieceBand::kNothing) {
        return in.ok();
    }
    in.ReadText(m_name);
    if (band == PieceBand::kFull) {
        in.ReadInt(m_a);
    }
    in.ReadInt(m_b);
    in.ReadInt(m_c);
    in.ReadInt(m_d);
    if (band != PieceBand::kNoE) {
        in.ReadDouble(m_e);
    }
    // The three lines come before the two lists. The first failure stops the read, and the
    // reader's failure stays set for later reads.
    if (!in.ok() || !m_coarse.Read(in) || !m_clean.Read(in) || !m_grain.Read(in) ||
        !in.ReadList(m_innerMarks) || !in.ReadList(m_markLines)) {
        return false;
    }
    if (band == PieceBand::kFull || band == PieceBand::kNoExtra) {
        if (!in.ReadList(m_texts)) {
            return false;
        }
    }
    if (band == PieceBand::kFull) {
        return m_extra.Read(in);
    }
    return in.ok();
}
